/*
 * Tests the exit confirmation dialog: its texts and flags, the answer each way of closing leaves,
 * and the "don't show again" tick. The answer is read back as the main window would. exitChosen()
 * gives an optional that is merged with value_or into the previous choice, and showNextTime()
 * gives the inverse of the tick. A last case runs the dialog modally to check that the answer
 * survives exec().
 */
#include "shell/ExitForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace varoziz;

namespace {

TEST(ExitForm, ShowsItsEnglishTexts) {
    QMainWindow mainWindow;
    TExitForm dialog({}, &mainWindow);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("What to do?"));
    EXPECT_EQ(dialog.btExit->text(), QStringLiteral("I want to exit"));
    EXPECT_EQ(dialog.lbExit->text(), QStringLiteral("If you exit, all task notifications will be "
                                                    "canceled until you start the program again."));
    EXPECT_EQ(dialog.btMinimize->text(), QStringLiteral("Minimize"));
    EXPECT_EQ(dialog.lbCancel->text(),
              QStringLiteral("Minimize to keep your task notifications active."));
    EXPECT_EQ(dialog.btCancel->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("Go back to the main screen"));
    EXPECT_EQ(dialog.cBoxDontShowAgain->text(), QStringLiteral("Don't show this screen again."));
    EXPECT_FALSE(dialog.cBoxDontShowAgain->isChecked());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    dialog.show();
    // These are lower bounds only, since the real size depends on fonts and style once the dialog
    // is shown.
    EXPECT_GE(dialog.width(), 352);
    EXPECT_GE(dialog.height(), 195);
}

TEST(ExitForm, EachButtonSetsTheAnswer) {
    struct Case {
        const char* name;
        std::function<QPushButton*(TExitForm&)> button; // empty for the close button
        bool exitBefore;
        bool exitAfter;
        bool minimized;
    };
    // Exit turns false into true. Minimize and Cancel turn true into false, and only Minimize
    // calls the callback, once. The close box sets no answer, so the earlier value survives either
    // way.
    const Case cases[] = {
        {"exit", [](TExitForm& d) { return d.btExit; }, false, true, false},
        {"minimize", [](TExitForm& d) { return d.btMinimize; }, true, false, true},
        {"cancel", [](TExitForm& d) { return d.btCancel; }, true, false, false},
        {"close box keeps false", {}, false, false, false},
        {"close box keeps true", {}, true, true, false},
    };
    for (const Case& c : cases) {
        bool exitConfirmed = c.exitBefore;
        bool showExitForm = true;
        int minimizeCalls = 0;
        QMainWindow mainWindow;
        TExitForm dialog([&] { ++minimizeCalls; }, &mainWindow);
        dialog.show();
        if (c.button)
            QTest::mouseClick(c.button(dialog), Qt::LeftButton);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible()) << c.name;
        // An empty optional keeps the caller's previous choice, which is how the close-box cases
        // keep both false and true.
        exitConfirmed = dialog.exitChosen().value_or(exitConfirmed);
        showExitForm = dialog.showNextTime();
        EXPECT_EQ(exitConfirmed, c.exitAfter) << c.name;
        EXPECT_EQ(minimizeCalls, c.minimized ? 1 : 0) << c.name;
        // The tick was never clicked, so each way of closing still asks to show the dialog next
        // time.
        EXPECT_TRUE(showExitForm) << c.name;
    }
}

TEST(ExitForm, TheTickSwitchesTheQuestionOffHoweverTheDialogCloses) {
    for (bool viaCloseBox : {false, true}) {
        bool exitConfirmed = false;
        QMainWindow mainWindow;
        TExitForm dialog({}, &mainWindow);
        dialog.show();
        QTest::mouseClick(dialog.cBoxDontShowAgain, Qt::LeftButton);
        ASSERT_TRUE(dialog.cBoxDontShowAgain->isChecked());
        if (viaCloseBox)
            dialog.close();
        else
            QTest::mouseClick(dialog.btCancel, Qt::LeftButton);
        EXPECT_FALSE(dialog.showNextTime());
        // Both the close box and Cancel leave exit unchosen: the close box through the empty
        // optional falling back to false, Cancel by answering false.
        EXPECT_FALSE(dialog.exitChosen().value_or(exitConfirmed));
    }
}

TEST(ExitForm, AModalRunLeavesTheAnswer) {
    QMainWindow mainWindow;
    mainWindow.show();
    TExitForm dialog({}, &mainWindow);
    // A zero-delay timer fires only once exec() has started its event loop. By then the dialog is
    // the active modal widget, and clicking Exit ends exec().
    QTimer::singleShot(0, [&] {
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        QTest::mouseClick(dialog.btExit, Qt::LeftButton);
    });
    dialog.exec();
    EXPECT_EQ(dialog.exitChosen(), std::optional<bool>(true));
    EXPECT_TRUE(dialog.showNextTime());
}

} // namespace
