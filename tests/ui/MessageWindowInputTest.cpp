// The message window holds its choices back for a moment after it appears, so keys meant
// for another program cannot answer it, and still asks for attention.
#include "calendar/RegionalFormat.h"
#include "notify/MessageForm.h"
#include "platform/core/Clock.h"
#include "store/Settings.h"
#include "store/TaskList.h"
#include "support/ScriptedMessageBoxes.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

TEST(MessageWindowInput, KeysInTheFirstMomentChooseNothing) {
    Settings settings;
    ManualClock clock(42000.5);
    RegionalFormat format(QLocale(QLocale::English, QLocale::UnitedKingdom));
    test::ScriptedMessageBoxes messages;
    DueReminder due;
    due.record.name = QStringLiteral("Tea");
    due.record.message = QStringLiteral("Kettle");
    due.record.rule = Rule::Daily;
    due.nextRun = 42001.5;
    TMsgForm1 window(due, {settings, clock, format, messages});
    window.show();

    EXPECT_TRUE(window.InputDelay->isActive());
    EXPECT_EQ(window.InputDelay->interval(), TMsgForm1::InputDelayMs);
    EXPECT_EQ(TMsgForm1::InputDelayMs, 1000);
    EXPECT_FALSE(window.RG1->isEnabled());
    EXPECT_FALSE(window.btClose->isEnabled());
    // A person typing elsewhere: space, Enter, the arrows, a click on a choice.
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Down, Qt::Key_Up})
        QTest::keyClick(window.choices[TMsgForm1::DeleteReminder], key);
    QTest::mouseClick(window.choices[TMsgForm1::DeleteReminder], Qt::LeftButton);
    for (QRadioButton* choice : window.choices)
        EXPECT_FALSE(choice->isChecked());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.chosen(), -1);

    // When the moment has passed the choices answer again.
    window.acceptInput();
    EXPECT_FALSE(window.InputDelay->isActive());
    EXPECT_TRUE(window.RG1->isEnabled());
    QTest::mouseClick(window.choices[TMsgForm1::Deactivate], Qt::LeftButton);
    EXPECT_TRUE(window.choices[TMsgForm1::Deactivate]->isChecked());
    EXPECT_TRUE(window.btClose->isEnabled());
}

} // namespace
