#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cstdint>

namespace varoziz {

// A date-time value: whole days since 30 December 1899, the fraction being the time of day.
// Before that day the whole part counts backwards while the fraction still counts forwards
// from midnight, so 29 December 1899 at 06:00 is -1.25.
namespace DateTimeValue {

constexpr double MSecsPerDay = 86400000.0;

// Throws DateMath::InvalidDate for a date outside years 1 to 9999 (or an invalid one).
double fromDateTime(const QDate& date, const QTime& time);
// The same from the date's parts and the milliseconds of the time of day (0 to 86399999).
double fromParts(int year, int month, int day, int msecsOfDay);
inline double fromDateTime(const QDateTime& moment) {
    return fromDateTime(moment.date(), moment.time());
}
// An invalid QDate for a value outside years 1 to 9999.
QDate toDate(double value);
QTime toTime(double value);
QDateTime toDateTime(double value);

// Whole days of the value and the milliseconds of its time of day, rounded to the nearest
// millisecond the way the value is shown and compared everywhere in the program.
struct Parts {
    std::int64_t days = 0;
    std::int64_t msecs = 0;
};
Parts split(double value);

} // namespace DateTimeValue
} // namespace varoziz
