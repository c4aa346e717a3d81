// Tab and Shift+Tab through every window: top to bottom and left to right as the window is
// laid out, past what is switched off or hidden, and round to the start again.
#include "EditorDriver.h"
#include "EveryWindow.h"
#include "support/FocusChain.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace varoziz;
using namespace varoziz::test;

namespace {

QStringList names(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// A round as one line, so a failure shows it as text.
std::string line(const QStringList& round) {
    return round.join(QStringLiteral(" | ")).toStdString();
}

// The same round walked backward: the opening stop, the others in reverse, back to the start.
QStringList reversed(const QStringList& round) {
    QStringList back{round.first()};
    for (qsizetype i = round.size() - 2; i > 0; --i)
        back.append(round.at(i));
    back.append(QStringLiteral("back to ") + round.first());
    return back;
}

// The round of every window as it opens. The date box is three stops (day, month, year); of a
// group of round buttons only the chosen one (or the first) is a stop.
TEST(TabOrder, EveryWindowGoesRoundInTheOrderOfItsLayout) {
    const std::map<std::string, QStringList> expected = {
        {"main window", names({"Reminders", "New", "Options", "Buy", "Help", "Exit",
                               "Search reminders", "back to Reminders"})},
        {"editor", names({"Reminder Name", "Message", "Starts on", "Starts on", "Starts on", "Hour",
                          "Minute", "am", "Once a year", "Use sound for this reminder", "Save",
                          "Cancel", "back to Reminder Name"})},
        {"day chooser", names({"Days", "OK", "Cancel", "back to Days"})},
        // The opening focus is on the bottom strip, which is no stop: the first Tab starts the
        // round at the overdue notice lying over the message.
        {"message window", names({"[pnBottom]", "Don't show this message again", "OK", "Message",
                                  "Remind me again in", "back to Don't show this message again"})},
        {"Options", names({"Sections", "Start/Min.", "Don't start", "Minimize to Task Bar", "Help",
                           "Exit / Save", "Cancel", "back to Sections"})},
        // It opens on Cancel, its default button: Enter goes back to the main screen.
        {"exit dialog", names({"Cancel", "Don't show this screen again.", "I want to exit",
                               "Minimize", "back to Cancel"})},
        {"About", names({"OK", "About Varoziz", "back to OK"})},
        // Back and Forward are off on the first page; Contents is reachable from the page.
        {"help window", names({"Help page", "Contents", "back to Help page"})},
    };
    int windows = 0;
    forEachWindow([&](const char* name, QWidget& window) {
        ++windows;
        if (auto* message = qobject_cast<TMsgForm1*>(&window))
            message->acceptInput();
        ASSERT_TRUE(activate(window)) << name;
        QWidget* opening = QApplication::focusWidget();
        const QStringList forward = focusRound(window);
        if (const auto known = expected.find(name); known != expected.end()) {
            EXPECT_EQ(line(forward), line(known->second)) << name;
        } else {
            // Any other window: it comes round to where it opened, past named stops only.
            EXPECT_EQ(forward.last(), QStringLiteral("back to ") + forward.first()) << name;
            EXPECT_EQ(line(forward).find('['), std::string::npos) << line(forward);
        }
        if (forward.first() != QStringLiteral("[pnBottom]")) {
            opening->setFocus();
            EXPECT_EQ(line(focusRound(window, true)), line(reversed(forward)))
                << name << " backward";
        }
    });
    EXPECT_EQ(windows, 8);
}

struct EditorCase {
    const char* what;
    std::function<void(TNewTaskForm&)> setUp;
    QStringList round;
};

// The rule's own boxes follow it, and Tab enters the rules on the chosen one even when the
// program chose it (as a stored rule is); the sound's button joins when a sound is used.
TEST(TabOrder, EditorStopsFollowTheChosenRule) {
    const QStringList head = names({"Reminder Name", "Message", "Starts on", "Starts on",
                                    "Starts on", "Hour", "Minute", "am"});
    // Play and Loop are shut until a sound is chosen.
    const QStringList tail =
        names({"Use sound for this reminder", "Save", "Cancel", "back to Reminder Name"});
    const EditorCase cases[] = {
        {"months", [](TNewTaskForm& e) { e.selectRule(TNewTaskForm::Monthly); },
         names({"Every months on day(s):", "Interval in months", "Choose day(s) of the month"})},
        {"weeks", [](TNewTaskForm& e) { e.selectRule(TNewTaskForm::Weekly); },
         names({"Every weeks on day(s):", "Interval in weeks", "Choose day(s) of the week"})},
        {"days", [](TNewTaskForm& e) { e.selectRule(TNewTaskForm::Daily); },
         names({"Every days", "Interval in days"})},
        {"today, every few minutes",
         [](TNewTaskForm& e) {
             clickRule(e, TNewTaskForm::TodayOnly);
             click(e.cboxDayMins);
         },
         names({"Today only every:", "1 - 59 mns:", "Minutes", "1 - 8 hrs:"})},
        {"one time", [](TNewTaskForm& e) { e.selectRule(TNewTaskForm::RunOnce); },
         names({"Run one time only"})},
    };
    for (const EditorCase& c : cases) {
        EditorFixture host;
        host.setNow(QDate(2015, 1, 5), QTime(9, 30));
        TNewTaskForm editor(host.context(), 0);
        editor.show();
        ASSERT_TRUE(activate(editor));
        c.setUp(editor);
        editor.edTaskName->setFocus();
        EXPECT_EQ(line(focusRound(editor)), line(head + c.round + tail)) << c.what;
        editor.edTaskName->setFocus();
        EXPECT_EQ(line(focusRound(editor, true)), line(reversed(head + c.round + tail))) << c.what;
    }

    // With a sound chosen, Play follows Choose and Loop comes before Save.
    EditorFixture host;
    TNewTaskForm editor(host.context(),
                        host.addReminder({"||", "Tea", "1", "*06/01/2015 10:00:00", "Daily",
                                          "Kettle|", "1", "/s/bell.wav|FALSE"}));
    editor.show();
    ASSERT_TRUE(activate(editor));
    editor.cBoxLoopSound->setFocus();
    EXPECT_EQ(line(focusRound(editor).mid(0, 3)),
              line(names({"Loop sound (uncheck to play sound only once)", "Save", "Cancel"})));
    editor.cboxPlaySound->setFocus();
    EXPECT_EQ(line(focusRound(editor).mid(0, 3)),
              line(names({"Use sound for this reminder", "Choose", "Play"})));
}

struct MessageCase {
    const char* what;
    bool overdue;
    ReminderSound sound;
    int choice;
    QStringList round;
};

// The snooze boxes follow their choice, the buttons come last, and the overdue notice first
// while it is shown.
TEST(TabOrder, MessageWindowStopsFollowWhatItShows) {
    // Tab from the opening focus reaches the bottom strip's buttons first, then goes round.
    const MessageCase cases[] = {
        {"nothing chosen", false, ReminderSound{}, -1,
         names({"Message", "Remind me again in", "back to Message"})},
        {"snooze chosen", false, ReminderSound{}, TMsgForm1::RemindAgain,
         names({"Close", "Message", "Remind me again in", "Snooze number", "Snooze unit",
                "back to Close"})},
        {"deactivate chosen, looping sound", false,
         ReminderSound{QStringLiteral("/tmp/bell.wav"), true}, TMsgForm1::Deactivate,
         names(
             {"Stop", "Close", "Message", "Deactivate reminder but don't delete", "back to Stop"})},
        {"overdue notice", true, ReminderSound{}, TMsgForm1::Repeat,
         names({"Close", "Don't show this message again", "OK", "Message",
                "Repeat reminder on: Fri, 02 Jan 2015 at 08:00 AM", "back to Close"})},
    };
    for (const MessageCase& c : cases) {
        MainWindowHarness harness;
        Settings settings;
        settings.ShowLateMsg = true;
        DueReminder due;
        due.record.name = QStringLiteral("Dentist");
        due.record.message = QStringLiteral("Call the dentist");
        due.record.sound = c.sound;
        due.record.rule = Rule::Daily;
        due.nextRun = MainWindowHarness::at(2015, 1, 2, 8, 0);
        due.overdue = c.overdue;
        TMsgForm1 window(due, {settings, harness.clock, harness.format, harness.messages});
        window.show();
        window.acceptInput();
        ASSERT_TRUE(activate(window));
        if (c.choice >= 0)
            window.choices[c.choice]->click();
        window.pnBottom->setFocus();
        // The opening focus is no stop; the first Tab begins the round.
        const QStringList round = focusRound(window);
        EXPECT_EQ(round.first(), QStringLiteral("[pnBottom]")) << c.what;
        EXPECT_EQ(line(round.mid(1)), line(c.round)) << c.what;
    }
}

// The pages of the Options dialog: the section list, the page tabs, the page's controls and
// the toolbar, whichever page is shown.
TEST(TabOrder, OptionsGoesThroughTheShownPage) {
    const std::pair<int, QStringList> pages[] = {
        {1, names({"Sections", "Font/Msg.", "Change", "Show when 24 hours late",
                   "Also show a desktop notification", "Show when exiting Varoziz", "Help",
                   "Exit / Save", "Cancel", "back to Sections"})},
        {2, names({"Sections", "Time Format", "AM/PM (ex: 2:25 pm)", "Help", "Exit / Save",
                   "Cancel", "back to Sections"})},
    };
    for (const auto& [row, round] : pages) {
        forEachWindow([&](const char* name, QWidget& window) {
            auto* options = qobject_cast<TnewOpForm*>(&window);
            if (!options)
                return;
            ASSERT_TRUE(activate(window)) << name;
            options->ListView1->setCurrentRow(row);
            options->ListView1->setFocus();
            EXPECT_EQ(line(focusRound(window)), line(round)) << row;
        });
    }
}

} // namespace
