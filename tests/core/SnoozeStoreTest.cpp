// The store keeps the run a snooze postponed in the snooze file beside the task file: kept
// across snoozes, forgotten by every other change, and read back at start-up only while it
// still belongs to the reminder's stored run.
#include "calendar/RegionalFormat.h"
#include "store/ReminderStore.h"
#include "store/SnoozeFile.h"

#include "ScheduleTestSupport.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace varoziz;
using test::at;
using test::shown;

namespace {

class SnoozeStore : public ::testing::Test {
protected:
    void SetUp() override {
        QStringList lines =
            test::record(QStringLiteral("Dentist"), format.formatDateTime(at(2015, 1, 5, 9)));
        lines += test::record(QStringLiteral("Gym"), format.formatDateTime(at(2015, 1, 5, 18)));
        ASSERT_TRUE(disk.load(lines));
    }

    ReminderStore& store() { return disk.store; }
    ReminderId dentist() { return store().findNamed(QStringLiteral("Dentist")); }
    std::optional<SnoozeSlot> slotOf(ReminderStore& st, const QString& name) {
        const int index = st.indexOf(st.findNamed(name));
        return index < 0 ? std::nullopt : st.snoozeOf(index);
    }
    // What a start of the program makes of the two files.
    std::optional<SnoozeSlot> slotAfterRestart(const QString& name) {
        ReminderStore fresh(store().path(), format);
        EXPECT_TRUE(fresh.loadAtStartup().ok());
        return slotOf(fresh, name);
    }
    QMap<QString, SnoozeSlot> onDisk() { return SnoozeFile::load(store().snoozePath()); }

    RegionalFormat format{test::britishLocale()};
    test::StoreOnDisk disk{format};
};

} // namespace

TEST_F(SnoozeStore, SnoozesKeepTheFirstRunTheyPostponed) {
    ASSERT_TRUE(store().snooze(dentist(), at(2015, 1, 5, 9, 15)).ok());
    ASSERT_TRUE(store().snooze(dentist(), at(2015, 1, 5, 9, 30, 7)).ok());
    const SnoozeSlot expected{at(2015, 1, 5, 9), at(2015, 1, 5, 9, 15), at(2015, 1, 5, 9, 30, 7),
                              2};
    EXPECT_EQ(slotOf(store(), QStringLiteral("Dentist")), expected);
    EXPECT_EQ(store().find(dentist())->nextRun, format.formatDateTime(at(2015, 1, 5, 9, 30, 7)));
    EXPECT_EQ(onDisk().keys(), QStringList{"Dentist"});
    EXPECT_EQ(slotAfterRestart(QStringLiteral("Dentist")), expected);
    EXPECT_EQ(slotAfterRestart(QStringLiteral("Gym")), std::nullopt);
    // The task file keeps its eight lines a reminder: the slot is not in it.
    EXPECT_EQ(store().fileLines().size(), 16);
}

