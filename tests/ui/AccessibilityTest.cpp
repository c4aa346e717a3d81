// Every window as a screen reader and a keyboard reach it: every control announced by a
// name, and no access key claimed twice within a window.
#include "EditorTestHost.h"
#include "MainWindowHarness.h"
#include "notify/MessageForm.h"
#include "platform/core/AutostartXdg.h"
#include "shell/AboutForm.h"
#include "shell/ExitForm.h"
#include "shell/HelpWindow.h"
#include "shell/OptionsForm.h"
#include "store/TaskList.h"
#include "support/AccessibilityChecks.h"
#include "support/ScriptedFontChooser.h"

#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace varoziz;
using namespace varoziz::test;

namespace {

class NoMessageHost final : public MessageWindowHost {
public:
    TaskList& taskList() override { return list; }
    bool ResetTaskFile() override { return true; }
    bool selectRowNamed(const QString&) override { return false; }
    void refreshRow(const QString&, const QString&, const QString&, const QString&) override {}
    void MakeInActive(int) override {}
    void ModifyTask1Click() override {}
    void RemoveTask1Click() override {}
    TaskList list;
};

// Builds every window of the program once, shown as a person would meet it, and hands each
// to check with its name.
void forEachWindow(const std::function<void(const char*, QWidget&)>& check) {
    MainWindowHarness harness;
    auto mainWindow = harness.start();
    mainWindow->show();
    check("main window", *mainWindow);

    EditorTestHost editorHost;
    TNewTaskForm editor(editorHost, EditorOpening{});
    editor.show();
    check("editor", editor);
    TChooseDaysForm chooser(editor);
    chooser.show();
    check("day chooser", chooser);

    Settings settings;
    NoMessageHost messageHost;
    DueReminder due;
    due.name = QStringLiteral("Dentist");
    due.message = QStringLiteral("Call|the dentist");
    due.sound = QStringLiteral("none");
    due.rule = QStringLiteral("Daily");
    due.nextRun = MainWindowHarness::at(2015, 1, 2, 8, 0);
    due.overdue = true;
    settings.ShowLateMsg = true;
    TMsgForm1 message(due, {&messageHost, &settings, &harness.clock, &harness.format, nullptr,
                            &harness.messages});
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

    bool exitConfirmed = false;
    bool showExitForm = true;
    TExitForm exitForm(exitConfirmed, showExitForm, {}, &owner);
    exitForm.show();
    check("exit dialog", exitForm);

    TAboutForm about(&owner);
    about.show();
    check("About", about);

    HelpWindow help(QStringLiteral(VAROZIZ_SOURCE_DIR "/help/index.html"));
    help.show();
    check("help window", help);
}

TEST(Accessibility, EveryControlOfEveryWindowHasAName) {
    int windows = 0;
    forEachWindow([&windows](const char* name, QWidget& window) {
        ++windows;
        EXPECT_EQ(unnamedControls(&window).join(QStringLiteral("; ")), QString()) << name;
    });
    EXPECT_EQ(windows, 8);
}

TEST(Accessibility, AccessKeysDoNotClashWithinAWindow) {
    forEachWindow([](const char* name, QWidget& window) {
        EXPECT_EQ(clashingAccessKeys(&window).join(QStringLiteral("; ")), QString()) << name;
    });
}

// The checks themselves: a nameless box is caught, a caption, a name or a buddy label is
// enough, and two buttons with the same access key clash.
TEST(Accessibility, TheChecksCatchWhatTheyLookFor) {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    auto* box = new QComboBox(&window);
    box->setObjectName(QStringLiteral("box"));
    auto* edit = new QLineEdit(&window);
    auto* label = new QLabel(QStringLiteral("&Name"), &window);
    new QPushButton(QStringLiteral("&Save"), &window);
    auto* second = new QPushButton(QStringLiteral("&Stop"), &window);
    EXPECT_EQ(unnamedControls(&window),
              (QStringList{QStringLiteral("box (QComboBox)"), QStringLiteral(" (QLineEdit)")}));
    EXPECT_EQ(clashingAccessKeys(&window).size(), 1);

    box->setAccessibleName(QStringLiteral("Hour"));
    label->setBuddy(edit);
    second->setText(QStringLiteral("S&top"));
    EXPECT_EQ(unnamedControls(&window), QStringList());
    EXPECT_EQ(clashingAccessKeys(&window), QStringList());
    label->setText(QStringLiteral("&Stop"));
    EXPECT_EQ(clashingAccessKeys(&window).size(), 1);
}

} // namespace
