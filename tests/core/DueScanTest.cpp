#include "schedule/DueScan.h"
#include "platform/core/Clock.h"
#include "store/RegionalFormat.h"

#include "ScheduleTestSupport.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <functional>

using namespace varoziz;
using test::at;
using test::shown;

namespace {

class DueScanTest : public ::testing::Test {
protected:
    QString runText(double moment) const { return format.formatDateTime(moment); }

    // An active daily reminder at 09:00 on the given day of January 2015.
    QStringList daily(const QString& name, int day, const QString& active = QStringLiteral("1")) {
        return test::record(name, runText(at(2015, 1, day, 9)), QStringLiteral("Daily"),
                            QStringLiteral("1"), active, name + QStringLiteral(" message|"),
                            QStringLiteral("/sounds/") + name + QStringLiteral(".wav|FALSE"));
    }

    TaskList list;
    ManualClock clock{at(2015, 1, 10, 12)};
    RegionalFormat format{test::britishLocale()};
    test::FakeDeactivator deactivator{&list};
    DueCheckValues values;
    DueScan scan{clock, format, deactivator, values};
};

} // namespace

TEST_F(DueScanTest, EmptyListOnlyRecordsTheCheckTime) {
    EXPECT_FALSE(scan.Scan(list).has_value());
    EXPECT_EQ(values.LastCheckTime, clock.now());
    EXPECT_EQ(values.DueRecord, -1);
}

TEST_F(DueScanTest, FirstCreatedOfTwoDueRecordsComesFirst) {
    list.setLines(daily(QStringLiteral("Later"), 20) + daily(QStringLiteral("First"), 8) +
                  daily(QStringLiteral("Second"), 9));
    const auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->record, 8);
    EXPECT_EQ(due->name, QStringLiteral("First"));
    EXPECT_EQ(due->message, QStringLiteral("First message|"));
    EXPECT_EQ(due->sound, QStringLiteral("/sounds/First.wav|FALSE"));
    EXPECT_EQ(due->rule, QStringLiteral("Daily"));
    EXPECT_EQ(shown(due->nextRun.value()), shown(at(2015, 1, 11, 9)));
    EXPECT_TRUE(due->overdue);
    // The program-wide values describe the same record while its window is open.
    EXPECT_EQ(values.DueRecord, 8);
    EXPECT_EQ(values.DueName, due->name);
    EXPECT_EQ(values.DueMessage, due->message);
    EXPECT_EQ(values.DueSound, due->sound);
    EXPECT_EQ(values.NextRun, due->nextRun);
    EXPECT_EQ(values.CurrentRule, due->rule);
    EXPECT_TRUE(values.IsOverdue);

    // Once the first has been moved on, the next tick finds the second.
    list.replace(8 + TaskList::NextRun, QLatin1Char('*') + runText(*due->nextRun));
    clock.advanceSeconds(2);
    const auto next = scan.Scan(list);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->name, QStringLiteral("Second"));
    EXPECT_EQ(next->record, 16);
}

TEST_F(DueScanTest, InactiveRecordsAreNeverShown) {
    list.setLines(daily(QStringLiteral("Off"), 1, QStringLiteral("0")) +
                  daily(QStringLiteral("Future"), 11) +
                  daily(QStringLiteral("Odd flag"), 2, QStringLiteral("no")));
    const auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    // Only "0" switches a reminder off; any other flag counts as active.
    EXPECT_EQ(due->name, QStringLiteral("Odd flag"));

    list.replace(16 + TaskList::ActiveFlag, QStringLiteral("0"));
    EXPECT_FALSE(scan.Scan(list).has_value());
}

// Lines that start with "*" elsewhere than at offset 3 of a complete record are not next
// runs, however much they look like one.
TEST_F(DueScanTest, OnlyTheNextRunLineOfACompleteRecordCounts) {
    const QString past = QLatin1Char('*') + runText(at(2000, 1, 1, 9));
    QStringList lines{past, past};      // stray lines before the first record
    QStringList trap = daily(past, 11); // a name that reads as a past run
    trap[TaskList::Message] = past + QLatin1Char('|');
    lines += trap;
    QStringList marker = daily(QStringLiteral("||"), 12); // a name that reads as a marker
    lines += marker;
    lines += QStringList{QStringLiteral("||"),    QStringLiteral("Cut short"),
                         QStringLiteral("1"),     past,
                         QStringLiteral("Daily"), QStringLiteral("msg|"),
                         QStringLiteral("1")}; // seven lines: no complete record
    list.setLines(lines);
    EXPECT_FALSE(scan.Scan(list).has_value());

    // The same traps before a record that is due do not hide it.
    list.setLines(lines.mid(0, lines.size() - 7) + daily(QStringLiteral("Due"), 9));
    const auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Due"));
    EXPECT_EQ(due->record, static_cast<int>(lines.size()) - 7);
}

