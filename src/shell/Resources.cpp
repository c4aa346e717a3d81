#include "shell/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the initialiser in the enclosing namespace, so it is called from
// outside the program's namespace.
static void initVarozizResources() {
    Q_INIT_RESOURCE(resources);
}

namespace varoziz {

void ensureResources() {
    static const bool registered = [] {
        initVarozizResources();
        return true;
    }();
    (void)registered;
}

} // namespace varoziz
