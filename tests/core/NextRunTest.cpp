#include "schedule/NextRunComputation.h"
#include "store/RegionalFormat.h"

#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

using namespace varoziz;
using test::at;
using test::shown;

namespace {

constexpr double Second = 1.0 / 86400.0;
constexpr double Millisecond = Second / 1000.0;

class NextRun : public ::testing::Test {
protected:
    // Runs one check the way the scan does: the record at position 16, its next run written
    // as the task list holds it.
    bool check(const char* rule, const char* parameter, double stored, double now) {
        values.DueRecord = 16;
        values.DueName = QStringLiteral("Call");
        const QString text = format.formatDateTime(stored);
        return computation.ProcessDate(QString::fromLatin1(rule), text,
                                       QString::fromLatin1(parameter), now);
    }

    RegionalFormat format{test::britishLocale()};
    test::FakeDeactivator deactivator;
    DueCheckValues values;
    NextRunComputation computation{format, deactivator, values};
};

struct DueCase {
    const char* what;
    const char* rule;
    const char* parameter;
    double stored;
    double now;
    double next;
    bool overdue = false;
};

} // namespace

// Every case is due and must offer exactly the next run given; none switches anything off.
TEST_F(NextRun, RepeatingRules) {
    const DueCase cases[] = {
        // Yearly, and the leap day that moves to 28 February and stays there.
        {"yearly", "Yearly", "1", at(2014, 7, 1, 8), at(2014, 7, 1, 8, 0, 2), at(2015, 7, 1, 8)},
        {"leap day", "Yearly", "1", at(2008, 2, 29, 9), at(2008, 2, 29, 9, 0, 2),
         at(2009, 2, 28, 9)},
        {"leap day, next year", "Yearly", "1", at(2011, 2, 28, 9), at(2011, 2, 28, 9, 0, 2),
         at(2012, 2, 28, 9)},
        {"leap day found three years late", "Yearly", "1", at(2008, 2, 29, 9), at(2011, 3, 1, 10),
         at(2012, 2, 28, 9), true},

        // Monthly: the 31st across short months, without drift.
        {"31st in January", "Monthly", "1|31", at(2009, 1, 31, 8), at(2009, 1, 31, 8, 0, 2),
         at(2009, 2, 28, 8)},
        {"31st in a leap January", "Monthly", "1|31", at(2008, 1, 31, 8), at(2008, 1, 31, 8, 0, 2),
         at(2008, 2, 29, 8)},
        {"31st back after February", "Monthly", "1|31", at(2009, 2, 28, 8),
         at(2009, 2, 28, 8, 0, 2), at(2009, 3, 31, 8)},
        {"31st falls on 30 April", "Monthly", "1|31", at(2009, 3, 31, 8), at(2009, 3, 31, 8, 0, 2),
         at(2009, 4, 30, 8)},
        {"31st back on 31 May", "Monthly", "1|31", at(2009, 4, 30, 8), at(2009, 4, 30, 8, 0, 2),
         at(2009, 5, 31, 8)},
        {"30th and 31st in April: once", "Monthly", "1|30|31", at(2009, 4, 30, 8),
         at(2009, 4, 30, 8, 0, 2), at(2009, 5, 30, 8)},
        {"30th and 31st in February: once", "Monthly", "1|30|31", at(2009, 1, 31, 8),
         at(2009, 1, 31, 8, 0, 2), at(2009, 2, 28, 8)},
        {"30th and 31st after February", "Monthly", "1|30|31", at(2009, 2, 28, 8),
         at(2009, 2, 28, 8, 0, 2), at(2009, 3, 30, 8)},
        {"5th and 20th, on the 5th", "Monthly", "1|5|20", at(2015, 3, 5, 10),
         at(2015, 3, 5, 10, 0, 2), at(2015, 3, 20, 10)},
        {"5th and 20th, on the 20th", "Monthly", "1|5|20", at(2015, 3, 20, 10),
         at(2015, 3, 20, 10, 0, 2), at(2015, 4, 5, 10)},
        {"list without a closing bar", "Monthly", "1|5|20|", at(2015, 3, 5, 10),
         at(2015, 3, 5, 10, 0, 2), at(2015, 3, 20, 10)},
        {"every second month", "Monthly", "2|1|15", at(2015, 1, 15, 9), at(2015, 1, 15, 9, 0, 2),
         at(2015, 3, 1, 9)},
        {"interval 0 counts as 1", "Monthly", "0|10", at(2015, 1, 10, 9), at(2015, 1, 10, 9, 0, 2),
         at(2015, 2, 10, 9)},
        {"found a month late", "Monthly", "1|5|20", at(2015, 3, 5, 10), at(2015, 4, 10, 12),
         at(2015, 4, 20, 10), true},
        {"found late, every third month", "Monthly", "3|10", at(2015, 1, 10, 7), at(2015, 8, 20, 7),
         at(2015, 10, 10, 7), true},
        {"found late on the day, before the time", "Monthly", "1|10", at(2015, 1, 10, 18),
         at(2015, 6, 10, 17), at(2015, 6, 10, 18), true},
        {"found late on the day, after the time", "Monthly", "1|10", at(2015, 1, 10, 18),
         at(2015, 6, 10, 19), at(2015, 7, 10, 18), true},
        {"stored on an unlisted day", "Monthly", "1|5|20", at(2015, 3, 12, 10),
         at(2015, 3, 12, 10, 0, 2), at(2015, 3, 20, 10)},
        {"across the year", "Monthly", "1|5|20", at(2015, 12, 20, 10), at(2015, 12, 20, 10, 0, 2),
         at(2016, 1, 5, 10)},

        // Weekly (2 = Monday, 3 = Tuesday, 5 = Thursday; 5 January 2015 was a Monday).
        {"Tuesday only", "Weekly", "1|3", at(2015, 1, 6, 18), at(2015, 1, 6, 18, 0, 2),
         at(2015, 1, 13, 18)},
        {"Monday and Thursday, on Monday", "Weekly", "1|2|5", at(2015, 1, 5, 9),
         at(2015, 1, 5, 9, 0, 2), at(2015, 1, 8, 9)},
        {"Monday and Thursday, on Thursday", "Weekly", "1|2|5", at(2015, 1, 8, 9),
         at(2015, 1, 8, 9, 0, 2), at(2015, 1, 12, 9)},
        {"every 2 weeks, Tuesday", "Weekly", "2|3", at(2015, 1, 6, 18), at(2015, 1, 6, 18, 0, 2),
         at(2015, 1, 20, 18)},
        {"every 2 weeks, Monday and Thursday, on Monday", "Weekly", "2|2|5", at(2015, 1, 5, 9),
         at(2015, 1, 5, 9, 0, 2), at(2015, 1, 8, 9)},
        {"every 2 weeks, Monday and Thursday, on Thursday", "Weekly", "2|2|5", at(2015, 1, 8, 9),
         at(2015, 1, 8, 9, 0, 2), at(2015, 1, 19, 9)},
        {"Saturday to Sunday", "Weekly", "1|1|7", at(2015, 1, 10, 22), at(2015, 1, 10, 22, 0, 2),
         at(2015, 1, 11, 22)},
        {"Sunday to Saturday", "Weekly", "1|1|7", at(2015, 1, 11, 22), at(2015, 1, 11, 22, 0, 2),
         at(2015, 1, 17, 22)},
        {"stored on an unlisted weekday", "Weekly", "1|2|5", at(2015, 1, 7, 9),
         at(2015, 1, 7, 9, 0, 2), at(2015, 1, 8, 9)},
        {"found two weeks late", "Weekly", "1|2|5", at(2015, 1, 5, 9), at(2015, 1, 21, 12),
         at(2015, 1, 22, 9), true},
        {"found late, every 2 weeks", "Weekly", "2|3", at(2015, 1, 6, 18), at(2015, 1, 28, 12),
         at(2015, 2, 3, 18), true},

        // Daily.
        {"every 3 days", "Daily", "3", at(2015, 6, 1, 7, 30), at(2015, 6, 1, 7, 30, 2),
         at(2015, 6, 4, 7, 30)},
        {"every 3 days, checked late", "Daily", "3", at(2015, 6, 1, 7, 30), at(2015, 6, 4, 7, 29),
         at(2015, 6, 4, 7, 30), true},
        {"every 3 days, found after the next run", "Daily", "3", at(2015, 6, 1, 7, 30),
         at(2015, 6, 5, 12), at(2015, 6, 7, 7, 30), true},
        {"interval 0 counts as 1", "Daily", "0", at(2015, 6, 1, 7, 30), at(2015, 6, 1, 7, 30, 2),
         at(2015, 6, 2, 7, 30)},
        {"empty interval counts as 1", "Daily", "", at(2015, 6, 1, 7, 30), at(2015, 6, 1, 7, 30, 2),
         at(2015, 6, 2, 7, 30)},
        {"only the first character counts", "Daily", "21", at(2015, 6, 1, 7, 30),
         at(2015, 6, 1, 7, 30, 2), at(2015, 6, 3, 7, 30)},
        {"midnight", "Daily", "1", at(2015, 6, 1), at(2015, 6, 1, 0, 0, 2), at(2015, 6, 2)},

        // Today only: counted from now.
        {"every 90 minutes", "TodayOnly", "90", at(2015, 6, 1, 14), at(2015, 6, 1, 14, 0, 2),
         at(2015, 6, 1, 15, 30, 2)},
        {"interval 0 counts as 1", "TodayOnly", "0", at(2015, 6, 1, 14), at(2015, 6, 1, 14, 0, 2),
         at(2015, 6, 1, 14, 1, 2)},
    };
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.what);
        values.NextRun = 0.0;
        ASSERT_TRUE(check(c.rule, c.parameter, c.stored, c.now));
        ASSERT_TRUE(values.NextRun.has_value());
        EXPECT_EQ(shown(*values.NextRun), shown(c.next));
        EXPECT_EQ(values.IsOverdue, c.overdue);
        EXPECT_EQ(values.CurrentRule, QString::fromLatin1(c.rule));
        EXPECT_EQ(values.LastCheckTime, c.now);
    }
    EXPECT_TRUE(deactivator.calls.empty());
}