TEST_F(DueScanTest, ShortListsAreSafe) {
    const QStringList full = daily(QStringLiteral("Due"), 9);
    for (int length = 0; length < TaskList::RecordLines; ++length) {
        list.setLines(full.mid(0, length));
        EXPECT_FALSE(scan.Scan(list).has_value()) << length << " lines";
    }
    list.setLines(full);
    EXPECT_TRUE(scan.Scan(list).has_value());
}

TEST_F(DueScanTest, UnknownRulesAndDamagedRecordsAreSkipped) {
    QStringList none = daily(QStringLiteral("None"), 1);
    none[TaskList::Rule] = QStringLiteral("none");
    QStringList damaged = daily(QStringLiteral("Damaged"), 1);
    damaged[TaskList::NextRun] = QStringLiteral("*yesterday");
    QStringList yearly = daily(QStringLiteral("Yearly"), 2);
    yearly[TaskList::Rule] = QStringLiteral("Yearly");
    yearly[TaskList::Parameter] = QStringLiteral("whatever"); // a yearly rule reads no parameter
    list.setLines(none + damaged + yearly);
    const auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Yearly"));
    EXPECT_EQ(shown(due->nextRun.value()), shown(at(2016, 1, 2, 9)));
    EXPECT_TRUE(deactivator.calls.empty());
}

TEST_F(DueScanTest, OneTimeReminderIsShownOnceAndSwitchedOff) {
    QStringList once = daily(QStringLiteral("Once"), 10);
    once[TaskList::Rule] = QStringLiteral("RunOnce");
    list.setLines(daily(QStringLiteral("Future"), 11) + once);
    const auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->record, 8);
    EXPECT_EQ(due->message, QStringLiteral("Once message|"));
    EXPECT_FALSE(due->nextRun.has_value());
    EXPECT_EQ(deactivator.calls, std::vector<int>{8});
    EXPECT_EQ(list.at(8 + TaskList::ActiveFlag), QStringLiteral("0"));
    clock.advanceSeconds(2);
    EXPECT_FALSE(scan.Scan(list).has_value());
}

TEST_F(DueScanTest, StaleTodayOnlyIsSwitchedOffAndTheScanGoesOn) {
    QStringList stale = daily(QStringLiteral("Yesterday"), 9);
    stale[TaskList::Rule] = QStringLiteral("TodayOnly");
    stale[TaskList::Parameter] = QStringLiteral("30");
    list.setLines(stale + daily(QStringLiteral("Due"), 10));
    const auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Due"));
    EXPECT_EQ(deactivator.calls, std::vector<int>{0});
    EXPECT_EQ(list.at(TaskList::ActiveFlag), QStringLiteral("0"));
}

// Switching a reminder off rewrites and reloads the task list; when the reload comes back
// short, the scan must neither read past the end nor lose the due reminder's texts.
TEST_F(DueScanTest, SurvivesTheListShrinkingDuringADeactivation) {
    class ClearingDeactivator final : public ReminderDeactivator {
    public:
        explicit ClearingDeactivator(TaskList& list)
            : m_list(list) {}
        void MakeInActive(int) override { m_list.clear(); }

    private:
        TaskList& m_list;
    };
    ClearingDeactivator clearing{list};
    DueScan clearingScan{clock, format, clearing, values};

    QStringList stale = daily(QStringLiteral("Yesterday"), 9);
    stale[TaskList::Rule] = QStringLiteral("TodayOnly");
    list.setLines(stale + daily(QStringLiteral("Due"), 10));
    EXPECT_FALSE(clearingScan.Scan(list).has_value());
    EXPECT_TRUE(list.isEmpty());

    QStringList once = daily(QStringLiteral("Once"), 10);
    once[TaskList::Rule] = QStringLiteral("RunOnce");
    list.setLines(once);
    const auto due = clearingScan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Once"));
    EXPECT_EQ(due->message, QStringLiteral("Once message|"));
    EXPECT_EQ(due->sound, QStringLiteral("/sounds/Once.wav|FALSE"));
    EXPECT_EQ(values.DueMessage, due->message);
}

