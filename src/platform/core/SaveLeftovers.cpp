#include "platform/core/SaveLeftovers.h"

#include <QDir>
#include <QFileInfo>

namespace varoziz {

void removeSaveLeftovers(const QString& path) {
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QLatin1Char('.');
    QDir folder = target.dir();
    const QStringList candidates =
        folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : candidates) {
        bool temporaryName = true;
        for (QChar c : QStringView(name).mid(prefix.size()))
            temporaryName = temporaryName && c.isLetterOrNumber() && c.unicode() < 128;
        if (temporaryName)
            folder.remove(name);
    }
}

} // namespace varoziz
