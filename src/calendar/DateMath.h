#pragma once

#include <cstdint>
#include <stdexcept>

namespace varoziz {

// The program's own calendar routines on date-time values: whole days since 30 December 1899,
// the fraction being the time of day. Year, month and day follow the proleptic Gregorian
// calendar from 1 January of year 1 to 31 December 9999.
namespace DateMath {

// Raised for a date outside years 1 to 9999 or a day that its month does not have. The text
// is the untranslated "Invalid Date"; the window that reports it translates it.
class InvalidDate final : public std::runtime_error {
public:
    InvalidDate()
        : std::runtime_error("Invalid Date") {}
};

// Day numbers of 1 January of year 1 and of 31 December 9999.
constexpr std::int64_t FirstDayNumber = -693593;
constexpr std::int64_t LastDayNumber = 2958465;

struct CivilDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

bool LeapYear(int year);
// Length of the month for a year and month (1 to 12); 0 for a month outside that range.
int DaysInMonth(int year, int month);

// The date of a moment; the time of day is ignored. A moment outside years 1 to 9999 gives
// some date without failing.
CivilDate SplitDate(double moment);
// Midnight of the date; throws InvalidDate.
double JoinDate(int year, int month, int day);

int MonthLength(double moment);
int DaysToMonthEnd(double moment);
// The last day of the moment's month at the moment's time of day; throws InvalidDate.
double MonthEndDate(double moment);

double ShiftMinutes(long double count, double moment);
double ShiftHours(long double count, double moment);
double ShiftDays(long double count, double moment);
// Moves by whole months, a day beyond the new month's length falling on its last day; a
// fraction of the count adds thirty-day months. Throws InvalidDate outside years 1 to 9999.
double ShiftMonths(long double count, double moment);
// Moves by whole years, 29 February becoming 28 February in a common year; a fraction of the
// count adds 365.25-day years. Throws InvalidDate outside years 1 to 9999.
double ShiftYears(long double count, double moment);

// The general date services the scheduling relies on.

// 1 = Sunday, 2 = Monday, ... 7 = Saturday.
int DayOfWeek(double moment);
// 0 when the moments lie less than one millisecond apart, otherwise -1 when a is earlier and 1
// when it is later. A check a hair after a reminder's time therefore leaves it for the next.
int CompareDateTime(double a, double b);
// Whole hours between the moments, either way round, truncated (24 h 59 min gives 24).
std::int64_t HoursBetween(double a, double b);

} // namespace DateMath
} // namespace varoziz
