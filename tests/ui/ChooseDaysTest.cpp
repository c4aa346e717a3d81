// The day chooser: what it shows ticked when it opens, and what OK and Cancel hand back; and
// the chosen days as the editor shows them.
#include "EditorDriver.h"
#include "platform/gui/Translator.h"
#include "support/TestRecords.h"

#include <QLabel>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// Owns the editor host and at most one editor. create opens a new reminder (id 0) with the basics
// filled in for a rule; modify stores a record and opens it by the id addReminder returns.
// Assigning a new editor destroys the one before it. The region defaults to British, whose week
// starts on Monday.
struct Session {
    explicit Session(const QLocale& region = QLocale(QLocale::English, QLocale::UnitedKingdom))
        : host(region) {}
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

// Runs once for the week chooser and once for the month chooser, each in a fresh session.
TEST(ChooseDays, WindowAndItsLists) {
    for (int rule : {int(TNewTaskForm::Weekly), int(TNewTaskForm::Monthly)}) {
        SCOPED_TRACE(rule);
        Session s;
        TNewTaskForm& e = s.create(rule);
        // February 2015 has 28 days, yet the month list must still offer 31.
        movePickerTo(e, QDate(2015, 2, 3));
        QStringList captions;
        bool fixed = false;
        Qt::WindowFlags flags;
        QString ok;
        // Set up before the click that opens the chooser; what the callback reads is copied into
        // locals and checked only after the click returns.
        whenModalOpens<TChooseDaysForm>([&](TChooseDaysForm& chooser) {
            EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Choose Days"));
            for (int i = 0; i < chooser.CLBox1->count(); ++i)
                captions.append(chooser.CLBox1->item(i)->text());
            // Equal minimum and maximum sizes mean the window cannot be resized.
            fixed = chooser.minimumSize() == chooser.maximumSize();
            flags = chooser.windowFlags();
            ok = chooser.btOK->text();
            EXPECT_TRUE(chooser.btOK->isDefault());
            EXPECT_EQ(chooser.btCancel->text(), QStringLiteral("Cancel"));
        });
        click(rule == TNewTaskForm::Weekly ? e.btChooseDaysOfWeek : e.btChooseDaysOfMonth);
        if (rule == TNewTaskForm::Weekly) {
            // A British week begins on Monday.
            EXPECT_EQ(captions, (QStringList{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                             "Saturday", "Sunday"}));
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
    // Days are numbered from Sunday as 1, so 3 and 5 are Tuesday and Thursday. seen starts as {-1}
    // so that an empty result shows it was overwritten, not left alone.
    QList<int> seen{-1};
    chooseDays(e, {3, 5}, true, &seen);
    EXPECT_TRUE(seen.isEmpty()) << "a new reminder opens with nothing ticked";
    EXPECT_EQ(e.values().WeekDaysText, QStringLiteral("3|5"));
    // The selection leads with 0 where the saved parameter leads with the interval.
    EXPECT_EQ(e.values().WeekDaysSelection, QStringLiteral("0|3|5"));
    EXPECT_TRUE(e.values().WeekDayList.isEmpty()) << "emptied by the placement";
    EXPECT_TRUE(e.values().DaysChosen);
    // Monday 5 January: the first chosen day is Tuesday the 6th.
    EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 6));

    // Opening it again shows the choice, and leaves the interval the person typed.
    chooseDays(e, {}, true, &seen);
    // An OK with nothing clicked keeps 3 and 5, and the save that follows stores them.
    EXPECT_EQ(seen, (QList<int>{3, 5}));
    EXPECT_EQ(e.cbWeeks->currentText(), QStringLiteral("3"));

    click(e.btSave);
    // Index 2 of the record is the parameter: interval 3, then days 3 and 5.
    EXPECT_EQ(s.host.fileLines().at(2), QStringLiteral("3|3|5"));
}

TEST(ChooseDays, CancelKeepsTheEarlierChoice) {
    Session s;
    TNewTaskForm& e = s.create(TNewTaskForm::Weekly);
    chooseDays(e, {2, 6});
    QList<int> seen;
    // Cancel throws away these clicks, and the next opening still shows 2 and 6.
    chooseDays(e, {2, 4}, false, &seen);
    EXPECT_EQ(seen, (QList<int>{2, 6}));
    EXPECT_EQ(e.values().WeekDaysText, QStringLiteral("2|6"));
    chooseDays(e, {}, false, &seen);
    EXPECT_EQ(seen, (QList<int>{2, 6}));
    click(e.btSave);
    // The interval is still 1, and only the days ticked before the Cancel are stored.
    EXPECT_EQ(s.host.fileLines().at(2), QStringLiteral("1|2|6"));
}

TEST(ChooseDays, MonthDaysMoveTheStartDate) {
    Session s;
    TNewTaskForm& e = s.create(TNewTaskForm::Monthly);
    movePickerTo(e, QDate(2015, 1, 10));
    chooseDays(e, {15, 1});
    // The days come back in number order, whatever order they were clicked in.
    EXPECT_EQ(e.values().MonthDaysText, QStringLiteral("1|15"));
    EXPECT_EQ(e.values().MonthDaysSelection, QStringLiteral("0|1|15"));
    // From 10 January, day 1 has already passed, so the start date moves forward to the 15th
    // rather than back to the 1st.
    EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 15));
    EXPECT_EQ(e.values().chooserMode, ChooserMode::MonthDays);
}

