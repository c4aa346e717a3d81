/*
 * Reads the machine's local wall-clock time as the program's date-time value.
 */
#include "platform/core/Clock.h"

#include "calendar/DateTimeValue.h"

#include <QDateTime>

namespace varoziz {

double SystemClock::now() const {
    // Local time, not UTC, so a change of time zone moves "now".
    return DateTimeValue::fromDateTime(QDateTime::currentDateTime());
}

} // namespace varoziz
