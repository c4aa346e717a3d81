#pragma once

// Every window of the program built once, shown as a person meets it, for checks that walk
// all of them.
#include "EditorFixture.h"
#include "MainWindowHarness.h"
#include "notify/MessageForm.h"
#include "platform/core/AutostartXdg.h"
#include "shell/AboutForm.h"
#include "shell/ExitForm.h"
#include "shell/HelpWindow.h"
#include "shell/OptionsForm.h"
#include "store/TaskList.h"
#include "support/ScriptedFontChooser.h"

#include <QMainWindow>
#include <QTemporaryDir>

#include <functional>

namespace varoziz::test {

// The windows, in this order: "main window", "editor", "day chooser", "message window",
// "Options", "exit dialog", "About", "help window". Each is shown and handed to check with
// its name while the others stay open.
inline void forEachWindow(const std::function<void(const char*, QWidget&)>& check) {
    MainWindowHarness harness;
    auto mainWindow = harness.start();
    mainWindow->show();
    check("main window", *mainWindow);

    EditorFixture editorHost;
    TNewTaskForm editor(editorHost.context(), 0);
    editor.show();
    check("editor", editor);
    TChooseDaysForm chooser(editor);
    chooser.show();
    check("day chooser", chooser);

    Settings settings;
    DueReminder due;
    due.record.name = QStringLiteral("Dentist");
    due.record.message = QStringLiteral("Call|the dentist");
    due.record.rule = Rule::Daily;
    due.nextRun = MainWindowHarness::at(2015, 1, 2, 8, 0);
    due.overdue = true;
    settings.ShowLateMsg = true;
    TMsgForm1 message(due, {settings, harness.clock, harness.format, harness.messages});
    message.show();
    check("message window", message);

    QMainWindow owner;
    QTemporaryDir root;
    XdgAutostart autostart(root.path() + QStringLiteral("/autostart"));
    ScriptedFontChooser fonts;
    OptionsHost optionsHost;
    optionsHost.settings = &settings;
    optionsHost.messages = &harness.messages;
    optionsHost.autostart = &autostart;
    optionsHost.fontChooser = &fonts;
    optionsHost.executablePath = QStringLiteral("/usr/bin/varoziz");
    optionsHost.trayAvailable = true;
    optionsHost.listFont = [] { return FontChoice{QFont(QStringLiteral("Verdana")), Qt::black}; };
    TnewOpForm options(std::move(optionsHost), &owner);
    options.show();
    check("Options", options);

    TExitForm exitForm({}, &owner);
    exitForm.show();
    check("exit dialog", exitForm);

    TAboutForm about(&owner);
    about.show();
    check("About", about);

    HelpWindow help(QStringLiteral(VAROZIZ_SOURCE_DIR "/help/index.html"));
    help.show();
    check("help window", help);
}

} // namespace varoziz::test