TEST(ChooseDays, ChangedReminderShowsItsStoredDays) {
    struct Case {
        QString rule, parameter;
        QList<int> ticked;
        QString interval;
    };
    // The first piece of a parameter is the interval, shown in the week or month box. The rest are
    // days, and an empty last piece adds none.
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
        // A fresh session per case, so each editor opens only its own record.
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
    // values() can still be read after Cancel, and it shows every day field cleared and the
    // new-reminder flag down.
    const EditingValues& v = e.values();
    EXPECT_TRUE(v.WeekDaysText.isEmpty());
    EXPECT_TRUE(v.WeekDaysSelection.isEmpty());
    EXPECT_TRUE(v.MonthDaysText.isEmpty());
    EXPECT_TRUE(v.MonthDaysSelection.isEmpty());
    EXPECT_FALSE(v.DaysChosen);
    EXPECT_FALSE(v.IsNewReminder);
    EXPECT_TRUE(s.host.store.isEmpty());
}

// The week in the chooser begins where the person's calendar begins it, but a day keeps its
// number: the same days ticked store the same parameter in every region.
TEST(ChooseDays, WeekBeginsWhereTheRegionBeginsItAndTheStoredDaysStayTheSame) {
    struct Case {
        QLocale region;
        QStringList captions;
        const char* screenshot;
    };
    // Only the US and British layouts are saved as pictures; the Spanish case has none.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
         "choose-week-sunday-first.png"},
        {QLocale(QLocale::Spanish, QLocale::Spain),
         {"lunes", "martes", "miércoles", "jueves", "viernes", "sábado", "domingo"},
         nullptr},
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"},
         "choose-week-monday-first.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region.name().toStdString());
        Session s(c.region);
        TNewTaskForm& e = s.create(TNewTaskForm::Weekly);
        QStringList captions;
        QList<int> ticked;
        whenModalOpens<TChooseDaysForm>([&](TChooseDaysForm& chooser) {
            for (int i = 0; i < chooser.CLBox1->count(); ++i)
                captions.append(chooser.CLBox1->item(i)->text());
            // Sunday, Wednesday and Saturday: the first and last of either week, and one between.
            for (int day : {1, 4, 7})
                clickDay(chooser, day);
            // Read as day numbers, not rows, so the same 1, 4, 7 come back whichever day heads the
            // list.
            ticked = tickedDays(chooser);
            if (c.screenshot)
                saveScreenshot(chooser, QString::fromLatin1(c.screenshot));
            click(chooser.btOK);
        });
        click(e.btChooseDaysOfWeek);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(ticked, (QList<int>{1, 4, 7}));
        click(e.btSave);
        ASSERT_EQ(s.host.fileLines().size(), 8);
        // The same parameter in every region: interval 1, then Sunday, Wednesday and Saturday.
        EXPECT_EQ(s.host.fileLines().at(2), QStringLiteral("1|1|4|7"));

        // Opened again, the stored days are ticked on the right rows.
        TNewTaskForm again(s.host.context(), s.host.store.idAt(0));
        again.show();
        QList<int> seen;
        chooseDays(again, {}, false, &seen);
        EXPECT_EQ(seen, (QList<int>{1, 4, 7}));
    }
}

// A click on a day's name ticks it as a click on its box does, and a click on the box is not
// counted twice.
TEST(ChooseDays, ClickingADayNameTicksItsBox) {
    for (int rule : {int(TNewTaskForm::Weekly), int(TNewTaskForm::Monthly)}) {
        SCOPED_TRACE(rule);
        Session s;
        TNewTaskForm& e = s.create(rule);
        const int day = rule == TNewTaskForm::Weekly ? 5 : 15;
        // Expected trace: the name ticks the day, and its box unticks it. The name then ticks it
        // again and also ticks 2, and a second click on 2 unticks it.
        QList<QList<int>> steps;
        whenModalOpens<TChooseDaysForm>([&](TChooseDaysForm& chooser) {
            clickDayName(chooser, day);
            steps.append(tickedDays(chooser));
            clickDay(chooser, day);
            steps.append(tickedDays(chooser));
            clickDayName(chooser, day);
            clickDayName(chooser, 2);
            steps.append(tickedDays(chooser));
            clickDayName(chooser, 2);
            steps.append(tickedDays(chooser));
            click(chooser.btOK);
        });
        click(rule == TNewTaskForm::Weekly ? e.btChooseDaysOfWeek : e.btChooseDaysOfMonth);
        // The lists are in number order, so 2 comes ahead of 5 or 15.
        EXPECT_EQ(steps, (QList<QList<int>>{{day}, {}, {2, day}, {day}}));
        EXPECT_EQ(rule == TNewTaskForm::Weekly ? e.values().WeekDaysText : e.values().MonthDaysText,
                  QString::number(day));
    }
}

