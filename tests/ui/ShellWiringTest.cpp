// The main window's shell as a person meets it: the exit question, the end of the session,
// the language of the windows, Options and About from the menus.
#include "editor/NewTaskForm.h"
#include "shell/AboutForm.h"
#include "shell/ExitForm.h"
#include "shell/OptionsForm.h"
#include "shell/OptionsRadioGroup.h"
#include "shell/ReminderRow.h"
#include "shell/TrayIcon.h"
#include "support/ModalDialogs.h"
#include "support/VariableGuard.h"
#include "support/WaitFor.h"
#include "ui/MainWindowHarness.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace varoziz;
using test::MainWindowHarness;

namespace {

// A main window on the harness's folders with the shell's own services pointed at test
// places: catalogues as built, no tray, no browser.
std::unique_ptr<TForm1> startShell(MainWindowHarness& h, QString localeDir = {},
                                   bool trayAvailable = false) {
    // The clock and message sink come from the harness, so tests can read what the window shows
    // and when.
    MainWindowServices services;
    services.clock = &h.clock;
    services.messages = &h.messages;
    services.dataDir = h.folders.dataDir();
    services.format = h.format;
    // A null QString means the built catalogues. An empty folder passed in instead leaves the
    // shell with no catalogue to load.
    services.localeDir =
        localeDir.isNull() ? QStringLiteral(VAROZIZ_TEST_LOCALE_DIR) : std::move(localeDir);
    services.autostartDir = h.folders.root() + QStringLiteral("/config/autostart");
    // Pretends every address opened, without starting a browser.
    services.urlOpener = [](const QUrl&) { return true; };
    services.webAddresses = h.webAddresses;
    // Captured by value, so the answer stays fixed for the life of the window.
    services.trayAvailable = [trayAvailable] { return trayAvailable; };
    return std::make_unique<TForm1>(std::move(services));
}

QString toolButtonText(TForm1& form, QAction* action) {
    auto* button = qobject_cast<QToolButton*>(form.ToolBar1->widgetForAction(action));
    // Empty when the action has no tool button on ToolBar1.
    return button ? button->text() : QString();
}

} // namespace

TEST(ShellExit, CancelInTheExitQuestionKeepsRunningAndWritesNoSettings) {
    MainWindowHarness h;
    auto form = startShell(h);
    form->show();
    // The handler is registered before the dialog appears and runs once the dialog is shown
    // modally.
    test::whenModalOpens<TExitForm>(
        [](TExitForm& d) { QTest::mouseClick(d.btCancel, Qt::LeftButton); });
    // close() returns false because the exit question was cancelled.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->ExitConfirmed);
    // Cancelling must write nothing, so no settings file exists yet.
    EXPECT_FALSE(QFile::exists(h.settingsFile()));
}

TEST(ShellExit, ConfirmingTheExitWritesTheSettingsAndTheTickedBoxSticks) {
    MainWindowHarness h;
    auto form = startShell(h);
    form->show();
    test::whenModalOpens<TExitForm>([](TExitForm& d) {
        d.cBoxDontShowAgain->setChecked(true);
        QTest::mouseClick(d.btExit, Qt::LeftButton);
    });
    // The toolbar's Exit goes through the same question as closing the window.
    form->btExit->trigger();
    EXPECT_TRUE(form->ExitConfirmed);
    EXPECT_FALSE(form->isVisible());
    ASSERT_TRUE(QFile::exists(h.settingsFile()));

    // Written with the question switched off: the next run ends at once.
    auto again = startShell(h);
    again->show();
    EXPECT_FALSE(again->settings().ShowExitForm);
    // With ShowExitForm off, no dialog opens and no handler is needed.
    again->btExit->trigger();
    EXPECT_FALSE(again->isVisible());
}

TEST(ShellExit, SessionEndAsksNothingAndWritesTheSettings) {
    MainWindowHarness h;
    auto form = startShell(h);
    form->show();
    // A size that differs from the default, so the next start shows it was written.
    form->resize(640, 480);
    // Ends the session without any modal question.
    form->endSession();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    auto again = startShell(h);
    // The width of 640 read back proves the settings were written at session end.
    EXPECT_EQ(again->settings().width, 640);
}

