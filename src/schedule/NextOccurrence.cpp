#include "schedule/NextOccurrence.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "schedule/RuleParameter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace varoziz {
namespace {

using std::int64_t;

// A moment taken apart into its day number and its time of day (0 to 1). Before
// 30 December 1899 the whole part counts backwards while the time still counts forwards, so
// occurrences are built from these two parts rather than by adding to the value.
struct DayAndTime {
    int64_t day = 0;
    double time = 0.0;
};

bool inCalendar(int64_t day) {
    return day >= DateMath::FirstDayNumber && day <= DateMath::LastDayNumber;
}

DayAndTime partsOf(double moment) {
    const double whole = std::trunc(moment);
    return {static_cast<int64_t>(whole), std::fabs(moment - whole)};
}

double momentOf(int64_t day, double time) {
    const auto whole = static_cast<double>(day);
    return day >= 0 ? whole + time : whole - time;
}

bool isLater(double candidate, double now) {
    return DateMath::CompareDateTime(candidate, now) > 0;
}

int64_t monthIndexOf(const DateMath::CivilDate& date) {
    return int64_t{date.year} * 12 + date.month - 1;
}

int monthLengthAt(int64_t monthIndex) {
    return DateMath::DaysInMonth(static_cast<int>(monthIndex / 12),
                                 static_cast<int>(monthIndex % 12) + 1);
}

int64_t weekStartOf(int64_t day) {
    return day - (DateMath::DayOfWeek(static_cast<double>(day)) - 1);
}

// Every loop below first jumps over whole intervals that lie before today, so that a
// reminder found years late costs a handful of steps, then steps one occurrence at a time.

std::optional<double> nextYearly(double stored, double now, int64_t today) {
    const DateMath::CivilDate date = DateMath::SplitDate(stored);
    const double time = partsOf(stored).time;
    int year = date.year;
    int day = date.day;
    // 29 February becomes 28 February in the first common year and stays there.
    auto step = [&](int years) {
        year += years;
        if (date.month == 2 && day == 29 && !DateMath::LeapYear(year))
            day = 28;
    };
    step(1);
    const int thisYear = DateMath::SplitDate(static_cast<double>(today)).year;
    if (year < thisYear - 1)
        step(thisYear - 1 - year);
    for (;;) {
        if (year > 9999)
            return std::nullopt;
        const double candidate =
            momentOf(static_cast<int64_t>(DateMath::JoinDate(year, date.month, day)), time);
        if (isLater(candidate, now))
            return candidate;
        step(1);
    }
}

std::optional<double> nextMonthly(const DayListRule& rule, double stored, double now,
                                  int64_t today) {
    const DateMath::CivilDate date = DateMath::SplitDate(stored);
    const double time = partsOf(stored).time;
    int64_t month = monthIndexOf(date);
    int day = date.day;
    // A listed day beyond the month's length falls on its last day, and a day already
    // passed in this month is never taken twice.
    auto step = [&] {
        const int length = monthLengthAt(month);
        const int listed = rule.firstDayAfter(day);
        if (listed != 0 && day < length) {
            day = std::min(listed, length);
        } else {
            month += rule.interval;
            day = std::min(rule.firstDay(), monthLengthAt(month));
        }
    };
    const int64_t thisMonth = monthIndexOf(DateMath::SplitDate(static_cast<double>(today)));
    if (thisMonth - month > rule.interval) {
        month += (thisMonth - month - 1) / rule.interval * rule.interval;
        day = std::min(rule.firstDay(), monthLengthAt(month));
    } else {
        step();
    }
    for (;;) {
        if (month / 12 > 9999)
            return std::nullopt;
        const double candidate =
            momentOf(static_cast<int64_t>(DateMath::JoinDate(
                         static_cast<int>(month / 12), static_cast<int>(month % 12) + 1, day)),
                     time);
        if (isLater(candidate, now))
            return candidate;
        step();
    }
}

std::optional<double> nextWeekly(const DayListRule& rule, double stored, double now,
                                 int64_t today) {
    const DayAndTime run = partsOf(stored);
    int64_t day = run.day;
    // Weeks run from Sunday to Saturday; the interval counts whole weeks.
    auto step = [&] {
        const int weekday = DateMath::DayOfWeek(static_cast<double>(day));
        const int listed = rule.firstDayAfter(weekday);
        if (listed != 0)
            day += listed - weekday;
        else
            day = weekStartOf(day) + 7 * int64_t{rule.interval} + rule.firstDay() - 1;
    };
    const int64_t weeks = (weekStartOf(today) - weekStartOf(day)) / 7;
    if (weeks > rule.interval)
        day = weekStartOf(day) + 7 * ((weeks - 1) / rule.interval * rule.interval) +
              rule.firstDay() - 1;
    else
        step();
    for (;;) {
        if (!inCalendar(day))
            return std::nullopt;
        const double candidate = momentOf(day, run.time);
        if (isLater(candidate, now))
            return candidate;
        step();
    }
}

std::optional<double> nextDaily(int interval, double stored, double now, int64_t today) {
    const DayAndTime run = partsOf(stored);
    int64_t day = run.day + std::max<int64_t>(1, (today - run.day) / interval) * interval;
    for (;;) {
        if (!inCalendar(day))
            return std::nullopt;
        const double candidate = momentOf(day, run.time);
        if (isLater(candidate, now))
            return candidate;
        day += interval;
    }
}

} // namespace

std::optional<double> nextOccurrence(Rule rule, QStringView parameter, double storedRun,
                                     double now) {
    if (!(std::fabs(storedRun) < 1e7) || !inCalendar(partsOf(storedRun).day) ||
        !(std::fabs(now) < 1e7))
        return std::nullopt;
    // Today as the program shows it: a clock reading a hair before midnight is midnight.
    const int64_t today = DateTimeValue::split(now).days;
    try {
        switch (rule) {
        case Rule::Yearly:
            return nextYearly(storedRun, now, today);
        case Rule::Monthly:
            if (const auto days = RuleParameter::dayList(parameter, 31))
                return nextMonthly(*days, storedRun, now, today);
            return std::nullopt;
        case Rule::Weekly:
            if (const auto days = RuleParameter::dayList(parameter, 7))
                return nextWeekly(*days, storedRun, now, today);
            return std::nullopt;
        case Rule::Daily:
            if (const auto interval = RuleParameter::dayInterval(parameter))
                return nextDaily(*interval, storedRun, now, today);
            return std::nullopt;
        case Rule::TodayOnly:
            if (const auto minutes = RuleParameter::minuteInterval(parameter)) {
                const double next = DateMath::ShiftMinutes(*minutes, now);
                if (inCalendar(partsOf(next).day))
                    return next;
            }
            return std::nullopt;
        case Rule::RunOnce:
        case Rule::None:
            return std::nullopt;
        }
    } catch (const DateMath::InvalidDate&) {
        // Past the end of the calendar: such a record has no next run.
    }
    return std::nullopt;
}

} // namespace varoziz
