/*
 * Drives the Options dialog (TnewOpForm) through clicks and direct control changes, then checks
 * what it did to the Settings, the autostart folder, the messages and the list font. Each test
 * calls open(), which builds an OptionsHost whose pointers and callbacks all lead back to fixture
 * members, so every effect lands somewhere a test can read. OK, Cancel and closing by the title
 * bar are checked for which options they apply and how many times the settings are written. The
 * file ends with the centring rule for dialogs and a round trip of the list font through the
 * Settings.
 */
#include "shell/OptionsForm.h"
#include "platform/core/AutostartXdg.h"
#include "shell/DialogPlacement.h"
#include "shell/ListFontChoice.h"
#include "shell/OptionsRadioGroup.h"
#include "store/Settings.h"
#include "support/ScriptedFontChooser.h"
#include "support/ScriptedMessageBoxes.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace varoziz;

namespace {

// The folder name holds a space, so the tests also check that the Exec line of the login entry
// puts the whole path in quotes.
const QString ExecutablePath = QStringLiteral("/opt/Varoziz Apps/bin/varoziz");

// Verdana at 9 points in black, the font the fixture's list starts with; Settings defaults load as
// the same family and size.
FontChoice verdana() {
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(9);
    return {font, QColor(Qt::black)};
}

// Differs from verdana() in family, size, weight and colour, so any part of a chosen font that is
// lost shows up in the comparisons.
FontChoice courierBoldRed() {
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(14);
    font.setBold(true);
    return {font, QColor(Qt::red)};
}

// One opening of the Options dialog over a main window, with everything it talks to
// recorded: messages, the autostart folder, the font dialog, writes of the settings file and
// the font given to the list.
class OptionsFormTest : public ::testing::Test {
protected:
    // Every path below lives inside m_root, so a temporary folder that could not be made would
    // send the autostart writes somewhere else.
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }

    // Each call builds a new dialog and destroys the one from the last call, so a reference
    // returned earlier must not be used after open() runs again. The callbacks capture this, so
    // listFont is read when the dialog asks for it, not when open() runs. Tests that open twice
    // reach the current dialog through dialog.
    TnewOpForm& open(bool trayAvailable = true, bool canStayOnTop = true) {
        OptionsHost host;
        host.settings = &settings;
        host.messages = &messages;
        host.autostart = &autostart;
        host.fontChooser = &fonts;
        host.executablePath = ExecutablePath;
        host.trayAvailable = trayAvailable;
        host.canStayOnTop = canStayOnTop;
        host.listFont = [this] { return listFont; };
        host.setListFont = [this](const FontChoice& f) { appliedFonts.append(f); };
        // Copies the whole Settings at the moment of each write, so a test can see what every
        // write held even after later changes.
        host.writeSettings = [this] { writes.push_back(settings); };
        host.showHelp = [this](int context) { helpContexts.append(context); };
        dialog = std::make_unique<TnewOpForm>(std::move(host), &mainWindow);
        return *dialog;
    }

    // Removing or creating this exact path is how the tests tell whether the program is registered
    // to start at login.
    QString entryPath() const { return autostartDir + QStringLiteral("/Varoziz.desktop"); }

    QTemporaryDir m_root;
    // Members are built in the order they are declared: m_root must come before this line and
    // autostart after it, or they would read a path that does not exist yet.
    QString autostartDir = m_root.path() + QStringLiteral("/config/autostart");
    XdgAutostart autostart{autostartDir};
    Settings settings;
    test::ScriptedMessageBoxes messages;
    test::ScriptedFontChooser fonts;
    FontChoice listFont = verdana();
    QList<FontChoice> appliedFonts;
    std::vector<Settings> writes;
    QList<int> helpContexts;
    QMainWindow mainWindow;
    // Declared after mainWindow so that it is destroyed first, before the window it was opened
    // over.
    std::unique_ptr<TnewOpForm> dialog;
};

