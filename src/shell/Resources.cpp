#include "shell/Resources.h"

#include "shell/PictureIconEngine.h"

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
    ensureResources();
    return QIcon(new PictureIconEngine(name));
}

QIcon windowPicture(const QString& name) {
    ensureResources();
    return QIcon(new PictureIconEngine(name, {16, 32, 48}));
}

} // namespace varoziz
