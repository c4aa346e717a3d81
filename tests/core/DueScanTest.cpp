#include "schedule/DueScan.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/Clock.h"
#include "store/ReminderStore.h"

#include "ScheduleTestSupport.h"
#include "support/QtPrinters.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

    // One tick, checked to leave the store as it found it: the scan only reads, and the due
    // check carries out what it found.
    ScanResult tick() { return tickOn(disk.store); }
    ScanResult tickOn(const ReminderStore& store) {
        const std::uint64_t revision = store.revision();
        const QStringList lines = store.fileLines();
        ScanResult result = scan.Scan(store);
        EXPECT_EQ(store.revision(), revision) << "the scan changed the store";
        EXPECT_EQ(store.fileLines(), lines) << "the scan changed the store";
        EXPECT_EQ(scan.lastCheckTime(), clock.now());
        return result;
    }

    // The name of the reminder a tick found due, or "" when none.
    QString dueName() {
        const ScanResult result = tick();
        return result.due ? result.due->record.name : QString();
    }

    ReminderStore& store() { return disk.store; }

    ManualClock clock{at(2015, 1, 10, 12)};
    RegionalFormat format{test::britishLocale()};
    test::StoreOnDisk disk{format};
    DueScan scan{clock, format};
};

} // namespace

TEST_F(DueScanTest, EmptyStoreOnlyRecordsTheCheckTime) {
    ASSERT_TRUE(store().loadAtStartup().ok());
    EXPECT_EQ(scan.lastCheckTime(), 0.0);
    const ScanResult result = tick();
    EXPECT_FALSE(result.due.has_value());
    EXPECT_TRUE(result.expired.empty());
}

TEST_F(DueScanTest, FirstCreatedOfTwoDueRemindersComesFirst) {
    ASSERT_TRUE(disk.load(daily(QStringLiteral("Later"), 20) + daily(QStringLiteral("First"), 8) +
                          daily(QStringLiteral("Second"), 9)));
    const ScanResult result = tick();
    ASSERT_TRUE(result.due.has_value());
    const DueReminder& due = *result.due;
    EXPECT_EQ(due.id, store().idAt(1));
    EXPECT_EQ(due.record, store().at(1));
    EXPECT_EQ(due.record.name, QStringLiteral("First"));
    EXPECT_EQ(due.record.message, QStringLiteral("First message|"));
    EXPECT_EQ(due.record.sound, (ReminderSound{QStringLiteral("/sounds/First.wav"), false}));
    EXPECT_EQ(due.record.rule, Rule::Daily);
    EXPECT_EQ(shown(due.nextRun.value()), shown(at(2015, 1, 11, 9)));
    EXPECT_TRUE(due.overdue);
    EXPECT_FALSE(due.lastTime);
    EXPECT_TRUE(result.expired.empty());

    // Until the due check moves it on, every tick finds the same reminder.
    clock.advanceSeconds(2);
    EXPECT_EQ(dueName(), QStringLiteral("First"));

    // Once the first has been moved on, the next tick finds the second.
    ASSERT_TRUE(store().setNextRun(due.id, *due.nextRun).ok());
    clock.advanceSeconds(2);
    const ScanResult next = tick();
    ASSERT_TRUE(next.due.has_value());
    EXPECT_EQ(next.due->record.name, QStringLiteral("Second"));
    EXPECT_EQ(next.due->id, store().idAt(2));
}

TEST_F(DueScanTest, InactiveRemindersAreNeverShown) {
    ASSERT_TRUE(disk.load(daily(QStringLiteral("Off"), 1, QStringLiteral("0")) +
                          daily(QStringLiteral("Future"), 11) + daily(QStringLiteral("On"), 2)));
    EXPECT_EQ(dueName(), QStringLiteral("On"));

    ASSERT_TRUE(store().setActive(store().idAt(2), false).ok());
    EXPECT_EQ(dueName(), QString());
    ASSERT_TRUE(store().setActive(store().idAt(0), true).ok());
    EXPECT_EQ(dueName(), QStringLiteral("Off"));
}