TEST(ShellLanguage, SpanishWithTheCatalogueEnglishWithout) {
    MainWindowHarness h;
    // Spanish is chosen in the settings file, not through the desktop's locale.
    ASSERT_TRUE(h.writeSettings("[Lang]\nName=es\n"));
    {
        auto form = startShell(h);
        EXPECT_EQ(toolButtonText(*form, form->btNewTask), QStringLiteral("Nuevo"));
        EXPECT_EQ(form->ools1->title(), QStringLiteral("&Herramientas"));
        // The Spanish texts must not make the minimum width drop below 450.
        EXPECT_GE(form->minimumWidth(), 450);
        EXPECT_EQ(test::rowTexts(*form, 0).value(0), QStringLiteral("Sin recordatorios"))
            << "the placeholder row follows the language";
        // Even at the narrowest the window may be, the placeholder is read whole.
        form->show();
        form->resize(form->minimumWidth(), form->height());
        // Waits because the window system may apply the resize later.
        ASSERT_TRUE(test::waitFor([&] { return form->width() == form->minimumWidth(); }, 2000));
        const QString placeholder = test::rowTexts(*form, 0).value(0);
        // The placeholder text, plus 12 pixels of room, must fit inside column 0.
        EXPECT_LE(form->ListView1->fontMetrics().horizontalAdvance(placeholder) + 12,
                  form->ListView1->columnWidth(0));

        // The editor and Options open in Spanish; the About box stays as designed.
        QString editorTitle;
        QString saveText;
        // Captures texts while the editor is open, because they cannot be read after it closes.
        test::whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            editorTitle = editor.windowTitle();
            saveText = editor.btSave->text();
        });
        form->btNewTask->trigger();
        EXPECT_EQ(editorTitle, QStringLiteral("Nuevo / modificar recordatorio"));
        EXPECT_EQ(saveText, QStringLiteral("Guardar"));
        QString optionsOk;
        test::whenModalOpens<TnewOpForm>([&](TnewOpForm& d) { optionsOk = d.btOK->text(); });
        form->Options1->trigger();
        EXPECT_EQ(optionsOk, QStringLiteral(" &Salir / Guardar"));
        QString aboutTitle;
        test::whenModalOpens<TAboutForm>([&](TAboutForm& box) { aboutTitle = box.windowTitle(); });
        form->About1->trigger();
        // The About box keeps its designed English title even in Spanish.
        EXPECT_EQ(aboutTitle, QStringLiteral("About"));

        // Switching back retranslates from the designed texts.
        form->English1->trigger();
        EXPECT_EQ(toolButtonText(*form, form->btNewTask), QStringLiteral("New"));
        EXPECT_GE(form->minimumWidth(), 450);
        // Closing without the exit question, so no handler is needed.
        form->settings().ShowExitForm = false;
        form->close();
    }
    // An empty locale folder: Spanish is asked for but no catalogue exists, so the texts stay
    // English.
    QTemporaryDir noCatalogues;
    h.writeSettings("[Lang]\nName=es\n");
    auto english = startShell(h, noCatalogues.path());
    EXPECT_EQ(toolButtonText(*english, english->btNewTask), QStringLiteral("New"));
    EXPECT_EQ(english->ools1->title(), QStringLiteral("&Tools"));
}

// Never told a language, the program speaks the desktop's; the Language menu shows which one
// is in use, switches at once and is remembered from then on.
TEST(ShellLanguage, TheDesktopsLanguageUntilOneIsChosen) {
    MainWindowHarness h;
    // LANGUAGE and LC_ALL are emptied so LC_MESSAGES decides. Per the usual locale order, either
    // of them would otherwise win.
    const test::VariableGuard language("LANGUAGE", QByteArray());
    const test::VariableGuard all("LC_ALL", QByteArray());
    const test::VariableGuard messages("LC_MESSAGES", "es_ES.UTF-8");
    {
        auto form = startShell(h);
        EXPECT_EQ(form->ools1->title(), QStringLiteral("&Herramientas"));
        // The Language menu is shown, and the checked item marks the language in use.
        EXPECT_TRUE(form->Language1->menuAction()->isVisible());
        EXPECT_TRUE(form->Spanish1->isChecked());
        EXPECT_FALSE(form->English1->isChecked());

        // Switching applies at once, without a restart.
        form->English1->trigger();
        EXPECT_EQ(form->ools1->title(), QStringLiteral("&Tools"));
        EXPECT_TRUE(form->English1->isChecked());
        EXPECT_FALSE(form->Spanish1->isChecked());
        form->settings().ShowExitForm = false;
        form->close();
    }
    // Chosen once, English stays, whatever the desktop speaks.
    auto again = startShell(h);
    // The language chosen through the menu was written and now outranks LC_MESSAGES.
    EXPECT_EQ(again->ools1->title(), QStringLiteral("&Tools"));
    EXPECT_TRUE(again->English1->isChecked());
}