TEST_F(SnoozeStore, EveryOtherChangeForgetsTheSlot) {
    struct Case {
        const char* what;
        std::function<StoreResult(ReminderStore&, ReminderId)> change;
    };
    const Case cases[] = {
        {"Repeat",
         [](ReminderStore& st, ReminderId id) { return st.setNextRun(id, at(2015, 1, 6, 9)); }},
        {"Deactivate", [](ReminderStore& st, ReminderId id) { return st.setActive(id, false); }},
        {"changed in the editor",
         [](ReminderStore& st, ReminderId id) {
             ReminderRecord record = *st.find(id);
             record.nextRun = QStringLiteral("05/01/2015 11:00:00");
             return st.replace(id, record);
         }},
        {"renamed",
         [](ReminderStore& st, ReminderId id) {
             ReminderRecord record = *st.find(id);
             record.name = QStringLiteral("Doctor");
             return st.replace(id, record);
         }},
        {"removed", [](ReminderStore& st, ReminderId id) { return st.remove(id); }},
        {"deleted with all", [](ReminderStore& st, ReminderId) { return st.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(store().snooze(dentist(), at(2015, 1, 5, 9, 15)).ok());
        ASSERT_TRUE(
            store().snooze(store().findNamed(QStringLiteral("Gym")), at(2015, 1, 5, 18, 5)).ok());
        ASSERT_TRUE(c.change(store(), dentist()).ok());
        EXPECT_FALSE(onDisk().contains(QStringLiteral("Dentist")));
        EXPECT_FALSE(onDisk().contains(QStringLiteral("Doctor")));
        EXPECT_EQ(slotOf(store(), QStringLiteral("Doctor")), std::nullopt);
        EXPECT_EQ(slotAfterRestart(QStringLiteral("Dentist")), std::nullopt);
        // Gym's snooze stays, unless everything went.
        EXPECT_EQ(onDisk().contains(QStringLiteral("Gym")), store().count() > 0);
    }
    // With no snooze left the file goes.
    EXPECT_FALSE(QFile::exists(store().snoozePath()));
}

// The slots are kept apart from the reminders: a removal that is undone brings the slots of
// the reminders it puts back, and a change that cannot be written keeps the slot it would
// have forgotten.
TEST_F(SnoozeStore, SlotsComeBackWithTheirReminders) {
    struct Case {
        const char* what;
        std::function<StoreResult(ReminderStore&)> removal;
        // Delete all sets the file aside instead of writing it: without the folder there is
        // nothing to set aside, and nothing that can fail.
        bool writes;
    };
    const Case cases[] = {
        {"removed", [](ReminderStore& st) { return st.remove(st.idAt(0)); }, true},
        {"removed by name",
         [](ReminderStore& st) { return st.removeNamed(QStringLiteral("Dentist")); }, true},
        {"deleted with all", [](ReminderStore& st) { return st.clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(store().snooze(dentist(), at(2015, 1, 5, 9, 15)).ok());
        const std::optional<SnoozeSlot> slot = slotOf(store(), QStringLiteral("Dentist"));
        ASSERT_TRUE(slot.has_value());

        // Changes that cannot be written leave the slot where it was.
        const QString folder = disk.dir.path();
        const QString away = folder + QStringLiteral(".away");
        ASSERT_TRUE(QDir().rename(folder, away));
        EXPECT_FALSE(store().setActive(dentist(), false).ok());
        if (c.writes) {
            EXPECT_FALSE(c.removal(store()).ok());
        }
        ASSERT_TRUE(QDir().rename(away, folder));
        EXPECT_EQ(slotOf(store(), QStringLiteral("Dentist")), slot);

        ASSERT_TRUE(c.removal(store()).ok());
        EXPECT_FALSE(onDisk().contains(QStringLiteral("Dentist")));
        ASSERT_TRUE(store().undoRemoval().ok());
        EXPECT_EQ(slotOf(store(), QStringLiteral("Dentist")), slot);
        EXPECT_EQ(slotOf(store(), QStringLiteral("Gym")), std::nullopt);
        EXPECT_EQ(onDisk().value(QStringLiteral("Dentist")), *slot);
        EXPECT_EQ(slotAfterRestart(QStringLiteral("Dentist")), slot);
    }
}

// The two files are saved one after the other: whatever a kill between the saves leaves, a
// start never pairs a slot with a stored run that is not the one its snooze wrote, and drops
// the slots that belong to no reminder.
TEST_F(SnoozeStore, StartUpKeepsOnlySlotsThatMatchTheStoredRun) {
    const double nine = at(2015, 1, 5, 9);
    const double quarterPast = at(2015, 1, 5, 9, 15);
    const double halfPast = at(2015, 1, 5, 9, 30);
    struct Case {
        const char* what;
        SnoozeSlot inFile;
        std::optional<SnoozeSlot> kept;
    };
    const Case cases[] = {
        {"snoozed and saved", {nine, nine, quarterPast, 1}, SnoozeSlot{nine, nine, quarterPast, 1}},
        {"first snooze's task file save cut off", {nine, nine, halfPast, 1}, std::nullopt},
        {"second snooze's task file save cut off",
         {nine, quarterPast, halfPast, 2},
         SnoozeSlot{nine, quarterPast, quarterPast, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(store().setNextRun(dentist(), quarterPast).ok());
        ASSERT_TRUE(SnoozeFile::save(store().snoozePath(),
                                     {{QStringLiteral("Dentist"), c.inFile},
                                      {QStringLiteral("Gone"), SnoozeSlot{nine, nine, nine, 1}}})
                        .isEmpty());
        EXPECT_EQ(slotAfterRestart(QStringLiteral("Dentist")), c.kept);
        EXPECT_EQ(onDisk().keys(), c.kept ? QStringList{"Dentist"} : QStringList{});
    }
}

TEST_F(SnoozeStore, TwinsFromAnOlderFileSnoozeWithoutASlot) {
    QStringList lines =
        test::record(QStringLiteral("Gym"), format.formatDateTime(at(2015, 1, 5, 9)));
    lines += test::record(QStringLiteral("Gym"), format.formatDateTime(at(2015, 1, 6, 9)));
    ASSERT_TRUE(disk.load(lines));
    ASSERT_TRUE(store().snooze(store().idAt(1), at(2015, 1, 6, 9, 15)).ok());
    EXPECT_EQ(store().snoozeOf(1), std::nullopt);
    EXPECT_EQ(store().at(1).nextRun, format.formatDateTime(at(2015, 1, 6, 9, 15)));
    EXPECT_FALSE(QFile::exists(store().snoozePath()));
}

TEST(SnoozeFile, ReadsWhatItWritesAndPassesOverDamagedLines) {
    const QMap<QString, SnoozeSlot> slots{
        {QStringLiteral("Dentist\u00e9 \u2603"),
         SnoozeSlot{at(2015, 1, 31, 23, 50), at(2015, 1, 31, 23, 50), at(2015, 2, 1, 0, 50, 7), 1}},
        {QStringLiteral("A\tB"),
         SnoozeSlot{at(2015, 3, 1, 6), at(2015, 3, 1, 6, 5), at(2015, 3, 1, 6, 10, 0, 500), 3}},
    };
    EXPECT_EQ(SnoozeFile::decode(SnoozeFile::encode(slots)), slots);
    QByteArray damaged = SnoozeFile::encode(slots);
    damaged += "2015-01-05 09:00:00.000\tnot a time\t2015-01-05 09:15:00.000\t1\tBad\n";
    damaged += "2015-01-05 09:00:00.000\t2015-01-05 09:00:00.000\n";
    EXPECT_EQ(SnoozeFile::decode(damaged), slots);
}
