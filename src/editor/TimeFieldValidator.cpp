/*
 * Allows digits only, drops the leading zero from a three-digit entry, and treats empty input as
 * acceptable.
 */
#include "editor/TimeFieldValidator.h"

namespace varoziz {

QValidator::State TimeFieldValidator::validate(QString& input, int& pos) const {
    for (QChar c : input) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    }
    if (input.size() == 3 && input.front() == QLatin1Char('0')) {
        input.remove(0, 1);
        // Moves the cursor back past the removed zero, never below 0.
        pos = std::max(0, pos - 1);
    }
    return input.size() <= 2 ? Acceptable : Invalid;
}

} // namespace varoziz
