/*
 * Checks that the preview of coming runs matches what the due check really produces, for every
 * repeat rule. The fixture shares one British RegionalFormat among the store on disk, the preview
 * and the due scan. answeredWithRepeat drives DueScan with a ManualClock, moving the clock just
 * past each stored run and writing back the next run, which is what answering "Repeat" does. Each
 * rule case compares the preview first with a hand-written calendar and then with that walked
 * series. Further tests cover missed runs, series that never come, the until and limit bounds,
 * snoozes, and the merged time-ordered list of every active reminder.
 */
#include "schedule/UpcomingRuns.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/Clock.h"
#include "schedule/DueScan.h"
#include "store/ReminderStore.h"

#include "ScheduleTestSupport.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace varoziz;
using test::at;
using test::shown;

namespace {

// One millisecond as a fraction of a day (86,400,000 ms per day), so adding it to a moment counted
// in days moves that moment by one millisecond.
constexpr double Millisecond = 1.0 / 86400000.0;
// An until bound late enough that it never cuts a series in these tests, so only the limit or the
// rule ends them.
const double Far = at(9999, 12, 31);

// Comparing shown texts rather than raw doubles makes a failing EXPECT_EQ print readable moments.
std::vector<std::string> shownAll(const std::vector<double>& runs) {
    std::vector<std::string> texts;
    for (double run : runs)
        texts.push_back(shown(run));
    return texts;
}

class UpcomingRunsTest : public ::testing::Test {
protected:
    bool load(const QStringList& lines) { return disk.load(lines); }

    // One reminder with this rule, its next run at first.
    QStringList reminder(const char* name, const char* rule, const char* parameter, double first,
                         const char* active = "1") {
        // The first run is written with the fixture's own format, the same one the store on disk
        // is built with, so the date text reads back as the same moment.
        return test::record(QString::fromLatin1(name), format.formatDateTime(first),
                            QString::fromLatin1(rule), QString::fromLatin1(parameter),
                            QString::fromLatin1(active));
    }

    // What really happens to the only reminder of the store: the due check looks as soon as a
    // run has come, and the person answers every window with "Repeat".
    std::vector<double> answeredWithRepeat(std::size_t count) {
        std::vector<double> runs;
        DueScan scan(clock, format);
        while (runs.size() < count) {
            const std::optional<double> stored = disk.store.nextRunOf(0);
            if (!stored || !disk.store.isActive(0))
                break;
            // Two milliseconds after the stored run, so the run has already come when the scan
            // looks, as it would for a real due check a moment later.
            clock.set(*stored + 2 * Millisecond);
            const ScanResult found = scan.Scan(disk.store);
            if (!found.due)
                break;
            // dueAt is the moment the due check reports, which the preview must have predicted.
            runs.push_back(found.due->dueAt);
            // A last run, an ended repeat or a missing next run closes the series, so fewer than
            // count runs come back; a RunOnce reminder gives exactly one.
            if (found.due->lastTime || found.due->repeatEnds || !found.due->nextRun)
                break;
            // Storing the next run is what "Repeat" does; the next loop reads it back through
            // nextRunOf(0).
            EXPECT_TRUE(disk.store.setNextRun(found.due->id, *found.due->nextRun).ok());
        }
        return runs;
    }

