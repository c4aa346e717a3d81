// The message window of a due reminder on the real main window: what it shows, and what each
// of its five choices does to the record, the task file and the list row.
#include "platform/core/ModuleSoundOutput.h"
#include "shell/ReminderRow.h"
#include "support/FakeSoundOutput.h"
#include "support/Watchdog.h"
#include "ui/DueCheckDriver.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// Minute values offered in the snooze number box while the unit is Minutes: every minute up to 5,
// then steps of 5 up to 55. A typed value outside the list is still accepted if it is between 1
// and 59, as the snooze test shows with 59.
const QStringList MinuteItems{"1",  "2",  "3",  "4",  "5",  "10", "15", "20",
                              "25", "30", "35", "40", "45", "50", "55"};
// Hour values offered once the unit is Hours, 1 to 24, the same bounds the hours range message
// names.
const QStringList HourItems{"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
                            "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24"};

// A scratch folder whose task file holds a daily reminder "Dentist" due on Monday 5 January
// 2015 at 10:00, and a clock just past it.
struct DueDentist {
    // The rule and sound are parameters so that the one-time and sound tests can reuse the same
    // due reminder. Every other field of the record stays as written here.
    explicit DueDentist(const QString& rule = QStringLiteral("Daily"),
                        const QString& sound = QStringLiteral("none")) {
        // Seven seconds past the 10:00 due time, so the first tick finds the reminder due. A
        // snooze counts from this clock, which is why the expected runs below end in :07, for
        // example 10:15:07 after 15 minutes.
        h.clock.set(MainWindowHarness::at(2015, 1, 5, 10, 0, 7));
        EXPECT_TRUE(h.chooseTwelveHourClock());
        // A one-time rule is written with parameter "0" and every other rule with "1"; for Daily
        // the repeat line then reads "Every day".
        const QString parameter =
            rule == QStringLiteral("RunOnce") ? QStringLiteral("0") : QStringLiteral("1");
        // The message ends in "|", the line separator that the window turns into a newline.
        EXPECT_TRUE(h.writeTasks(record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 10, 0),
                                        rule, parameter, QStringLiteral("1"),
                                        QStringLiteral("Call the practice|"), sound)));
    }
    // Reads the Dentist record back from the task file on disk, so a test sees what was written
    // and not what the program holds in memory. It is empty once the record has been deleted.
    QStringList dentist() const { return recordInFile(h, QStringLiteral("Dentist")); }

    // The harness owns the fake clock, the scratch folder, the settings file and the recorder of
    // message boxes shown and answered.
    MainWindowHarness h;
};

} // namespace

