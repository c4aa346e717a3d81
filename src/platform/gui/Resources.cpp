#include "platform/gui/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

namespace varoziz {

void loadResources() {
    static const bool loaded = [] {
        initResources();
        return true;
    }();
    (void)loaded;
}

} // namespace varoziz
