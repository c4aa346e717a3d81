// Enter presses a dialog's default button and Escape is its Cancel, wherever the focus is,
// except where the key belongs to the control (a new line in the message).
#include "EveryWindow.h"
#include "support/KeyboardOnly.h"
#include "ui/EditorDriver.h"

#include <QCheckBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <string>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// A key that the focused control takes for itself leaves the dialog visible, so "open" separates
// that case from one the dialog handled; once hidden, the result code tells accepted from
// rejected.
std::string closedOrOpen(const QDialog& dialog) {
    if (dialog.isVisible())
        return "open";
    return dialog.result() == QDialog::Accepted ? "accepted" : "rejected";
}

// A new reminder filled in, then key pressed where focus is.
std::string editorKey(QWidget* (*focus)(TNewTaskForm&), Qt::Key k) {
    EditorFixture host;
    TNewTaskForm editor(host.context(), 0);
    editor.show();
    // A dialog that cannot be made active would not receive the key, so the case returns "not
    // active", which no expected outcome matches.
    if (!activate(editor))
        return "not active";
    fillBasics(editor, TNewTaskForm::Daily);
    focus(editor)->setFocus();
    key(k);
    // Counts as saved only when the store holds a record and the written file contains "Dentist",
    // so a save that reaches just one of them reads "not saved".
    const bool saved =
        host.store.count() > 0 && host.fileLines().contains(QStringLiteral("Dentist"));
    // The parts are joined so one comparison checks every effect; ", two lines" appears only when
    // the message text holds a newline, the sign that Return went to the text box.
    return closedOrOpen(editor) + (saved ? ", saved" : ", not saved") +
           (editor.MemoMsg->toPlainText().contains(QLatin1Char('\n')) ? ", two lines" : "");
}

// The week chooser with Monday ticked, then key.
std::string chooserKey(Qt::Key k) {
    EditorFixture host;
    TNewTaskForm editor(host.context(), 0);
    editor.selectRule(TNewTaskForm::Weekly);
    TChooseDaysForm chooser(editor);
    chooser.show();
    if (!activate(chooser))
        return "not active";
    // After Enter the ticked day comes back through the editor as "days 2"; after Escape the text
    // is empty ("days "), so Cancel must not copy the tick into the editor.
    clickDay(chooser, 2);
    chooser.CLBox1->setFocus();
    key(k);
    return closedOrOpen(chooser) + ", days " + editor.values().WeekDaysText.toStdString();
}

// The exit question, key pressed with the focus where it opens or on "I want to exit".
std::string exitKey(Qt::Key k, bool onExit) {
    // Counts calls of the callback handed to the exit question; any call adds ", minimised", which
    // no expected outcome contains.
    int minimised = 0;
    QMainWindow owner;
    TExitForm dialog([&minimised] { ++minimised; }, &owner);
    dialog.show();
    if (!activate(dialog))
        return "not active";
    // Without onExit the focus stays where the question puts it on opening; Enter there is
    // expected to give "rejected, stay".
    if (onExit)
        dialog.btExit->setFocus();
    key(k);
    // An empty optional from exitChosen is read as staying.
    return closedOrOpen(dialog) + (dialog.exitChosen().value_or(false) ? ", exit" : ", stay") +
           (minimised ? ", minimised" : "");
}

std::string aboutKey(Qt::Key k) {
    QMainWindow owner;
    TAboutForm about(&owner);
    about.show();
    if (!activate(about))
        return "not active";
    key(k);
    return closedOrOpen(about);
}

// Options with the overdue notice switched off on its page, then key.
std::string optionsKey(Qt::Key k) {
    Settings settings;
    // Starts true and the checkbox is then unticked, so a value still true after Escape shows that
    // Cancel wrote nothing back.
    settings.ShowLateMsg = true;
    test::ScriptedMessageBoxes messages;
    // The autostart folder sits in a temporary directory that is removed with root when the
    // function returns.
    QTemporaryDir root;
    XdgAutostart autostart(root.path() + QStringLiteral("/autostart"));
    ScriptedFontChooser fonts;
    OptionsHost host;
    host.settings = &settings;
    host.messages = &messages;
    host.autostart = &autostart;
    host.fontChooser = &fonts;
    host.listFont = [] { return FontChoice{QFont(QStringLiteral("Verdana")), Qt::black}; };
    QMainWindow owner;
    // host is moved in, but its pointers still refer to the locals above; options is declared
    // after them, so it is destroyed before they are.
    TnewOpForm options(std::move(host), &owner);
    options.show();
    if (!activate(options))
        return "not active";
    options.cBoxLateMsg->setChecked(false);
    // Focus in the list, not on a button, shows that Escape cancels wherever the focus is.
    options.ListView1->setFocus();
    key(k);
    return closedOrOpen(options) + (settings.ShowLateMsg ? ", unchanged" : ", changed");
}