TEST_F(OptionsFormTest, DefaultsAreShownOnTheFirstPage) {
    TnewOpForm& d = open();
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    // Item 1 is "Don't start", which follows from StartWithWindows being false in a default
    // Settings.
    EXPECT_EQ(d.RGStartUp->itemIndex(), 1);
    EXPECT_EQ(d.RGStartUp->item(1)->text(), QStringLiteral("Don't start"));
    EXPECT_EQ(d.RGOnMinimize->itemIndex(), 0);
    EXPECT_EQ(d.RGOnMinimize->item(0)->text(), QStringLiteral("Minimize to Task Bar"));
    // The names a Linux desktop uses: a login, a notification area.
    EXPECT_EQ(d.RGStartUp->title(), QStringLiteral("Start program when I log in"));
    EXPECT_EQ(d.RGOnMinimize->item(1)->text(), QStringLiteral("Minimize to the notification area"));
    EXPECT_TRUE(d.cBoxLateMsg->isChecked());
    EXPECT_TRUE(d.cBoxDesktopNotify->isChecked());
    EXPECT_EQ(d.cBoxDesktopNotify->text(), QStringLiteral("Also show a desktop notification"));
    EXPECT_TRUE(d.CBoxExitWarning->isChecked());
    EXPECT_EQ(d.rgTimeFormat->itemIndex(), 0);
    EXPECT_EQ(d.rgTimeFormat->item(0)->text(), QStringLiteral("AM/PM (ex: 2:25 pm)"));
    // Showing selects the first section in the list.
    EXPECT_EQ(d.ListView1->currentRow(), 0);
    EXPECT_TRUE(d.ListView1->item(0)->isSelected());
    EXPECT_TRUE(d.testAttribute(Qt::WA_WState_Visible));
    // Checks the flag and not the window manager's behaviour, so it holds under a test platform
    // too.
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(writes.empty());
}

TEST_F(OptionsFormTest, ControlsFollowTheStoredSettings) {
    struct Case {
        bool startWithWindows, clickMinTaskBar, clickMinTray, clock24, lateMsg, exitForm;
        int startUpItem, minimizeItem, timeItem;
        bool desktopNotification;
    };
    // Columns as in Case: the six stored flags, then the expected start-up, minimise and time
    // items, then the desktop notification flag. In the second row, StartWithWindows false gives
    // start-up item 1 and Clock24 true gives time item 1.
    const Case cases[] = {
        {true, true, false, false, true, true, 0, 0, 0, true},
        {false, false, true, true, false, false, 1, 1, 1, false},
        // Both minimise settings set: the tray item wins.
        {false, true, true, false, true, false, 1, 1, 0, false},
        // Neither set (only by editing the file): no item chosen.
        {false, false, false, false, false, true, 1, -1, 0, true},
    };
    // Every field a case reads is set again on each pass, so no case depends on the one before it.
    for (const Case& c : cases) {
        settings.StartWithWindows = c.startWithWindows;
        settings.ClickMinTaskBar = c.clickMinTaskBar;
        settings.ClickMinTray = c.clickMinTray;
        settings.Clock24 = c.clock24;
        settings.ShowLateMsg = c.lateMsg;
        settings.desktopNotification = c.desktopNotification;
        settings.ShowExitForm = c.exitForm;
        TnewOpForm& d = open();
        EXPECT_EQ(d.RGStartUp->itemIndex(), c.startUpItem);
        EXPECT_EQ(d.RGOnMinimize->itemIndex(), c.minimizeItem);
        EXPECT_EQ(d.rgTimeFormat->itemIndex(), c.timeItem);
        EXPECT_EQ(d.cBoxLateMsg->isChecked(), c.lateMsg);
        EXPECT_EQ(d.cBoxDesktopNotify->isChecked(), c.desktopNotification);
        EXPECT_EQ(d.CBoxExitWarning->isChecked(), c.exitForm);
    }
}