// Reminders left while the computer was off are each shown once on the first ticks, with
// the overdue flag, and their next runs lie after now.
TEST_F(DueScanTest, MissedRemindersAfterTwoDaysOff) {
    clock.set(at(2015, 1, 12, 8, 0, 5));
    QStringList weekly = daily(QStringLiteral("Weekly"), 9);
    weekly[TaskList::Rule] = QStringLiteral("Weekly");
    weekly[TaskList::Parameter] = QStringLiteral("1|2|6"); // Mondays and Fridays
    list.setLines(weekly + daily(QStringLiteral("Recent"), 11));

    auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Weekly"));
    EXPECT_TRUE(due->overdue);
    EXPECT_EQ(shown(due->nextRun.value()), shown(at(2015, 1, 12, 9)));
    list.replace(TaskList::NextRun, QLatin1Char('*') + runText(*due->nextRun));

    clock.advanceSeconds(4);
    due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Recent"));
    EXPECT_FALSE(due->overdue); // 23 hours late
    EXPECT_EQ(shown(due->nextRun.value()), shown(at(2015, 1, 12, 9)));
    list.replace(8 + TaskList::NextRun, QLatin1Char('*') + runText(*due->nextRun));

    clock.advanceSeconds(2);
    EXPECT_FALSE(scan.Scan(list).has_value());
}

// Readings of next-run lines are remembered between ticks; every change of a line counts.
TEST_F(DueScanTest, NoticesEveryChangeOfANextRunLine) {
    list.setLines(daily(QStringLiteral("Moved"), 11));
    EXPECT_FALSE(scan.Scan(list).has_value());
    // Same length, earlier day: due now.
    list.replace(TaskList::NextRun, QLatin1Char('*') + runText(at(2015, 1, 9, 9)));
    EXPECT_TRUE(scan.Scan(list).has_value());
    list.replace(TaskList::NextRun, QLatin1Char('*') + runText(at(2015, 1, 19, 9)));
    EXPECT_FALSE(scan.Scan(list).has_value());
    // A reloaded list with other reminders at the same positions.
    list.setLines(daily(QStringLiteral("Other"), 12) + daily(QStringLiteral("Due"), 3));
    const auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Due"));
}

TEST_F(DueScanTest, QuietTicksStillSeeTheClockAndEveryChange) {
    // After a tick that finds every reminder ahead, later ticks may rely on that until the
    // list changes or the earliest reminder's moment comes.
    list.setLines(daily(QStringLiteral("Later"), 12) + daily(QStringLiteral("Sooner"), 11));
    EXPECT_FALSE(scan.Scan(list).has_value());
    clock.set(at(2015, 1, 11, 9) + 0.5 / 86400000.0);
    EXPECT_FALSE(scan.Scan(list).has_value()) << "within the millisecond";
    clock.set(at(2015, 1, 11, 9, 0, 2));
    auto due = scan.Scan(list);
    ASSERT_TRUE(due.has_value());
    EXPECT_EQ(due->name, QStringLiteral("Sooner"));

    struct Change {
        const char* what;
        std::function<void(TaskList&)> apply;
        const char* due; // the reminder found due afterwards
    };
    const std::vector<Change> changes = {
        {"appended",
         [this](TaskList& l) {
             for (const QString& line : daily(QStringLiteral("New"), 9))
                 l.append(line);
         },
         "New"},
        {"switched on", [](TaskList& l) { l.replace(TaskList::ActiveFlag, QStringLiteral("1")); },
         "Early"},
        {"moved back",
         [this](TaskList& l) {
             l.replace(8 + TaskList::NextRun, QLatin1Char('*') + runText(at(2015, 1, 10, 11)));
         },
         "Later"},
        {"reloaded", [this](TaskList& l) { l.setLines(daily(QStringLiteral("Reloaded"), 10)); },
         "Reloaded"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        clock.set(at(2015, 1, 10, 12));
        list.setLines(daily(QStringLiteral("Early"), 9, QStringLiteral("0")) +
                      daily(QStringLiteral("Later"), 12));
        ASSERT_FALSE(scan.Scan(list).has_value());
        ASSERT_FALSE(scan.Scan(list).has_value());
        change.apply(list);
        due = scan.Scan(list);
        ASSERT_TRUE(due.has_value());
        EXPECT_EQ(due->name, QString::fromLatin1(change.due));
    }

    // A second list is never taken for the first one.
    TaskList other;
    other.setLines(daily(QStringLiteral("Other"), 9));
    clock.set(at(2015, 1, 10, 12));
    list.setLines(daily(QStringLiteral("Later"), 12));
    ASSERT_FALSE(scan.Scan(list).has_value());
    EXPECT_TRUE(scan.Scan(other).has_value());
}
