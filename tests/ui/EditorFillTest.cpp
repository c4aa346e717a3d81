// Opening the editor for a new reminder and for a stored one, and how its controls react.
#include "EditorDriver.h"
#include "support/TestRecords.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// Collects the item texts of a combo box in list order, so a whole drop-down list can be checked
// with one comparison.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out.append(box->itemText(i));
    return out;
}

// Builds the decimal strings from first to last inclusive, left-padded with '0' to width; width 0
// means no padding. For example, numbers(0, 12, 2) gives "00" to "12", thirteen entries, and
// numbers(1, 6) gives "1" to "6". It gives an empty list when first is past last.
QStringList numbers(int first, int last, int width = 0) {
    QStringList out;
    for (int i = first; i <= last; ++i)
        out.append(QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')));
    return out;
}

// The fixture is declared before the editor, so the editor, built from host.context(), is
// destroyed first, as members go in reverse order of declaration.
struct Opened {
    EditorFixture host;
    std::unique_ptr<TNewTaskForm> editor;
    // Opens the editor on a stored reminder, as Modify on its row does.
    void modify(const QStringList& record, bool clock24 = false) {
        // The clock is set before the editor is constructed, so the form is built under that
        // setting.
        host.settingsValues.Clock24 = clock24;
        // The id that addReminder returns chooses the stored record the editor opens, whereas
        // create passes 0 for a new reminder.
        editor = std::make_unique<TNewTaskForm>(host.context(), host.addReminder(record));
        editor->show();
    }
    void create(bool clock24 = false) {
        host.settingsValues.Clock24 = clock24;
        editor = std::make_unique<TNewTaskForm>(host.context(), 0);
        editor->show();
    }
};

TEST(EditorFill, NewReminderShowsTheControlsAndTheirLists) {
    // Each pass builds a fresh fixture and editor, so the two clock settings cannot leak into each
    // other.
    for (bool clock24 : {false, true}) {
        SCOPED_TRACE(clock24 ? "24-hour clock" : "12-hour clock");
        Opened o;
        o.create(clock24);
        TNewTaskForm& e = *o.editor;
        EXPECT_EQ(e.windowTitle(), QStringLiteral("New / Modify Reminder"));
        EXPECT_EQ(e.PageControl1->tabText(0), QStringLiteral("General"));
        // isVisibleTo(&e) checks the label against its own window, so the answer does not depend
        // on what the window manager shows.
        EXPECT_FALSE(e.lbNameCount->isVisibleTo(&e)) << "no count beside an empty name";
        EXPECT_EQ(e.lbMaxLength->text(), QStringLiteral("(40 chars max.)"));
        EXPECT_EQ(e.DTPicker1->displayFormat(), QStringLiteral("dd MMM yyyy"));
        // The 12-hour list runs 00 to 12, thirteen entries, and the 24-hour list runs 00 to 23.
        EXPECT_EQ(items(e.cbHour), clock24 ? numbers(0, 23, 2) : numbers(0, 12, 2));
        EXPECT_EQ(items(e.cbHrMinutes), numbers(0, 59, 2));
        EXPECT_EQ(items(e.cbMonths), numbers(1, 6));
        EXPECT_EQ(items(e.cbWeeks), numbers(1, 6));
        EXPECT_EQ(items(e.cbDays), numbers(1, 7));
        EXPECT_EQ(items(e.cbDayMins), numbers(1, 59));
        EXPECT_EQ(items(e.cbDayHrs), numbers(1, 8));
        EXPECT_EQ(e.rbAM->isVisible(), !clock24);

        // The runs of spaces leave room for the interval boxes laid over the captions; this is why
        // clickRule clicks left of the caption text.
        const QStringList captions = {QStringLiteral("Once a year"),
                                      QStringLiteral("Every              months on day(s):"),
                                      QStringLiteral("Every              weeks   on day(s):"),
                                      QStringLiteral("Every              days"),
                                      QStringLiteral("Today only every: "),
                                      QStringLiteral("Run one time only")};
        for (int i = 0; i < captions.size(); ++i)
            EXPECT_EQ(e.RG1Items->button(i)->text(), captions.at(i));
        // -1 means no rule is chosen yet.
        EXPECT_EQ(e.RG1ItemIndex(), -1);

        // Nothing of the rules is open before a rule is chosen.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 e.cbMonths, e.cbWeeks, e.cbDays, e.cbDayMins, e.cbDayHrs, e.btChooseDaysOfMonth,
                 e.btChooseDaysOfWeek, e.cboxDayMins, e.cboxDayHrs, e.btChooseSound})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(e.cboxPlaySound->isChecked());
        EXPECT_EQ(e.lbSelectedSound->text(), QStringLiteral("No sound selected   "));
        EXPECT_EQ(e.btChooseSound->toolTip(), QStringLiteral("Select sound"));
        EXPECT_TRUE(e.btSave->isDefault());
        EXPECT_EQ(e.focusWidget(), e.edTaskName);

        // Monday 5 January 2015, 09:30: the suggestion is five minutes later.
        EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 5));
        // The fixture's clock stands at 09:30, so the suggested time, five minutes on, is 09:35,
        // which on the 12-hour clock is AM.
        EXPECT_EQ(e.cbHour->currentText(), QStringLiteral("09"));
        EXPECT_EQ(e.cbHrMinutes->currentText(), QStringLiteral("35"));
        if (!clock24) {
            EXPECT_TRUE(e.rbAM->isChecked());
        }
        EXPECT_TRUE(e.values().EditedSound.isNone());
        // Before any rule is picked the parameter reads "0" and no sound is set.
        EXPECT_EQ(e.values().ruleParameter, QStringLiteral("0"));
    }
}