TEST_F(OptionsFormTest, OkAppliesEveryOptionAndWritesTheFile) {
    TnewOpForm& d = open();
    d.show();
    // The written place is compared with d.x() and d.y() as read back, not with these numbers.
    d.move(123, 87);
    d.RGOnMinimize->setItemIndex(1);
    d.rgTimeFormat->setItemIndex(1);
    d.cBoxLateMsg->setChecked(false);
    d.cBoxDesktopNotify->setChecked(false);
    d.CBoxExitWarning->setChecked(false);
    fonts.answer = courierBoldRed();
    // The scripted chooser returns courierBoldRed(); it reaches the list only when OK is pressed,
    // as one call of setListFont.
    QTest::mouseClick(d.btFont, Qt::LeftButton);
    // RGStartUp stays at "Don't start" and nothing was registered before, so OK has no login entry
    // to add or remove.
    QTest::mouseClick(d.btOK, Qt::LeftButton);

    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(settings.ClickMinTaskBar);
    EXPECT_TRUE(settings.ClickMinTray);
    EXPECT_TRUE(settings.Clock24);
    EXPECT_FALSE(settings.ShowLateMsg);
    EXPECT_FALSE(settings.desktopNotification);
    EXPECT_FALSE(settings.ShowExitForm);
    ASSERT_EQ(appliedFonts.size(), 1);
    EXPECT_EQ(appliedFonts[0].font, courierBoldRed().font);
    EXPECT_EQ(appliedFonts[0].color, QColor(Qt::red));
    // Written once by OK with the new options, and again as the dialog closes with its place.
    ASSERT_EQ(writes.size(), 2U);
    EXPECT_TRUE(writes[0].Clock24);
    EXPECT_TRUE(writes[0].ClickMinTray);
    EXPECT_EQ(writes[1].OpFTop, d.y());
    EXPECT_EQ(writes[1].OpFLeft, d.x());
    EXPECT_EQ(settings.OpFLeft, d.x());
    // Nothing to register: no message.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OptionsFormTest, CancelKeepsEveryOptionButRecordsThePlace) {
    // Copied before open(), so the checks below compare against the values the dialog was loaded
    // from.
    const Settings before = settings;
    TnewOpForm& d = open();
    d.show();
    d.RGStartUp->setItemIndex(0);
    d.RGOnMinimize->setItemIndex(1);
    d.rgTimeFormat->setItemIndex(1);
    d.cBoxLateMsg->setChecked(false);
    d.cBoxDesktopNotify->setChecked(false);
    d.CBoxExitWarning->setChecked(false);
    fonts.answer = courierBoldRed();
    QTest::mouseClick(d.btFont, Qt::LeftButton);
    // The chosen font is held by the dialog until OK; Cancel must drop it, which is why
    // appliedFonts stays empty below.
    EXPECT_EQ(d.pendingListFont().font, courierBoldRed().font);
    QTest::mouseClick(d.btCancel, Qt::LeftButton);

    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(settings.StartWithWindows, before.StartWithWindows);
    EXPECT_EQ(settings.ClickMinTaskBar, before.ClickMinTaskBar);
    EXPECT_EQ(settings.ClickMinTray, before.ClickMinTray);
    EXPECT_EQ(settings.Clock24, before.Clock24);
    EXPECT_EQ(settings.ShowLateMsg, before.ShowLateMsg);
    EXPECT_EQ(settings.desktopNotification, before.desktopNotification);
    EXPECT_EQ(settings.ShowExitForm, before.ShowExitForm);
    EXPECT_TRUE(appliedFonts.isEmpty());
    // Choosing "Start" and then cancelling must not create the login entry.
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_EQ(writes[0].OpFTop, d.y());
    EXPECT_EQ(writes[0].OpFLeft, d.x());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OptionsFormTest, ClosingByTheTitleBarWritesWithoutChangingOptions) {
    TnewOpForm& d = open();
    d.show();
    d.rgTimeFormat->setItemIndex(1);
    // Closing without OK or Cancel behaves like Cancel for the options, but still writes the place
    // once.
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(settings.Clock24);
    ASSERT_EQ(writes.size(), 1U);
    EXPECT_FALSE(writes[0].Clock24);
}

TEST_F(OptionsFormTest, StartRegistersAndDontStartUnregisters) {
    // A temporary dialog would be destroyed at the end of this statement, but open() keeps it in
    // dialog, which the test uses from here on.
    open().show();
    dialog->RGStartUp->setItemIndex(0);
    QTest::mouseClick(dialog->btOK, Qt::LeftButton);
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Varoziz will now start when you log in")});
    EXPECT_TRUE(settings.StartWithWindows);
    ASSERT_TRUE(QFileInfo::exists(entryPath()));
    QFile entry(entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The path holds a space, so it must appear in quotes on the Exec line.
    EXPECT_TRUE(entry.readAll().contains("Exec=\"/opt/Varoziz Apps/bin/varoziz\"\n"));
    entry.close();

    // The next opening shows the program registered.
    messages.shown.clear();
    // StartWithWindows is now true, so the new dialog opens with "Start" chosen.
    open().show();
    EXPECT_EQ(dialog->RGStartUp->itemIndex(), 0);
    dialog->RGStartUp->setItemIndex(1);
    QTest::mouseClick(dialog->btOK, Qt::LeftButton);
    // Removing the entry gives its own message first, then the confirmation.
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Removed: Varoziz"),
                           QStringLiteral("Varoziz will no longer start when you log in")}));
    EXPECT_FALSE(settings.StartWithWindows);
    EXPECT_FALSE(QFileInfo::exists(entryPath()));
    for (const MessageRequest& m : messages.shown) {
        EXPECT_EQ(m.buttons, MessageButtons::Ok);
        EXPECT_EQ(m.icon, MessageIcon::None);
    }
}

