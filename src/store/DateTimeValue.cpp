/*
 * Converts between Qt dates and times and the program's moments, counted in days since 30 December
 * 1899, with the fraction holding the time of day.
 */
#include "store/DateTimeValue.h"

#include <cmath>
#include <cstdlib>

namespace varoziz::DateTimeValue {
namespace {

const qint64 EpochJulianDay = QDate(1899, 12, 30).toJulianDay();
constexpr std::int64_t MSecsPerDayInt = 86400000;

} // namespace

double fromDateTime(const QDate& date, const QTime& time) {
    const double days = static_cast<double>(date.toJulianDay() - EpochJulianDay);
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / MSecsPerDay : 0.0;
    // Before the epoch, the fraction is subtracted: 1 January 1899 at 6:00 gives -363 - 0.25 =
    // -363.25.
    return days >= 0 ? days + fraction : days - fraction;
}

Parts split(double value) {
    const auto total = static_cast<std::int64_t>(std::llround(value * MSecsPerDay));
    // Rounds to whole milliseconds, and the remainder's sign is dropped, so -363.25 gives days
    // -363 and msecs 21600000.
    return {total / MSecsPerDayInt, std::llabs(total) % MSecsPerDayInt};
}

QDate toDate(double value) {
    return QDate::fromJulianDay(EpochJulianDay + split(value).days);
}

QTime toTime(double value) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(split(value).msecs));
}

QDateTime toDateTime(double value) {
    return QDateTime(toDate(value), toTime(value));
}

} // namespace varoziz::DateTimeValue