// Following the offered next run from one showing to the next gives the rule's dates.
TEST_F(NextRun, TheThirtyFirstThroughAYear) {
    double run = at(2009, 1, 31, 8);
    std::vector<std::string> runs;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(check("Monthly", "1|31", run, run + 2 * Second));
        run = *values.NextRun;
        runs.push_back(shown(run).substr(4, 10));
    }
    const std::vector<std::string> expected{"2009-02-28", "2009-03-31", "2009-04-30", "2009-05-31",
                                            "2009-06-30", "2009-07-31", "2009-08-31", "2009-09-30",
                                            "2009-10-31", "2009-11-30", "2009-12-31", "2010-01-31"};
    EXPECT_EQ(runs, expected);
}

TEST_F(NextRun, DueOnlyMoreThanAMillisecondAfterTheStoredRun) {
    const double stored = at(2015, 1, 5, 9);
    EXPECT_FALSE(check("Daily", "1", stored, stored - 2 * Second));
    EXPECT_FALSE(check("Daily", "1", stored, stored));
    EXPECT_FALSE(check("Daily", "1", stored, stored + 0.5 * Millisecond));
    EXPECT_FALSE(values.NextRun.has_value());
    EXPECT_TRUE(check("Daily", "1", stored, stored + 2 * Second));
    EXPECT_EQ(shown(*values.NextRun), shown(at(2015, 1, 6, 9)));
}

