// The due check on the real main window, driven tick by tick with the manual clock: when a
// reminder's window opens, in which order, how often, and what a pause or a clock jump does.
#include "shell/ReminderRow.h"
#include "ui/DueCheckDriver.h"

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

double at(int d, int h, int mi, int s = 0) {
    return MainWindowHarness::at(2015, 1, d, h, mi, s);
}

// The names of the reminders whose windows the ticks at the given moments opened, "-" for a
// tick that opened none; every window is closed with "Repeat".
QStringList namesShown(MainWindowHarness& h, TForm1& form, const QList<double>& moments) {
    QStringList shown;
    for (double moment : moments) {
        h.clock.set(moment);
        QString name = QStringLiteral("-");
        tick(form, [&](TMsgForm1& w) {
            name = w.windowTitle().section(QLatin1Char(' '), 0, 0);
            choose(w, TMsgForm1::Repeat);
        });
        shown.append(name);
    }
    return shown;
}

} // namespace

TEST(DueCheck, ReminderIsDueAtTheFirstTickPastItsRun) {
    MainWindowHarness h;
    h.clock.set(at(5, 8, 0));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 9, 0))));
    auto form = startByHand(h);
    // Within the millisecond of the run it is not due yet; the tick after is.
    EXPECT_EQ(namesShown(h, *form, {at(5, 8, 59, 59), at(5, 9, 0, 0), at(5, 9, 0, 2)}),
              QStringList({"-", "-", "Dentist"}));
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_EQ(form->dueCheck().Timer1->interval(), 2000);
    EXPECT_EQ(form->dueCheck().lastCheckTime(), at(5, 9, 0, 2));
}

TEST(DueCheck, WindowClosedWithoutAChoiceComesBackAtTheNextTick) {
    MainWindowHarness h;
    h.clock.set(at(5, 9, 0, 2));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 9, 0))));
    auto form = startByHand(h);
    const QStringList before = h.readTasks();
    bool timersOffWhileOpen = false;
    EXPECT_EQ(tick(*form,
                   [&](TMsgForm1&) {
                       timersOffWhileOpen = !form->dueCheck().Timer1->isActive() &&
                                            !form->dueCheck().Timer5Sec->isActive();
                   }),
              1);
    EXPECT_TRUE(timersOffWhileOpen);
    EXPECT_EQ(h.readTasks(), before);
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    h.clock.set(at(5, 9, 0, 4));
    EXPECT_EQ(tick(*form), 1);
    EXPECT_EQ(h.readTasks(), before);
}

TEST(DueCheck, TickWhileAWindowIsOpenReturnsAtOnce) {
    MainWindowHarness h;
    h.clock.set(at(5, 9, 0, 2));
    QStringList lines = record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 9, 0));
    lines += record(QStringLiteral("Gym"), h.nextRun(2015, 1, 5, 9, 0));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = startByHand(h);
    // Deleting from the window asks and then tells, while the window is still open and the
    // rewritten task file has switched Timer1 on again: ticks then must not open "Gym".
    int nested = 0;
    h.messages.onShow = [&](const MessageRequest&) { nested += tick(*form); };
    EXPECT_EQ(tick(*form,
                   [&](TMsgForm1& w) {
                       nested += tick(*form);
                       EXPECT_TRUE(form->dueCheck().messageWindowOpen());
                       choose(w, TMsgForm1::DeleteReminder);
                   }),
              1);
    h.messages.onShow = nullptr;
    EXPECT_EQ(h.messages.texts(),
              QStringList({"Delete “Dentist”?", "Reminder “Dentist” has been deleted."}));
    EXPECT_EQ(nested, 0);
    EXPECT_FALSE(form->dueCheck().messageWindowOpen());
    EXPECT_EQ(namesShown(h, *form, {at(5, 9, 0, 4)}), QStringList{"Gym"});
}

TEST(DueCheck, RemindersDueTogetherAreShownOneAfterAnotherInCreationOrder) {
    MainWindowHarness h;
    h.clock.set(at(5, 8, 0));
    QStringList lines;
    for (const char* name : {"Zoo", "Bank", "Inactive", "Mail"})
        lines += record(QString::fromLatin1(name), h.nextRun(2015, 1, 5, 9, 0),
                        QStringLiteral("Daily"), QStringLiteral("1"),
                        QLatin1String(name) == QLatin1String("Inactive") ? QStringLiteral("0")
                                                                         : QStringLiteral("1"));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = startByHand(h);
    // The order of the rows on the screen has nothing to do with it.
    form->ListView1ColumnClick(ReminderRow::Reminder);
    EXPECT_EQ(
        namesShown(h, *form, {at(5, 9, 0, 2), at(5, 9, 0, 4), at(5, 9, 0, 6), at(5, 9, 0, 8)}),
        QStringList({"Zoo", "Bank", "Mail", "-"}));
}