// The days Save would store are shown under the rules, named in the window's language and in the
// order of the person's week.
TEST(ChooseDays, EditorShowsTheDaysOfTheRule) {
    const QLocale british(QLocale::English, QLocale::UnitedKingdom);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const QLocale spain(QLocale::Spanish, QLocale::Spain);
    struct Case {
        QString rule, parameter;
        QLocale region;
        QString language, shown;
    };
    // Order follows the region's week: 2|1|7 reads Sun, Sat in the US and Sat, Sun in Britain. In
    // Spain, whose week starts on Monday, 2|7|1|4 reads mié, sáb, dom. The interval piece never
    // appears.
    const Case cases[] = {
        {"Weekly", "1|2|5", british, "en", "Days: Mon, Thu"},
        {"Weekly", "1|2|5", spain, "es", "Días: lun, jue"},
        {"Weekly", "2|1|7", american, "en", "Days: Sun, Sat"},
        {"Weekly", "2|1|7", british, "en", "Days: Sat, Sun"},
        {"Weekly", "2|7|1|4", spain, "es", "Días: mié, sáb, dom"},
        {"Monthly", "1|31|15", british, "en", "Days: 15, 31"},
        {"Monthly", "3|1|15|31", spain, "es", "Días: 1, 15, 31"},
        // A list with no day in it.
        {"Monthly", "1|0|x", british, "en", "No days chosen yet"},
        {"Weekly", "1|", spain, "es", "Aún no se han elegido días"},
        // Rules without days show none.
        {"Daily", "2", british, "en", ""},
        {"Yearly", "1", spain, "es", ""},
    };
    Translator translator(QStringLiteral(VAROZIZ_TEST_LOCALE_DIR));
    for (const Case& c : cases) {
        SCOPED_TRACE((c.rule + QLatin1Char(' ') + c.parameter + QLatin1Char(' ') + c.language)
                         .toStdString());
        // The language is switched before the session opens, so the catalogue texts copied below
        // are those of this case.
        translator.UseLanguage(c.language);
        Session s(c.region);
        // The window's texts come from the real catalogue.
        for (const char* text :
             {"Days: %1", "No days chosen yet", "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
            s.host.translations.insert(QString::fromLatin1(text), _(text));
        TNewTaskForm& e = s.modify(record(
            QStringLiteral("Rent"), QStringLiteral("06/01/2015 08:00:00"), c.rule, c.parameter));
        EXPECT_EQ(e.lbChosenDays->text(), c.shown);
    }
    // Puts the designed English back for the rest of this run.
    translator.UseLanguage(QStringLiteral("en"));
}

TEST(ChooseDays, ShownDaysFollowTheChooserAndTheRule) {
    Session s;
    TNewTaskForm& e = s.create(TNewTaskForm::Weekly);
    EXPECT_EQ(e.lbChosenDays->text(), QStringLiteral("No days chosen yet"));
    chooseDays(e, {5, 2});
    // Clicked as 5 then 2, shown in week order as Monday, Thursday.
    EXPECT_EQ(e.lbChosenDays->text(), QStringLiteral("Days: Mon, Thu"));
    // Cancel leaves the choice as it was.
    chooseDays(e, {2}, false);
    EXPECT_EQ(e.lbChosenDays->text(), QStringLiteral("Days: Mon, Thu"));
    clickRule(e, TNewTaskForm::Monthly);
    // The month chooser holds no days of its own yet, so switching the rule shows none.
    EXPECT_EQ(e.lbChosenDays->text(), QStringLiteral("No days chosen yet"));
    chooseDays(e, {31, 1});
    EXPECT_EQ(e.lbChosenDays->text(), QStringLiteral("Days: 1, 31"));
    clickRule(e, TNewTaskForm::Daily);
    // Daily takes no days, so the line is empty rather than saying that none are chosen.
    EXPECT_TRUE(e.lbChosenDays->text().isEmpty());
    // The week's choice of this opening is still there when the rule comes back.
    clickRule(e, TNewTaskForm::Weekly);
    EXPECT_EQ(e.lbChosenDays->text(), QStringLiteral("Days: Mon, Thu"));
}

} // namespace
