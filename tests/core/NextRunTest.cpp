/*
 * NextRunComputation::ProcessDate takes a rule, its parameter, the stored next run (as text or as
 * a value) and the current moment, and returns a DueVerdict. The verdict holds a kind, an optional
 * offered next run, whether repeat ends the reminder, and whether it is overdue. Almost every case
 * goes through check, which calls both overloads and requires the same description from each.
 * Results are compared as shown text, so a failing row prints readable dates. The tables cover
 * each repeating rule, the due and overdue thresholds, one-time and today-only reminders,
 * unreadable input, the end of the calendar and regional date forms.
 */
#include "calendar/RegionalFormat.h"
#include "schedule/NextRunComputation.h"

#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace varoziz;
using test::at;
using test::shown;

namespace {

// Date-time values count days, so one second is 1/86400 of a day; expressions such as stored + 2 *
// Second rely on this.
constexpr double Second = 1.0 / 86400.0;
constexpr double Millisecond = Second / 1000.0;

class NextRun : public ::testing::Test {
protected:
    // Runs one check the way the scan does, from the next run as the task file holds it, and
    // once more from the stored run already read: both readings must decide alike.
    DueVerdict check(const char* rule, const char* parameter, double stored, double now) {
        // tipo is the rule parsed from its keyword. An unknown keyword still gets a value here;
        // the unreadable-records table shows it is never due.
        const Rule tipo = ruleFromKeyword(QString::fromLatin1(rule));
        // The stored moment is written in the British regional form, as the task file would hold
        // it.
        const QString text = format.formatDateTime(stored);
        const QString freq = QString::fromLatin1(parameter);
        const DueVerdict fromText = computation.ProcessDate(tipo, text, freq, now);
        // The value overload is compared only when the text parses back; otherwise just the text
        // verdict is returned.
        if (const std::optional<double> read = format.parseDateTime(text)) {
            const DueVerdict fromValue = computation.ProcessDate(tipo, *read, freq, now);
            // This is EXPECT rather than ASSERT, so a disagreement is reported but fromText is
            // still returned to the calling test.
            EXPECT_EQ(describe(fromValue), describe(fromText)) << rule << " " << parameter;
        }
        return fromText;
    }

    // The whole verdict in one line, so a table row that fails says everything at once.
    static std::string describe(const DueVerdict& verdict) {
        // The array is indexed by the kind's underlying value, so its order has to follow the
        // order of Kind's enumerators.
        static const char* const kinds[] = {"not due", "due", "due for the last time", "expired"};
        std::string text = kinds[static_cast<int>(verdict.kind)];
        // The parts are added in a fixed order, so expected strings such as "due, repeat ends it"
        // or "due for the last time, overdue" must match it.
        if (verdict.nextRun)
            text += ", next " + shown(*verdict.nextRun);
        if (verdict.repeatEnds)
            text += ", repeat ends it";
        if (verdict.overdue)
            text += ", overdue";
        return text;
    }

