/*
 * Checks the calendar arithmetic on moments counted in days from 30 December 1899, with the time
 * of day as the fraction. Moments are built with JoinDate and checked with SplitDate, both against
 * fixed cases and against the standard library's chrono calendar for every day from year 1 to
 * 9999. Month and year shifts are checked for clamping to the month's end, for fractional counts
 * and for failing past either end of the range. Comparison, hour counting and the ShiftMinutes,
 * ShiftHours and ShiftDays shifts are checked last, with tolerances of a millisecond or of binary
 * rounding.
 */
#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace varoziz;
namespace chr = std::chrono;

namespace {

// Durations as fractions of a day, the unit of a moment: one millisecond is 1/86400000.
constexpr double Hour = 1.0 / 24.0;
constexpr double Minute = 1.0 / 1440.0;
constexpr double Millisecond = 1.0 / 86400000.0;

// Joins the date, then adds the time as seconds over 86400; for example, at(2015, 1, 5, 18) is
// 42009 + 0.75 = 42009.75.
double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return DateMath::JoinDate(y, m, d) + (h * 3600 + mi * 60 + s) / 86400.0;
}

// Moments are compared as the program shows them, to the millisecond.
std::string shown(double moment) {
    return DateTimeValue::toDateTime(moment)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
        .toStdString();
}

// Narrows each field to the 16-bit unsigned members of CivilDate so cases can be written with
// plain ints.
DateMath::CivilDate civil(int y, int m, int d) {
    return {static_cast<std::uint16_t>(y), static_cast<std::uint16_t>(m),
            static_cast<std::uint16_t>(d)};
}

// Day number zero in the chrono calendar, so civilOf(n) is the reference date for day number n.
constexpr chr::sys_days Epoch = chr::sys_days(chr::year(1899) / 12 / 30);

chr::year_month_day civilOf(std::int64_t dayNumber) {
    return chr::year_month_day(Epoch + chr::days(dayNumber));
}

} // namespace

