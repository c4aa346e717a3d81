#include "shell/ListAppearance.h"

#include "store/Settings.h"

#include <cstdint>

namespace varoziz::ListAppearance {
namespace {

constexpr int DefaultPointSize = 9;

// The system colours a text colour can sensibly be; any other code reads as window text.
QColor systemColour(std::uint32_t number, const QPalette& palette) {
    switch (number) {
    case 5: // window background
        return palette.color(QPalette::Base);
    case 9:  // caption text
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 14: // highlighted text
        return palette.color(QPalette::HighlightedText);
    case 15: // button face
        return palette.color(QPalette::Button);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    default: // 8, window text, among others
        return palette.color(QPalette::Text);
    }
}

} // namespace

QFont fontFromSettings(const Settings& settings) {
    QFont font(settings.fontName);
    font.setPointSize(settings.fontSize > 0 ? settings.fontSize : DefaultPointSize);
    font.setBold(settings.fontBold);
    font.setItalic(settings.fontItalic);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QColor colourFromCode(int code, const QPalette& palette) {
    const auto value = static_cast<std::uint32_t>(code);
    if ((value & 0xFF000000u) == 0xFF000000u)
        return systemColour(value & 0xFFu, palette);
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

} // namespace varoziz::ListAppearance
