#include "platform/core/DataFolders.h"

#include <QDir>
#include <QFileInfo>

namespace varoziz {
namespace {

QString fromEnvironment(const char* name, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(name);
    // Relative paths are invalid in these variables and must be ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackUnderHome);
}

} // namespace

QString DataFolders::dataDir() {
    return fromEnvironment("XDG_DATA_HOME", QStringLiteral(".local/share")) +
           QStringLiteral("/Ruvidez-Uver");
}

QString DataFolders::configHome() {
    return fromEnvironment("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

QString DataFolders::runtimeDir() {
    const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!value.isEmpty() && QDir::isAbsolutePath(value) && QFileInfo(value).isDir() &&
        QFileInfo(value).isWritable())
        return QDir::cleanPath(value);
    return QDir::tempPath();
}

QString DataFolders::ensureDataDir(const QString& dataDir) {
    QDir dir;
    if (!dir.mkpath(soundsDir(dataDir)))
        return QStringLiteral("Unable to create the folder %1")
            .arg(QDir::toNativeSeparators(dataDir));
    return {};
}

QString DataFolders::taskFilePath(const QString& dataDir) {
    return dataDir + QStringLiteral("/tasklist.dat");
}

QString DataFolders::settingsFilePath(const QString& dataDir) {
    return dataDir + QStringLiteral("/Varoziz.ini");
}

QString DataFolders::soundsDir(const QString& dataDir) {
    return dataDir + QStringLiteral("/sounds");
}

} // namespace varoziz
