// The day chooser: what it shows ticked when it opens, and what OK and Cancel hand back.
#include "EditorDriver.h"
#include "support/TestRecords.h"

using namespace varoziz;
using namespace varoziz::test;

namespace {

struct Session {
    EditorFixture host;
    std::unique_ptr<TNewTaskForm> editor;
    TNewTaskForm& create(int rule) {
        editor = std::make_unique<TNewTaskForm>(host.context(), 0);
        editor->show();
        fillBasics(*editor, rule);
        return *editor;
    }
    TNewTaskForm& modify(const QStringList& record) {
        editor = std::make_unique<TNewTaskForm>(host.context(), host.addReminder(record));
        editor->show();
        return *editor;
    }
};

TEST(ChooseDays, WindowAndItsLists) {
    for (int rule : {int(TNewTaskForm::Weekly), int(TNewTaskForm::Monthly)}) {
        SCOPED_TRACE(rule);
        Session s;
        TNewTaskForm& e = s.create(rule);
        movePickerTo(e, QDate(2015, 2, 3));
        QStringList captions;
        bool fixed = false;
        Qt::WindowFlags flags;
        QString ok;
        whenModalOpens<TChooseDaysForm>([&](TChooseDaysForm& chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Choose Days"));
            for (int i = 0; i < chooser.CLBox1->count(); ++i)
                captions.append(chooser.CLBox1->item(i)->text());
            fixed = chooser.minimumSize() == chooser.maximumSize();
            flags = chooser.windowFlags();
            ok = chooser.btOK->text();
            EXPECT_TRUE(chooser.btOK->isDefault());
            EXPECT_EQ(chooser.btCancel->text(), QStringLiteral("Cancel"));
        });
        click(rule == TNewTaskForm::Weekly ? e.btChooseDaysOfWeek : e.btChooseDaysOfMonth);
        if (rule == TNewTaskForm::Weekly) {
            EXPECT_EQ(captions, (QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
                                             "Friday", "Saturday"}));
        } else {
            ASSERT_EQ(captions.size(), 31) << "whatever the month of the start date";
            EXPECT_EQ(captions.first(), QStringLiteral("1"));
            EXPECT_EQ(captions.last(), QStringLiteral("31"));
        }
        EXPECT_TRUE(fixed);
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(ok, QStringLiteral(" OK"));
    }
}

TEST(ChooseDays, WeekDaysRoundTrip) {
    Session s;
    TNewTaskForm& e = s.create(TNewTaskForm::Weekly);
    replaceText(e.cbWeeks, QStringLiteral("3"));
    QList<int> seen{-1};
    chooseDays(e, {3, 5}, true, &seen);
    EXPECT_TRUE(seen.isEmpty()) << "a new reminder opens with nothing ticked";
    EXPECT_EQ(e.values().WeekDaysText, QStringLiteral("3|5"));
    EXPECT_EQ(e.values().WeekDaysSelection, QStringLiteral("0|3|5"));
    EXPECT_TRUE(e.values().WeekDayList.isEmpty()) << "emptied by the placement";
    EXPECT_TRUE(e.values().DaysChosen);
    // Monday 5 January: the first chosen day is Tuesday the 6th.
    EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 6));

    // Opening it again shows the choice, and leaves the interval the person typed.
    chooseDays(e, {}, true, &seen);
    EXPECT_EQ(seen, (QList<int>{3, 5}));
    EXPECT_EQ(e.cbWeeks->currentText(), QStringLiteral("3"));

    click(e.btSave);
    EXPECT_EQ(s.host.fileLines().at(2), QStringLiteral("3|3|5"));
}

TEST(ChooseDays, CancelKeepsTheEarlierChoice) {
    Session s;
    TNewTaskForm& e = s.create(TNewTaskForm::Weekly);
    chooseDays(e, {2, 6});
    QList<int> seen;
    chooseDays(e, {2, 4}, false, &seen);
    EXPECT_EQ(seen, (QList<int>{2, 6}));
    EXPECT_EQ(e.values().WeekDaysText, QStringLiteral("2|6"));
    chooseDays(e, {}, false, &seen);
    EXPECT_EQ(seen, (QList<int>{2, 6}));
    click(e.btSave);
    EXPECT_EQ(s.host.fileLines().at(2), QStringLiteral("1|2|6"));
}

TEST(ChooseDays, MonthDaysMoveTheStartDate) {
    Session s;
    TNewTaskForm& e = s.create(TNewTaskForm::Monthly);
    movePickerTo(e, QDate(2015, 1, 10));
    chooseDays(e, {15, 1});
    EXPECT_EQ(e.values().MonthDaysText, QStringLiteral("1|15"));
    EXPECT_EQ(e.values().MonthDaysSelection, QStringLiteral("0|1|15"));
    EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 15));
    EXPECT_EQ(e.values().chooserMode, ChooserMode::MonthDays);
}

TEST(ChooseDays, ChangedReminderShowsItsStoredDays) {
    struct Case {
        QString rule, parameter;
        QList<int> ticked;
        QString interval;
    };
    const Case cases[] = {
        {QStringLiteral("Weekly"), QStringLiteral("2|2|6"), {2, 6}, QStringLiteral("2")},
        {QStringLiteral("Weekly"), QStringLiteral("1|1|7|"), {1, 7}, QStringLiteral("1")},
        {QStringLiteral("Monthly"), QStringLiteral("4|1|15|31"), {1, 15, 31}, QStringLiteral("4")},
        // Pieces that are no day of the list are passed over.
        {QStringLiteral("Weekly"), QStringLiteral("1|0|9|x|3"), {3}, QStringLiteral("1")},
        {QStringLiteral("Monthly"), QStringLiteral("1|32|-1|2"), {2}, QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter.toStdString());
        Session s;
        TNewTaskForm& e = s.modify(record(
            QStringLiteral("Rent"), QStringLiteral("06/01/2015 08:00:00"), c.rule, c.parameter));
        QList<int> seen;
        chooseDays(e, {}, false, &seen);
        EXPECT_EQ(seen, c.ticked);
        EXPECT_EQ((c.rule == QStringLiteral("Weekly") ? e.cbWeeks : e.cbMonths)->currentText(),
                  c.interval);
    }
}

TEST(ChooseDays, ClosingTheEditorForgetsTheChoice) {
    Session s;
    TNewTaskForm& e = s.create(TNewTaskForm::Weekly);
    chooseDays(e, {4});
    click(e.btCancel);
    const EditingValues& v = e.values();
    EXPECT_TRUE(v.WeekDaysText.isEmpty());
    EXPECT_TRUE(v.WeekDaysSelection.isEmpty());
    EXPECT_TRUE(v.MonthDaysText.isEmpty());
    EXPECT_TRUE(v.MonthDaysSelection.isEmpty());
    EXPECT_FALSE(v.DaysChosen);
    EXPECT_FALSE(v.IsNewReminder);
    EXPECT_TRUE(s.host.store.isEmpty());
}

} // namespace
