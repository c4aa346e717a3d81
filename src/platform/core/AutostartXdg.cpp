#include "platform/core/AutostartXdg.h"

#include "platform/core/DataFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace varoziz {
namespace {

// Characters that make a launcher split, expand or redirect an unquoted Exec argument.
const QString ReservedInExec = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");

// Inside double quotes these four keep a special meaning and need a backslash.
const QString EscapedInQuotes = QStringLiteral("\"`$\\");

// A key's value may not hold raw line breaks, and a backslash starts an escape sequence.
QString escapeStringValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            out += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out;
}

// One word of an Exec line: quoted when the launcher would otherwise split or expand it.
QString quoteArgument(const QString& word) {
    bool needsQuotes = word.isEmpty();
    for (const QChar c : word)
        needsQuotes = needsQuotes || ReservedInExec.contains(c);
    QString argument;
    if (needsQuotes) {
        argument = QStringLiteral("\"");
        for (const QChar c : word) {
            if (EscapedInQuotes.contains(c))
                argument += QLatin1Char('\\');
            argument += c;
        }
        argument += QLatin1Char('"');
    } else {
        argument = word;
    }
    // A percent sign would start a field code.
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return argument;
}

} // namespace

QString XdgAutostart::defaultDir() {
    return DataFolders::configHome() + QStringLiteral("/autostart");
}

QString XdgAutostart::entryPath(const QString& name) const {
    return m_dir + QLatin1Char('/') + name + QStringLiteral(".desktop");
}

QString XdgAutostart::execValue(const QString& executablePath, const QStringList& arguments) {
    QStringList quoted;
    for (const QString& word : QStringList{executablePath} + arguments)
        quoted.append(quoteArgument(word));
    return escapeStringValue(quoted.join(QLatin1Char(' ')));
}

QString XdgAutostart::desktopEntry(const QString& name, const QString& executablePath,
                                   const QStringList& arguments) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Exec=%2\n"
                          "Icon=varoziz\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(escapeStringValue(name), execValue(executablePath, arguments));
}

bool XdgAutostart::registerProgram(const QString& name, const QString& executablePath,
                                   const QStringList& arguments) {
    if (!QDir().mkpath(m_dir))
        return false;
    // Written to a temporary file that replaces the old entry, so a session starting while we
    // write never reads half an entry.
    QSaveFile file(entryPath(name));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray content = desktopEntry(name, executablePath, arguments).toUtf8();
    if (file.write(content) != content.size())
        return false;
    return file.commit();
}

Autostart::RemoveResult XdgAutostart::unregisterProgram(const QString& name) {
    if (!QFileInfo(m_dir).isDir())
        return RemoveResult::KeyNotFound;
    const QString path = entryPath(name);
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return RemoveResult::NotFound;
    return QFile::remove(path) ? RemoveResult::Removed : RemoveResult::Failed;
}

} // namespace varoziz