// No entry file exists, yet the dialog goes by StartWithWindows alone: with "Start" already
// chosen, OK does not even create the autostart folder.
TEST_F(OptionsFormTest, StartWhenAlreadyRegisteredTouchesNothing) {
    settings.StartWithWindows = true;
    open().show();
    QTest::mouseClick(dialog->btOK, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(autostartDir));
    EXPECT_TRUE(settings.StartWithWindows);
}

// "Start hidden at login" is part of the entry: choosing it (or no longer) rewrites the entry
// of a program already registered, without a second "will now start" message.
TEST_F(OptionsFormTest, StartHiddenIsWrittenIntoTheLoginEntry) {
    // messages lists what the scripted message boxes must have shown, in order; an empty list
    // means none.
    struct Case {
        const char* what;
        bool registeredBefore, hiddenBefore, hidden;
        const char* exec; // nullptr: the entry is not touched
        QStringList messages;
    };
    const QStringList nowStarts{QStringLiteral("Varoziz will now start when you log in")};
    const Case cases[] = {
        {"new entry, hidden", false, false, true,
         "Exec=\"/opt/Varoziz Apps/bin/varoziz\" --hidden\n", nowStarts},
        {"registered, now hidden",
         true,
         false,
         true,
         "Exec=\"/opt/Varoziz Apps/bin/varoziz\" --hidden\n",
         {}},
        {"registered hidden, now shown",
         true,
         true,
         false,
         "Exec=\"/opt/Varoziz Apps/bin/varoziz\"\n",
         {}},
        {"registered hidden, unchanged", true, true, true, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the entry of the case before, so an entry found afterwards was written by this
        // case.
        QDir(autostartDir).removeRecursively();
        messages.shown.clear();
        settings.StartWithWindows = c.registeredBefore;
        settings.StartHidden = c.hiddenBefore;
        open().show();
        EXPECT_EQ(dialog->cBoxStartHidden->isChecked(), c.hiddenBefore);
        // The box is enabled only while "Start" is chosen, and the stored choice decides that when
        // the dialog opens.
        EXPECT_EQ(dialog->cBoxStartHidden->isEnabled(), c.registeredBefore);
        dialog->RGStartUp->setItemIndex(0);
        EXPECT_TRUE(dialog->cBoxStartHidden->isEnabled());
        dialog->cBoxStartHidden->setChecked(c.hidden);
        QTest::mouseClick(dialog->btOK, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), c.messages);
        EXPECT_TRUE(settings.StartWithWindows);
        EXPECT_EQ(settings.StartHidden, c.hidden);
        // In the unchanged case the entry was removed above and the program counts as registered,
        // so a missing file shows that the entry was not rewritten.
        if (!c.exec) {
            EXPECT_FALSE(QFileInfo::exists(entryPath()));
            continue;
        }
        QFile entry(entryPath());
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        EXPECT_TRUE(entry.readAll().contains(c.exec));
    }
    // "Don't start" leaves nothing to start hidden.
    open().show();
    dialog->RGStartUp->setItemIndex(1);
    EXPECT_FALSE(dialog->cBoxStartHidden->isEnabled());
}

TEST_F(OptionsFormTest, DontStartReportsAMissingEntryOrFolder) {
    struct Case {
        bool folderExists;
        const char* report;
    };
    // The two reports tell a folder without the entry from a missing folder; in both cases removal
    // still counts as done.
    const Case cases[] = {{true, "Not found: Varoziz"}, {false, "Key not found"}};
    for (const Case& c : cases) {
        QDir(autostartDir).removeRecursively();
        if (c.folderExists) {
            ASSERT_TRUE(QDir().mkpath(autostartDir));
        }
        settings.StartWithWindows = true;
        messages.shown.clear();
        open().show();
        dialog->RGStartUp->setItemIndex(1);
        QTest::mouseClick(dialog->btOK, Qt::LeftButton);
        EXPECT_EQ(messages.texts(),
                  (QStringList{QString::fromUtf8(c.report),
                               QStringLiteral("Varoziz will no longer start when you log in")}));
        EXPECT_FALSE(settings.StartWithWindows);
        EXPECT_FALSE(dialog->isVisible());
    }
}

