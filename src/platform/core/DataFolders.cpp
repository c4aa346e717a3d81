#include "platform/core/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace varoziz {
namespace {

QString fromEnvironment(const char* name, const QString& fallbackUnderHome) {
    const QString value = qEnvironmentVariable(name);
    // Relative paths are invalid in these variables and must be ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + fallbackUnderHome);
}

// mkdir's mode passes through the umask; chmod makes the new folder exactly 0700.
bool makePrivateDir(const QByteArray& path) {
    if (::mkdir(path.constData(), 0700) != 0)
        return errno == EEXIST;
    return ::chmod(path.constData(), 0700) == 0;
}

// Creates every missing folder of path, each private to this user; folders that exist already
// are left as they are.
bool makePrivatePath(const QString& path) {
    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).isDir())
        return true;
    qsizetype from = 1; // past the leading slash of an absolute path
    for (;;) {
        const qsizetype slash = clean.indexOf(QLatin1Char('/'), from);
        const QString prefix = slash < 0 ? clean : clean.left(slash);
        if (!QFileInfo(prefix).isDir() && !makePrivateDir(QFile::encodeName(prefix)))
            return false;
        if (slash < 0)
            return QFileInfo(clean).isDir();
        from = slash + 1;
    }
}

} // namespace

QString DataFolders::dataDir() {
    return fromEnvironment("XDG_DATA_HOME", QStringLiteral(".local/share")) +
           QStringLiteral("/Ruvidez-Uver");
}

QString DataFolders::configHome() {
    return fromEnvironment("XDG_CONFIG_HOME", QStringLiteral(".config"));
}

DataFolders::RuntimeFolder DataFolders::runtimeDir() {
    const QString value = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!value.isEmpty() && QDir::isAbsolutePath(value) && QFileInfo(value).isDir() &&
        QFileInfo(value).isWritable())
        return {QDir::cleanPath(value), {}};
    const QString own =
        QDir::tempPath() + QStringLiteral("/varoziz-") + QString::number(::getuid());
    if (QString error = ensurePrivateFolder(own); !error.isEmpty())
        return {{}, error};
    return {own, {}};
}

QString DataFolders::ensurePrivateFolder(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(encoded.constData(), &info) != 0) {
        if (errno != ENOENT || !makePrivateDir(encoded) || ::lstat(encoded.constData(), &info) != 0)
            return QStringLiteral("Varoziz cannot create the folder %1 for its single-instance "
                                  "lock.")
                .arg(path);
    }
    // Whoever else owns or may write to the folder could take the lock, plant a socket of
    // their own or keep the program from starting, so such a folder is never used.
    QString problem;
    if (!S_ISDIR(info.st_mode))
        problem = QStringLiteral("is not a folder (it is a file or a link)");
    else if (info.st_uid != ::getuid())
        problem = QStringLiteral("belongs to another user");
    else if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        problem = QStringLiteral("may be changed by other users");
    if (problem.isEmpty())
        return {};
    return QStringLiteral("Varoziz keeps its single-instance lock in %1, but that folder %2, so "
                          "Varoziz does not start. Remove it, or set XDG_RUNTIME_DIR to a folder "
                          "of your own, and start Varoziz again.")
        .arg(path, problem);
}

QString DataFolders::ensureDataDir(const QString& dataDir) {
    if (!makePrivatePath(soundsDir(dataDir)))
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