TEST(DueCheck, ClickInTheListPausesTheCheckForFiveSeconds) {
    MainWindowHarness h;
    h.clock.set(at(5, 8, 59, 56));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 9, 0))));
    auto form = startByHand(h);
    form->show();
    EXPECT_EQ(tick(*form), 0);

    // 08:59:58: a click in the list. Timer1 stops, so no tick comes at 09:00:00.
    h.clock.set(at(5, 8, 59, 58));
    const QRect firstRow = test::rowRect(*form, 0);
    QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, firstRow.center());
    EXPECT_FALSE(form->dueCheck().Timer1->isActive());
    EXPECT_TRUE(form->dueCheck().Timer5Sec->isActive());
    EXPECT_TRUE(form->btRemove->isEnabled());

    // A second click within the five seconds changes nothing.
    h.clock.set(at(5, 9, 0, 1));
    QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, firstRow.center());
    EXPECT_FALSE(form->dueCheck().Timer1->isActive());
    EXPECT_TRUE(form->dueCheck().Timer5Sec->isActive());

    // 09:00:03: the pause ends; the next tick comes two seconds later and finds it due.
    h.clock.set(at(5, 9, 0, 3));
    form->dueCheck().Timer5SecTimer();
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_EQ(form->dueCheck().Timer1->interval(), 2000);
    EXPECT_FALSE(form->dueCheck().Timer5Sec->isActive());
    EXPECT_EQ(namesShown(h, *form, {at(5, 9, 0, 5)}), QStringList{"Dentist"});
}

TEST(DueCheck, ClockJumpForwardFindsWhatFellDueMeanwhile) {
    MainWindowHarness h;
    ASSERT_TRUE(h.chooseTwelveHourClock());
    h.clock.set(at(5, 8, 0));
    QStringList lines = record(QStringLiteral("Call"), h.nextRun(2015, 1, 5, 9, 30),
                               QStringLiteral("TodayOnly"), QStringLiteral("30"));
    lines += record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 9, 0));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = startByHand(h);
    EXPECT_EQ(tick(*form), 0);

    // Two days later (the computer slept): the first tick shows the reminder, overdue, and
    // offers its first run after now; the today-only reminder of a past day goes off unseen.
    h.clock.set(at(7, 9, 0, 30));
    bool overdue = false;
    QString repeat;
    EXPECT_EQ(tick(*form,
                   [&](TMsgForm1& w) {
                       overdue = w.pnLateMsg->isVisible();
                       repeat = w.choices[TMsgForm1::Repeat]->text();
                   }),
              1);
    EXPECT_TRUE(overdue);
    EXPECT_EQ(repeat, QStringLiteral("Repeat reminder on: Thu, 08 Jan 2015 at 09:00 AM"));
    EXPECT_EQ(recordInFile(h, QStringLiteral("Call")).at(TaskList::ActiveFlag),
              QStringLiteral("0"));
    EXPECT_EQ(rowOf(*form, QStringLiteral("Call")).at(ReminderRow::Active), QStringLiteral("No"));
}

TEST(DueCheck, ClockSetBackwardFiresNothing) {
    MainWindowHarness h;
    h.clock.set(at(5, 10, 0));
    QStringList lines = record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 11, 0));
    lines += record(QStringLiteral("Call"), h.nextRun(2015, 1, 5, 10, 30),
                    QStringLiteral("TodayOnly"), QStringLiteral("30"));
    lines += record(QStringLiteral("Parcel"), h.nextRun(2015, 1, 5, 12, 0),
                    QStringLiteral("RunOnce"), QStringLiteral("0"));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = startByHand(h);
    const QStringList before = h.readTasks();
    EXPECT_EQ(namesShown(h, *form, {at(5, 10, 0, 2), at(4, 10, 0), at(4, 23, 59, 58), at(5, 9, 0)}),
              QStringList({"-", "-", "-", "-"}));
    EXPECT_EQ(h.readTasks(), before);
    EXPECT_EQ(namesShown(h, *form, {at(5, 10, 30, 2)}), QStringList{"Call"});
}