TEST(DateMath, DayNumbersOfTheEpochAndOf1900) {
    struct Case {
        double moment;
        DateMath::CivilDate date;
    };
    // 60 and 61 are 28 February and 1 March 1900, so 1900 has no 29 February here; -1.25 truncates
    // to day -1, 29 December 1899.
    const Case cases[] = {
        {0.0, civil(1899, 12, 30)}, {2.0, civil(1900, 1, 1)},         {60.0, civil(1900, 2, 28)},
        {61.0, civil(1900, 3, 1)},  {42009.75, civil(2015, 1, 5)},    {-1.25, civil(1899, 12, 29)},
        {-693593, civil(1, 1, 1)},  {2958465.5, civil(9999, 12, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateMath::SplitDate(c.moment), c.date) << c.moment;
        // JoinDate gives only the whole day, so it is compared with the moment truncated toward
        // zero.
        EXPECT_EQ(DateMath::JoinDate(c.date.year, c.date.month, c.date.day), std::trunc(c.moment))
            << c.moment;
    }
    EXPECT_EQ(DateMath::JoinDate(1, 1, 1), DateMath::FirstDayNumber);
    EXPECT_EQ(DateMath::JoinDate(9999, 12, 31), DateMath::LastDayNumber);
}

// Every day from 1 January of year 1 to 31 December 9999, against the standard library's
// proleptic Gregorian calendar: split, join and weekday.
TEST(DateMath, AgreesWithTheCivilCalendarOverTheWholeRange) {
    int mismatches = 0;
    for (std::int64_t n = DateMath::FirstDayNumber; n <= DateMath::LastDayNumber; ++n) {
        // Close to four million days are checked, so only the first five mismatches are reported
        // in full and the count decides the test.
        const chr::year_month_day expected = civilOf(n);
        // Late in the day; before 30 December 1899 the time counts away from zero.
        const double late =
            n >= 0 ? static_cast<double>(n) + 0.999 : static_cast<double>(n) - 0.999;
        const DateMath::CivilDate got = DateMath::SplitDate(late);
        const auto y = static_cast<int>(expected.year());
        const auto m = static_cast<int>(static_cast<unsigned>(expected.month()));
        const auto d = static_cast<int>(static_cast<unsigned>(expected.day()));
        // c_encoding counts Sunday as 0, so adding one gives Sunday 1 through Saturday 7, the
        // numbering DayOfWeek is expected to use.
        const int weekday = static_cast<int>(chr::weekday(Epoch + chr::days(n)).c_encoding()) + 1;
        if (got != civil(y, m, d) || DateMath::JoinDate(y, m, d) != static_cast<double>(n) ||
            DateMath::DayOfWeek(late) != weekday) {
            if (++mismatches <= 5)
                ADD_FAILURE() << "day " << n << " should be " << y << "-" << m << "-" << d
                              << " weekday " << weekday << ", split gives " << got.year << "-"
                              << got.month << "-" << got.day;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(DateMath, JoinDateRefusesImpossibleDates) {
    struct Case {
        int y, m, d;
    };
    // Covers year 0 and 10000, month 0, 13 and -1, day 0, 30-day April's 31st, and 29 February in
    // 2009 and in 1900, which is not divisible by 400.
    const Case cases[] = {{2009, 2, 29}, {0, 1, 1},    {10000, 1, 1}, {2009, 13, 1},
                          {2009, 4, 0},  {2009, 0, 1}, {2009, 4, 31}, {-1, 6, 1},
                          {1900, 2, 29}, {2009, -1, 1}};
    for (const Case& c : cases) {
        try {
            DateMath::JoinDate(c.y, c.m, c.d);
            ADD_FAILURE() << c.y << "-" << c.m << "-" << c.d << " was accepted";
        } catch (const DateMath::InvalidDate& e) {
            EXPECT_STREQ(e.what(), "Invalid Date");
        }
    }
    // 2000 is divisible by 400, so its 29 February is accepted.
    EXPECT_EQ(DateMath::JoinDate(2000, 2, 29), at(2000, 2, 29));
}

TEST(DateMath, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(DateMath::LeapYear(2000));
    EXPECT_TRUE(DateMath::LeapYear(2008));
    EXPECT_FALSE(DateMath::LeapYear(1900));
    EXPECT_FALSE(DateMath::LeapYear(2009));
    EXPECT_FALSE(DateMath::LeapYear(2100));
    EXPECT_TRUE(DateMath::LeapYear(2400));

    struct Case {
        double moment;
        int length;
        int toEnd;
    };
    // DaysToMonthEnd counts whole days left: from 1 February 2000 the 29th is 28 days on, and on
    // the last day it is zero whatever the hour.
    const Case cases[] = {
        {at(2000, 2, 1), 29, 28},     {at(2000, 2, 29, 23), 29, 0}, {at(1900, 2, 14), 28, 14},
        {at(2015, 4, 30, 12), 30, 0}, {at(2015, 1, 1), 31, 30},     {at(2015, 12, 31), 31, 0},
        {at(2015, 9, 1), 30, 29},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateMath::MonthLength(c.moment), c.length) << shown(c.moment);
        EXPECT_EQ(DateMath::DaysToMonthEnd(c.moment), c.toEnd) << shown(c.moment);
    }
    // MonthEndDate moves to the last day and keeps the time of day.
    EXPECT_EQ(shown(DateMath::MonthEndDate(at(2012, 2, 3, 7, 45))), shown(at(2012, 2, 29, 7, 45)));
    EXPECT_EQ(shown(DateMath::MonthEndDate(at(2015, 11, 30))), shown(at(2015, 11, 30)));
}

TEST(DateMath, ShiftMonthsClampsToTheMonthEnd) {
    struct Case {
        long double count;
        double from;
        double expected;
    };
    // Each step clamps to the month's end and the clamped day is not remembered, so 31 January
    // plus one month is 28 February and plus one more is only 28 March.
    const Case cases[] = {
        {1, at(2009, 1, 31), at(2009, 2, 28)},
        {1, at(2008, 1, 31), at(2008, 2, 29)},
        {1, at(2009, 3, 31), at(2009, 4, 30)},
        {-1, at(2009, 5, 31), at(2009, 4, 30)},
        {1, at(2009, 2, 28), at(2009, 3, 28)}, // the drift of one step after another
        {1, at(2009, 3, 15, 10, 30), at(2009, 4, 15, 10, 30)},
        {-1, at(2009, 1, 15), at(2008, 12, 15)},
        {-12, at(2009, 1, 15), at(2008, 1, 15)},
        {-13, at(2009, 1, 15), at(2007, 12, 15)},
        {-14, at(2009, 3, 31), at(2008, 1, 31)},
        {-25, at(2012, 2, 29, 6), at(2010, 1, 29, 6)},
        {11, at(2009, 1, 31), at(2009, 12, 31)},
        {12, at(2008, 2, 29), at(2009, 2, 28)},
        {13, at(2009, 12, 31, 23, 59, 59), at(2011, 1, 31, 23, 59, 59)},
        {24, at(2009, 8, 31), at(2011, 8, 31)},
        {0, at(2009, 6, 30), at(2009, 6, 30)},
        {1.5L, at(2009, 1, 10), at(2009, 2, 25)}, // a half month adds fifteen days
    };
    // Expected values are taken through shown so that a difference below a millisecond is not a
    // failure.
    for (const Case& c : cases)
        EXPECT_EQ(shown(DateMath::ShiftMonths(c.count, c.from)), shown(c.expected))
            << static_cast<double>(c.count) << " months from " << shown(c.from);
}

// Month and year stepping on every day of four years, against the standard calendar with
// the day clamped to the month's end.
TEST(DateMath, ShiftMonthsAndYearsAgreeWithTheCivilCalendar) {
    for (double day = at(1999, 1, 1); day <= at(2002, 12, 31); day += 1.0) {
        const chr::year_month_day from = civilOf(static_cast<std::int64_t>(day));
        for (int count = -30; count <= 30; ++count) {
            // Adding months in chrono can yield a day past the month's end, such as 31 February;
            // ok() is false then and the case is clamped to the month's last day.
            const chr::year_month_day moved = from + chr::months(count);
            const chr::year_month_day clamped =
                moved.ok() ? moved : chr::year_month_day(moved.year() / moved.month() / chr::last);
            const double expected = static_cast<double>((chr::sys_days(clamped) - Epoch).count());
            // A quarter and three quarters of a day are exact in binary, so the results can be
            // compared as exact doubles; ASSERT stops at the first wrong day.
            ASSERT_EQ(DateMath::ShiftMonths(count, day + 0.25), expected + 0.25)
                << count << " months from " << shown(day);
        }
        for (int count = -8; count <= 8; ++count) {
            const chr::year_month_day moved = from + chr::years(count);
            const chr::year_month_day clamped =
                moved.ok() ? moved : chr::year_month_day(moved.year() / moved.month() / chr::last);
            const double expected = static_cast<double>((chr::sys_days(clamped) - Epoch).count());
            ASSERT_EQ(DateMath::ShiftYears(count, day + 0.75), expected + 0.75)
                << count << " years from " << shown(day);
        }
    }
}

TEST(DateMath, ShiftYearsHandlesTheLeapDay) {
    struct Case {
        long double count;
        double from;
        double expected;
    };
    // 29 February 2000 plus 100 years lands on 28 February 2100, which is not a leap year.
    const Case cases[] = {
        {1, at(2008, 2, 29, 9), at(2009, 2, 28, 9)},
        {4, at(2008, 2, 29, 9), at(2012, 2, 29, 9)},
        {-1, at(2008, 2, 29), at(2007, 2, 28)},
        {-4, at(2008, 2, 29), at(2004, 2, 29)},
        {100, at(2000, 2, 29), at(2100, 2, 28)},
        {1, at(2009, 2, 28), at(2010, 2, 28)},
        {1, at(2015, 3, 15, 10, 30), at(2016, 3, 15, 10, 30)},
        {0.5L, at(2015, 1, 1), at(2015, 7, 2, 15)}, // half of 365.25 days
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(DateMath::ShiftYears(c.count, c.from)), shown(c.expected))
            << static_cast<double>(c.count) << " years from " << shown(c.from);
}

TEST(DateMath, MovingPastTheCalendarFails) {
    // Noon on the first and last days, so a single step in either direction leaves the range.
    const double last = at(9999, 12, 31, 12);
    const double first = at(1, 1, 1, 12);
    const long double huge = 1e30L;
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    EXPECT_THROW(DateMath::ShiftMonths(1, last), DateMath::InvalidDate);
    EXPECT_THROW(DateMath::ShiftMonths(-1, first), DateMath::InvalidDate);
    EXPECT_THROW(DateMath::ShiftYears(1, last), DateMath::InvalidDate);
    EXPECT_THROW(DateMath::ShiftYears(-1, first), DateMath::InvalidDate);
    // Counts too large to fit the calendar and NaN counts both throw InvalidDate rather than
    // giving a date.
    EXPECT_THROW(DateMath::ShiftMonths(huge, at(2015, 1, 1)), DateMath::InvalidDate);
    EXPECT_THROW(DateMath::ShiftYears(-huge, at(2015, 1, 1)), DateMath::InvalidDate);
    EXPECT_THROW(DateMath::ShiftMonths(nan, at(2015, 1, 1)), DateMath::InvalidDate);
    // Forty days after 31 December 9999 is outside the calendar, so no month end can be found for
    // it.
    EXPECT_THROW(DateMath::MonthEndDate(at(9999, 12, 31) + 40), DateMath::InvalidDate);
    // One month back from 31 December 9999 clamps to 30 November and keeps noon.
    EXPECT_EQ(shown(DateMath::ShiftMonths(-1, last)), shown(at(9999, 11, 30, 12)));
    EXPECT_EQ(shown(DateMath::ShiftYears(9998, first)), shown(at(9999, 1, 1, 12)));
    // Splitting never fails, whatever the value.
    DateMath::SplitDate(std::numeric_limits<double>::infinity());
    DateMath::SplitDate(-1e300);
    DateMath::SplitDate(std::numeric_limits<double>::quiet_NaN());
}

TEST(DateMath, ShiftMinutesHoursAndDays) {
    EXPECT_EQ(shown(DateMath::ShiftMinutes(90, at(2015, 1, 5, 23))), shown(at(2015, 1, 6, 0, 30)));
    EXPECT_EQ(shown(DateMath::ShiftMinutes(-5, at(2015, 1, 1))), shown(at(2014, 12, 31, 23, 55)));
    EXPECT_EQ(shown(DateMath::ShiftMinutes(60 * 24 * 365, at(2015, 1, 1, 8))),
              shown(at(2016, 1, 1, 8)));
    EXPECT_EQ(shown(DateMath::ShiftHours(12, at(2015, 1, 5, 9))), shown(at(2015, 1, 5, 21)));
    EXPECT_EQ(shown(DateMath::ShiftHours(-36, at(2015, 3, 1, 6))), shown(at(2015, 2, 27, 18)));
    EXPECT_EQ(shown(DateMath::ShiftDays(3, at(2015, 2, 27, 7, 30))), shown(at(2015, 3, 2, 7, 30)));
    // A day and a half back from midnight on 1 January is noon on 30 December.
    EXPECT_EQ(shown(DateMath::ShiftDays(-1.5L, at(2015, 1, 1))), shown(at(2014, 12, 30, 12)));
}

TEST(DateMath, CompareAllowsOneMillisecond) {
    const double t = at(2015, 1, 5, 9);
    EXPECT_EQ(DateMath::CompareDateTime(t, t), 0);
    // Differences of up to a millisecond count as equal; 1.1 ms already orders the moments, later
    // as 1 and earlier as -1.
    EXPECT_EQ(DateMath::CompareDateTime(t + 0.5 * Millisecond, t), 0);
    EXPECT_EQ(DateMath::CompareDateTime(t - 0.9 * Millisecond, t), 0);
    EXPECT_EQ(DateMath::CompareDateTime(t + 1.1 * Millisecond, t), 1);
    EXPECT_EQ(DateMath::CompareDateTime(t - 1.1 * Millisecond, t), -1);
    EXPECT_EQ(DateMath::CompareDateTime(t + 2.0 / 86400, t), 1);
}

TEST(DateMath, HoursBetweenAreWholeHours) {
    const double t = at(2015, 1, 5, 9);
    // Whole hours are counted toward zero and the order of the arguments does not matter: 24 hours
    // 59 minutes counts 24 either way.
    EXPECT_EQ(DateMath::HoursBetween(t + 24 * Hour + 59 * Minute, t), 24);
    EXPECT_EQ(DateMath::HoursBetween(t, t + 24 * Hour + 59 * Minute), 24);
    EXPECT_EQ(DateMath::HoursBetween(t + 25 * Hour, t), 25);
    // 25 hours built from pieces that do not add up exactly in binary still count 25.
    double later = t;
    // Twenty-five additions of 1/24 pile up rounding error, and the sum may fall just short of 25
    // hours.
    for (int i = 0; i < 25; ++i)
        later += Hour;
    EXPECT_EQ(DateMath::HoursBetween(later, t), 25);
    EXPECT_EQ(DateMath::HoursBetween(t + 59 * Minute, t), 0);
    // A NaN moment counts zero hours.
    EXPECT_EQ(DateMath::HoursBetween(t, std::numeric_limits<double>::quiet_NaN()), 0);
}
