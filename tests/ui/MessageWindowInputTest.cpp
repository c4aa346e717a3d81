// The message window holds its choices back for a moment after it appears, so keys meant
// for another program cannot answer it, and still asks for attention.
#include "calendar/RegionalFormat.h"
#include "notify/MessageForm.h"
#include "platform/core/Clock.h"
#include "store/Settings.h"
#include "store/TaskList.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/WaitFor.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

DueReminder dueTea(bool overdue) {
    DueReminder due;
    due.record.name = QStringLiteral("Tea");
    due.record.message = QStringLiteral("Kettle");
    due.record.rule = Rule::Daily;
    due.nextRun = 42001.5;
    due.overdue = overdue;
    return due;
}

// What a message window is opened with.
struct Host {
    Settings settings;
    ManualClock clock{42000.5};
    RegionalFormat format{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    test::ScriptedMessageBoxes messages;

    TMsgForm1::Context context() { return {settings, clock, format, messages}; }
};

// The choices do not look switched off while they wait: they are enabled as always, and the
// bottom strip says why nothing answers yet.
void expectHeldButEnabled(const TMsgForm1& window) {
    EXPECT_TRUE(window.holdingInput());
    EXPECT_TRUE(window.RG1->isEnabled());
    for (const QRadioButton* choice : window.choices)
        EXPECT_TRUE(choice->isEnabled()) << choice->text().toStdString();
    EXPECT_TRUE(window.btStopSound->isEnabled());
    EXPECT_TRUE(window.btPanelOK->isEnabled());
    EXPECT_TRUE(window.lbHold->isVisible());
    EXPECT_EQ(window.lbHold->text(), QStringLiteral("Wait a moment…"));
}

TEST(MessageWindowInput, KeysInTheFirstMomentChooseNothing) {
    Host host;
    TMsgForm1 window(dueTea(false), host.context());
    window.show();

    EXPECT_TRUE(window.InputDelay->isActive());
    EXPECT_EQ(window.InputDelay->interval(), TMsgForm1::InputDelayMs);
    EXPECT_EQ(TMsgForm1::InputDelayMs, 1000);
    expectHeldButEnabled(window);
    EXPECT_FALSE(window.btClose->isEnabled());
    // A person typing elsewhere: space, Enter, the arrows, a click on a choice.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(window.choices[TMsgForm1::DeleteReminder], key);
    QTest::mouseClick(window.choices[TMsgForm1::DeleteReminder], Qt::LeftButton);
    QTest::mouseDClick(window.choices[TMsgForm1::Deactivate], Qt::LeftButton);
    for (QRadioButton* choice : window.choices)
        EXPECT_FALSE(choice->isChecked());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.chosen(), -1);

    // When the moment has passed the choices answer again.
    window.acceptInput();
    EXPECT_FALSE(window.InputDelay->isActive());
    EXPECT_FALSE(window.holdingInput());
    EXPECT_FALSE(window.lbHold->isVisible());
    QTest::mouseClick(window.choices[TMsgForm1::Deactivate], Qt::LeftButton);
    EXPECT_TRUE(window.choices[TMsgForm1::Deactivate]->isChecked());
    EXPECT_TRUE(window.btClose->isEnabled());
}

// The hold ends by itself after a second, not before; until then a chosen answer cannot be
// given even to a window whose choice was already made by the program (the Close button and
// the overdue notice's OK ignore clicks too), and afterwards the same clicks answer.
TEST(MessageWindowInput, TheHoldEndsByItselfAfterASecond) {
    Host host;
    TMsgForm1 window(dueTea(true), host.context());
    QElapsedTimer shown;
    window.show();
    shown.start();
    ASSERT_TRUE(window.pnLateMsg->isVisible());
    expectHeldButEnabled(window);
    QTest::mouseClick(window.btPanelOK, Qt::LeftButton);
    EXPECT_TRUE(window.pnLateMsg->isVisible()) << "the notice's OK answered in the first moment";
    window.choices[TMsgForm1::Deactivate]->setChecked(true);
    ASSERT_TRUE(window.btClose->isEnabled());
    QTest::mouseClick(window.btClose, Qt::LeftButton);
    QTest::keyClick(window.btClose, Qt::Key_Space);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.chosen(), -1);

    ASSERT_TRUE(test::waitFor([&window] { return !window.holdingInput(); }));
    EXPECT_GE(shown.elapsed(), TMsgForm1::InputDelayMs - 50);
    EXPECT_FALSE(window.lbHold->isVisible());
    QTest::mouseClick(window.btPanelOK, Qt::LeftButton);
    EXPECT_FALSE(window.pnLateMsg->isVisible());
    QTest::mouseClick(window.btClose, Qt::LeftButton);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.chosen(), TMsgForm1::Deactivate);
}

} // namespace