TEST(ShellOptions, OpenedFromTheToolbarAndTheMenuAndWrittenOnOk) {
    MainWindowHarness h;
    auto form = startShell(h);
    // The toolbar button and the menu item must both open Options and behave alike.
    for (QAction* opener : {form->btOptions, form->Options1}) {
        bool opened = false;
        test::whenModalOpens<TnewOpForm>([&](TnewOpForm& d) {
            opened = true;
            // Timer1 is the due check. It must be paused while Options is open.
            EXPECT_FALSE(form->dueCheck().Timer1->isActive())
                << "no reminder may fall due meanwhile";
            QTest::mouseClick(d.btOK, Qt::LeftButton);
        });
        // Removing the file first, so its existence afterwards proves that OK wrote it.
        QFile::remove(h.settingsFile());
        opener->trigger();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(QFile::exists(h.settingsFile()));
        // The check runs again after Options closes.
        EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    }
}

// The list follows the clock option as soon as Options closes, keeping its order and the
// row the person chose, also where the region keeps a 12-hour clock.
TEST(ShellOptions, ListFollowsTheClockOptionWhenOptionsCloses) {
    // The harness uses the en_US region, which keeps a 12-hour clock.
    MainWindowHarness h("en_US");
    // Two reminders due on 5 January 2015, Tea at 14:25 and Alarm at 07:00.
    ASSERT_TRUE(h.writeTasks(test::record(QStringLiteral("Tea"), h.nextRun(2015, 1, 5, 14, 25)) +
                             test::record(QStringLiteral("Alarm"), h.nextRun(2015, 1, 5, 7, 0))));
    auto form = startShell(h);
    // The row order before any option changes, to compare against after each step.
    const QStringList order = test::columnTexts(*form, ReminderRow::Reminder);
    ASSERT_TRUE(form->selectRowOfCaption(QStringLiteral("Tea")));
    struct Step {
        int timeFormat;
        QString tea, alarm;
    };
    // Index 1 shows the 24-hour clock and index 0 the 12-hour one. For example, 14:25 becomes
    // 02:25 PM and 07:00 becomes 07:00 AM.
    const Step steps[] = {
        {1, QStringLiteral("Mon, 05 Jan 2015 at 14:25"),
         QStringLiteral("Mon, 05 Jan 2015 at 07:00")},
        {0, QStringLiteral("Mon, 05 Jan 2015 at 02:25 PM"),
         QStringLiteral("Mon, 05 Jan 2015 at 07:00 AM")},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.timeFormat);
        test::whenModalOpens<TnewOpForm>([&](TnewOpForm& d) {
            d.rgTimeFormat->setItemIndex(step.timeFormat);
            QTest::mouseClick(d.btOK, Qt::LeftButton);
        });
        form->btOptions->trigger();
        EXPECT_EQ(test::rowOf(*form, QStringLiteral("Tea")).value(ReminderRow::NextRun), step.tea);
        EXPECT_EQ(test::rowOf(*form, QStringLiteral("Alarm")).value(ReminderRow::NextRun),
                  step.alarm);
        EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder), order);
        // The selection stays on the same reminder, not just the same row number.
        EXPECT_EQ(form->selectedReminder(), form->store().findNamed(QStringLiteral("Tea")));
    }
}

TEST(ShellTray, MinimiseWithoutANotificationAreaStaysOnTheTaskbar) {
    MainWindowHarness h;
    // The settings send a minimised window to the tray, but startShell defaults to no tray being
    // available.
    ASSERT_TRUE(h.writeSettings("[OnMinimize]\nClickMinTaskBar=0\nClickMinTray=1\n"));
    auto form = startShell(h);
    form->show();
    form->showMinimized();
    // Minimising may happen later, so the test waits up to 2 seconds.
    ASSERT_TRUE(test::waitFor([&] { return form->isMinimized(); }, 2000));
    EXPECT_TRUE(form->isVisible()) << "hiding the only window without a tray icon would lose it";
    EXPECT_FALSE(form->tray().iconShown());
}

TEST(ShellStayOnTop, MenuItemSwitchesItAndModalWindowsLeaveItOn) {
    MainWindowHarness h;
    auto form = startShell(h);
    form->show();
    // A single trigger switches the option on and sets the window flag.
    form->StayonTop1->trigger();
    EXPECT_TRUE(form->settings().OnTop);
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    bool onTopWhileOpen = true;
    test::whenModalOpens<TAboutForm>([&](TAboutForm& box) {
        // The flag is read while About is open. It must be off then, so the dialog is not hidden
        // behind the window.
        onTopWhileOpen = form->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        QTest::mouseClick(box.btOK, Qt::LeftButton);
    });
    form->About1->trigger();
    EXPECT_FALSE(onTopWhileOpen);
    // Once the dialog closes, the flag is on again and the menu tick still matches it.
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->StayonTop1->isChecked());
}

