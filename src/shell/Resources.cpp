#include "shell/Resources.h"

#include <QFile>
#include <QtGlobal>

// Q_INIT_RESOURCE declares the initialiser in the enclosing namespace, so it is called from
// outside the program's namespace.
static void initVarozizResources() {
    Q_INIT_RESOURCE(pictures);
}

namespace varoziz {

void ensureResources() {
    static const bool registered = [] {
        initVarozizResources();
        return true;
    }();
    (void)registered;
}

QIcon picture(const QString& name) {
    QIcon icon;
    addPicture(icon, name, QIcon::Normal);
    return icon;
}

void addPicture(QIcon& icon, const QString& name, QIcon::Mode mode) {
    ensureResources();
    // The pictures are rendered from their drawings at build time, at the sizes the program
    // shows them and twice that; the icon picks the nearest and loads it only when painted.
    for (int size : {16, 24, 32, 48, 64}) {
        const QString file = QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size), mode);
    }
}

} // namespace varoziz
