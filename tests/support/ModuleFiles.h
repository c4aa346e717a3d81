#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace varoziz::test {

// A shared library that is certainly loadable but holds no module of the program: Qt's own
// core, as this process has it mapped.
inline QString loadedQtCore() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype slash = line.indexOf('/');
        if (slash >= 0 && line.contains("libQt6Core.so"))
            return QString::fromLocal8Bit(line.mid(slash));
    }
    return {};
}

// A file named like a module that is plain text, in dir.
inline QString textNamedLikeAModule(const QTemporaryDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    QFile text(path);
    if (!text.open(QIODevice::WriteOnly))
        return {};
    text.write("not a library at all\n");
    return path;
}

} // namespace varoziz::test