// Options, About and the exit question keep every reminder window away while they are open,
// and leave the due check as they found it: running, paused after a list click, or off.
template <typename T> void whenOpens(const std::function<void(QDialog&)>& action) {
    // Wraps a typed handler as one that takes QDialog&, so all three dialogs fit a single
    // function-pointer type.
    test::whenModalOpens<T>([action](T& dialog) { action(dialog); });
}

void setRunning(QTimer* timer, bool running) {
    if (running)
        timer->start();
    else
        timer->stop();
}

TEST(ShellDueCheckPause, DialogsPauseTheCheckAndLeaveItAsItWas) {
    enum class Check { Running, PausedByAClick, Off };
    struct Dialog {
        const char* name;
        // A pointer to a member of TForm1, applied to each new form below.
        QAction* TForm1::*opener;
        void (*whenOpen)(const std::function<void(QDialog&)>&);
    };
    const Dialog dialogs[] = {
        {"About", &TForm1::About1, &whenOpens<TAboutForm>},
        {"Options", &TForm1::Options1, &whenOpens<TnewOpForm>},
        {"exit question", &TForm1::btExit, &whenOpens<TExitForm>},
    };
    const std::pair<Check, const char*> states[] = {
        {Check::Running, "running"}, {Check::PausedByAClick, "paused"}, {Check::Off, "off"}};
    for (const Dialog& dialog : dialogs) {
        for (const auto& [before, stateName] : states) {
            SCOPED_TRACE(std::string(dialog.name) + " with the check " + stateName);
            // A new harness and window for each dialog and state pair, so cases do not share
            // timers or settings.
            MainWindowHarness h;
            auto form = startShell(h);
            form->show();
            // Running means only Timer1 is active, PausedByAClick means only Timer5Sec is active,
            // and Off means neither is.
            setRunning(form->dueCheck().Timer1, before == Check::Running);
            setRunning(form->dueCheck().Timer5Sec, before == Check::PausedByAClick);
            bool seen = false;
            bool timersOffWhileOpen = false;
            dialog.whenOpen([&](QDialog&) {
                seen = true;
                timersOffWhileOpen =
                    !form->dueCheck().Timer1->isActive() && !form->dueCheck().Timer5Sec->isActive();
            });
            ((*form).*dialog.opener)->trigger();
            // The handler must have run, and both timers must have been stopped while the dialog
            // was open.
            EXPECT_TRUE(seen);
            EXPECT_TRUE(timersOffWhileOpen);
            // The exit question closed by its close button leaves the program running.
            EXPECT_TRUE(form->isVisible());
            // After the dialog, each timer is back to exactly its state before it opened.
            EXPECT_EQ(form->dueCheck().Timer1->isActive(), before == Check::Running);
            EXPECT_EQ(form->dueCheck().Timer5Sec->isActive(), before == Check::PausedByAClick);
            // Turns off the exit question so destroying the form asks nothing.
            form->settings().ShowExitForm = false;
        }
    }
}

// Started hidden at login, the window goes where the person's Minimize choice sends it; a
// second start by the person brings it back, and the tray icon goes with that.
TEST(ShellStart, HiddenAtLoginGoesToTheTrayOrTheTaskBar) {
    struct Case {
        const char* what;
        const char* settings;
        bool trayAvailable;
        bool hidden;
        bool visible, minimized, iconShown;
    };
    // For example, "tray chosen, none there": with no notification area, the hidden start falls
    // back to a minimised window that is visible on the task bar, with no icon.
    const Case cases[] = {
        {"not hidden", "[OnMinimize]\nClickMinTray=1\nClickMinTaskBar=0\n", true, false, true,
         false, false},
        {"to the tray", "[OnMinimize]\nClickMinTray=1\nClickMinTaskBar=0\n", true, true, false,
         false, true},
        {"tray chosen, none there", "[OnMinimize]\nClickMinTray=1\nClickMinTaskBar=0\n", false,
         true, true, true, false},
        {"task bar chosen", "[OnMinimize]\nClickMinTray=0\nClickMinTaskBar=1\n", true, true, true,
         true, false},
        {"no Minimize choice", "[OnMinimize]\nClickMinTray=0\nClickMinTaskBar=0\n", true, true,
         true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowHarness h;
        ASSERT_TRUE(h.writeSettings(c.settings));
        auto form = startShell(h, {}, c.trayAvailable);
        // The argument says whether the start was the hidden one at login.
        form->showAtStart(c.hidden);
        // Lets queued window state changes happen before they are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->isVisible(), c.visible);
        EXPECT_EQ(form->isMinimized(), c.minimized);
        EXPECT_EQ(form->tray().iconShown(), c.iconShown);

        // The same as a second start by the person: whatever the case, the window ends up shown,
        // not minimised, with no tray icon.
        form->bringToFront();
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isMinimized());
        EXPECT_FALSE(form->tray().iconShown());
    }
}