TEST(MessageWindow, ShowsTheReminderWithItsCaptionMessageAndNextRun) {
    struct Case {
        const char* what;
        QString name;
        bool clock24;
        QString caption;
        QString repeat;
    };
    // The first name is cut to its first 20 characters plus "..". The second has exactly 20 and is
    // kept whole. The caption time is the due time in 24-hour form with zero seconds, whatever the
    // clock option, while the Repeat line follows the option.
    const Case cases[] = {
        {"long name, 12-hour clock", QStringLiteral("Renew the car insurance"), false,
         QStringLiteral("Renew the car insura.. 05/01/2015  21:05:00"),
         QStringLiteral("Repeat reminder on: Tue, 06 Jan 2015 at 09:05 PM")},
        {"name of 20 characters, 24-hour clock", QStringLiteral("Water the plants now"), true,
         QStringLiteral("Water the plants now 05/01/2015  21:05:00"),
         QStringLiteral("Repeat reminder on: Tue, 06 Jan 2015 at 21:05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowHarness h;
        // Two seconds past the 21:05 due time, so the first tick opens the window.
        h.clock.set(MainWindowHarness::at(2015, 1, 5, 21, 5, 2));
        ASSERT_TRUE(h.writeTasks(record(
            c.name, h.nextRun(2015, 1, 5, 21, 5), QStringLiteral("Daily"), QStringLiteral("1"),
            QStringLiteral("1"), QStringLiteral("Call home|Bring the forms|"))));
        auto form = startByHand(h);
        // Set after start-up but before the tick, so the window built at the tick reads the chosen
        // clock.
        form->settings().Clock24 = c.clock24;
        // The lambda runs against each message window the tick opens, and the returned count is
        // compared to the windows expected.
        const int opened = tick(*form, [&](TMsgForm1& w) {
            EXPECT_EQ(w.windowTitle(), c.caption);
            // The stored "|" separators come out as one line each, and the text ends with a
            // newline.
            EXPECT_EQ(w.Memo1->toPlainText(), QStringLiteral("Call home\nBring the forms\n"));
            EXPECT_TRUE(w.Memo1->isReadOnly());
            // The Daily rule with parameter 1 puts the next run one day after the due time, Tue 06
            // Jan at 21:05.
            EXPECT_EQ(w.choices[TMsgForm1::Repeat]->text(), c.repeat);
            QStringList captions;
            // Every choice starts unchecked and enabled, so the window opens with no answer
            // preselected.
            for (const QRadioButton* choice : w.choices) {
                captions.append(choice->text());
                EXPECT_FALSE(choice->isChecked());
                EXPECT_TRUE(choice->isEnabled());
            }
            // Only the first four captions are compared; the fifth carries the next run and is
            // checked above.
            EXPECT_EQ(captions.mid(0, 4), QStringList({"Remind me again in ", "Modify reminder",
                                                       "Deactivate reminder but don't delete ",
                                                       "Reminder is done - Delete from list"}));
            // Close stays disabled until a choice is picked. The snooze boxes stay disabled until
            // the first choice is picked.
            EXPECT_FALSE(w.btClose->isEnabled());
            EXPECT_FALSE(w.cboxNum->isEnabled());
            EXPECT_FALSE(w.cboxHourMin->isEnabled());
            // The suggested snooze is 5 minutes.
            EXPECT_EQ(w.cboxNum->currentText(), QStringLiteral("5"));
            EXPECT_EQ(comboItems(w.cboxNum), MinuteItems);
            EXPECT_EQ(comboItems(w.cboxHourMin), QStringList({"Minutes", "Hours", "Tomorrow"}));
            EXPECT_EQ(w.cboxHourMin->currentText(), QStringLiteral("Minutes"));
            EXPECT_FALSE(w.btStopSound->isVisible());
            EXPECT_FALSE(w.pnLateMsg->isVisible());
            // Always on top, and no close button: the person leaves through a choice.
            EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            // With no close button the title bar offers no way out, while minimising stays
            // allowed.
            EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
            EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
            // Focus starts on the bottom panel rather than on any of the choices.
            EXPECT_EQ(w.focusWidget(), w.pnBottom);
        });
        EXPECT_EQ(opened, 1);
    }
}

TEST(MessageWindow, ChoosingEnablesCloseAndTheSnoozeBoxesOnlyForTheFirstChoice) {
    DueDentist s;
    auto form = startByHand(s.h);
    tick(*form, [&](TMsgForm1& w) {
        // Picking selects a choice without closing the window. Any choice enables Close, but
        // Deactivate leaves the number box off.
        pick(w, TMsgForm1::Deactivate);
        EXPECT_TRUE(w.btClose->isEnabled());
        EXPECT_FALSE(w.cboxNum->isEnabled());
        pick(w, TMsgForm1::RemindAgain);
        EXPECT_TRUE(w.cboxNum->isEnabled());
        EXPECT_TRUE(w.cboxHourMin->isEnabled());
        // The unit decides the numbers offered and the number suggested.
        w.cboxHourMin->setFocus();
        // Down moves the unit from Minutes to Hours. The number list becomes 1 to 24 and the
        // suggestion becomes 1. Up goes back to the minute list and the suggestion 5.
        QTest::keyClick(w.cboxHourMin, Qt::Key_Down);
        EXPECT_EQ(w.cboxHourMin->currentText(), QStringLiteral("Hours"));
        EXPECT_EQ(comboItems(w.cboxNum), HourItems);
        EXPECT_EQ(w.cboxNum->currentText(), QStringLiteral("1"));
        QTest::keyClick(w.cboxHourMin, Qt::Key_Up);
        EXPECT_EQ(comboItems(w.cboxNum), MinuteItems);
        EXPECT_EQ(w.cboxNum->currentText(), QStringLiteral("5"));
        // Leaving the first choice disables both snooze boxes again, while Close stays enabled.
        pick(w, TMsgForm1::Repeat);
        EXPECT_FALSE(w.cboxNum->isEnabled());
        EXPECT_FALSE(w.cboxHourMin->isEnabled());
        EXPECT_TRUE(w.btClose->isEnabled());
    });
}

TEST(MessageWindow, SnoozeRefusesNumbersOutOfRangeAndStoresTheNewRun) {
    struct Attempt {
        bool hours;
        QString typed;
        QString message; // empty: accepted
        QString boxAfter;
    };
    struct Case {
        const char* what;
        QList<Attempt> attempts;
        double nextRun; // stored after the accepted attempt
        QString cell;   // the row's next-run cell then
    };
    const QString minutesRange = QStringLiteral("Please set a number between 1 and 59");
    const QString hoursRange = QStringLiteral("Please set a number between 1 and 24");
    // The minutes case refuses 60 and 0, resetting the box to the suggested 5, and then takes 15:
    // 10:00:07 plus 15 minutes gives 10:15:07. The hours case refuses 25 and 0, resetting the box
    // to 1, and then takes 1, giving 11:00:07. Text that is no number leaves the box as typed.
    const Case cases[] = {
        {"minutes",
         {{false, "60", minutesRange, "5"}, {false, "0", minutesRange, "5"}, {false, "15", {}, {}}},
         MainWindowHarness::at(2015, 1, 5, 10, 15, 7),
         "Mon, 05 Jan 2015 at 10:15 AM"},
        {"hours",
         {{true, "25", hoursRange, "1"}, {true, "0", hoursRange, "1"}, {true, "1", {}, {}}},
         MainWindowHarness::at(2015, 1, 5, 11, 0, 7),
         "Mon, 05 Jan 2015 at 11:00 AM"},
        {"not a number, then 59 minutes",
         {{false, "ab", QStringLiteral("'ab' is not a valid integer value"), "ab"},
          {false, "59", {}, {}}},
         MainWindowHarness::at(2015, 1, 5, 10, 59, 7),
         "Mon, 05 Jan 2015 at 10:59 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DueDentist s;
        auto form = startByHand(s.h);
        const QStringList before = s.dentist();
        tick(*form, [&](TMsgForm1& w) {
            pick(w, TMsgForm1::RemindAgain);
            for (const Attempt& a : c.attempts) {
                SCOPED_TRACE(a.typed.toStdString());
                // The unit is switched only while it is still Minutes (index 0). Later attempts of
                // the same case find Hours already set.
                if (a.hours && w.cboxHourMin->currentIndex() == 0) {
                    w.cboxHourMin->setFocus();
                    QTest::keyClick(w.cboxHourMin, Qt::Key_Down);
                }
                replaceText(w.cboxNum, a.typed);
                // Cleared before each click, so the texts compared hold only this attempt's
                // message.
                s.h.messages.shown.clear();
                click(w.btClose);
                if (a.message.isEmpty()) {
                    EXPECT_FALSE(w.isVisible());
                    EXPECT_TRUE(s.h.messages.shown.isEmpty());
                    // The accepted attempt closes the window and ends the lambda; the check that
                    // nothing is written applies only to refusals.
                    return;
                }
                ASSERT_EQ(s.h.messages.texts(), QStringList{a.message});
                EXPECT_TRUE(w.isVisible());
                EXPECT_EQ(w.cboxNum->currentText(), a.boxAfter);
                EXPECT_EQ(s.dentist(), before) << "nothing may be written";
            }
        });
        QStringList expected = before;
        // Only the next-run field changes, written with a leading '*' in the harness's date-time
        // format.
        expected[TaskList::NextRun] = QLatin1Char('*') + s.h.format.formatDateTime(c.nextRun);
        EXPECT_EQ(s.dentist(), expected);
        // The store's lines and the file's lines agree after the write.
        EXPECT_EQ(form->store().fileLines(), s.h.readTasks());
        EXPECT_EQ(rowOf(*form, QStringLiteral("Dentist")),
                  QStringList({"Dentist", c.cell, "Daily", "Yes"}));
        // The due-check timer runs again once the window has closed.
        EXPECT_TRUE(form->dueCheck().Timer1->isActive());
        // Not due again before the snooze has run out.
        EXPECT_EQ(tick(*form), 0);
    }
}

TEST(MessageWindow, ModifyOpensTheEditorOnTheReminder) {
    // Cancel in the editor: nothing is written and the reminder comes back at the next tick.
    DueDentist s;
    auto form = startByHand(s.h);
    const QStringList before = s.dentist();
    QString editedName;
    tick(*form, [&](TMsgForm1& w) {
        // The handler is registered before the choice because the editor opens modally inside
        // choose(), and the test can only act on it from there.
        whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            editedName = editor.edTaskName->text();
            click(editor.btCancel);
        });
        choose(w, TMsgForm1::ModifyReminder);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(editedName, QStringLiteral("Dentist"));
    EXPECT_EQ(s.dentist(), before);
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    // Cancel left the record as it was and the clock has not moved, so the next tick finds it due
    // again.
    EXPECT_EQ(tick(*form), 1);

    // Save in the editor: the record gets the new start.
    tick(*form, [&](TMsgForm1& w) {
        whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            // Only the hour is changed, so the new start is 11:00 on the same day, which lies
            // ahead of the 10:00:07 clock.
            replaceText(editor.cbHour, QStringLiteral("11"));
            click(editor.btSave);
        });
        choose(w, TMsgForm1::ModifyReminder);
    });
    EXPECT_EQ(s.dentist().at(TaskList::NextRun), QLatin1Char('*') + s.h.nextRun(2015, 1, 5, 11, 0));
    EXPECT_EQ(rowOf(*form, QStringLiteral("Dentist")).at(ReminderRow::NextRun),
              QStringLiteral("Mon, 05 Jan 2015 at 11:00 AM"));
    // The new start lies ahead of the clock, so no window opens.
    EXPECT_EQ(tick(*form), 0);
}

// The editor opened from a message window closes while the message window is still open: the
// main window must not come back on top of it until the message window has closed too.
TEST(MessageWindow, StayOnTopComesBackOnlyAfterTheOutermostWindowClosed) {
    DueDentist s;
    // OnTop State=1 makes the main window start always on top, which gives the test something to
    // lose and win back.
    ASSERT_TRUE(s.h.writeSettings("[OnTop]\nState=1\n"));
    auto form = startByHand(s.h);
    form->show();
    const auto onTop = [&] { return form->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    ASSERT_TRUE(onTop());
    bool onTopInEditor = true;
    bool onTopAfterEditor = true;
    tick(*form, [&](TMsgForm1& w) {
        whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            // Read while the editor is open; the main window must have dropped its on-top flag.
            onTopInEditor = onTop();
            click(editor.btCancel);
        });
        // The choice is picked and then closed by hand, so the flag can be read right after the
        // editor's Cancel and before the lambda returns.
        pick(w, TMsgForm1::ModifyReminder);
        click(w.btClose);
        onTopAfterEditor = onTop();
    });
    EXPECT_FALSE(onTopInEditor);
    EXPECT_FALSE(onTopAfterEditor);
    // Only after the message window has gone does the main window get the flag back, with its menu
    // item still checked.
    EXPECT_TRUE(onTop());
    EXPECT_TRUE(form->StayonTop1->isChecked());
}

