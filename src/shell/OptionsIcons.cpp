#include "shell/OptionsIcons.h"

#include "shell/Resources.h"

namespace varoziz::optionsicons {

// The pictures are drawn in resources/icons/section-*.svg and action-*.svg and rendered when the
// program is built, like every other picture of the program.

QIcon startMinimize() {
    return picture(QStringLiteral("section-start"));
}

QIcon fontMessages() {
    return picture(QStringLiteral("section-font"));
}

QIcon timeFormat() {
    return picture(QStringLiteral("section-time"));
}

QIcon help() {
    return picture(QStringLiteral("action-help"));
}

QIcon save() {
    return picture(QStringLiteral("action-save"));
}

QIcon cancel() {
    return picture(QStringLiteral("action-cancel"));
}

} // namespace varoziz::optionsicons
