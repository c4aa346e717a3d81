#pragma once

#include <QString>

namespace varoziz {

// A language code ("es", "ast", "pt_BR") and nothing else: the code names a catalogue's
// folder, so a path or a locale name with an encoding would let it choose a catalogue from
// anywhere.
bool isLanguageCode(const QString& text);

} // namespace varoziz