TEST(MessageWindow, DeactivateSwitchesTheReminderOff) {
    DueDentist s;
    auto form = startByHand(s.h);
    QStringList expected = s.dentist();
    tick(*form, [&](TMsgForm1& w) { choose(w, TMsgForm1::Deactivate); });
    // Only the active flag changes, to "0". The next run and the rule are kept, as the row shows.
    expected[TaskList::ActiveFlag] = QStringLiteral("0");
    EXPECT_EQ(s.dentist(), expected);
    EXPECT_EQ(rowOf(*form, QStringLiteral("Dentist")),
              QStringList({"Dentist", "Mon, 05 Jan 2015 at 10:00 AM", "Daily", "No"}));
    EXPECT_TRUE(test::noRowSelected(*form));
    // An inactive reminder is not due, although the clock is past its next run.
    EXPECT_EQ(tick(*form), 0);
}

TEST(MessageWindow, DeleteAsksAndRemovesOnlyOnYes) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "Cancel");
        DueDentist s;
        QStringList lines = s.h.readTasks();
        // A second reminder due the next day, so the test can see that a deletion removes only the
        // due one and leaves a row behind.
        lines += record(QStringLiteral("Gym"), s.h.nextRun(2015, 1, 6, 18, 0));
        ASSERT_TRUE(s.h.writeTasks(lines));
        auto form = startByHand(s.h);
        const QStringList rows = columnTexts(*form, ReminderRow::Reminder);
        // Sets the answer that the next question box will get: Yes, or Cancel when false.
        s.h.messages.answerNext(yes);
        tick(*form, [&](TMsgForm1& w) { choose(w, TMsgForm1::DeleteReminder); });
        // The question is asked in both cases and is the first box shown. On Yes a second box
        // confirms the deletion.
        ASSERT_FALSE(s.h.messages.shown.isEmpty());
        EXPECT_EQ(s.h.messages.shown.first().text, QStringLiteral("Delete “Dentist”?"));
        EXPECT_EQ(s.h.messages.shown.first().buttons, MessageButtons::YesCancel);
        EXPECT_TRUE(form->dueCheck().Timer1->isActive());
        // The other reminder survives either answer.
        EXPECT_FALSE(recordInFile(s.h, QStringLiteral("Gym")).isEmpty());
        if (yes) {
            EXPECT_TRUE(s.dentist().isEmpty());
            EXPECT_EQ(columnTexts(*form, ReminderRow::Reminder), QStringList{"Gym"});
            EXPECT_EQ(s.h.messages.texts().last(),
                      QStringLiteral("Reminder “Dentist” has been deleted."));
            EXPECT_EQ(tick(*form), 0);
        } else {
            // On Cancel the Dentist record still equals the first record's lines as written, so
            // nothing changed.
            EXPECT_EQ(s.dentist(), lines.mid(0, TaskList::RecordLines));
            EXPECT_EQ(columnTexts(*form, ReminderRow::Reminder), rows);
            // Cancel leaves the reminder due, so the next tick opens it again.
            EXPECT_EQ(tick(*form), 1) << "a declined deletion leaves the reminder due";
        }
    }
}

