// The first run of a weekly or monthly reminder goes on the first chosen day on or after the
// start date.
#include "EditorDriver.h"
#include "support/TestRecords.h"

using namespace varoziz;
using namespace varoziz::test;

namespace {

struct Session {
    EditorFixture host;
    std::unique_ptr<TNewTaskForm> editor;

    TNewTaskForm& create() {
        host.settingsValues.Clock24 = true;
        editor = std::make_unique<TNewTaskForm>(host.context(), 0);
        editor->show();
        return *editor;
    }
    TNewTaskForm& modify(const QStringList& record) {
        host.settingsValues.Clock24 = true;
        editor = std::make_unique<TNewTaskForm>(host.context(), host.addReminder(record));
        editor->show();
        return *editor;
    }
    QString storedNextRun() const { return host.fileLines().at(3); }
};

// First runs placed on the first chosen day: chosen in the day chooser for a new reminder.
struct Placement {
    bool week;
    QList<int> days;
    QDate picker;
    QDate first;
};

const Placement Placements[] = {
    // Monday and Thursday: from a Wednesday the Thursday, from a Friday the next Monday.
    {true, {2, 5}, QDate(2015, 1, 7), QDate(2015, 1, 8)},
    {true, {2, 5}, QDate(2015, 1, 9), QDate(2015, 1, 12)},
    // Saturday: the same day from a Saturday, three days on from a Wednesday.
    {true, {7}, QDate(2015, 1, 10), QDate(2015, 1, 10)},
    {true, {7}, QDate(2015, 1, 7), QDate(2015, 1, 10)},
    // The 5th and the 20th: from the 10th the 20th, from the 25th the 5th of the next month.
    {false, {5, 20}, QDate(2015, 1, 10), QDate(2015, 1, 20)},
    {false, {5, 20}, QDate(2015, 1, 25), QDate(2015, 2, 5)},
    // A chosen day the month lacks falls on its last day: the 31st from 5 February and the
    // 30th from 31 January both come first on 28 February.
    {false, {31}, QDate(2015, 2, 5), QDate(2015, 2, 28)},
    {false, {30}, QDate(2015, 1, 31), QDate(2015, 2, 28)},
};

TEST(EditorPlacement, FirstRunOnTheFirstChosenDay) {
    for (const Placement& p : Placements) {
        SCOPED_TRACE(p.picker.toString(Qt::ISODate).toStdString());
        Session s;
        TNewTaskForm& e = s.create();
        fillBasics(e, p.week ? TNewTaskForm::Weekly : TNewTaskForm::Monthly);
        movePickerTo(e, p.picker);
        replaceText(e.cbHour, QStringLiteral("08"));
        replaceText(e.cbHrMinutes, QStringLiteral("15"));
        chooseDays(e, p.days);
        // The chooser's OK already moves the date.
        EXPECT_EQ(e.DTPicker1->date(), p.first);
        click(e.btSave);
        ASSERT_TRUE(s.host.messageBoxes.shown.isEmpty());
        EXPECT_EQ(s.storedNextRun(), QLatin1Char('*') + s.host.nextRunText(p.first, QTime(8, 15)));
    }
}

// The same placements for a changed reminder that keeps its stored days.
TEST(EditorPlacement, FirstRunOnTheStoredDaysOfAChangedReminder) {
    for (const Placement& p : Placements) {
        SCOPED_TRACE(p.picker.toString(Qt::ISODate).toStdString());
        Session s;
        QStringList days;
        for (int d : p.days)
            days.append(QString::number(d));
        TNewTaskForm& e =
            s.modify(record(QStringLiteral("Rent"), QStringLiteral("06/01/2015 08:15:00"),
                            p.week ? QStringLiteral("Weekly") : QStringLiteral("Monthly"),
                            QStringLiteral("1|") + days.join(QLatin1Char('|')) + QLatin1Char('|')));
        movePickerTo(e, p.picker);
        click(e.btSave);
        ASSERT_TRUE(s.host.messageBoxes.shown.isEmpty());
        EXPECT_EQ(s.storedNextRun(), QLatin1Char('*') + s.host.nextRunText(p.first, QTime(8, 15)));
        EXPECT_EQ(e.DTPicker1->date(), p.first);
    }
}

TEST(EditorPlacement, DateMovedAfterChoosingDaysStillStartsOnAChosenDay) {
    Session s;
    TNewTaskForm& e = s.create();
    fillBasics(e, TNewTaskForm::Monthly);
    movePickerTo(e, QDate(2015, 1, 10));
    chooseDays(e, {1, 15});
    ASSERT_EQ(e.DTPicker1->date(), QDate(2015, 1, 15));
    QTest::mouseClick(e.SpinButton1->upButton(), Qt::LeftButton);
    click(e.btSave);
    EXPECT_TRUE(s.storedNextRun().startsWith(QStringLiteral("*01/02/2015")));
}

// The calendar ends with 9999: a chosen day that would fall after it leaves the date alone.
TEST(EditorPlacement, NoFirstRunPastTheEndOfTheCalendar) {
    Session s;
    TNewTaskForm& e = s.create();
    fillBasics(e, TNewTaskForm::Monthly);
    e.DTPicker1->setDate(QDate(9999, 12, 31));
    chooseDays(e, {5});
    EXPECT_EQ(e.DTPicker1->date(), QDate(9999, 12, 31));
}

} // namespace