    // computation is built from format, which is initialised first because it is declared first.
    RegionalFormat format{test::britishLocale()};
    NextRunComputation computation{format};
};

using Kind = DueVerdict::Kind;

// overdue defaults to false, so only the rows found late have to set it.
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

// Every case is due, to be shown again: it offers exactly the next run given.
TEST_F(NextRun, RepeatingRules) {
    // Worked example: "every 3 days, found after the next run" is stored at 1 June 7:30 and
    // checked at 5 June 12:00. 4 June 7:30 has already passed, so the offer is 7 June 7:30, and
    // the reminder is overdue. In "every second month" ("2|1|15"), 15 January skips February and
    // lands on 1 March. Today-only rows count from now: 14:00:02 plus 90 minutes is 15:30:02.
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
    // Every row must be due and must offer exactly the expected next run.
    for (const DueCase& c : cases) {
        SCOPED_TRACE(c.what);
        const DueVerdict verdict = check(c.rule, c.parameter, c.stored, c.now);
        EXPECT_EQ(verdict.kind, Kind::Due);
        EXPECT_TRUE(verdict.shows());
        ASSERT_TRUE(verdict.nextRun.has_value());
        EXPECT_EQ(shown(*verdict.nextRun), shown(c.next));
        EXPECT_EQ(verdict.overdue, c.overdue);
    }
}

// Following the offered next run from one showing to the next gives the rule's dates.
TEST_F(NextRun, TheThirtyFirstThroughAYear) {
    // Each offered run becomes the stored run of the next check, taken two seconds later. Twelve
    // steps from 31 January 2009 follow the 31st through a year.
    double run = at(2009, 1, 31, 8);
    std::vector<std::string> runs;
    for (int i = 0; i < 12; ++i) {
        const DueVerdict verdict = check("Monthly", "1|31", run, run + 2 * Second);
        ASSERT_EQ(verdict.kind, Kind::Due);
        run = verdict.nextRun.value();
        // The expected list requires that the ten characters from index 4 of shown's text are the
        // date.
        runs.push_back(shown(run).substr(4, 10));
    }
    // After 28 February the run returns to the 31st in March rather than staying on the 28th.
    const std::vector<std::string> expected{"2009-02-28", "2009-03-31", "2009-04-30", "2009-05-31",
                                            "2009-06-30", "2009-07-31", "2009-08-31", "2009-09-30",
                                            "2009-10-31", "2009-11-30", "2009-12-31", "2010-01-31"};
    EXPECT_EQ(runs, expected);
}

TEST_F(NextRun, DueOnlyMoreThanAMillisecondAfterTheStoredRun) {
    const double stored = at(2015, 1, 5, 9);
    // Before, exactly at, and half a millisecond after the stored run are all not due, and none
    // offers a next run.
    for (const double now : {stored - 2 * Second, stored, stored + 0.5 * Millisecond}) {
        const DueVerdict verdict = check("Daily", "1", stored, now);
        EXPECT_EQ(verdict.kind, Kind::NotDue) << shown(now);
        EXPECT_FALSE(verdict.shows()) << shown(now);
        EXPECT_FALSE(verdict.nextRun.has_value()) << shown(now);
    }
    // Two seconds after the stored run it is due, and the next daily run is one day later.
    const DueVerdict verdict = check("Daily", "1", stored, stored + 2 * Second);
    EXPECT_EQ(verdict.kind, Kind::Due);
    EXPECT_EQ(shown(verdict.nextRun.value()), shown(at(2015, 1, 6, 9)));
}

TEST_F(NextRun, OverdueAfterMoreThanTwentyFourWholeHours) {
    const double stored = at(2015, 1, 5, 9);
    struct Case {
        double now;
        bool overdue;
    };
    // The rows show lateness is counted in whole hours: 24 hours 59 minutes is not overdue, while
    // 25 hours is.
    const Case cases[] = {
        {at(2015, 1, 5, 9, 0, 2), false},  {at(2015, 1, 6, 9, 0, 0), false},
        {at(2015, 1, 6, 9, 59, 0), false}, // 24 hours 59 minutes
        {at(2015, 1, 6, 10, 0, 0), true},  // 25 hours
        {at(2015, 1, 9, 12), true},
    };
    for (const Case& c : cases) {
        // Listing all seven weekdays makes every day an occurrence, so each row is due and only
        // the overdue flag varies.
        const DueVerdict verdict = check("Weekly", "1|1|2|3|4|5|6|7", stored, c.now);
        ASSERT_EQ(verdict.kind, Kind::Due) << shown(c.now);
        EXPECT_EQ(verdict.overdue, c.overdue) << shown(c.now);
    }
}

// A one-time reminder is shown once and has nothing to offer after that: the due check
// switches it off as its window opens.
TEST_F(NextRun, OneTimeReminderIsDueForTheLastTime) {
    // A minute before its time, the one-time reminder is not due.
    EXPECT_EQ(describe(check("RunOnce", "1", at(2015, 1, 5, 9), at(2015, 1, 5, 8, 59))), "not due");

    // Two seconds after its time it is due for the last time, offers no next run and is not
    // overdue.
    const DueVerdict verdict = check("RunOnce", "1", at(2015, 1, 5, 9), at(2015, 1, 5, 9, 0, 2));
    EXPECT_EQ(verdict.kind, Kind::DueLastTime);
    EXPECT_TRUE(verdict.shows());
    EXPECT_FALSE(verdict.nextRun.has_value());
    EXPECT_FALSE(verdict.overdue);

    // Found two days late, it is still shown, as overdue.
    EXPECT_EQ(describe(check("RunOnce", "1", at(2015, 1, 5, 9), at(2015, 1, 7, 12))),
              "due for the last time, overdue");
}

TEST_F(NextRun, TodayOnlyOfAPastDayHasExpiredAndIsNotShown) {
    // Stored for 23:50 yesterday, while the program was not running; found just after
    // midnight and days later.
    for (const double now : {at(2015, 1, 5, 0, 0, 5), at(2015, 1, 8, 12)}) {
        // The stored time is 23:50 on 4 January; both clock readings fall on a later day.
        const DueVerdict verdict = check("TodayOnly", "30", at(2015, 1, 4, 23, 50), now);
        EXPECT_EQ(verdict.kind, Kind::Expired) << shown(now);
        EXPECT_FALSE(verdict.shows()) << shown(now);
        EXPECT_FALSE(verdict.nextRun.has_value()) << shown(now);
    }

    // The same reminder checked before midnight is shown.
    EXPECT_EQ(check("TodayOnly", "30", at(2015, 1, 4, 23, 50), at(2015, 1, 4, 23, 50, 2)).kind,
              Kind::Due);

    // Other rules stored on a past day are simply late, not expired.
    EXPECT_EQ(check("Daily", "1", at(2015, 1, 4, 23, 50), at(2015, 1, 5, 0, 0, 5)).kind, Kind::Due);
    // A one-time reminder from a past day is still due for the last time, unlike a today-only one.
    EXPECT_EQ(check("RunOnce", "1", at(2015, 1, 4, 23, 50), at(2015, 1, 5, 0, 0, 5)).kind,
              Kind::DueLastTime);
}

// A today-only reminder never runs on a later day than its own: a next run past its midnight
// is none, and "Repeat" ends it.
TEST_F(NextRun, TodayOnlyEndsWithItsDay) {
    // The next run is counted from now, 23:20:02. Adding 39 minutes gives 23:59:02, still the same
    // day. Adding 40 minutes gives 00:00:02 the next day, so repeat ends the reminder.
    struct Case {
        const char* what;
        const char* minutes;
        double stored;
        double now;
        std::string verdict;
    };
    const Case cases[] = {
        {"next run the same day", "30", at(2015, 1, 4, 23, 20), at(2015, 1, 4, 23, 20, 2),
         "due, next " + shown(at(2015, 1, 4, 23, 50, 2))},
        {"next run a minute before midnight", "39", at(2015, 1, 4, 23, 20),
         at(2015, 1, 4, 23, 20, 2), "due, next " + shown(at(2015, 1, 4, 23, 59, 2))},
        {"next run just past midnight", "40", at(2015, 1, 4, 23, 20), at(2015, 1, 4, 23, 20, 2),
         "due, repeat ends it"},
        {"23:50 every 30 minutes", "30", at(2015, 1, 4, 23, 50), at(2015, 1, 4, 23, 50, 2),
         "due, repeat ends it"},
        {"every 8 hours, across a month end", "480", at(2015, 1, 31, 17), at(2015, 1, 31, 17, 0, 2),
         "due, repeat ends it"},
    };
    // The whole verdict is compared as text, so any extra flag such as overdue would fail the row.
    for (const Case& c : cases)
        EXPECT_EQ(describe(check("TodayOnly", c.minutes, c.stored, c.now)), c.verdict) << c.what;
}

// Damaged records and unknown rules are quietly never due: no exception, nothing to switch
// off.
TEST_F(NextRun, UnreadableRecordsAreNeverDue) {
    struct Case {
        const char* rule;
        const char* parameter;
    };
    // The rows include a lowercase keyword, lists with no day, non-digit entries, days outside 1
    // to 31 or 1 to 7, a trailing space and negative numbers. "1|" is refused here, while
    // "1|5|20|" in the repeating table is accepted: a trailing bar is fine only after a day.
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
    // Three hours late, the same day, so that no today-only reminder counts as expired.
    const double stored = at(2015, 1, 5, 9);
    // The check is three hours late on the same day.
    const double now = at(2015, 1, 5, 12);
    for (const Case& c : cases) {
        // The verdict is declared outside EXPECT_NO_THROW so that describe can still run on it
        // after the call.
        DueVerdict verdict;
        EXPECT_NO_THROW(verdict = check(c.rule, c.parameter, stored, now))
            << c.rule << " " << c.parameter;
        EXPECT_EQ(describe(verdict), "not due") << c.rule << " " << c.parameter;
    }
    // These texts cannot come from formatDateTime, so they go straight to the text overload and
    // bypass check. They include 31 February and hour 25.
    for (const char16_t* text :
         {u"", u"*", u"not a date", u"31/02/2015 09:00:00", u"05/01/2015 25:00"}) {
        for (const Rule rule : {Rule::RunOnce, Rule::TodayOnly, Rule::Daily}) {
            const DueVerdict verdict = computation.ProcessDate(rule, text, u"5", now);
            EXPECT_EQ(describe(verdict), "not due") << QString::fromUtf16(text).toStdString();
        }
    }
}

TEST_F(NextRun, NoNextRunPastTheEndOfTheCalendar) {
    // In year 9999 there is no later occurrence to offer, so a repeating rule is not due even
    // though its time has passed.
    EXPECT_EQ(check("Yearly", "1", at(9999, 3, 1, 9), at(9999, 3, 1, 9, 0, 2)).kind, Kind::NotDue);
    EXPECT_EQ(check("Monthly", "1|5", at(9999, 12, 5, 9), at(9999, 12, 5, 9, 0, 2)).kind,
              Kind::NotDue);
    EXPECT_EQ(check("Daily", "1", at(9999, 12, 31, 9), at(9999, 12, 31, 9, 0, 2)).kind,
              Kind::NotDue);
    EXPECT_EQ(check("Weekly", "1|6", at(9999, 12, 31, 9), at(9999, 12, 31, 9, 0, 2)).kind,
              Kind::NotDue);
    // The last Friday of the calendar is still offered.
    const DueVerdict verdict =
        check("Weekly", "1|6", at(9999, 12, 24, 9), at(9999, 12, 24, 9, 0, 2));
    EXPECT_EQ(verdict.kind, Kind::Due);
    EXPECT_EQ(shown(verdict.nextRun.value()), shown(at(9999, 12, 31, 9)));
}

// The stored run is read with the regional settings the list was written with.
TEST_F(NextRun, ReadsTheNextRunInTheRegionalForm) {
    // Read in British day/month order, the text means 5 January. The parameter "2" gives a next
    // run two days later, on 7 January.
    const DueVerdict british = computation.ProcessDate(Rule::Daily, u"05/01/2015 09:30:00", u"2",
                                                       at(2015, 1, 5, 9, 30, 2));
    EXPECT_EQ(describe(british), "due, next " + shown(at(2015, 1, 7, 9, 30)));
    RegionalFormat american{QLocale(QStringLiteral("en_US"))};
    const NextRunComputation us{american};
    // The American form uses month/day and a 12-hour clock, so 9:30:00 PM reads as 21:30 on 5
    // January.
    const DueVerdict verdict =
        us.ProcessDate(Rule::Daily, u"1/5/2015 9:30:00 PM", u"1", at(2015, 1, 5, 21, 30, 2));
    EXPECT_EQ(describe(verdict), "due, next " + shown(at(2015, 1, 6, 21, 30)));
    // The British text read the American way is 1 May: not due yet on 5 January.
    EXPECT_EQ(describe(us.ProcessDate(Rule::Daily, u"05/01/2015 09:30:00", u"2",
                                      at(2015, 1, 5, 9, 30, 2))),
              "not due");
}
