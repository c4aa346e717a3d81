/*
 * Converts between day-number values and civil dates, and moves values by minutes, hours, days,
 * months and years. SplitDate and JoinDate are the two conversions the rest build on. Month and
 * year shifts split the date, adjust year and month, and clamp the day. They then join the date
 * again and add back the time of day and any fraction of the count. wholeDays clamps and truncates
 * every double before integer arithmetic, so NaN and infinities reach no undefined conversion.
 * JoinDate, MonthEndDate, ShiftMonths and ShiftYears throw InvalidDate for dates outside years 1
 * to 9999, while SplitDate never throws.
 */
#include "calendar/DateMath.h"

#include <algorithm>
#include <cmath>

namespace varoziz::DateMath {
namespace {

// Row 1 is used for leap years and row 0 otherwise, indexed as [leap][month - 1].
constexpr int MonthDays[2][12] = {
    {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
    {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
};

// Years 1 to 9999 span about 3.65 million days; anything far beyond is clamped so that the
// integer arithmetic below stays defined for any value, infinities and NaN included.
constexpr double DayLimit = 1e12;

// NaN gives day 0 and values beyond plus or minus 1e12 are clamped. The rest truncate toward zero,
// so 2.9 gives 2 and -1.25 gives -1.
std::int64_t wholeDays(double moment) {
    if (std::isnan(moment))
        return 0;
    if (moment > DayLimit)
        return static_cast<std::int64_t>(DayLimit);
    if (moment < -DayLimit)
        return -static_cast<std::int64_t>(DayLimit);
    return static_cast<std::int64_t>(moment); // truncates toward zero
}

// The signed remainder after truncation: 2.75 gives 0.75 and -1.25 gives -0.25.
double fractionOf(double moment) {
    return moment - static_cast<double>(wholeDays(moment));
}

// The whole part of a count, refusing counts whose result could not be a valid date anyway.
std::int64_t wholeCount(long double count, long double limit) {
    // The test is written as a negated <= so that a NaN count, for which every comparison is
    // false, also throws.
    if (!(std::fabs(count) <= limit))
        throw InvalidDate();
    return static_cast<std::int64_t>(count);
}

// Keeps the sign of the count: -1.5 gives -0.5.
long double fractionOfCount(long double count) {
    return count - std::trunc(count);
}

// A year computed by the moving operations, refused before it is narrowed to int.
int checkedYear(std::int64_t year) {
    if (year < 1 || year > 9999)
        throw InvalidDate();
    return static_cast<int>(year);
}

} // namespace

// 2000 and 2024 are leap years, while 1900 is not.
bool LeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
    // Checked before indexing, since the table has only twelve columns per row.
    if (month < 1 || month > 12)
        return 0;
    return MonthDays[LeapYear(year) ? 1 : 0][month - 1];
}

CivilDate SplitDate(double moment) {
    // Counted from a year that begins in March, so that the leap day is the year's last day.
    const std::int64_t t = wholeDays(moment);
    // Trace for day 45730: a = 2958519, c = 20, d = 9144, y = 25, then d = 14, m = 0 and day = 14.
    // That gives year 2025, and since m is below 10 the month is 3, so the date is 14 March 2025.
    const std::int64_t a = 4 * (t + 693900) - 1;
    const std::int64_t c = static_cast<std::uint16_t>(a / 146097);
    std::int64_t d = static_cast<std::uint16_t>((a - 146097 * c) / 4);
    const std::int64_t y = (4 * d + 3) / 1461;
    d = (4 * d + 7 - 1461 * y) / 4;
    const std::int64_t m = (5 * d - 3) / 153;
    const std::int64_t day = (5 * d + 2 - 153 * m) / 5;
    std::int64_t year = 100 * c + y;
    std::int64_t month = 0;
    // m counts months from March, so 0 to 9 are March to December of the same year, and 10 and 11
    // are January and February of the next year.
    if (m < 10) {
        month = m + 3;
    } else {
        month = m - 9;
        ++year;
    }
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(day)};
}

double JoinDate(int year, int month, int day) {
    if (month < 1 || month > 12)
        throw InvalidDate();
    const int length = DaysInMonth(year, month);
    // Catches a day the month lacks: 29 February 2025 meets a length of 28 and throws.
    if (!(day <= length && year >= 1 && year <= 9999 && day >= 1))
        throw InvalidDate();
    std::uint64_t y = static_cast<std::uint64_t>(year);
    std::uint64_t m = static_cast<std::uint64_t>(month);
    // January and February move to the end of the previous year, mirroring SplitDate. For 14 March
    // 2025 the sum is 9131 + 730485 + 0 + 14 = 739630, and subtracting 693900 gives 45730. For 1
    // January of year 1 the sum is 307, giving FirstDayNumber.
    if (m <= 2) {
        m += 9;
        y -= 1;
    } else {
        m -= 3;
    }
    const std::uint64_t days = (y % 100) * 1461 / 4 + (y / 100) * 146097 / 4 + (153 * m + 2) / 5 +
                               static_cast<std::uint64_t>(day);
    return static_cast<double>(days) - 693900.0;
}

int MonthLength(double moment) {
    const CivilDate date = SplitDate(moment);
    return DaysInMonth(date.year, date.month);
}

int DaysToMonthEnd(double moment) {
    const CivilDate date = SplitDate(moment);
    return DaysInMonth(date.year, date.month) - date.day;
}

double MonthEndDate(double moment) {
    const CivilDate date = SplitDate(moment);
    // Adding the moment's fraction carries the time of day over to the month's last day.
    return JoinDate(date.year, date.month, DaysInMonth(date.year, date.month)) + fractionOf(moment);
}

double ShiftMinutes(long double count, double moment) {
    // Computed in long double: 90 minutes adds 0.0625 days.
    constexpr long double PerMinute = 1.0L / 1440.0L;
    return static_cast<double>(moment + count * PerMinute);
}

double ShiftHours(long double count, double moment) {
    constexpr long double PerHour = 1.0L / 24.0L;
    return static_cast<double>(moment + count * PerHour);
}

double ShiftDays(long double count, double moment) {
    return static_cast<double>(moment + count);
}

double ShiftMonths(long double count, double moment) {
    const CivilDate date = SplitDate(moment);
    std::int64_t year = date.year;
    int day = date.day;
    // n is the target month before normalising; counts beyond 120000 months throw before any year
    // arithmetic.
    std::int64_t n = wholeCount(count, 12.0L * 10000.0L) + date.month;
    // Example: 14 months from November gives n = 25, so the year rises by 2 and the month becomes
    // 1.
    if (n > 12) {
        year += (n - 1) / 12;
        n %= 12;
        if (n == 0)
            n = 12;
    } else if (n < 1) {
        year = year + n / 12 - 1;
        n = 12 - (-n % 12);
    }
    const int newYear = checkedYear(year);
    // Clamps to the new month's length: 31 January 2025 plus one month gives 28 February.
    if (n == 2) {
        const int last = LeapYear(newYear) ? 29 : 28;
        if (day > last)
            day = last;
    } else if ((n == 4 || n == 6 || n == 9 || n == 11) && day == 31) {
        day = 30;
    }
    // A fractional count adds thirty days per month, so a count of 1.5 adds one month and then 15
    // days.
    return static_cast<double>(JoinDate(newYear, static_cast<int>(n), day) +
                               30.0L * fractionOfCount(count) + fractionOf(moment));
}

double ShiftYears(long double count, double moment) {
    const CivilDate date = SplitDate(moment);
    // 29 February 2024 plus one year gives 28 February 2025. A count of 0.5 adds 182.625 days to
    // the joined date.
    const int year = checkedYear(date.year + wholeCount(count, 10000.0L));
    int day = date.day;
    if (date.month == 2 && day == 29 && !LeapYear(year))
        day = 28;
    return static_cast<double>(JoinDate(year, date.month, day) + 365.25L * fractionOfCount(count) +
                               fractionOf(moment));
}

// The +7 before the second % makes a negative remainder positive. Day 0 gives 7 (Saturday) and day
// 45730 gives 6 (Friday).
int DayOfWeek(double moment) {
    // Day 1, 31 December 1899, was a Sunday.
    return static_cast<int>(((wholeDays(moment) - 1) % 7 + 7) % 7) + 1;
}

int CompareDateTime(double a, double b) {
    constexpr double OneMillisecond = 1.0 / 86400000.0;
    if (std::fabs(a - b) < OneMillisecond)
        return 0;
    return a < b ? -1 : 1;
}

std::int64_t HoursBetween(double a, double b) {
    // Rounded to the millisecond first, so that 25 hours computed as 24.99999999 h count 25.
    const double span = std::fabs(a - b) * 86400000.0;
    if (std::isnan(span))
        return 0;
    // The span is capped at 1e15 ms before llround so the result fits in int64, and integer
    // division truncates. For example, 90000000 ms gives 25 hours and 89999999 ms gives 24.
    return std::llround(std::min(span, 1e15)) / 3600000;
}

} // namespace varoziz::DateMath