// Only whole records reach the store, so lines that start with "*" elsewhere than at offset 3
// of a whole record are never taken for next runs, however much they look like one; records
// with a rule, a next run or an active flag the program never writes are set aside with the
// damaged file and never shown, however long overdue.
TEST_F(DueScanTest, OnlyTheNextRunLineOfAWholeRecordCounts) {
    const QString past = QLatin1Char('*') + runText(at(2000, 1, 1, 9));
    QStringList lines{past, past};      // stray lines before the first record
    QStringList trap = daily(past, 11); // a name that reads as a past run
    trap[RecordLines::MessageLine] = past + QLatin1Char('|');
    lines += trap;
    QStringList hourly = daily(QStringLiteral("Hourly"), 1);
    hourly[RecordLines::RuleLine] = QStringLiteral("Hourly");
    lines += hourly;
    lines += daily(QStringLiteral("||"), 12); // a name that reads as a marker
    QStringList unmarked = daily(QStringLiteral("No star"), 1);
    unmarked[RecordLines::NextRunLine] = runText(at(2015, 1, 1, 9)); // a run without its "*"
    lines += unmarked;
    lines += daily(QStringLiteral("Said no"), 2, QStringLiteral("no"));
    const QStringList cutShort{QStringLiteral("||"),    QStringLiteral("Cut short"),
                               QStringLiteral("1"),     past,
                               QStringLiteral("Daily"), QStringLiteral("msg|"),
                               QStringLiteral("1")}; // seven lines: no whole record
    ASSERT_TRUE(disk.loadSalvaged(lines + cutShort));
    EXPECT_EQ(store().fileLines(), trap + daily(QStringLiteral("||"), 12));
    EXPECT_EQ(dueName(), QString());
    clock.advanceSeconds(2);
    EXPECT_EQ(dueName(), QString());

    // The same traps before a reminder that is due do not hide it.
    ASSERT_TRUE(disk.loadSalvaged(lines + daily(QStringLiteral("Due"), 9)));
    const ScanResult result = tick();
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->record.name, QStringLiteral("Due"));
    EXPECT_EQ(store().indexOf(result.due->id), 2);
}

TEST_F(DueScanTest, ShortFilesAreSafe) {
    const QStringList full = daily(QStringLiteral("Due"), 9);
    ASSERT_TRUE(disk.load({}));
    EXPECT_EQ(dueName(), QString());
    // Any part of a record is set aside: nothing of it is due.
    for (int length = 1; length < RecordLines::Count; ++length) {
        ASSERT_TRUE(disk.loadSalvaged(full.mid(0, length))) << length << " lines";
        EXPECT_TRUE(store().isEmpty()) << length << " lines";
        const ScanResult result = tick();
        EXPECT_FALSE(result.due.has_value()) << length << " lines";
        EXPECT_TRUE(result.expired.empty()) << length << " lines";
    }
    ASSERT_TRUE(disk.load(full));
    EXPECT_EQ(dueName(), QStringLiteral("Due"));
}

// Whole records whose next run or rule parameter cannot be read are kept, and passed over;
// so is a reminder with no rule, which only a caller of the store can add.
TEST_F(DueScanTest, UnreadableRecordsAndRecordsWithoutARuleAreSkipped) {
    QStringList damaged = daily(QStringLiteral("Damaged"), 1);
    damaged[RecordLines::NextRunLine] = QStringLiteral("*yesterday");
    QStringList parameter = daily(QStringLiteral("Bad days"), 1);
    parameter[RecordLines::ParameterLine] = QStringLiteral("x");
    QStringList yearly = daily(QStringLiteral("Yearly"), 2);
    yearly[RecordLines::RuleLine] = QStringLiteral("Yearly");
    yearly[RecordLines::ParameterLine] = QStringLiteral("whatever"); // a yearly rule reads none
    ASSERT_TRUE(disk.load(damaged + parameter + yearly));
    // A reminder without a rule cannot even be stored: the next start would take the file for
    // a damaged one.
    ReminderRecord noRule = store().at(2);
    noRule.name = QStringLiteral("No rule");
    noRule.rule = Rule::None;
    noRule.nextRun = runText(at(2015, 1, 1, 9));
    EXPECT_FALSE(store().append(noRule).ok());
    EXPECT_FALSE(store().replace(store().idAt(0), noRule).ok());
    ASSERT_EQ(store().count(), 3);

    const ScanResult result = tick();
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->record.name, QStringLiteral("Yearly"));
    EXPECT_EQ(shown(result.due->nextRun.value()), shown(at(2016, 1, 2, 9)));
    EXPECT_TRUE(result.expired.empty());

    // Without the good one, the others are passed over tick after tick.
    ASSERT_TRUE(store().remove(result.due->id).ok());
    for (int i = 0; i < 3; ++i) {
        clock.advanceSeconds(2);
        const ScanResult later = tick();
        EXPECT_FALSE(later.due.has_value());
        EXPECT_TRUE(later.expired.empty());
    }
}

TEST_F(DueScanTest, OneTimeReminderIsDueForTheLastTime) {
    QStringList once = daily(QStringLiteral("Once"), 10);
    once[RecordLines::RuleLine] = QStringLiteral("RunOnce");
    ASSERT_TRUE(disk.load(daily(QStringLiteral("Future"), 11) + once));
    const ScanResult result = tick();
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->id, store().idAt(1));
    EXPECT_EQ(result.due->record.message, QStringLiteral("Once message|"));
    EXPECT_FALSE(result.due->nextRun.has_value());
    EXPECT_TRUE(result.due->lastTime);
    EXPECT_FALSE(result.due->overdue);
    // Switching it off is the due check's part: the reminder is still on.
    EXPECT_TRUE(store().isActive(1));

    ASSERT_TRUE(store().setActive(result.due->id, false).ok());
    clock.advanceSeconds(2);
    EXPECT_EQ(dueName(), QString());
}