// Late in the evening five minutes on is tomorrow: the suggestion carries tomorrow's date,
// so saving it unchanged is accepted, on either clock.
TEST(EditorFill, SuggestionAfterMidnightIsTomorrowsAndSaves) {
    for (bool clock24 : {false, true}) {
        SCOPED_TRACE(clock24 ? "24-hour clock" : "12-hour clock");
        EditorFixture host;
        // At 23:57:40, five minutes on is 00:02:40 on 6 January. The editor shows minute 02, and
        // the 12-hour clock shows midnight as 12 AM.
        host.setNow(QDate(2015, 1, 5), QTime(23, 57, 40));
        TNewTaskForm& e = host.create(clock24);
        EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 6));
        EXPECT_EQ(e.cbHour->currentText(), clock24 ? QStringLiteral("00") : QStringLiteral("12"));
        EXPECT_EQ(e.cbHrMinutes->currentText(), QStringLiteral("02"));
        if (!clock24) {
            EXPECT_TRUE(e.rbAM->isChecked());
        }
        replaceText(e.edTaskName, QStringLiteral("Bins"));
        replaceText(e.MemoMsg, QStringLiteral("Out tonight"));
        clickRule(e, TNewTaskForm::RunOnce);
        click(e.btSave);
        EXPECT_TRUE(host.messageBoxes.shown.isEmpty())
            << host.messageBoxes.texts().join(' ').toStdString();
        ASSERT_EQ(host.store.count(), 1);
        // The fourth stored line is the next run. The expected text shows the seconds as 00, not
        // the 40 of the clock.
        EXPECT_EQ(host.lastRecord().at(3), QStringLiteral("*06/01/2015 00:02:00"));
    }
}