TEST_F(OptionsFormTest, AFailedRegistrationStopsTheConfirmation) {
    // A folder where the entry belongs cannot be replaced by the entry file.
    ASSERT_TRUE(QDir().mkpath(entryPath()));
    open().show();
    dialog->RGStartUp->setItemIndex(0);
    dialog->rgTimeFormat->setItemIndex(1);
    QTest::mouseClick(dialog->btOK, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Failed to set data for 'Varoziz'"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(settings.StartWithWindows);
    // Clock24 was changed too and is not applied: a failed registration stops OK before any option
    // is stored or the file is written, and the dialog stays open.
    EXPECT_FALSE(settings.Clock24);
    EXPECT_TRUE(writes.empty());
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsFormTest, AFailedRemovalIsNotReportedAsSuccess) {
    ASSERT_TRUE(QDir().mkpath(entryPath()));
    settings.StartWithWindows = true;
    open().show();
    dialog->RGStartUp->setItemIndex(1);
    QTest::mouseClick(dialog->btOK, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Failed to remove 'Varoziz'"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    // The failed removal leaves the program counted as registered, with no "no longer start"
    // message.
    EXPECT_TRUE(settings.StartWithWindows);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsFormTest, NoMinimizeChoiceLeavesBothSettingsCleared) {
    // With both cleared the group opens with no item chosen, and OK must not choose one.
    settings.ClickMinTaskBar = false;
    settings.ClickMinTray = false;
    open().show();
    QTest::mouseClick(dialog->btOK, Qt::LeftButton);
    EXPECT_FALSE(settings.ClickMinTaskBar);
    EXPECT_FALSE(settings.ClickMinTray);
}

TEST_F(OptionsFormTest, TheFontDialogStartsFromTheListFontAndCancelChangesNothing) {
    listFont = courierBoldRed();
    open().show();
    // With no answer the scripted chooser acts like a cancelled font dialog.
    fonts.answer.reset();
    QTest::mouseClick(dialog->btFont, Qt::LeftButton);
    // loadedWith records what the chooser was opened with, which must be the list's current font
    // from the listFont callback.
    ASSERT_EQ(fonts.loadedWith.size(), 1);
    EXPECT_EQ(fonts.loadedWith[0].font, courierBoldRed().font);
    EXPECT_EQ(fonts.loadedWith[0].color, QColor(Qt::red));
    QTest::mouseClick(dialog->btOK, Qt::LeftButton);
    // OK without a confirmed choice gives the list its own font back.
    ASSERT_EQ(appliedFonts.size(), 1);
    EXPECT_EQ(appliedFonts[0].font, courierBoldRed().font);
}

TEST_F(OptionsFormTest, TheListChoosesThePage) {
    TnewOpForm& d = open();
    d.show();
    // Rows 2, 1, 0 and back to 2 test both directions, and a change to a row already visited. Each
    // click lands at the centre of the item's rectangle in the viewport, as a real click would.
    for (int row : {2, 1, 0, 2}) {
        const QRect r = d.ListView1->visualItemRect(d.ListView1->item(row));
        QTest::mouseClick(d.ListView1->viewport(), Qt::LeftButton, {}, r.center());
        EXPECT_EQ(d.PageControl1->currentIndex(), row);
    }
    // Leaving no item selected changes nothing; choosing a tab does not move the list.
    d.ListView1->clearSelection();
    // Still 2, the last row clicked: a cleared selection does not move the pages.
    EXPECT_EQ(d.PageControl1->currentIndex(), 2);
    d.PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(d.ListView1->selectedItems().isEmpty());
}

TEST_F(OptionsFormTest, HelpOpensTopicSixty) {
    open().show();
    QTest::mouseClick(dialog->btHelp, Qt::LeftButton);
    // The help callback receives the context number, 60 for this dialog; help does not close the
    // dialog.
    EXPECT_EQ(helpContexts, QList<int>{60});
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(OptionsFormTest, SaysWhyTheTrayChoiceCannotWorkWithoutATray) {
    // isVisible() is true only for a shown dialog and a shown label, hence show() before each
    // check.
    open(false).show();
    EXPECT_TRUE(dialog->lbNoTray->isVisible());
    EXPECT_TRUE(dialog->lbNoTray->text().contains(QStringLiteral("no notification area")));
    open(true).show();
    EXPECT_FALSE(dialog->lbNoTray->isVisible());
}

TEST_F(OptionsFormTest, SaysWhyStayOnTopIsMissingWhereNoWindowStaysOnTop) {
    open(true, false).show();
    EXPECT_TRUE(dialog->lbNoOnTop->isVisible());
    EXPECT_TRUE(dialog->lbNoOnTop->text().contains(QStringLiteral("Stay on Top")));
    open(true, true).show();
    EXPECT_FALSE(dialog->lbNoOnTop->isVisible());
}

TEST_F(OptionsFormTest, ToolbarCaptionsAndHints) {
    TnewOpForm& d = open();
    // The & in each caption marks the letter of its Alt shortcut, checked below; the spaces are
    // part of the expected caption.
    EXPECT_EQ(d.btHelp->text(), QStringLiteral(" &Help         "));
    EXPECT_EQ(d.btOK->text(), QStringLiteral(" &Exit / Save"));
    EXPECT_EQ(d.btCancel->text(), QStringLiteral(" &Cancel"));
    EXPECT_EQ(d.btHelp->toolTip(), QStringLiteral("Help for this section"));
    EXPECT_EQ(d.btOK->toolTip(), QStringLiteral("Close this section - save your changes"));
    EXPECT_EQ(d.btCancel->toolTip(),
              QStringLiteral("Close this section - don't save your changes"));
    // The access keys follow the captions.
    EXPECT_EQ(d.btHelp->shortcut(), QKeySequence(Qt::ALT | Qt::Key_H));
    EXPECT_EQ(d.btOK->shortcut(), QKeySequence(Qt::ALT | Qt::Key_E));
    EXPECT_EQ(d.btCancel->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
}

TEST(DialogPlacement, CentredOverTheOwnerButNeverOffTheDesktop) {
    struct Case {
        QRect owner;
        QSize dialog;
        QPoint expected;
    };
    // For the first case: x = 100 + (600 - 300) / 2 = 250 and y = 100 + (400 - 200) / 2 = 200.
    const QRect desktop(0, 0, 1920, 1080);
    // In the second case (601 - 300) / 2 is 150 and (401 - 200) / 2 is 100, giving 250 and 200
    // again. In the third, both coordinates come out below 0 and become 0. In the last, x comes
    // out below 0 and becomes 0, while y = 500 + (300 - 272) / 2 = 514 is kept.
    const Case cases[] = {
        {{100, 100, 600, 400}, {300, 200}, {250, 200}},
        // Odd differences are divided down.
        {{100, 100, 601, 401}, {300, 200}, {250, 200}},
        // A dialog bigger than its owner near the top left corner stays on the desktop.
        {{10, 5, 200, 100}, {481, 272}, {0, 0}},
        {{-300, 500, 400, 300}, {481, 272}, {0, 514}},
    };
    // The owner's x is printed with a failure, naming the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(centredOver(c.owner, c.dialog, desktop), c.expected) << c.owner.x();
}

} // namespace

namespace {

TEST(ListFontChoice, RoundTripsThroughTheSettings) {
    QPalette palette;
    palette.setColor(QPalette::Text, QColor(0x20, 0x30, 0x40));
    Settings settings;
    // A system colour code rather than a colour: loading gives the palette's Text colour in its
    // place.
    settings.fontColor = static_cast<int>(0xFF000008u); // the desktop's window text
    const FontChoice loaded = listFontChoice(settings, palette);
    // Family and size come from the defaults of a fresh Settings.
    EXPECT_EQ(loaded.font.family(), QStringLiteral("Verdana"));
    EXPECT_EQ(loaded.font.pointSize(), 9);
    EXPECT_EQ(loaded.color, QColor(0x20, 0x30, 0x40));

    // Same colour: the system colour code stays.
    FontChoice chosen = loaded;
    chosen.font = QFont(QStringLiteral("Courier"), 14);
    chosen.font.setBold(true);
    chosen.font.setItalic(true);
    storeListFontChoice(chosen, settings, palette);
    EXPECT_EQ(settings.fontName, QStringLiteral("Courier"));
    EXPECT_EQ(settings.fontSize, 14);
    EXPECT_TRUE(settings.fontBold);
    EXPECT_TRUE(settings.fontItalic);
    // The colour was not changed, so the code is kept and the text keeps following the palette.
    EXPECT_EQ(static_cast<unsigned>(settings.fontColor), 0xFF000008u);

    // A new colour is stored as 0x00BBGGRR.
    chosen.color = QColor(0x11, 0x22, 0x33);
    storeListFontChoice(chosen, settings, palette);
    // Red 0x11 goes in the lowest byte, green 0x22 in the next and blue 0x33 in the third, giving
    // 0x332211.
    EXPECT_EQ(settings.fontColor, 0x332211);
    EXPECT_EQ(listFontChoice(settings, palette).color, QColor(0x11, 0x22, 0x33));
}

} // namespace