// The message window of a daily reminder with choice picked, then key.
std::string messageKey(int choice, Qt::Key k) {
    MainWindowHarness harness;
    Settings settings;
    DueReminder due;
    due.record.name = QStringLiteral("Dentist");
    due.record.message = QStringLiteral("Call the dentist");
    due.record.rule = Rule::Daily;
    due.nextRun = MainWindowHarness::at(2015, 1, 2, 8, 0);
    TMsgForm1 window(due, {settings, harness.clock, harness.format, harness.messages});
    window.show();
    // Without this the window would ignore the key presses that follow, since it disregards input
    // at first.
    window.acceptInput();
    if (!activate(window))
        return "not active";
    window.choices[choice]->setFocus();
    // Space selects the focused choice so that Return then accepts with it; for Repeat the
    // expected chosen() is 4.
    key(Qt::Key_Space);
    key(k);
    return closedOrOpen(window) + ", chosen " + std::to_string(window.chosen());
}

TEST(DialogKeys, EnterPressesTheDefaultButtonAndEscapeCancels) {
    struct Case {
        const char* what;
        std::function<std::string()> run;
        std::string outcome;
    };
    // These lambdas capture nothing, so they convert to the function pointer that editorKey takes.
    const auto name = [](TNewTaskForm& e) -> QWidget* { return e.edTaskName; };
    const auto hour = [](TNewTaskForm& e) -> QWidget* { return e.cbHour; };
    const auto memo = [](TNewTaskForm& e) -> QWidget* { return e.MemoMsg; };
    const auto interval = [](TNewTaskForm& e) -> QWidget* { return e.cbDays; };
    const Case cases[] = {
        {"editor, Enter in the name", [&] { return editorKey(name, Qt::Key_Return); },
         "accepted, saved"},
        {"editor, keypad Enter in the hour box", [&] { return editorKey(hour, Qt::Key_Enter); },
         "accepted, saved"},
        {"editor, Enter in an interval box", [&] { return editorKey(interval, Qt::Key_Return); },
         "accepted, saved"},
        {"editor, Enter in the message is a new line",
         [&] { return editorKey(memo, Qt::Key_Return); }, "open, not saved, two lines"},
        {"editor, Escape", [&] { return editorKey(name, Qt::Key_Escape); }, "rejected, not saved"},
        {"day chooser, Enter", [] { return chooserKey(Qt::Key_Return); }, "accepted, days 2"},
        {"day chooser, Escape", [] { return chooserKey(Qt::Key_Escape); }, "rejected, days "},
        {"exit question, Enter where it opens", [] { return exitKey(Qt::Key_Return, false); },
         "rejected, stay"},
        {"exit question, Escape", [] { return exitKey(Qt::Key_Escape, true); }, "rejected, stay"},
        {"exit question, Enter on I want to exit", [] { return exitKey(Qt::Key_Return, true); },
         "accepted, exit"},
        {"About, Enter", [] { return aboutKey(Qt::Key_Return); }, "accepted"},
        {"About, Escape", [] { return aboutKey(Qt::Key_Escape); }, "rejected"},
        {"Options, Escape", [] { return optionsKey(Qt::Key_Escape); }, "rejected, unchanged"},
        {"message window, Enter after a choice",
         [] { return messageKey(TMsgForm1::Repeat, Qt::Key_Return); }, "accepted, chosen 4"},
    };
    // EXPECT rather than ASSERT lets every case run; the streamed label names the case that
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(c.run(), c.outcome) << c.what;
}

} // namespace