// What the time boxes show for a stored next run, on both clocks.
TEST(EditorFill, TimeOfAStoredReminder) {
    // The pm flag is only checked on the 12-hour clock; the 24-hour cases leave it false.
    struct Case {
        QString stored;
        bool clock24;
        QString hour, minute;
        bool pm;
    };
    // The edges are covered here: 12:30 is 12 PM, 00:15 is 12 AM, a date with no time opens as
    // midnight, 18:05 shows as 06 PM, and 11:59 stays AM.
    const Case cases[] = {
        {QStringLiteral("06/01/2015 12:30:00"), false, QStringLiteral("12"), QStringLiteral("30"),
         true},
        {QStringLiteral("06/01/2015 00:15:00"), false, QStringLiteral("12"), QStringLiteral("15"),
         false},
        {QStringLiteral("06/01/2015"), false, QStringLiteral("12"), QStringLiteral("00"), false},
        {QStringLiteral("06/01/2015 18:05:00"), false, QStringLiteral("06"), QStringLiteral("05"),
         true},
        {QStringLiteral("06/01/2015 11:59:00"), false, QStringLiteral("11"), QStringLiteral("59"),
         false},
        {QStringLiteral("06/01/2015 09:05:00"), true, QStringLiteral("09"), QStringLiteral("05"),
         false},
        {QStringLiteral("06/01/2015 21:40:00"), true, QStringLiteral("21"), QStringLiteral("40"),
         false},
        {QStringLiteral("06/01/2015"), true, QStringLiteral("00"), QStringLiteral("00"), false},
    };
    // Each case gets its own editor, so one case's time boxes cannot carry over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        Opened o;
        o.modify(record(QStringLiteral("Tea"), c.stored), c.clock24);
        EXPECT_EQ(o.editor->DTPicker1->date(), QDate(2015, 1, 6));
        EXPECT_EQ(o.editor->cbHour->currentText(), c.hour);
        EXPECT_EQ(o.editor->cbHrMinutes->currentText(), c.minute);
        if (!c.clock24) {
            EXPECT_EQ(o.editor->rbPM->isChecked(), c.pm);
            EXPECT_EQ(o.editor->rbAM->isChecked(), !c.pm);
        }
    }
}

// Modify refills the editor from the record, whatever its rule.
TEST(EditorFill, ModifyRefillsEveryRule) {
    struct Case {
        QString rule, parameter;
        int item;
        QComboBox* TNewTaskForm::*box; // the interval box that shows the parameter
        QString shown;
        bool minutes, hours;
    };
    // The two TodayOnly cases differ only in the parameter: 45 lands in the minutes box, while 120
    // lands in the hours box, shown as 2 (120 minutes). Yearly and RunOnce have no interval box.
    const Case cases[] = {
        {QStringLiteral("Yearly"), QStringLiteral("1"), 0, nullptr, {}, false, false},
        {QStringLiteral("Monthly"), QStringLiteral("2|1|15"), 1, &TNewTaskForm::cbMonths,
         QStringLiteral("2"), false, false},
        {QStringLiteral("Weekly"), QStringLiteral("3|2|6"), 2, &TNewTaskForm::cbWeeks,
         QStringLiteral("3"), false, false},
        {QStringLiteral("Daily"), QStringLiteral("4"), 3, &TNewTaskForm::cbDays,
         QStringLiteral("4"), false, false},
        {QStringLiteral("TodayOnly"), QStringLiteral("45"), 4, &TNewTaskForm::cbDayMins,
         QStringLiteral("45"), true, false},
        {QStringLiteral("TodayOnly"), QStringLiteral("120"), 4, &TNewTaskForm::cbDayHrs,
         QStringLiteral("2"), false, true},
        {QStringLiteral("RunOnce"), QStringLiteral("1"), 5, nullptr, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.rule + QLatin1Char(' ') + c.parameter).toStdString());
        Opened o;
        // The stored 16:45 shows as 04 PM, because modify defaults to the 12-hour clock. Each '|'
        // in the stored message becomes a line break in the memo, so the trailing '|' gives a
        // trailing newline.
        o.modify(record(QStringLiteral("Dentist"), QStringLiteral("07/01/2015 16:45:00"), c.rule,
                        c.parameter, QStringLiteral("0"),
                        QStringLiteral("Bring the card|Floor 2|")));
        TNewTaskForm& e = *o.editor;
        EXPECT_EQ(e.RG1ItemIndex(), c.item);
        EXPECT_EQ(e.edTaskName->text(), QStringLiteral("Dentist"));
        EXPECT_EQ(e.MemoMsg->toPlainText(), QStringLiteral("Bring the card\nFloor 2\n"));
        EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 7));
        EXPECT_EQ(e.cbHour->currentText(), QStringLiteral("04"));
        EXPECT_TRUE(e.rbPM->isChecked());
        // Every interval box other than the rule's own must be both empty and disabled; this
        // catches leftovers from filling.
        for (QComboBox* box : {e.cbMonths, e.cbWeeks, e.cbDays, e.cbDayMins, e.cbDayHrs}) {
            const bool own = c.box && box == e.*c.box;
            EXPECT_EQ(box->currentText(), own ? c.shown : QString())
                << box->objectName().toStdString();
            EXPECT_EQ(box->isEnabled(), own) << box->objectName().toStdString();
        }
        EXPECT_EQ(e.cboxDayMins->isChecked(), c.minutes);
        EXPECT_EQ(e.cboxDayHrs->isChecked(), c.hours);
        EXPECT_EQ(e.btChooseDaysOfMonth->isEnabled(), c.item == 1);
        EXPECT_EQ(e.btChooseDaysOfWeek->isEnabled(), c.item == 2);
        // Opening through Modify marks the values as an existing reminder.
        EXPECT_FALSE(e.values().IsNewReminder);
    }
}

