#pragma once

#include "platform/gui/FontChooser.h"

class QPalette;

namespace varoziz {

struct Settings;

// The reminder list's font and text colour as the font dialog offers them, from the settings.
FontChoice listFontChoice(const Settings& settings, const QPalette& palette);

// Keeps a chosen list font in the settings: face, size in points, bold and italic, and the
// colour as 0x00BBGGRR. A colour left as it was keeps its stored code, so a system colour
// stays one and follows the desktop's colours.
void storeListFontChoice(const FontChoice& choice, Settings& settings, const QPalette& palette);

} // namespace varoziz
