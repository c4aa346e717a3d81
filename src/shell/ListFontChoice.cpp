/*
 * Translates between the settings' list font fields and the font dialog's choice, both ways
 * through ListAppearance, so a system colour code is resolved against the given palette.
 */
#include "shell/ListFontChoice.h"

#include "shell/ListAppearance.h"
#include "store/Settings.h"

namespace varoziz {

FontChoice listFontChoice(const Settings& settings, const QPalette& palette) {
    return {ListAppearance::fontFromSettings(settings),
            ListAppearance::colourFromCode(settings.fontColor, palette)};
}

void storeListFontChoice(const FontChoice& choice, Settings& settings, const QPalette& palette) {
    settings.fontName = choice.font.family();
    // A font sized in pixels reports -1 here; the stored size is then kept.
    if (choice.font.pointSize() > 0)
        settings.fontSize = choice.font.pointSize();
    settings.fontBold = choice.font.bold();
    settings.fontItalic = choice.font.italic();
    if (choice.color.rgb() != ListAppearance::colourFromCode(settings.fontColor, palette).rgb()) {
        const QColor rgb = choice.color.toRgb();
        settings.fontColor = rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
    }
}

} // namespace varoziz