// Another reminder is stored first, so the editor must pick its record by the id it is given, not
// by position.
TEST(EditorFill, ModifyOpensTheReminderItWasGiven) {
    Opened o;
    o.host.addReminder(record(QStringLiteral("Daily"), QStringLiteral("08/01/2015 08:00:00"),
                              QStringLiteral("Daily")));
    o.modify(record(QStringLiteral("Other"), QStringLiteral("09/01/2015 08:00:00"),
                    QStringLiteral("Yearly")));
    EXPECT_EQ(o.editor->edTaskName->text(), QStringLiteral("Other"));
    EXPECT_EQ(o.editor->RG1ItemIndex(), TNewTaskForm::Yearly);
    EXPECT_EQ(o.editor->DTPicker1->date(), QDate(2015, 1, 9));
}

// The sound field holds a path and a loop flag separated by '|'. The label shows only the file
// name, while the values keep the full path. An empty field means no sound: the box is unticked
// and the choose button is disabled.
TEST(EditorFill, ModifyShowsTheStoredSound) {
    Opened o;
    o.modify(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"),
                    QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                    QStringLiteral("Kettle|"), QStringLiteral("/home/me/sounds/bell.wav|TRUE")));
    EXPECT_TRUE(o.editor->cboxPlaySound->isChecked());
    EXPECT_TRUE(o.editor->btChooseSound->isEnabled());
    EXPECT_TRUE(o.editor->cBoxLoopSound->isChecked());
    EXPECT_EQ(o.editor->lbSelectedSound->text(), QStringLiteral("bell.wav"));
    EXPECT_EQ(o.editor->values().EditedSound.path, QStringLiteral("/home/me/sounds/bell.wav"));

    Opened once;
    once.modify(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"),
                       QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                       QStringLiteral("Kettle|"), QStringLiteral("/s/bell.mp3|FALSE")));
    EXPECT_TRUE(once.editor->cboxPlaySound->isChecked());
    EXPECT_FALSE(once.editor->cBoxLoopSound->isChecked());

    Opened silent;
    silent.modify(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00"),
                         QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                         QStringLiteral("Kettle|"), QString()));
    EXPECT_FALSE(silent.editor->cboxPlaySound->isChecked());
    EXPECT_FALSE(silent.editor->btChooseSound->isEnabled());
    EXPECT_TRUE(silent.editor->values().EditedSound.isNone());
}