TEST(MessageWindow, RepeatStoresTheNextRunOfTheRule) {
    DueDentist s;
    auto form = startByHand(s.h);
    QStringList expected = s.dentist();
    tick(*form, [&](TMsgForm1& w) {
        EXPECT_EQ(w.choices[TMsgForm1::Repeat]->text(),
                  QStringLiteral("Repeat reminder on: Tue, 06 Jan 2015 at 10:00 AM"));
        choose(w, TMsgForm1::Repeat);
    });
    // Daily adds one day to the due time, not to the clock, so the 7 seconds are dropped: 06 Jan
    // at 10:00.
    expected[TaskList::NextRun] = QLatin1Char('*') + s.h.nextRun(2015, 1, 6, 10, 0);
    EXPECT_EQ(s.dentist(), expected);
    EXPECT_EQ(rowOf(*form, QStringLiteral("Dentist")),
              QStringList({"Dentist", "Tue, 06 Jan 2015 at 10:00 AM", "Daily", "Yes"}));
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_EQ(tick(*form), 0);
    // Two seconds past the new run, so the reminder comes back.
    s.h.clock.set(MainWindowHarness::at(2015, 1, 6, 10, 0, 2));
    EXPECT_EQ(tick(*form), 1);
}

// A one-time reminder stays on until the person's answer says otherwise: a window closed from
// its title bar, or Modify then Cancel, brings it back at the next check; a snooze keeps it
// one-time.
TEST(MessageWindow, OneTimeReminderStaysUntilAnswered) {
    struct Case {
        const char* what;
        // An empty answer leaves the window without any choice.
        std::function<void(TMsgForm1&)> answer; // none: closed from the title bar
        QString activeAfter;
        double nextRunAfter;
        int windowsAtTheNextTick;
    };
    // The due time without seconds, the value the record keeps when nothing moved it.
    const double due = MainWindowHarness::at(2015, 1, 5, 10, 0);
    // Only Deactivate switches the record off, and only the snooze moves its run, to 10:15:07.
    // After the snooze or Deactivate the next tick opens nothing; after the other two it opens the
    // window again.
    const Case cases[] = {
        {"closed without a choice", {}, "1", due, 1},
        {"Modify, then Cancel",
         [](TMsgForm1& w) {
             whenModalOpens<TNewTaskForm>([](TNewTaskForm& editor) { click(editor.btCancel); });
             choose(w, TMsgForm1::ModifyReminder);
         },
         "1", due, 1},
        {"Deactivate", [](TMsgForm1& w) { choose(w, TMsgForm1::Deactivate); }, "0", due, 0},
        {"snoozed 15 minutes",
         [](TMsgForm1& w) {
             pick(w, TMsgForm1::RemindAgain);
             replaceText(w.cboxNum, QStringLiteral("15"));
             click(w.btClose);
         },
         "1", MainWindowHarness::at(2015, 1, 5, 10, 15, 7), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DueDentist s(QStringLiteral("RunOnce"));
        auto form = startByHand(s.h);
        tick(*form, [&](TMsgForm1& w) {
            // Nothing is switched off while the window is open.
            EXPECT_EQ(s.dentist().at(TaskList::ActiveFlag), QStringLiteral("1"));
            EXPECT_TRUE(w.choices[TMsgForm1::RemindAgain]->isEnabled());
            // A one-time rule has no next run to offer, so Repeat is disabled and its caption
            // stops after the colon.
            EXPECT_FALSE(w.choices[TMsgForm1::Repeat]->isEnabled());
            EXPECT_EQ(w.choices[TMsgForm1::Repeat]->text(), QStringLiteral("Repeat reminder on: "));
            if (c.answer)
                c.answer(w);
        });
        const QStringList dentist = s.dentist();
        EXPECT_EQ(dentist.at(TaskList::ActiveFlag), c.activeAfter);
        EXPECT_EQ(dentist.at(TaskList::NextRun),
                  QLatin1Char('*') + s.h.format.formatDateTime(c.nextRunAfter));
        // Whatever the answer, the rule stays RunOnce.
        EXPECT_EQ(dentist.at(TaskList::Rule), QStringLiteral("RunOnce"));
        EXPECT_EQ(tick(*form), c.windowsAtTheNextTick);
    }
    // The snoozed one-time reminder comes back when its snooze runs out, still one-time.
    DueDentist s(QStringLiteral("RunOnce"));
    auto form = startByHand(s.h);
    // RemindAgain with the suggested 5 minutes moves the run to 10:05:07. The clock set next,
    // 10:05:09, lies past it.
    tick(*form, [](TMsgForm1& w) { choose(w, TMsgForm1::RemindAgain); });
    s.h.clock.set(MainWindowHarness::at(2015, 1, 5, 10, 5, 9));
    EXPECT_EQ(tick(*form,
                   [](TMsgForm1& w) {
                       // The snoozed reminder comes back still one-time, with Repeat disabled.
                       EXPECT_FALSE(w.choices[TMsgForm1::Repeat]->isEnabled());
                       choose(w, TMsgForm1::Deactivate);
                   }),
              1);
    EXPECT_EQ(s.dentist().at(TaskList::ActiveFlag), QStringLiteral("0"));
}

TEST(MessageWindow, OverduePanelOnlyPastTwentyFourWholeHours) {
    struct Case {
        const char* what;
        double now;
        bool showLateMsg;
        bool panel;
    };
    // Due 5 Jan at 10:00. At 6 Jan 10:59 it is 24 hours and 59 minutes late, which counts as 24
    // whole hours, so there is no panel. At 11:00 it is 25 hours late and the panel shows, unless
    // the notice is switched off.
    const Case cases[] = {
        {"24 hours 59 minutes late", MainWindowHarness::at(2015, 1, 6, 10, 59), true, false},
        {"25 hours late", MainWindowHarness::at(2015, 1, 6, 11, 0), true, true},
        {"25 hours late, notice switched off", MainWindowHarness::at(2015, 1, 6, 11, 0), false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DueDentist s;
        s.h.clock.set(c.now);
        auto form = startByHand(s.h);
        // Set before the tick, so the window reads it when it decides on the panel.
        form->settings().ShowLateMsg = c.showLateMsg;
        EXPECT_EQ(tick(*form,
                       [&](TMsgForm1& w) {
                           EXPECT_EQ(w.pnLateMsg->isVisible(), c.panel);
                           // No panel means no caption, box or button to check.
                           if (!c.panel)
                               return;
                           EXPECT_EQ(
                               w.lbPanelCaption->text(),
                               QStringLiteral("This message was due to be shown over\n24 hours "
                                              "ago. Perhaps the computer was off\nat the time."));
                           EXPECT_EQ(w.CBoxPanel->text(),
                                     QStringLiteral("Don't show this message again"));
                           EXPECT_FALSE(w.CBoxPanel->isChecked());
                           // OK without the tick hides the notice for now only.
                           click(w.btPanelOK);
                           EXPECT_FALSE(w.pnLateMsg->isVisible());
                           EXPECT_TRUE(w.isVisible());
                       }),
                  1);
        // OK with the box unticked leaves the setting as it was.
        EXPECT_EQ(form->settings().ShowLateMsg, c.showLateMsg);
    }
}

TEST(MessageWindow, OverdueNoticeSwitchedOffForGood) {
    DueDentist s;
    // Two days past the 5 Jan due time, well over 24 hours, so the panel shows.
    s.h.clock.set(MainWindowHarness::at(2015, 1, 7, 10, 0));
    {
        auto form = startByHand(s.h);
        tick(*form, [&](TMsgForm1& w) {
            ASSERT_TRUE(w.pnLateMsg->isVisible());
            // Ticking the box before OK is what switches the notice off for good.
            click(w.CBoxPanel);
            click(w.btPanelOK);
            EXPECT_FALSE(w.pnLateMsg->isVisible());
            choose(w, TMsgForm1::Repeat);
        });
        EXPECT_FALSE(form->settings().ShowLateMsg);
        // Exiting inside the block writes the settings file before the form is destroyed, and the
        // file is then read back from disk.
        exitProgram(*form);
    }
    QFile ini(s.h.settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("ShowLateMsg=0"));

    // The next run of the program remembers it: a reminder days late shows no notice.
    s.h.clock.set(MainWindowHarness::at(2015, 1, 12, 10, 0));
    auto form = startByHand(s.h);
    EXPECT_FALSE(form->settings().ShowLateMsg);
    EXPECT_EQ(tick(*form, [](TMsgForm1& w) { EXPECT_FALSE(w.pnLateMsg->isVisible()); }), 1);
}

TEST(MessageWindow, EscapeDoesNothing) {
    DueDentist s;
    auto form = startByHand(s.h);
    const QStringList before = s.h.readTasks();
    tick(*form, [&](TMsgForm1& w) {
        // Deactivate is picked first, so an Escape that acted like Close would write the record
        // and be caught.
        pick(w, TMsgForm1::Deactivate);
        QTest::keyClick(&w, Qt::Key_Escape);
        // Escape is sent to the window and to the Close button; neither closes the window.
        QTest::keyClick(w.btClose, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(s.h.readTasks(), before);
    // Nothing was answered, so the reminder is still due.
    EXPECT_EQ(tick(*form), 1);
}

TEST(MessageWindow, SoundPlaysWhileTheWindowIsOpen) {
    struct Case {
        const char* what;
        QString field;
        // The calls recorded by the fake output while the window is open. An empty list means no
        // output was started.
        QStringList callsWhileOpen; // the output is started by the first sound
        bool stopButton;
    };
    // The flag after "|" loops only when it is exactly "TRUE"; "true" plays once. "none" makes no
    // call at all. The stop button appears only for a looping sound.
    const Case cases[] = {
        {"looping",
         QStringLiteral("/sounds/bell.wav|TRUE"),
         {"init", "create /sounds/bell.wav loop", "play"},
         true},
        {"once",
         QStringLiteral("/sounds/bell.mp3|FALSE"),
         {"init", "create /sounds/bell.mp3 once", "play"},
         false},
        {"loop flag in other case",
         QStringLiteral("/sounds/bell.wav|true"),
         {"init", "create /sounds/bell.wav once", "play"},
         false},
        {"none", QStringLiteral("none"), {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DueDentist s(QStringLiteral("Daily"), c.field);
        FakeSoundOutput sound;
        s.h.sound = &sound;
        auto form = startByHand(s.h);
        // Calls made during start-up are dropped, so only the window's calls are compared.
        sound.calls.clear();
        tick(*form, [&](TMsgForm1& w) {
            EXPECT_EQ(sound.calls, c.callsWhileOpen);
            EXPECT_EQ(w.btStopSound->isVisible(), c.stopButton);
            if (c.stopButton) {
                click(w.btStopSound);
                // Stopping releases the stream and disables the button.
                EXPECT_FALSE(sound.stream);
                EXPECT_FALSE(w.btStopSound->isEnabled());
            }
        });
        // Whatever closed the window, its sound is released.
        EXPECT_FALSE(sound.stream);
        if (!c.callsWhileOpen.isEmpty()) {
            EXPECT_EQ(sound.calls.last(), QStringLiteral("free"));
        }
    }
}

TEST(MessageWindow, ASoundThatIsNoSoundFileIsReportedOnceAndTheReminderStillShows) {
    // The real audio back-end: its opening of the file is what must not hang.
    DueDentist s(QStringLiteral("Daily"), QStringLiteral("/dev/zero|TRUE"));
    // The real module output, built from the test's module path, takes the place of the fake.
    ModuleSoundOutput sound({QStringLiteral(VAROZIZ_SOUND_MODULE)}, QStringLiteral("none"));
    s.h.sound = &sound;
    auto form = startByHand(s.h);
    // The watchdog guards the tick below.
    const test::Watchdog watchdog("showing a reminder whose sound is /dev/zero",
                                  std::chrono::seconds(20), 512);
    const int windows = tick(*form, [&](TMsgForm1& w) {
        EXPECT_TRUE(w.isVisible());
        // The stream error is reported in exactly one message box, and the window still shows.
        EXPECT_EQ(s.h.messages.texts(),
                  QStringList{QStringLiteral("Error creating stream!\r\n(Error code: 9)")});
        choose(w, TMsgForm1::Repeat);
    });
    EXPECT_EQ(windows, 1);
    // Still one message after the choice, so the error is not reported again when the window
    // closes.
    EXPECT_EQ(s.h.messages.texts().size(), 1);
    // The choice reached the record as with any other reminder.
    EXPECT_EQ(s.dentist().value(TaskList::NextRun),
              QLatin1Char('*') + s.h.nextRun(2015, 1, 6, 10, 0));
    // Shuts the real output down before the test's objects go away.
    sound.shutdown();
}

TEST(MessageWindow, LoopingSoundStopsWhenAChoiceClosesTheWindow) {
    DueDentist s(QStringLiteral("Daily"), QStringLiteral("/sounds/bell.wav|TRUE"));
    FakeSoundOutput sound;
    s.h.sound = &sound;
    auto form = startByHand(s.h);
    tick(*form, [&](TMsgForm1& w) {
        // The looping sound is still playing while the window is open.
        EXPECT_TRUE(sound.playing);
        choose(w, TMsgForm1::Repeat);
    });
    // Closing the window through a choice stops playback and releases the stream.
    EXPECT_FALSE(sound.playing);
    EXPECT_FALSE(sound.stream);
}

TEST(MessageWindow, ModifyAndDeleteNeverActOnAnotherSelectedReminder) {
    // Run once with Modify and once with Delete.
    for (const int choice : {int(TMsgForm1::ModifyReminder), int(TMsgForm1::DeleteReminder)}) {
        SCOPED_TRACE(choice);
        DueDentist s;
        QStringList lines = s.h.readTasks();
        lines += record(QStringLiteral("Gym"), s.h.nextRun(2015, 1, 6, 18, 0));
        ASSERT_TRUE(s.h.writeTasks(lines));
        auto form = startByHand(s.h);
        // The due reminder has no row (the filter hides it); the person had selected another.
        form->edFilter->setText(QStringLiteral("Gym"));
        ASSERT_EQ(form->rowOfCaption(QStringLiteral("Dentist")), -1);
        ASSERT_TRUE(form->selectRowOfCaption(QStringLiteral("Gym")));
        QString editorOpenedOn;
        tick(*form, [&](TMsgForm1& w) {
            // Queued before the choice. If an editor opens, its modal loop runs this timer, which
            // records the editor's name field and rejects it. If no editor opens, the
            // processEvents below runs it and it finds no modal widget.
            QTimer::singleShot(0, [&] {
                if (auto* editor = qobject_cast<TNewTaskForm*>(QApplication::activeModalWidget())) {
                    editorOpenedOn = editor->edTaskName->text();
                    editor->reject();
                }
            });
            choose(w, choice);
            QCoreApplication::processEvents();
        });
        // The name stays empty, which means no editor opened at all.
        EXPECT_EQ(editorOpenedOn, QString());
        // The file is unchanged, so neither reminder was modified or deleted.
        EXPECT_EQ(s.h.readTasks(), lines);
        EXPECT_EQ(columnTexts(*form, ReminderRow::Reminder), QStringList{"Gym"});
    }
}

TEST(MessageWindow, SpeaksThePersonsLanguageAndSnoozesByTheChosenUnit) {
    DueDentist s;
    // Translations are read from the test locale folder. The settings pick Spanish and the 12-hour
    // clock.
    s.h.localeDir = QStringLiteral(VAROZIZ_TEST_LOCALE_DIR);
    ASSERT_TRUE(s.h.writeSettings("[Lang]\nName=es\n[Options]\n24HourClock=0\n"));
    auto form = startByHand(s.h);
    tick(*form, [&](TMsgForm1& w) {
        EXPECT_EQ(w.choices[TMsgForm1::RemindAgain]->text(),
                  QStringLiteral("Recordármelo otra vez en "));
        // The day and month names are the regional ones, the words the language's.
        EXPECT_EQ(w.choices[TMsgForm1::Repeat]->text(),
                  QStringLiteral("Repetir el recordatorio el: Tue, 06 Jan 2015 at 10:00 AM"));
        EXPECT_EQ(comboItems(w.cboxHourMin), QStringList({"Minutos", "Horas", "Mañana"}));
        EXPECT_EQ(w.btClose->text(), QStringLiteral("Cerrar"));
        pick(w, TMsgForm1::RemindAgain);
        w.cboxHourMin->setFocus();
        QTest::keyClick(w.cboxHourMin, Qt::Key_Down);
        EXPECT_EQ(comboItems(w.cboxNum), HourItems);
        // 25 hours is refused with the Spanish form of the hours range message.
        replaceText(w.cboxNum, QStringLiteral("25"));
        click(w.btClose);
        EXPECT_EQ(s.h.messages.texts().last(), QStringLiteral("Indique un número entre 1 y 24"));
        // 2 hours from 10:00:07 gives 12:00:07.
        replaceText(w.cboxNum, QStringLiteral("2"));
        click(w.btClose);
    });
    EXPECT_EQ(s.dentist().at(TaskList::NextRun),
              QLatin1Char('*') +
                  s.h.format.formatDateTime(MainWindowHarness::at(2015, 1, 5, 12, 0, 7)));
    // The Active column uses the language's word for yes.
    EXPECT_EQ(rowOf(*form, QStringLiteral("Dentist")).at(ReminderRow::Active),
              QStringLiteral("Sí"));
}

// Under "Repeat" the window says the rule in words, the way the list and the editor say it,
// with the time the reminder keeps: a snoozed reminder keeps the time it was due at. A
// one-time reminder has nothing to repeat, and says nothing.
TEST(MessageWindow, RepeatLineSaysTheRuleInWords) {
    struct Case {
        const char* rule;
        const char* parameter;
        int snoozes;
        const char* words;
    };
    // Each rule is spelled out in words, as the list and editor do. The Daily case is snoozed once
    // and still says 10:00 AM, the time it was due at, although it opens at 11:40. RunOnce has no
    // words and the label is hidden.
    const Case cases[] = {
        {"Weekly", "2|2|5", 0, "Every 2 weeks on Monday and Thursday at 10:00 AM"},
        {"Monthly", "1|31", 0, "Every month on the 31st (or the last day) at 10:00 AM"},
        {"Daily", "1", 1, "Every day at 10:00 AM"},
        {"RunOnce", "1", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        MainWindowHarness h;
        h.clock.set(MainWindowHarness::at(2015, 1, 5, 10, 0, 7));
        ASSERT_TRUE(h.chooseTwelveHourClock());
        ASSERT_TRUE(
            h.writeTasks(record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 10, 0),
                                QString::fromLatin1(c.rule), QString::fromLatin1(c.parameter))));
        auto form = startByHand(h);
        if (c.snoozes > 0) {
            // Snoozed through the store to 11:40, then the clock is set just past that run, so the
            // window opens for the snoozed run.
            ASSERT_TRUE(form->store().snooze(form->store().idAt(0), h.at(2015, 1, 5, 11, 40)).ok());
            h.clock.set(MainWindowHarness::at(2015, 1, 5, 11, 40, 7));
        }
        const int opened = tick(*form, [&](TMsgForm1& w) {
            if (c.words) {
                EXPECT_TRUE(w.lbRepeatRule->isVisible());
                EXPECT_EQ(w.lbRepeatRule->text(), QString::fromLatin1(c.words));
                EXPECT_EQ(w.choices[TMsgForm1::Repeat]->accessibleDescription(),
                          QString::fromLatin1(c.words));
                // The words lie under the choice, inside the group, and are not cut off.
                EXPECT_GE(w.lbRepeatRule->y(), w.choices[TMsgForm1::Repeat]->geometry().bottom());
                EXPECT_GE(w.lbRepeatRule->width(), w.lbRepeatRule->sizeHint().width());
            } else {
                EXPECT_FALSE(w.lbRepeatRule->isVisible());
            }
        });
        EXPECT_EQ(opened, 1);
    }
}
