// The tray icon's tooltip names the next reminder and when it comes, and follows every change.
#include "shell/TrayIcon.h"
#include "ui/MainWindowHarness.h"

#include <QSystemTrayIcon>

#include <gtest/gtest.h>

using namespace varoziz;
using test::MainWindowHarness;

TEST(TrayTip, NamesTheNextActiveReminderAndFollowsChanges) {
    MainWindowHarness h;
    ASSERT_TRUE(h.chooseTwelveHourClock());
    QStringList lines;
    lines += test::record(QStringLiteral("Later"), h.nextRun(2015, 1, 9, 9, 0));
    lines += test::record(QStringLiteral("Off"), h.nextRun(2015, 1, 2, 9, 0),
                          QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("0"));
    lines += test::record(QStringLiteral("Soon"), h.nextRun(2015, 1, 3, 14, 30));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = h.start();
    const auto tip = [&] { return form->tray().icon()->toolTip(); };
    // Written when the icon appears, and from then on after every change.
    form->tray().hideToTray();
    ASSERT_TRUE(form->tray().iconShown());
    // The switched-off reminder comes earlier but will not come at all.
    EXPECT_EQ(tip(), QStringLiteral("Varoziz\nNext: Soon, Sat, 03 Jan 2015 at 02:30 PM"));

    ASSERT_TRUE(
        form->store().setActive(form->store().findNamed(QStringLiteral("Soon")), false).ok());
    EXPECT_EQ(tip(), QStringLiteral("Varoziz\nNext: Later, Fri, 09 Jan 2015 at 09:00 AM"));

    ASSERT_TRUE(form->store().setActive(form->store().findNamed(QStringLiteral("Off")), true).ok());
    EXPECT_EQ(tip(), QStringLiteral("Varoziz\nNext: Off, Fri, 02 Jan 2015 at 09:00 AM"));

    ASSERT_TRUE(form->store().clear().ok());
    EXPECT_EQ(tip(), QStringLiteral("Varoziz\nNo reminder to come"));

    // Changes made while the window is open are in the tooltip when the icon appears again.
    form->tray().Restore1Click();
    ASSERT_FALSE(form->tray().iconShown());
    ASSERT_TRUE(form->store().undoRemoval().ok());
    form->tray().hideToTray();
    EXPECT_EQ(tip(), QStringLiteral("Varoziz\nNext: Off, Fri, 02 Jan 2015 at 09:00 AM"));
}