// Today-only reminders of a day already over come back to be switched off, in file order, and
// the scan goes on to the first reminder that is due; those after it wait for a later tick.
TEST_F(DueScanTest, ExpiredTodayOnlyRemindersComeBackAndTheScanGoesOn) {
    const auto todayOnly = [this](const QString& name, int day,
                                  const QString& active = QStringLiteral("1")) {
        QStringList lines = daily(name, day, active);
        lines[RecordLines::RuleLine] = QStringLiteral("TodayOnly");
        lines[RecordLines::ParameterLine] = QStringLiteral("30");
        return lines;
    };
    ASSERT_TRUE(disk.load(todayOnly(QStringLiteral("Yesterday"), 9) +
                          todayOnly(QStringLiteral("Switched off"), 8, QStringLiteral("0")) +
                          todayOnly(QStringLiteral("Last week"), 3) +
                          daily(QStringLiteral("Due"), 10) +
                          todayOnly(QStringLiteral("After the due one"), 7)));
    ScanResult result = tick();
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->record.name, QStringLiteral("Due"));
    EXPECT_EQ(result.expired, (std::vector<ReminderId>{store().idAt(0), store().idAt(2)}));
    EXPECT_TRUE(store().isActive(0));
    EXPECT_TRUE(store().isActive(2));

    // The due check switches them off and moves the due one on.
    for (ReminderId id : result.expired)
        ASSERT_TRUE(store().setActive(id, false).ok());
    ASSERT_TRUE(store().setNextRun(result.due->id, *result.due->nextRun).ok());
    clock.advanceSeconds(2);
    result = tick();
    EXPECT_FALSE(result.due.has_value());
    EXPECT_EQ(result.expired, std::vector<ReminderId>{store().idAt(4)});

    // A today-only reminder of today is due as any other.
    ASSERT_TRUE(disk.load(todayOnly(QStringLiteral("This morning"), 10)));
    result = tick();
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->record.name, QStringLiteral("This morning"));
    EXPECT_TRUE(result.expired.empty());
}

// What the message window shows is the scan's own copy: the reminder may be changed or
// removed by another window while its message is open.
TEST_F(DueScanTest, DueReminderOutlivesItsRecord) {
    QStringList once = daily(QStringLiteral("Once"), 10);
    once[RecordLines::RuleLine] = QStringLiteral("RunOnce");
    ASSERT_TRUE(disk.load(once + daily(QStringLiteral("Other"), 11)));
    const ScanResult result = tick();
    ASSERT_TRUE(result.due.has_value());
    const ReminderRecord shownRecord = store().at(0);

    ASSERT_TRUE(store().removeNamed(QStringLiteral("Once")).ok());
    ReminderRecord again = shownRecord;
    again.message = QStringLiteral("Written anew|");
    const StoreResult added = store().append(again);
    ASSERT_TRUE(added.ok());
    // Ids are never given twice, so the new reminder cannot pass for the one on screen.
    EXPECT_NE(added.id, result.due->id);
    EXPECT_EQ(store().indexOf(result.due->id), -1);
    EXPECT_EQ(result.due->record, shownRecord);
    EXPECT_EQ(result.due->record.name, QStringLiteral("Once"));
    EXPECT_EQ(result.due->record.message, QStringLiteral("Once message|"));
    EXPECT_EQ(result.due->record.sound, (ReminderSound{QStringLiteral("/sounds/Once.wav"), false}));
}

// Reminders left while the computer was off are each shown once on the first ticks, with
// the overdue flag, and their next runs lie after now.
TEST_F(DueScanTest, MissedRemindersAfterTwoDaysOff) {
    clock.set(at(2015, 1, 12, 8, 0, 5));
    QStringList weekly = daily(QStringLiteral("Weekly"), 9);
    weekly[RecordLines::RuleLine] = QStringLiteral("Weekly");
    weekly[RecordLines::ParameterLine] = QStringLiteral("1|2|6"); // Mondays and Fridays
    ASSERT_TRUE(disk.load(weekly + daily(QStringLiteral("Recent"), 11)));

    ScanResult result = tick();
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->record.name, QStringLiteral("Weekly"));
    EXPECT_TRUE(result.due->overdue);
    EXPECT_EQ(shown(result.due->nextRun.value()), shown(at(2015, 1, 12, 9)));
    ASSERT_TRUE(store().setNextRun(result.due->id, *result.due->nextRun).ok());

    clock.advanceSeconds(4);
    result = tick();
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->record.name, QStringLiteral("Recent"));
    EXPECT_FALSE(result.due->overdue); // 23 hours late
    EXPECT_EQ(shown(result.due->nextRun.value()), shown(at(2015, 1, 12, 9)));
    ASSERT_TRUE(store().setNextRun(result.due->id, *result.due->nextRun).ok());

    clock.advanceSeconds(2);
    EXPECT_EQ(dueName(), QString());
}