TEST(DueCheck, InactiveAndDamagedRecordsNeverRaiseAWindow) {
    MainWindowHarness h;
    h.clock.set(at(5, 9, 0));
    QStringList lines = record(QStringLiteral("Old"), h.nextRun(2014, 1, 5, 9, 0),
                               QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("0"));
    // A record whose rule is not known is set aside when the file is read (its own test), so
    // only a date that cannot be read reaches the due check.
    lines += record(QStringLiteral("Unreadable"), QStringLiteral("yesterday"));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = startByHand(h);
    h.messages.shown.clear();
    EXPECT_EQ(tick(*form), 0);
    EXPECT_EQ(tick(*form), 0);
    EXPECT_TRUE(h.messages.shown.isEmpty());
    EXPECT_EQ(h.readTasks(), lines);
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
}

TEST(DueCheck, EmptyListOnlySwitchesTheTimerOn) {
    MainWindowHarness h;
    auto form = startByHand(h);
    form->dueCheck().Timer1->stop();
    EXPECT_EQ(tick(*form), 0);
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_FALSE(QFile::exists(h.taskFile()));
}

TEST(DueCheck, TickDuringAFailedWriteReportWaitsForTheScanToFinish) {
    MainWindowHarness h;
    h.clock.set(at(5, 9, 0, 2));
    QStringList lines = record(QStringLiteral("Call"), h.nextRun(2015, 1, 4, 23, 30),
                               QStringLiteral("TodayOnly"), QStringLiteral("30"));
    lines += record(QStringLiteral("Gym"), h.nextRun(2015, 1, 5, 9, 0));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = startByHand(h);
    // A folder where the task file should be: switching off yesterday's "Call" cannot be
    // written, and the report of that is a message box whose event loop delivers ticks.
    ASSERT_TRUE(QFile::remove(h.taskFile()));
    ASSERT_TRUE(QDir().mkdir(h.taskFile()));
    int nested = 0;
    h.messages.onShow = [&](const MessageRequest&) { nested += tick(*form); };
    QString shown;
    EXPECT_EQ(tick(*form, [&](TMsgForm1& w) { shown = w.windowTitle(); }), 1);
    h.messages.onShow = nullptr;
    ASSERT_EQ(h.messages.shown.size(), 1);
    EXPECT_EQ(h.messages.shown.first().icon, MessageIcon::Error);
    EXPECT_EQ(nested, 0);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Gym ")));

    // Not switched off on disk, so not switched off at all: once the file can be written,
    // the next tick switches it off for good.
    ASSERT_TRUE(QDir().rmdir(h.taskFile()));
    h.clock.set(at(5, 9, 0, 4));
    EXPECT_EQ(namesShown(h, *form, {at(5, 9, 0, 4)}), QStringList{"Gym"});
    EXPECT_EQ(recordInFile(h, QStringLiteral("Call")).at(TaskList::ActiveFlag),
              QStringLiteral("0"));
}

// A today-only reminder belongs to its day: "Repeat" late in the evening that would bring it
// back after midnight switches it off instead, and the window says so beside the choice.
TEST(DueCheck, TodayOnlyRepeatedLateInTheDayEnds) {
    MainWindowHarness h;
    h.clock.set(at(5, 23, 50, 2));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Call"), h.nextRun(2015, 1, 5, 23, 50),
                                    QStringLiteral("TodayOnly"), QStringLiteral("30"))));
    auto form = startByHand(h);
    QString repeat;
    EXPECT_EQ(tick(*form,
                   [&](TMsgForm1& w) {
                       repeat = w.choices[TMsgForm1::Repeat]->text();
                       choose(w, TMsgForm1::Repeat);
                   }),
              1);
    EXPECT_EQ(repeat, QStringLiteral("Repeat reminder: today is over, so it is switched off"));
    const QStringList call = recordInFile(h, QStringLiteral("Call"));
    EXPECT_EQ(call.at(TaskList::ActiveFlag), QStringLiteral("0"));
    EXPECT_EQ(call.at(TaskList::NextRun), QLatin1Char('*') + h.nextRun(2015, 1, 5, 23, 50));
    EXPECT_EQ(namesShown(h, *form, {at(6, 0, 20, 2), at(6, 0, 50, 2), at(6, 9, 0)}),
              QStringList({"-", "-", "-"}));
}