    RegionalFormat format{test::britishLocale()};
    test::StoreOnDisk disk{format};
    // The clock starts on 1 December 2026, before the first run of every case, though
    // answeredWithRepeat moves it before each scan.
    ManualClock clock{at(2026, 12, 1)};
    UpcomingRuns upcoming{format};
};

struct RuleCase {
    const char* what;
    const char* rule;
    const char* parameter;
    double first;
    // The first runs the rule promises, at most five, the limit the test asks for.
    std::vector<double> expected;
};

// The preview of every rule is the series the due check goes through, run by run, and the
// calendar the rules promise.
TEST_F(UpcomingRunsTest, RunsAreThoseTheDueCheckGivesWhenEveryRunIsRepeated) {
    // Worked example for the weekly case: Thursday 17 December runs, the week of 21 December is
    // skipped, and the series goes on with Monday 28 and Thursday 31 December. For 90 minutes from
    // 20:00 the series is 21:30 and 23:00; 00:30 would fall on the next day, so only three runs
    // come.
    const std::vector<RuleCase> cases = {
        {"every 2 weeks on Monday and Thursday",
         "Weekly",
         "2|2|5",
         at(2026, 12, 17, 9),
         {at(2026, 12, 17, 9), at(2026, 12, 28, 9), at(2026, 12, 31, 9), at(2027, 1, 11, 9),
          at(2027, 1, 14, 9)}},
        {"every month on the 31st, or the last day",
         "Monthly",
         "1|31",
         at(2027, 1, 31, 8),
         {at(2027, 1, 31, 8), at(2027, 2, 28, 8), at(2027, 3, 31, 8), at(2027, 4, 30, 8),
          at(2027, 5, 31, 8)}},
        {"every 2 months on the 5th and the 20th",
         "Monthly",
         "2|5|20",
         at(2027, 3, 5, 10),
         {at(2027, 3, 5, 10), at(2027, 3, 20, 10), at(2027, 5, 5, 10), at(2027, 5, 20, 10),
          at(2027, 7, 5, 10)}},
        {"every year on 29 February",
         "Yearly",
         "1",
         at(2028, 2, 29, 9),
         {at(2028, 2, 29, 9), at(2029, 2, 28, 9), at(2030, 2, 28, 9), at(2031, 2, 28, 9),
          at(2032, 2, 28, 9)}},
        {"every 3 days",
         "Daily",
         "3",
         at(2027, 6, 1, 7, 30),
         {at(2027, 6, 1, 7, 30), at(2027, 6, 4, 7, 30), at(2027, 6, 7, 7, 30),
          at(2027, 6, 10, 7, 30), at(2027, 6, 13, 7, 30)}},
        {"every 90 minutes until the day ends",
         "TodayOnly",
         "90",
         at(2026, 12, 17, 20),
         {at(2026, 12, 17, 20), at(2026, 12, 17, 21, 30), at(2026, 12, 17, 23)}},
        {"every 7 minutes keeps whole minutes",
         "TodayOnly",
         "7",
         at(2026, 12, 17, 23, 30),
         {at(2026, 12, 17, 23, 30), at(2026, 12, 17, 23, 37), at(2026, 12, 17, 23, 44),
          at(2026, 12, 17, 23, 51), at(2026, 12, 17, 23, 58)}},
        {"one time only", "RunOnce", "1", at(2026, 12, 24, 18), {at(2026, 12, 24, 18)}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(load(reminder("Case", c.rule, c.parameter, c.first)));
        const std::vector<double> preview =
            upcoming.runs(disk.store.at(0), at(2026, 12, 1), Far, 5);
        EXPECT_EQ(shownAll(preview), shownAll(c.expected));
        // The due check walked run by run must give exactly the preview, which ties UpcomingRuns
        // to DueScan.
        EXPECT_EQ(shownAll(answeredWithRepeat(5)), shownAll(preview));
    }
}

// A run that has come already is shown at the due check's next look, and the runs after it
// are counted from that look, not from the missed run.
TEST_F(UpcomingRunsTest, RunMissedWhileOffComesFirstThenTheScheduleFromNow) {
    // Traced: the stored run of 1 June 07:30 has passed by 9 June 12:00, so it comes first. The
    // 3-day steps from it are 4, 7 and 10 June, and 10 June at 07:30 is the first of them after
    // now, followed by 13 June.
    const std::vector<double> runs =
        upcoming.runs(Rule::Daily, u"3", at(2027, 6, 1, 7, 30), at(2027, 6, 9, 12), Far, 3);
    EXPECT_EQ(shownAll(runs),
              shownAll({at(2027, 6, 1, 7, 30), at(2027, 6, 10, 7, 30), at(2027, 6, 13, 7, 30)}));
}

TEST_F(UpcomingRunsTest, RemindersThatWillNotComeHaveNoRuns) {
    // A today-only reminder of a day already over is switched off without being shown.
    EXPECT_TRUE(upcoming.runs(Rule::TodayOnly, u"30", at(2027, 6, 1, 23), at(2027, 6, 2, 8), Far, 5)
                    .empty());
    EXPECT_TRUE(
        upcoming.runs(Rule::Weekly, u"1|", at(2027, 6, 1, 9), at(2027, 6, 1), Far, 5).empty())
        << "a weekly reminder without days";
    // A parameter that does not read as a number of days gives no runs rather than a guessed
    // interval.
    EXPECT_TRUE(
        upcoming.runs(Rule::Daily, u"x", at(2027, 6, 1, 9), at(2027, 6, 1), Far, 5).empty());
    EXPECT_TRUE(upcoming.runs(Rule::None, u"1", at(2027, 6, 1, 9), at(2027, 6, 1), Far, 5).empty());
    // The last field "0" marks the reminder inactive; the store overload then shows nothing even
    // though its rule would repeat.
    ASSERT_TRUE(load(reminder("Off", "Daily", "1", at(2027, 6, 1, 9), "0")));
    EXPECT_TRUE(upcoming.runs(disk.store.at(0), at(2027, 6, 1), Far, 5).empty());
}

TEST_F(UpcomingRunsTest, UntilAndLimitEndTheSeries) {
    // A run every minute from 09:00 with until 09:03 gives 09:00, 09:01 and 09:02; the limit of
    // 100 is never reached.
    const std::vector<double> runs = upcoming.runs(Rule::TodayOnly, u"1", at(2027, 6, 1, 9),
                                                   at(2027, 6, 1), at(2027, 6, 1, 9, 3), 100);
    EXPECT_EQ(shownAll(runs),
              shownAll({at(2027, 6, 1, 9), at(2027, 6, 1, 9, 1), at(2027, 6, 1, 9, 2)}))
        << "until is not included";
    EXPECT_EQ(
        upcoming.runs(Rule::TodayOnly, u"1", at(2027, 6, 1, 9), at(2027, 6, 1), Far, 4).size(), 4U);
}

// Snoozing never shifts the schedule: after the snoozed run the next one is counted from the
// run the snooze postponed.
TEST_F(UpcomingRunsTest, SnoozedReminderComesAtItsSnoozeThenKeepsItsSchedule) {
    ASSERT_TRUE(load(reminder("Pills", "Daily", "1", at(2027, 6, 1, 9))));
    // The 09:00 run is postponed to 09:20, and the preview starts at 09:05, between the two.
    ASSERT_TRUE(disk.store.snooze(disk.store.idAt(0), at(2027, 6, 1, 9, 20)).ok());
    const std::vector<UpcomingRun> runs =
        upcoming.allRuns(disk.store, at(2027, 6, 1, 9, 5), at(2027, 6, 3, 12), 10);
    std::vector<double> moments;
    for (const UpcomingRun& run : runs)
        moments.push_back(run.at);
    EXPECT_EQ(shownAll(moments),
              shownAll({at(2027, 6, 1, 9, 20), at(2027, 6, 2, 9), at(2027, 6, 3, 9)}));
}

TEST_F(UpcomingRunsTest, AllRunsOfActiveRemindersInTimeOrder) {
    ASSERT_TRUE(load(reminder("Daily", "Daily", "1", at(2027, 6, 1, 10)) +
                     reminder("Off", "Daily", "1", at(2027, 6, 1, 8), "0") +
                     reminder("Often", "TodayOnly", "30", at(2027, 6, 1, 22)) +
                     reminder("Same time", "RunOnce", "1", at(2027, 6, 2, 10)) +
                     reminder("Later", "RunOnce", "1", at(2027, 6, 9, 10))));
    const std::vector<UpcomingRun> runs =
        upcoming.allRuns(disk.store, at(2027, 6, 1), at(2027, 6, 8), 3);
    std::vector<std::string> seen;
    // Runs carry only the reminder's id, so the name is looked up through the store for the
    // readable comparison.
    for (const UpcomingRun& run : runs)
        seen.push_back(disk.store.find(run.id)->name.toStdString() + " " + shown(run.at));
    // Often stops at 23:00 as its day ends, and the tie at 2 June 10:00 is expected as Daily then
    // Same time, the order they were loaded in.
    const std::vector<std::string> expected = {
        "Daily " + shown(at(2027, 6, 1, 10)),     "Often " + shown(at(2027, 6, 1, 22)),
        "Often " + shown(at(2027, 6, 1, 22, 30)), "Often " + shown(at(2027, 6, 1, 23)),
        "Daily " + shown(at(2027, 6, 2, 10)),     "Same time " + shown(at(2027, 6, 2, 10)),
        "Daily " + shown(at(2027, 6, 3, 10)),
    };
    EXPECT_EQ(seen, expected) << "three runs each at most, the inactive and the later one left out";
}

} // namespace