// The store keeps its readings of the next runs between ticks; every change of one counts.
TEST_F(DueScanTest, NoticesEveryChangeOfANextRun) {
    ASSERT_TRUE(disk.load(daily(QStringLiteral("Moved"), 11)));
    EXPECT_EQ(dueName(), QString());
    const ReminderId moved = store().idAt(0);
    ASSERT_TRUE(store().setNextRun(moved, at(2015, 1, 9, 9)).ok());
    EXPECT_EQ(dueName(), QStringLiteral("Moved"));
    ASSERT_TRUE(store().setNextRun(moved, at(2015, 1, 19, 9)).ok());
    EXPECT_EQ(dueName(), QString());

    // Edited: the whole record replaced, with a next run in the past.
    ReminderRecord edited = store().at(0);
    edited.nextRun = runText(at(2015, 1, 10, 11, 59));
    ASSERT_TRUE(store().replace(moved, edited).ok());
    EXPECT_EQ(dueName(), QStringLiteral("Moved"));

    // A file read again with other reminders at the same places.
    ASSERT_TRUE(disk.load(daily(QStringLiteral("Other"), 12) + daily(QStringLiteral("Due"), 3)));
    EXPECT_EQ(dueName(), QStringLiteral("Due"));
}

TEST_F(DueScanTest, QuietTicksStillSeeTheClockAndEveryChange) {
    // After a tick that finds every reminder ahead, later ticks may rely on that until the
    // store changes or the earliest reminder's moment comes.
    ASSERT_TRUE(
        disk.load(daily(QStringLiteral("Later"), 12) + daily(QStringLiteral("Sooner"), 11)));
    EXPECT_EQ(dueName(), QString());
    clock.set(at(2015, 1, 11, 9) + 0.5 / 86400000.0);
    EXPECT_EQ(dueName(), QString()) << "within the millisecond";
    clock.set(at(2015, 1, 11, 9, 0, 2));
    EXPECT_EQ(dueName(), QStringLiteral("Sooner"));

    struct Change {
        const char* what;
        std::function<void(test::StoreOnDisk&)> apply;
        const char* due; // the reminder found due afterwards
    };
    const std::vector<Change> changes = {
        {"appended",
         [this](test::StoreOnDisk& d) {
             ReminderRecord added = d.store.at(1);
             added.name = QStringLiteral("New");
             added.nextRun = runText(at(2015, 1, 9, 9));
             ASSERT_TRUE(d.store.append(added).ok());
         },
         "New"},
        {"switched on",
         [](test::StoreOnDisk& d) { ASSERT_TRUE(d.store.setActive(d.store.idAt(0), true).ok()); },
         "Early"},
        {"moved back",
         [](test::StoreOnDisk& d) {
             ASSERT_TRUE(d.store.setNextRun(d.store.idAt(1), at(2015, 1, 10, 11)).ok());
         },
         "Later"},
        {"edited",
         [this](test::StoreOnDisk& d) {
             ReminderRecord edited = d.store.at(1);
             edited.nextRun = runText(at(2015, 1, 10, 11));
             ASSERT_TRUE(d.store.replace(d.store.idAt(1), edited).ok());
         },
         "Later"},
        {"read again",
         [this](test::StoreOnDisk& d) { ASSERT_TRUE(d.load(daily(QStringLiteral("Again"), 10))); },
         "Again"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        clock.set(at(2015, 1, 10, 12));
        ASSERT_TRUE(disk.load(daily(QStringLiteral("Early"), 9, QStringLiteral("0")) +
                              daily(QStringLiteral("Later"), 12)));
        ASSERT_EQ(dueName(), QString());
        ASSERT_EQ(dueName(), QString());
        ASSERT_NO_FATAL_FAILURE(change.apply(disk));
        EXPECT_EQ(dueName(), QString::fromLatin1(change.due));
    }

    // A second store is never taken for the first one.
    test::StoreOnDisk other{format};
    ASSERT_TRUE(other.load(daily(QStringLiteral("Other"), 9)));
    clock.set(at(2015, 1, 10, 12));
    ASSERT_TRUE(disk.load(daily(QStringLiteral("Later"), 12)));
    ASSERT_EQ(dueName(), QString());
    const ScanResult result = tickOn(other.store);
    ASSERT_TRUE(result.due.has_value());
    EXPECT_EQ(result.due->record.name, QStringLiteral("Other"));
}
