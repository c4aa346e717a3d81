#include "platform/core/LanguageCode.h"

namespace varoziz {
namespace {

bool isLower(QChar c) {
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isUpper(QChar c) {
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

} // namespace

// Two or three small letters, then at most a region of two capitals: "es", "ast", "pt_BR".
// Read by hand rather than by a regular expression, which would be compiled at every start.
bool isLanguageCode(const QString& text) {
    qsizetype letters = 0;
    while (letters < text.size() && isLower(text.at(letters)))
        ++letters;
    if (letters < 2 || letters > 3)
        return false;
    if (letters == text.size())
        return true;
    return text.size() == letters + 3 && text.at(letters) == QLatin1Char('_') &&
           isUpper(text.at(letters + 1)) && isUpper(text.at(letters + 2));
}

} // namespace varoziz
