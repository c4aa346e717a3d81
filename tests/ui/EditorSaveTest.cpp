// Save: its refusals, the start moment and the record it adds or rewrites.
#include "EditorDriver.h"
#include "support/TestRecords.h"

using namespace varoziz;
using namespace varoziz::test;

namespace {

const QString Tomorrow = QStringLiteral("06/01/2015");

using Session = EditorFixture;

// Everything needed for a yearly reminder tomorrow, so each refusal below spoils one thing.
void fillValid(TNewTaskForm& e) {
    // The picker is set to 6 January 2015. LaterTodayIsAccepted stores 05/01/2015 as a start still
    // ahead, so this date is a day past the fixture's current day and no past-date check can fire
    // on the untouched form.
    fillBasics(e, TNewTaskForm::Yearly);
    movePickerTo(e, QDate(2015, 1, 6));
}

// One row of the refusal table. what labels the trace, spoil breaks a fresh editor's form, message
// is the only box text Save may show, and focus is compared with the focused widget's objectName.
struct Refusal {
    const char* what;
    std::function<void(TNewTaskForm&)> spoil;
    QString message;
    // Name of the control that has the focus afterwards; "btSave" where it stays put.
    QString focus;
};

// Both past-date rows share this text, including its \r\n and the space after it. A start one
// minute ago and a start on an earlier day must give exactly the same message.
const QString PastMessage = QStringLiteral(
    "You can't set a reminder with a date in the past.\r\n Please choose a new date and/or time.");

// The table is built anew on each call. Missing fields come first, then values the record format
// or the schedule cannot use.
std::vector<Refusal> refusals() {
    return {
        {"no rule",
         [](TNewTaskForm& e) {
             // Neither fillValid nor clickRule runs, so a name and a message are set but no rule
             // button is ever chosen. Focus is then expected on RG1Item0.
             replaceText(e.edTaskName, QStringLiteral("Dentist"));
             replaceText(e.MemoMsg, QStringLiteral("Call"));
         },
         QStringLiteral("You haven't chosen a type of reminder (Yearly, Weekly, etc.)."),
         QStringLiteral("RG1Item0")},
        {"empty message",
         [](TNewTaskForm& e) {
             // Every later spoil starts from fillValid and breaks exactly one field, so the
             // expected text pins down which check Save makes.
             fillValid(e);
             replaceText(e.MemoMsg, QString());
         },
         QStringLiteral("You haven't written a message to be shown with the reminder yet."),
         QStringLiteral("MemoMsg")},
        {"empty name",
         [](TNewTaskForm& e) {
             fillValid(e);
             replaceText(e.edTaskName, QString());
         },
         QStringLiteral("You haven't given the reminder a name yet."),
         QStringLiteral("edTaskName")},
        {"no months",
         [](TNewTaskForm& e) {
             fillValid(e);
             // Monthly is chosen here without any chooseDays call, yet the expected text is about
             // the month number and not "Please choose at least one day." So the empty interval is
             // checked before the missing days of the month.
             clickRule(e, TNewTaskForm::Monthly);
             replaceText(e.cbMonths, QString());
         },
         QStringLiteral("You haven't filled in the month number to show the reminder."),
         QStringLiteral("cbMonths")},
        {"no weeks",
         [](TNewTaskForm& e) {
             fillValid(e);
             clickRule(e, TNewTaskForm::Weekly);
             replaceText(e.cbWeeks, QString());
         },
         QStringLiteral("You haven't filled in the week number to show the reminder."),
         QStringLiteral("cbWeeks")},
        {"no repeat time today",
         [](TNewTaskForm& e) {
             fillValid(e);
             // TodayOnly is chosen with neither box touched. This gives the time message and
             // leaves focus on btSave, unlike the row that ticks and unticks cboxDayMins.
             clickRule(e, TNewTaskForm::TodayOnly);
         },
         QStringLiteral("You haven't filled in a time to show the reminder."),
         QStringLiteral("btSave")},
        {"a minute ago",
         [](TNewTaskForm& e) {
             fillValid(e);
             // A start of 09:29 on 5 January must be refused, while LaterTodayIsAccepted takes
             // 09:30 on that same day.
             movePickerTo(e, QDate(2015, 1, 5));
             replaceText(e.cbHour, QStringLiteral("09"));
             replaceText(e.cbHrMinutes, QStringLiteral("29"));
         },
         PastMessage, QStringLiteral("btSave")},
        {"yesterday",
         [](TNewTaskForm& e) {
             fillValid(e);
             // The date is moved a day earlier and the time is left as before, so the date alone
             // makes the start past.
             movePickerTo(e, QDate(2015, 1, 4));
         },
         PastMessage, QStringLiteral("btSave")},
        // Refusals of entries the record cannot hold or the schedule cannot use.
        {"name of a marker",
         [](TNewTaskForm& e) {
             fillValid(e);
             // "||" is the line that opens each stored record (see NewReminderOfEachRule), so a
             // name equal to it is refused.
             replaceText(e.edTaskName, QStringLiteral("||"));
         },
         QStringLiteral(
             "A reminder's name cannot be \"||\" or begin with \"*\". Please choose another name."),
         QStringLiteral("edTaskName")},
        {"name of a next run",
         [](TNewTaskForm& e) {
             fillValid(e);
             // A leading * marks the next-run line of a record, as in *06/01/2015. Any name
             // starting with * gets the same text as the marker case.
             replaceText(e.edTaskName, QStringLiteral("*important"));
         },
         QStringLiteral(
             "A reminder's name cannot be \"||\" or begin with \"*\". Please choose another name."),
         QStringLiteral("edTaskName")},
        {"message of a marker",
         [](TNewTaskForm& e) {
             fillValid(e);
             // Only a message that is exactly "|" is refused. OneEmptyMessageLineIsStoredAsABar
             // shows that a memo holding a single line break is stored as that very "|" and
             // accepted.
             replaceText(e.MemoMsg, QStringLiteral("|"));
         },
         QStringLiteral(
             "A message that is only \"|\" cannot be kept. Please write another message."),
         QStringLiteral("MemoMsg")},
        {"every 0 months",
         [](TNewTaskForm& e) {
             fillValid(e);
             clickRule(e, TNewTaskForm::Monthly);
             // Zero lies below the 1 to 6 range. An empty month or week field gets the "haven't
             // filled in" text instead, as the earlier rows show.
             replaceText(e.cbMonths, QStringLiteral("0"));
         },
         QStringLiteral("Please choose a number of months between 1 and 6."),
         QStringLiteral("cbMonths")},
        {"every 0 weeks",
         [](TNewTaskForm& e) {
             fillValid(e);
             clickRule(e, TNewTaskForm::Weekly);
             replaceText(e.cbWeeks, QStringLiteral("0"));
         },
         QStringLiteral("Please choose a number of weeks between 1 and 6."),
         QStringLiteral("cbWeeks")},
        {"every 0 days",
         [](TNewTaskForm& e) {
             fillValid(e);
             clickRule(e, TNewTaskForm::Daily);
             // Daily allows 1 to 7 days, one more than the month and week ranges.
             replaceText(e.cbDays, QStringLiteral("0"));
         },
         QStringLiteral("Please choose a number of days between 1 and 7."),
         QStringLiteral("cbDays")},
        {"every no days",
         [](TNewTaskForm& e) {
             fillValid(e);
             clickRule(e, TNewTaskForm::Daily);
             // Unlike cbMonths and cbWeeks, an empty cbDays gets the range message rather than a
             // "haven't filled in" one.
             replaceText(e.cbDays, QString());
         },
         QStringLiteral("Please choose a number of days between 1 and 7."),
         QStringLiteral("cbDays")},
        {"today only without a ticked box",
         [](TNewTaskForm& e) {
             fillValid(e);
             clickRule(e, TNewTaskForm::TodayOnly);
             // The two clicks tick and then untick the minutes box, leaving TodayOnly with no box
             // ticked. Focus goes to cboxDayMins.
             click(e.cboxDayMins);
             click(e.cboxDayMins);
         },
         QStringLiteral("Please tick the minutes or the hours box to choose how often the "
                        "reminder is shown today."),
         QStringLiteral("cboxDayMins")},
        {"monthly without a day",
         [](TNewTaskForm& e) {
             fillValid(e);
             // No chooseDays call is made, so the monthly rule has no chosen day. The day check
             // fires and focus moves to the chooser button btChooseDaysOfMonth.
             clickRule(e, TNewTaskForm::Monthly);
         },
         QStringLiteral("Please choose at least one day."), QStringLiteral("btChooseDaysOfMonth")},
        {"weekly with no day ticked",
         [](TNewTaskForm& e) {
             fillValid(e);
             clickRule(e, TNewTaskForm::Weekly);
             // For Weekly the test opens the chooser and ticks nothing before saving.
             chooseDays(e, {});
         },
         QStringLiteral("Please choose at least one day."), QStringLiteral("btChooseDaysOfWeek")},
        {"minute out of range",
         [](TNewTaskForm& e) {
             fillValid(e);
             // 75 is past the 59 allowed for a minute.
             replaceText(e.cbHrMinutes, QStringLiteral("75"));
         },
         QStringLiteral("Please choose a minute between 00 and 59."),
         QStringLiteral("cbHrMinutes")},
        {"no hour",
         [](TNewTaskForm& e) {
             fillValid(e);
             // On the default editor from create() the allowed hours run from 00 to 12.
             // TwentyFourHourClockRefusesAnHourPast23 covers the 24-hour range.
             replaceText(e.cbHour, QString());
         },
         QStringLiteral("Please choose an hour between 00 and 12."), QStringLiteral("cbHour")},
    };
}

TEST(EditorSave, RefusesWithTheRightMessageAndStoresNothing) {
    for (const Refusal& r : refusals()) {
        SCOPED_TRACE(r.what);
        // Each row gets a fresh fixture, so no row's store, message boxes or focus carry into the
        // next.
        Session s;
        TNewTaskForm& e = s.create();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        r.spoil(e);
        // Boxes shown while spoiling are dropped, so the checks below see only what the Save click
        // produced.
        s.messageBoxes.shown.clear();
        // The name and date are captured to show that a refused Save leaves the visible entries as
        // they were.
        const QString name = e.edTaskName->text();
        const QDate date = e.DTPicker1->date();
        QTest::mouseClick(e.btSave, Qt::LeftButton);

        // Exactly one box with this text must appear. The ASSERT stops the row before first()
        // could be read on an empty list.
        ASSERT_EQ(s.messageBoxes.texts(), QStringList{r.message});
        // Refusals use no icon and only an OK button, unlike the failed write, which shows
        // MessageIcon::Error.
        EXPECT_EQ(s.messageBoxes.shown.first().icon, MessageIcon::None);
        EXPECT_EQ(s.messageBoxes.shown.first().buttons, MessageButtons::Ok);
        // Checked before objectName(), so a null focus widget ends the row instead of being
        // dereferenced.
        ASSERT_TRUE(e.focusWidget());
        EXPECT_EQ(e.focusWidget()->objectName(), r.focus);
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(s.store.isEmpty());
        EXPECT_EQ(e.edTaskName->text(), name);
        EXPECT_EQ(e.DTPicker1->date(), date);
    }
}

// Names tell reminders apart: a name another reminder has is refused, for a new reminder and
// a renamed one, while twins an older file already holds keep their name when changed.
TEST(EditorSave, NameOfAnotherReminderIsRefused) {
    struct Case {
        const char* what;
        int opened; // index of the reminder opened, -1 for a new one
        QString name;
        bool refused;
    };
    // Matching is exact and case-sensitive, so "bins" passes beside "Bins". Index 0 renamed to Gym
    // is refused even though two records already share it. Index 3 may keep Gym although index 2
    // holds it too, so a name the opened reminder already had is not refused.
    const Case cases[] = {
        {"new reminder, taken name", -1, QStringLiteral("Bins"), true},
        {"renamed to a taken name", 0, QStringLiteral("Bins"), true},
        {"renamed to a twin's name", 0, QStringLiteral("Gym"), true},
        {"new reminder, name differing in case", -1, QStringLiteral("bins"), false},
        {"own name kept", 1, QStringLiteral("Bins"), false},
        {"twin keeps the name it shares", 3, QStringLiteral("Gym"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        // The refusal text is mapped to Spanish, so the expected Spanish string shows that Save
        // passes its message through the fixture's translations.
        s.translations.insert(QStringLiteral("A reminder with this name already exists."),
                              QStringLiteral("Ya existe un recordatorio con este nombre."));
        // Four records are added in this order, the last two both named Gym. store.idAt(n) then
        // picks them by this index.
        for (const char* name : {"First", "Bins", "Gym", "Gym"})
            s.addReminder(record(QString::fromLatin1(name), QStringLiteral("06/01/2015 10:00:00")));
        const QStringList before = s.fileLines();
        TNewTaskForm& e = c.opened < 0 ? s.create() : s.open(s.store.idAt(c.opened));
        // Only a new editor needs fillValid. An opened record already carries a rule and a date.
        if (c.opened < 0)
            fillValid(e);
        replaceText(e.edTaskName, c.name);
        s.messageBoxes.shown.clear();
        click(e.btSave);
        if (c.refused) {
            EXPECT_EQ(s.messageBoxes.texts(),
                      QStringList{"Ya existe un recordatorio con este nombre."});
            EXPECT_EQ(e.focusWidget(), e.edTaskName);
            EXPECT_TRUE(e.isVisible());
            // A refused name leaves every file line as it was, the opened record's own lines
            // included.
            EXPECT_EQ(s.fileLines(), before);
        } else {
            EXPECT_TRUE(s.messageBoxes.shown.isEmpty())
                << s.messageBoxes.texts().join(' ').toStdString();
            EXPECT_EQ(e.result(), QDialog::Accepted);
            // The accepted reminder is looked up by the id savedReminder returns and must carry
            // the typed name.
            EXPECT_EQ(s.store.find(e.savedReminder())->name, c.name);
        }
    }
}

TEST(EditorSave, TwentyFourHourClockRefusesAnHourPast23) {
    Session s;
    TNewTaskForm& e = s.create(true);
    fillValid(e);
    // 25 is entered on the 24-hour editor. The message gives 23 as the top hour, not the 12 of the
    // default clock.
    replaceText(e.cbHour, QStringLiteral("25"));
    click(e.btSave);
    EXPECT_EQ(s.messageBoxes.texts(),
              QStringList{QStringLiteral("Please choose an hour between 00 and 23.")});
    EXPECT_TRUE(s.store.isEmpty());
}

TEST(EditorSave, StartMomentOnBothClocks) {
    struct Case {
        bool clock24;
        QString hour;
        bool pm;
        QString stored; // the next-run line
    };
    // On the 12-hour clock, 07 pm becomes 19:00 and 12 pm stays 12:00. 00 am and 12 am both store
    // the bare date *06/01/2015 with no time. 00 pm is read as noon, like 12 pm. The 24-hour rows
    // store the hour as typed.
    const Case cases[] = {
        {false, QStringLiteral("07"), true, QStringLiteral("*06/01/2015 19:00:00")},
        {false, QStringLiteral("12"), true, QStringLiteral("*06/01/2015 12:00:00")},
        {false, QStringLiteral("00"), false, QStringLiteral("*06/01/2015")},
        {false, QStringLiteral("12"), false, QStringLiteral("*06/01/2015")},
        {false, QStringLiteral("00"), true, QStringLiteral("*06/01/2015 12:00:00")},
        {false, QStringLiteral("11"), false, QStringLiteral("*06/01/2015 11:00:00")},
        {true, QStringLiteral("09"), false, QStringLiteral("*06/01/2015 09:00:00")},
        {true, QStringLiteral("21"), false, QStringLiteral("*06/01/2015 21:00:00")},
    };
    for (const Case& c : cases) {
        // The trace reads, for example, "07 pm", "11 am", or just "21" on the 24-hour clock.
        SCOPED_TRACE((c.hour + (c.pm ? " pm" : c.clock24 ? "" : " am")).toStdString());
        Session s;
        TNewTaskForm& e = s.create(c.clock24);
        fillValid(e);
        replaceText(e.cbHour, c.hour);
        replaceText(e.cbHrMinutes, QStringLiteral("00"));
        // Only the 12-hour editor has an AM/PM choice to click.
        if (!c.clock24)
            click(c.pm ? e.rbPM : e.rbAM);
        click(e.btSave);
        ASSERT_TRUE(s.messageBoxes.shown.isEmpty())
            << s.messageBoxes.texts().join(' ').toStdString();
        // Index 3 of the last record is its next-run line, the one starting with *.
        EXPECT_EQ(s.lastRecord().at(3), c.stored);
    }
}

TEST(EditorSave, LaterTodayIsAccepted) {
    Session s;
    TNewTaskForm& e = s.create(true);
    // There is no movePickerTo, so the picker keeps its starting date. The stored line shows that
    // date is 05/01/2015, and 09:30 on it is accepted.
    fillBasics(e, TNewTaskForm::RunOnce);
    replaceText(e.cbHour, QStringLiteral("09"));
    replaceText(e.cbHrMinutes, QStringLiteral("30"));
    click(e.btSave);
    EXPECT_TRUE(s.messageBoxes.shown.isEmpty());
    EXPECT_EQ(s.lastRecord().at(3), QStringLiteral("*05/01/2015 09:30:00"));
}

// The eight lines Save writes for each rule, the row it adds and the file it writes.
TEST(EditorSave, NewReminderOfEachRule) {
    struct Case {
        const char* what;
        std::function<void(TNewTaskForm&)> rule;
        QString keyword, parameter;
    };
    // The interval is stored first, then the chosen days in ascending order. Days 15, 6, 1 every 2
    // months give 2|1|6|15, and Weekly's days 6, 2 at interval 1 give 1|2|6. TodayOnly hours are
    // stored as minutes, so 2 hours become 120.
    const Case cases[] = {
        {"yearly", [](TNewTaskForm& e) { clickRule(e, TNewTaskForm::Yearly); },
         QStringLiteral("Yearly"), QStringLiteral("1")},
        {"monthly",
         [](TNewTaskForm& e) {
             clickRule(e, TNewTaskForm::Monthly);
             replaceText(e.cbMonths, QStringLiteral("2"));
             chooseDays(e, {15, 6, 1});
         },
         QStringLiteral("Monthly"), QStringLiteral("2|1|6|15")},
        {"weekly",
         [](TNewTaskForm& e) {
             clickRule(e, TNewTaskForm::Weekly);
             chooseDays(e, {6, 2});
         },
         QStringLiteral("Weekly"), QStringLiteral("1|2|6")},
        {"daily",
         [](TNewTaskForm& e) {
             clickRule(e, TNewTaskForm::Daily);
             replaceText(e.cbDays, QStringLiteral("3"));
         },
         QStringLiteral("Daily"), QStringLiteral("3")},
        {"today every 45 minutes",
         [](TNewTaskForm& e) {
             clickRule(e, TNewTaskForm::TodayOnly);
             click(e.cboxDayMins);
             replaceText(e.cbDayMins, QStringLiteral("45"));
         },
         QStringLiteral("TodayOnly"), QStringLiteral("45")},
        {"today every 2 hours",
         [](TNewTaskForm& e) {
             clickRule(e, TNewTaskForm::TodayOnly);
             click(e.cboxDayHrs);
             replaceText(e.cbDayHrs, QStringLiteral("2"));
         },
         QStringLiteral("TodayOnly"), QStringLiteral("120")},
        {"once", [](TNewTaskForm& e) { clickRule(e, TNewTaskForm::RunOnce); },
         QStringLiteral("RunOnce"), QStringLiteral("1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s;
        TNewTaskForm& e = s.create(true);
        replaceText(e.edTaskName, QStringLiteral("Plants"));
        replaceText(e.MemoMsg, QStringLiteral("Water them\nNot the cactus"));
        // Monday 12 January: the first chosen days of both day rules lie on it.
        movePickerTo(e, QDate(2015, 1, 12));
        c.rule(e);
        replaceText(e.cbHour, QStringLiteral("18"));
        replaceText(e.cbHrMinutes, QStringLiteral("05"));
        click(e.btSave);

        ASSERT_TRUE(s.messageBoxes.shown.isEmpty())
            << s.messageBoxes.texts().join(' ').toStdString();
        // Monthly on days 1, 6 and 15 from 12 January first runs on the 15th, the first chosen day
        // not before the picked date. Every other rule here runs on the picked day itself.
        const QString nextRun = c.keyword == QStringLiteral("Monthly")
                                    ? QStringLiteral("*15/01/2015 18:05:00")
                                    : QStringLiteral("*12/01/2015 18:05:00");
        // Each record has eight lines: the || marker, the name, the parameter, the *next run, the
        // rule keyword, the message with each line followed by |, then 1, then the sound, here
        // none.
        const QStringList expected = {QStringLiteral("||"),
                                      QStringLiteral("Plants"),
                                      c.parameter,
                                      nextRun,
                                      c.keyword,
                                      QStringLiteral("Water them|Not the cactus|"),
                                      QStringLiteral("1"),
                                      QStringLiteral("none")};
        EXPECT_EQ(s.fileLines(), expected);
        ASSERT_EQ(s.store.count(), 1);
        // savedReminder must match the store's only id.
        EXPECT_EQ(e.savedReminder(), s.store.idAt(0));
        EXPECT_EQ(e.result(), QDialog::Accepted);
        EXPECT_FALSE(e.isVisible());
        // After saving, the editor's values no longer mark the reminder as new.
        EXPECT_FALSE(e.values().IsNewReminder);
    }
}

// The first run of a monthly reminder keeps to the month-end rule of every later run: a chosen
// day the month does not have falls on its last day, never in the month after.
TEST(EditorSave, FirstMonthlyRunFallsOnTheChosenDayOrTheMonthsLast) {
    struct Case {
        QDate picked;
        QList<int> days;
        QString stored;
    };
    // 31 Jan with day 30: the 30th has passed and February has no 30th, so 28 Feb. 10 Apr with 31:
    // April ends on the 30th. 28 Feb with 29 and 31: both fall on the picked day itself. 20 Jan
    // with 5 and 15: both have passed, so 5 Feb. 31 Dec with 30: the run rolls into January 2016.
    const Case cases[] = {
        {QDate(2015, 1, 31), {30}, QStringLiteral("*28/02/2015 08:00:00")},
        {QDate(2015, 4, 10), {31}, QStringLiteral("*30/04/2015 08:00:00")},
        {QDate(2015, 4, 10), {30, 31}, QStringLiteral("*30/04/2015 08:00:00")},
        {QDate(2015, 2, 28), {29, 31}, QStringLiteral("*28/02/2015 08:00:00")},
        {QDate(2015, 1, 31), {31}, QStringLiteral("*31/01/2015 08:00:00")},
        {QDate(2015, 1, 20), {5, 15}, QStringLiteral("*05/02/2015 08:00:00")},
        {QDate(2015, 12, 31), {30}, QStringLiteral("*30/01/2016 08:00:00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.toString(Qt::ISODate).toStdString());
        Session s;
        TNewTaskForm& e = s.create(true);
        fillBasics(e, TNewTaskForm::Monthly);
        replaceText(e.cbMonths, QStringLiteral("1"));
        movePickerTo(e, c.picked);
        replaceText(e.cbHour, QStringLiteral("08"));
        replaceText(e.cbHrMinutes, QStringLiteral("00"));
        // The days are chosen after the picker, hour and minute are set. The first run comes from
        // the picked date, 08:00 and these days.
        chooseDays(e, c.days);
        click(e.btSave);
        ASSERT_TRUE(s.messageBoxes.shown.isEmpty())
            << s.messageBoxes.texts().join(' ').toStdString();
        EXPECT_EQ(s.lastRecord().at(3), c.stored);
    }
}

TEST(EditorSave, NewReminderIsAppendedAfterTheOthers) {
    Session s;
    s.addReminder(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00")));
    s.create();
    fillValid(*s.editor);
    replaceText(s.editor->edTaskName, QStringLiteral("Coffee"));
    click(s.editor->btSave);
    const QStringList lines = s.fileLines();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.at(0), QStringLiteral("||"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Tea"));
    EXPECT_EQ(lines.at(8), QStringLiteral("||"));
    EXPECT_EQ(lines.at(9), QStringLiteral("Coffee"));
    EXPECT_EQ(lines.at(12), QStringLiteral("Yearly"));
    EXPECT_EQ(s.store.count(), 2);
}

TEST(EditorSave, MessageLinesAndNameStayOneLineEach) {
    Session s;
    TNewTaskForm& e = s.create();
    fillValid(e);
    // A name pasted with a line break and a control character keeps to one line.
    QApplication::clipboard()->setText(QStringLiteral("Call\nhome\x01now"));
    e.edTaskName->setFocus();
    // Ctrl+A then Ctrl+V replaces the name fillValid entered with the clipboard text.
    QTest::keyClick(e.edTaskName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e.edTaskName, Qt::Key_V, Qt::ControlModifier);
    // Only the presence of pasted text is required. The checks below allow the line break and the
    // control character to be dropped or replaced, as long as no control character remains.
    ASSERT_FALSE(e.edTaskName->text().isEmpty());
    replaceText(e.MemoMsg, QStringLiteral("first\n\nthird\n"));
    click(e.btSave);
    ASSERT_TRUE(s.messageBoxes.shown.isEmpty());
    const QStringList stored = s.lastRecord();
    // Eight lines in the store show that the pasted line break did not split the record.
    EXPECT_EQ(s.store.fileLines().size(), 8);
    for (QChar c : stored.at(1))
        EXPECT_NE(c.category(), QChar::Other_Control);
    EXPECT_TRUE(stored.at(1).startsWith(QStringLiteral("Call")));
    // Three memo lines, the middle one empty, are each followed by |. The final line break adds no
    // fourth line.
    EXPECT_EQ(stored.at(5), QStringLiteral("first||third|"));
    // The record reads back as the same eight lines.
    EXPECT_EQ(s.fileLines(), stored);
}

TEST(EditorSave, OneEmptyMessageLineIsStoredAsABar) {
    Session s;
    TNewTaskForm& e = s.create();
    fillValid(e);
    // A memo holding only a line break is one empty line. It is stored as its trailing bar, the
    // same text that is refused when typed as the message.
    replaceText(e.MemoMsg, QStringLiteral("\n"));
    click(e.btSave);
    ASSERT_TRUE(s.messageBoxes.shown.isEmpty());
    EXPECT_EQ(s.lastRecord().at(5), QStringLiteral("|"));
}

TEST(EditorSave, ChangedReminderIsRewrittenInPlaceAndActiveAgain) {
    Session s;
    s.addReminder(record(QStringLiteral("First"), QStringLiteral("06/01/2015 10:00:00")));
    s.addReminder(record(QStringLiteral("Bins"), QStringLiteral("07/01/2015 19:30:00"),
                         QStringLiteral("Weekly"), QStringLiteral("2|2|6|"), QStringLiteral("0"),
                         QStringLiteral("Out they go|"), QStringLiteral("/s/bell.wav|TRUE")));
    s.addReminder(record(QStringLiteral("Last"), QStringLiteral("06/01/2015 10:00:00")));
    TNewTaskForm& e = s.open(s.store.idAt(1));
    const QStringList first = s.store.fileLines().mid(0, 8);
    const QStringList last = s.store.fileLines().mid(16, 8);

    // Without opening the day chooser: the stored days stay, the interval may change.
    replaceText(e.cbWeeks, QStringLiteral("3"));
    replaceText(e.edTaskName, QStringLiteral("Bins and paper"));
    // This unticks the loop that TRUE had set, so the sound line ends in FALSE.
    click(e.cBoxLoopSound);
    click(e.btSave);

    ASSERT_TRUE(s.messageBoxes.shown.isEmpty()) << s.messageBoxes.texts().join(' ').toStdString();
    // The interval 3 goes before the untouched days and their trailing bar. The start moves from
    // Wednesday 7 January to Friday 9 January at the same 19:30; day 6 is Friday, as day 2 fell on
    // Monday 12 January in the weekly case. The 0 line becomes 1.
    const QStringList expected = {QStringLiteral("||"),     QStringLiteral("Bins and paper"),
                                  QStringLiteral("3|2|6|"), QStringLiteral("*09/01/2015 19:30:00"),
                                  QStringLiteral("Weekly"), QStringLiteral("Out they go|"),
                                  QStringLiteral("1"),      QStringLiteral("/s/bell.wav|FALSE")};
    const QStringList lines = s.fileLines();
    EXPECT_EQ(lines.mid(8, 8), expected);
    EXPECT_EQ(lines.mid(0, 8), first);
    EXPECT_EQ(lines.mid(16, 8), last);
    // The same reminder, changed: it keeps its id.
    ASSERT_EQ(s.store.count(), 3);
    EXPECT_EQ(e.savedReminder(), s.store.idAt(1));
    EXPECT_EQ(s.store.at(1).name, QStringLiteral("Bins and paper"));
    EXPECT_EQ(e.result(), QDialog::Accepted);
}

TEST(EditorSave, ChangedReminderWithAnotherRuleNeedsItsOwnDays) {
    Session s;
    // modify adds this weekly record on days 2 and 6 and opens it in an editor.
    TNewTaskForm& e = s.modify(record(QStringLiteral("Bins"), QStringLiteral("07/01/2015 19:30:00"),
                                      QStringLiteral("Weekly"), QStringLiteral("1|2|6")));
    const QStringList before = s.store.fileLines();
    clickRule(e, TNewTaskForm::Monthly);
    // Switching to Monthly does not carry the weekly days over, so Save asks for a day and writes
    // nothing.
    click(e.btSave);
    EXPECT_EQ(s.messageBoxes.texts(),
              QStringList{QStringLiteral("Please choose at least one day.")});
    EXPECT_EQ(s.store.fileLines(), before);

    // The weekly days do not show up as days of the month either.
    QList<int> seen{-1};
    chooseDays(e, {3}, true, &seen);
    EXPECT_TRUE(seen.isEmpty());
    click(e.btSave);
    // The new Monthly rule gets interval 1 and only day 3, with neither 2 nor 6 from the weekly
    // days.
    EXPECT_EQ(s.lastRecord().at(2), QStringLiteral("1|3"));
    EXPECT_EQ(s.lastRecord().at(4), QStringLiteral("Monthly"));
}

TEST(EditorSave, ChangedTodayOnlyTakesTheTickedBox) {
    Session s;
    TNewTaskForm& e =
        s.modify(record(QStringLiteral("Stretch"), QStringLiteral("05/01/2015 11:00:00"),
                        QStringLiteral("TodayOnly"), QStringLiteral("45")));
    // This ticks the hours box on a record stored as 45 minutes. 3 hours saves as 180, so the
    // newly ticked box decides the value.
    click(e.cboxDayHrs);
    replaceText(e.cbDayHrs, QStringLiteral("3"));
    click(e.btSave);
    EXPECT_EQ(s.lastRecord().at(2), QStringLiteral("180"));
}

TEST(EditorSave, FailedWriteLeavesEverythingAsItWas) {
    Session s;
    TNewTaskForm& e = s.create();
    fillValid(e);
    s.failWrites(true);
    click(e.btSave);
    ASSERT_EQ(s.messageBoxes.shown.size(), 1);
    // A failed write shows the error icon, unlike the plain refusals.
    EXPECT_EQ(s.messageBoxes.shown.first().icon, MessageIcon::Error);
    EXPECT_TRUE(s.store.isEmpty());
    // The id stays 0 until a save succeeds.
    EXPECT_EQ(e.savedReminder(), 0U);
    EXPECT_TRUE(e.isVisible());
    // Saving again once the folder is back stores the reminder once.
    s.failWrites(false);
    // Retrying once writes work again gives one record of eight lines, with nothing left over from
    // the failed try.
    click(e.btSave);
    EXPECT_EQ(s.fileLines().size(), 8);
    EXPECT_EQ(s.store.count(), 1);
    EXPECT_FALSE(e.isVisible());

    // A second fixture covers a changed reminder. A failed rename must leave both the stored name
    // and the file as they were.
    Session changed;
    TNewTaskForm& m =
        changed.modify(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00")));
    const QStringList before = changed.store.fileLines();
    replaceText(m.edTaskName, QStringLiteral("Coffee"));
    changed.failWrites(true);
    click(m.btSave);
    EXPECT_EQ(changed.store.fileLines(), before);
    EXPECT_EQ(changed.store.at(0).name, QStringLiteral("Tea"));
    EXPECT_TRUE(m.isVisible());
    changed.failWrites(false);
    // Turning writes back on writes nothing by itself, so the file still reads the old lines.
    EXPECT_EQ(changed.fileLines(), before);
}

} // namespace
