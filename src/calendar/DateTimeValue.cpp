/*
 * Converts day-number values to and from Qt dates and times. DateMath supplies every day number
 * and split drives every reading, so both directions keep the rule of days counted backwards and
 * time counted forwards.
 */
#include "calendar/DateTimeValue.h"

#include "calendar/DateMath.h"

#include <cmath>
#include <cstdlib>

namespace varoziz::DateTimeValue {
namespace {

constexpr std::int64_t MSecsPerDayInt = 86400000;

} // namespace

double fromParts(int year, int month, int day, int msecsOfDay) {
    // Day numbers come from DateMath alone, so the calendar and the text agree on every date.
    const double days = DateMath::JoinDate(year, month, day);
    const double fraction = msecsOfDay / MSecsPerDay;
    // 29 December 1899 at 06:00 has days -1 and fraction 0.25, giving -1.25.
    return days >= 0 ? days + fraction : days - fraction;
}

double fromDateTime(const QDate& date, const QTime& time) {
    return fromParts(date.year(), date.month(), date.day(),
                     time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

Parts split(double value) {
    const auto total = static_cast<std::int64_t>(std::llround(value * MSecsPerDay));
    // Division truncates toward zero and msecs takes the absolute remainder. -1.25 is -108000000
    // ms, which gives days -1 and msecs 21600000, that is 06:00.
    return {total / MSecsPerDayInt, std::llabs(total) % MSecsPerDayInt};
}

QDate toDate(double value) {
    const std::int64_t days = split(value).days;
    if (days < DateMath::FirstDayNumber || days > DateMath::LastDayNumber)
        return {};
    const DateMath::CivilDate date = DateMath::SplitDate(static_cast<double>(days));
    return QDate(date.year, date.month, date.day);
}

QTime toTime(double value) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(split(value).msecs));
}

QDateTime toDateTime(double value) {
    return QDateTime(toDate(value), toTime(value));
}

} // namespace varoziz::DateTimeValue