TEST_F(NextRun, OverdueAfterMoreThanTwentyFourWholeHours) {
    const double stored = at(2015, 1, 5, 9);
    struct Case {
        double now;
        bool overdue;
    };
    const Case cases[] = {
        {at(2015, 1, 5, 9, 0, 2), false},  {at(2015, 1, 6, 9, 0, 0), false},
        {at(2015, 1, 6, 9, 59, 0), false}, // 24 hours 59 minutes
        {at(2015, 1, 6, 10, 0, 0), true},  // 25 hours
        {at(2015, 1, 9, 12), true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(check("Weekly", "1|1|2|3|4|5|6|7", stored, c.now)) << shown(c.now);
        EXPECT_EQ(values.IsOverdue, c.overdue) << shown(c.now);
    }
}

TEST_F(NextRun, OneTimeReminderIsSwitchedOffAsItFallsDue) {
    EXPECT_FALSE(check("RunOnce", "1", at(2015, 1, 5, 9), at(2015, 1, 5, 8, 59)));
    EXPECT_TRUE(deactivator.calls.empty());

    values.NextRun = at(2015, 1, 1); // left over from an earlier reminder
    EXPECT_TRUE(check("RunOnce", "1", at(2015, 1, 5, 9), at(2015, 1, 5, 9, 0, 2)));
    EXPECT_EQ(deactivator.calls, std::vector<int>{16});
    EXPECT_FALSE(values.NextRun.has_value());
    EXPECT_EQ(values.CurrentRule, QStringLiteral("RunOnce"));
}

TEST_F(NextRun, TodayOnlyOfAPastDayIsSwitchedOffWithoutShowing) {
    // Stored for 23:50 yesterday, while the program was not running.
    EXPECT_FALSE(check("TodayOnly", "30", at(2015, 1, 4, 23, 50), at(2015, 1, 5, 0, 0, 5)));
    EXPECT_EQ(deactivator.calls, std::vector<int>{16});
    EXPECT_FALSE(values.NextRun.has_value());

    // The same reminder checked before midnight is shown.
    deactivator.calls.clear();
    EXPECT_TRUE(check("TodayOnly", "30", at(2015, 1, 4, 23, 50), at(2015, 1, 4, 23, 50, 2)));
    EXPECT_TRUE(deactivator.calls.empty());
    EXPECT_EQ(shown(*values.NextRun), shown(at(2015, 1, 5, 0, 20, 2)));
}

// Damaged records and unknown rules are quietly never due: no exception, no deactivation.
TEST_F(NextRun, UnreadableRecordsAreNeverDue) {
    struct Case {
        const char* rule;
        const char* parameter;
    };
    const Case cases[] = {
        {"none", "1"},
        {"Hourly", "1"},
        {"yearly", "1"},
        {"", ""},
        {"Monthly", ""},
        {"Monthly", "1|"},
        {"Monthly", "1||"},
        {"Monthly", "x|5"},
        {"Monthly", "1|5|a"},
        {"Monthly", "1|0"},
        {"Monthly", "1|32"},
        {"Monthly", "1|-5"},
        {"Monthly", "1|5 "},
        {"Monthly", "1|123"},
        {"Weekly", "2|"},
        {"Weekly", "1|8"},
        {"Weekly", "1|0"},
        {"Weekly", "a|2"},
        {"Daily", "x"},
        {"Daily", "-1"},
        {"TodayOnly", "ten"},
        {"TodayOnly", "-5"},
        {"TodayOnly", "1234567890"},
    };
    // Three hours late, the same day, so that no today-only reminder counts as stale.
    const double stored = at(2015, 1, 5, 9);
    const double now = at(2015, 1, 5, 12);
    for (const Case& c : cases) {
        EXPECT_NO_THROW(EXPECT_FALSE(check(c.rule, c.parameter, stored, now)))
            << c.rule << " " << c.parameter;
        EXPECT_FALSE(values.NextRun.has_value()) << c.rule << " " << c.parameter;
    }
    for (const char16_t* text :
         {u"", u"*", u"not a date", u"31/02/2015 09:00:00", u"05/01/2015 25:00"}) {
        values.DueRecord = 16;
        EXPECT_FALSE(computation.ProcessDate(QStringLiteral("RunOnce"), text, u"1", now))
            << QString::fromUtf16(text).toStdString();
        EXPECT_FALSE(computation.ProcessDate(QStringLiteral("TodayOnly"), text, u"5", now));
    }
    EXPECT_TRUE(deactivator.calls.empty());
}

TEST_F(NextRun, NoNextRunPastTheEndOfTheCalendar) {
    EXPECT_FALSE(check("Yearly", "1", at(9999, 3, 1, 9), at(9999, 3, 1, 9, 0, 2)));
    EXPECT_FALSE(check("Monthly", "1|5", at(9999, 12, 5, 9), at(9999, 12, 5, 9, 0, 2)));
    EXPECT_FALSE(check("Daily", "1", at(9999, 12, 31, 9), at(9999, 12, 31, 9, 0, 2)));
    EXPECT_FALSE(check("Weekly", "1|6", at(9999, 12, 31, 9), at(9999, 12, 31, 9, 0, 2)));
    // The last Friday of the calendar is still offered.
    EXPECT_TRUE(check("Weekly", "1|6", at(9999, 12, 24, 9), at(9999, 12, 24, 9, 0, 2)));
    EXPECT_EQ(shown(*values.NextRun), shown(at(9999, 12, 31, 9)));
}

// The stored run is read with the regional settings the list was written with.
TEST_F(NextRun, ReadsTheNextRunInTheRegionalForm) {
    values.DueRecord = 0;
    EXPECT_TRUE(computation.ProcessDate(QStringLiteral("Daily"), u"05/01/2015 09:30:00", u"2",
                                        at(2015, 1, 5, 9, 30, 2)));
    EXPECT_EQ(shown(*values.NextRun), shown(at(2015, 1, 7, 9, 30)));
    RegionalFormat american{QLocale(QStringLiteral("en_US"))};
    NextRunComputation us{american, deactivator, values};
    EXPECT_TRUE(us.ProcessDate(QStringLiteral("Daily"), u"1/5/2015 9:30:00 PM", u"1",
                               at(2015, 1, 5, 21, 30, 2)));
    EXPECT_EQ(shown(*values.NextRun), shown(at(2015, 1, 6, 21, 30)));
}