// The record is removed after its id was issued, so the constructor finds nothing. exec then
// returns Rejected with a message instead of showing the window.
TEST(EditorFill, ModifyOfAMissingRecordDoesNotOpen) {
    Opened o;
    const ReminderId gone =
        o.host.addReminder(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00")));
    ASSERT_TRUE(o.host.store.remove(gone).ok());
    TNewTaskForm editor(o.host.context(), gone);
    EXPECT_FALSE(editor.recordFound());
    EXPECT_EQ(editor.exec(), QDialog::Rejected);
    EXPECT_EQ(o.host.messageBoxes.texts(),
              QStringList{QStringLiteral("The reminder to change could not be found.")});
    EXPECT_FALSE(editor.isVisible());
}

// What choosing each rule opens and empties.
TEST(EditorFill, ChoosingARuleOpensOnlyItsOwnBoxes) {
    Opened o;
    o.create();
    TNewTaskForm& e = *o.editor;
    // Start from the minutes of "Today only", so leaving it shows what is closed again.
    clickRule(e, TNewTaskForm::TodayOnly);
    click(e.cboxDayMins);
    ASSERT_TRUE(e.cbDayMins->isEnabled());
    // Clicking each rule in turn shows that its own interval box starts at "1", while the others
    // are cleared and disabled.
    for (int item = 0; item < TNewTaskForm::RuleCount; ++item) {
        SCOPED_TRACE(item);
        clickRule(e, item);
        ASSERT_EQ(e.RG1ItemIndex(), item);
        EXPECT_EQ(e.cbMonths->currentText(), item == 1 ? QStringLiteral("1") : QString());
        EXPECT_EQ(e.cbWeeks->currentText(), item == 2 ? QStringLiteral("1") : QString());
        EXPECT_EQ(e.cbDays->currentText(), item == 3 ? QStringLiteral("1") : QString());
        EXPECT_EQ(e.cbMonths->isEnabled(), item == 1);
        EXPECT_EQ(e.cbWeeks->isEnabled(), item == 2);
        EXPECT_EQ(e.cbDays->isEnabled(), item == 3);
        EXPECT_EQ(e.btChooseDaysOfMonth->isEnabled(), item == 1);
        EXPECT_EQ(e.btChooseDaysOfWeek->isEnabled(), item == 2);
        EXPECT_EQ(e.cboxDayMins->isEnabled(), item == 4);
        EXPECT_EQ(e.cboxDayHrs->isEnabled(), item == 4);
        EXPECT_FALSE(e.cboxDayMins->isChecked());
        EXPECT_FALSE(e.cboxDayHrs->isChecked());
        EXPECT_FALSE(e.cbDayMins->isEnabled());
        EXPECT_FALSE(e.cbDayHrs->isEnabled());
        EXPECT_TRUE(e.cbDayMins->currentText().isEmpty());
        EXPECT_TRUE(e.cbDayHrs->currentText().isEmpty());
    }
}

// Ticking hours unticks minutes and closes and empties the minutes box. Unticking hours afterwards
// leaves its box open with its value.
TEST(EditorFill, MinutesAndHoursBoxesExcludeEachOther) {
    Opened o;
    o.create();
    TNewTaskForm& e = *o.editor;
    clickRule(e, TNewTaskForm::TodayOnly);
    click(e.cboxDayMins);
    EXPECT_TRUE(e.cbDayMins->isEnabled());
    EXPECT_EQ(e.cbDayMins->currentText(), QStringLiteral("1"));
    click(e.cboxDayHrs);
    EXPECT_TRUE(e.cboxDayHrs->isChecked());
    EXPECT_FALSE(e.cboxDayMins->isChecked());
    EXPECT_TRUE(e.cbDayHrs->isEnabled());
    EXPECT_EQ(e.cbDayHrs->currentText(), QStringLiteral("1"));
    EXPECT_FALSE(e.cbDayMins->isEnabled());
    EXPECT_TRUE(e.cbDayMins->currentText().isEmpty());
    // Unticking changes nothing else.
    click(e.cboxDayHrs);
    EXPECT_FALSE(e.cboxDayHrs->isChecked());
    EXPECT_TRUE(e.cbDayHrs->isEnabled());
    EXPECT_EQ(e.cbDayHrs->currentText(), QStringLiteral("1"));
}

// Each key is checked on its own. In "9a7-6" only 6 passes for months, yet "0" is accepted. In
// "x75" only 5 passes for weeks. A refused key leaves the selected text in place, which is why
// typing 9 into the hours box keeps "1".
TEST(EditorFill, KeyFiltersLetOnlyTheirDigitsThrough) {
    Opened o;
    o.create();
    TNewTaskForm& e = *o.editor;
    clickRule(e, TNewTaskForm::Monthly);
    replaceText(e.cbMonths, QStringLiteral("9a7-6"));
    EXPECT_EQ(e.cbMonths->currentText(), QStringLiteral("6"));
    replaceText(e.cbMonths, QStringLiteral("0"));
    EXPECT_EQ(e.cbMonths->currentText(), QStringLiteral("0"));
    clickRule(e, TNewTaskForm::Weekly);
    replaceText(e.cbWeeks, QStringLiteral("x75"));
    EXPECT_EQ(e.cbWeeks->currentText(), QStringLiteral("5"));
    clickRule(e, TNewTaskForm::Daily);
    replaceText(e.cbDays, QStringLiteral("987"));
    EXPECT_EQ(e.cbDays->currentText(), QStringLiteral("7"));
    // One character per box: only the first accepted character stays.
    replaceText(e.cbDays, QStringLiteral("34"));
    EXPECT_EQ(e.cbDays->currentText(), QStringLiteral("3"));

    clickRule(e, TNewTaskForm::TodayOnly);
    click(e.cboxDayMins);
    replaceText(e.cbDayMins, QStringLiteral("4a5"));
    EXPECT_EQ(e.cbDayMins->currentText(), QStringLiteral("45"));
    EXPECT_TRUE(o.host.messageBoxes.shown.isEmpty());
    click(e.cboxDayHrs);
    replaceText(e.cbDayHrs, QStringLiteral("9"));
    EXPECT_EQ(e.cbDayHrs->currentText(), QStringLiteral("1")) << "9 is filtered, 1 stays";
}

// The hour and minute boxes keep at most two digits and drop non-digits. A single digit is padded,
// so "7" becomes "07", and "456" stops at "45".
TEST(EditorFill, HourAndMinuteBoxesTakeTwoDigits) {
    Opened o;
    o.create(true);
    TNewTaskForm& e = *o.editor;
    replaceText(e.cbHour, QStringLiteral("7"));
    EXPECT_EQ(e.cbHour->currentText(), QStringLiteral("07"));
    replaceText(e.cbHour, QStringLiteral("19"));
    EXPECT_EQ(e.cbHour->currentText(), QStringLiteral("19"));
    replaceText(e.cbHour, QStringLiteral("a:2-3"));
    EXPECT_EQ(e.cbHour->currentText(), QStringLiteral("23"));
    replaceText(e.cbHrMinutes, QStringLiteral("5"));
    EXPECT_EQ(e.cbHrMinutes->currentText(), QStringLiteral("05"));
    replaceText(e.cbHrMinutes, QStringLiteral("456"));
    EXPECT_EQ(e.cbHrMinutes->currentText(), QStringLiteral("45"));
}

// Each case opens a fresh editor, so the message list holds only that case's message.
TEST(EditorFill, MinutesAndHoursAreKeptInRange) {
    struct Case {
        bool hours;
        QString typed;
        QString message; // empty: accepted as typed
        QString after;
    };
    // An out-of-range value is replaced by "1" after an information message; values inside the
    // range stay as typed.
    const Case cases[] = {
        {false, QStringLiteral("75"), QStringLiteral("Please choose a number between 1 and 59"),
         QStringLiteral("1")},
        {false, QStringLiteral("0"), QStringLiteral("Please choose a number between 1 and 59"),
         QStringLiteral("1")},
        {false, QStringLiteral("59"), {}, QStringLiteral("59")},
        {true, QStringLiteral("0"), QStringLiteral("Please choose a number between 1 and 8"),
         QStringLiteral("1")},
        {true, QStringLiteral("8"), {}, QStringLiteral("8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Opened o;
        o.create();
        TNewTaskForm& e = *o.editor;
        clickRule(e, TNewTaskForm::TodayOnly);
        click(c.hours ? e.cboxDayHrs : e.cboxDayMins);
        QComboBox* box = c.hours ? e.cbDayHrs : e.cbDayMins;
        replaceText(box, c.typed);
        EXPECT_EQ(box->currentText(), c.after);
        EXPECT_EQ(o.host.messageBoxes.texts(),
                  c.message.isEmpty() ? QStringList() : QStringList{c.message});
        if (!c.message.isEmpty()) {
            const MessageRequest& shown = o.host.messageBoxes.shown.first();
            EXPECT_EQ(shown.icon, MessageIcon::Information);
            // The message is placed relative to the editor's frame, 80 right and 110 down from its
            // top-left corner.
            EXPECT_EQ(shown.topLeft, e.frameGeometry().topLeft() + QPoint(80, 110));
        }
    }
    // Emptying the box puts "1" back at once.
    Opened o;
    o.create();
    clickRule(*o.editor, TNewTaskForm::TodayOnly);
    click(o.editor->cboxDayMins);
    replaceText(o.editor->cbDayMins, QString());
    EXPECT_EQ(o.editor->cbDayMins->currentText(), QStringLiteral("1"));
}

TEST(EditorFill, AmAndPmExcludeEachOther) {
    Opened o;
    o.create();
    TNewTaskForm& e = *o.editor;
    ASSERT_TRUE(e.rbAM->isChecked());
    click(e.rbPM);
    EXPECT_TRUE(e.rbPM->isChecked());
    EXPECT_FALSE(e.rbAM->isChecked());
    click(e.rbAM);
    EXPECT_TRUE(e.rbAM->isChecked());
    EXPECT_FALSE(e.rbPM->isChecked());
}

// The spin button steps one day per click. From 5 January 2015, 27 clicks up reach 1 February, and
// 40 clicks down from there reach 23 December 2014, across the year end.
TEST(EditorFill, SpinButtonMovesTheDateByOneDay) {
    Opened o;
    o.create();
    TNewTaskForm& e = *o.editor;
    for (int i = 0; i < 27; ++i)
        QTest::mouseClick(e.SpinButton1->upButton(), Qt::LeftButton);
    EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 2, 1));
    for (int i = 0; i < 40; ++i)
        QTest::mouseClick(e.SpinButton1->downButton(), Qt::LeftButton);
    EXPECT_EQ(e.DTPicker1->date(), QDate(2014, 12, 23));
}

// The name is edited before Cancel, so the test shows that neither the file nor the store takes
// the edit.
TEST(EditorFill, CancelClosesWithoutStoring) {
    Opened o;
    o.modify(record(QStringLiteral("Tea"), QStringLiteral("06/01/2015 10:00:00")));
    const QStringList before = o.host.fileLines();
    replaceText(o.editor->edTaskName, QStringLiteral("Coffee"));
    click(o.editor->btCancel);
    EXPECT_FALSE(o.editor->isVisible());
    EXPECT_EQ(o.editor->result(), QDialog::Rejected);
    // savedReminder stays 0 when nothing was stored.
    EXPECT_EQ(o.editor->savedReminder(), 0U);
    EXPECT_EQ(o.host.fileLines(), before);
    EXPECT_EQ(o.host.store.at(0).name, QStringLiteral("Tea"));
    EXPECT_FALSE(o.editor->values().IsNewReminder);
}

} // namespace
