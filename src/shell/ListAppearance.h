#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>

namespace varoziz {

struct Settings;

// The reminder list's font as the settings file keeps it.
namespace ListAppearance {

// Face, size in points, bold and italic; underline and strike-out are never kept.
QFont fontFromSettings(const Settings& settings);

// A stored colour value: 0x00BBGGRR, or a system-colour code (the high byte 0xFF and the
// colour's number in the low byte), which is taken from the palette.
QColor colourFromCode(int code, const QPalette& palette);

} // namespace ListAppearance
} // namespace varoziz
