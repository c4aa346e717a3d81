#pragma once

#include <QString>
#include <QStringList>

namespace varoziz {

// The language the desktop session asks programs to speak, as one of the codes in available
// ("es"), or "en" when it asks for none of them: the first entry of LANGUAGE that names one,
// else the language of LC_ALL, LC_MESSAGES or LANG, whichever is set first, as the C library
// chooses the language of messages.
QString desktopLanguage(const QStringList& available);

} // namespace varoziz
