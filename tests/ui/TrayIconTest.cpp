#include "shell/TrayIcon.h"
#include "support/WaitFor.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

// A main window that counts close requests and refuses them, as a cancelled exit does.
class Window final : public QWidget {
public:
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closeRequests;
        event->ignore();
    }
};

// Minimises the window as the window system does, then lets the tray apply the rule.
void minimize(Window& window, TrayIcon& tray, bool clickMinTaskBar, bool clickMinTray) {
    window.showMinimized();
    tray.windowMinimized(clickMinTaskBar, clickMinTray);
    QCoreApplication::processEvents();
}

TEST(TrayIcon, MenuTipAndIcon) {
    Window window;
    TrayIcon tray(&window, [] { return true; });
    ASSERT_EQ(tray.PopupMenu1->actions().size(), 4);
    EXPECT_EQ(tray.PopupMenu1->actions()[0], tray.miAbout);
    EXPECT_EQ(tray.miAbout->text(), QStringLiteral("&About"));
    EXPECT_EQ(tray.PopupMenu1->actions()[1], tray.miComingUp);
    EXPECT_EQ(tray.miComingUp->text(), QStringLiteral("Coming &up"));
    EXPECT_EQ(tray.PopupMenu1->actions()[2], tray.Restore1);
    EXPECT_EQ(tray.Restore1->text(), QStringLiteral("&Restore"));
    EXPECT_EQ(tray.PopupMenu1->actions()[3], tray.Close1);
    EXPECT_EQ(tray.Close1->text(), QStringLiteral("&Close"));
    EXPECT_EQ(tray.icon()->toolTip(), QStringLiteral("Varoziz"));
    EXPECT_EQ(tray.icon()->contextMenu(), tray.PopupMenu1);
    EXPECT_FALSE(tray.icon()->icon().isNull());
    // The icon exists only while the window is hidden to the tray.
    EXPECT_FALSE(tray.iconShown());
}

TEST(TrayIcon, WithoutATrayMinimizeStaysOnTheTaskBar) {
    Window window;
    window.show();
    TrayIcon tray(&window);
    // The offscreen platform, like many desktops, has no notification area.
    ASSERT_FALSE(tray.trayAvailable());
    minimize(window, tray, false, true);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(tray.iconShown());
}

TEST(TrayIcon, MinimizeFollowsTheOptions) {
    struct Case {
        const char* name;
        bool taskBar, tray;
        bool visible, minimized, iconShown;
    };
    const Case cases[] = {
        {"task bar", true, false, true, true, false},
        {"tray", false, true, false, true, true},
        {"both: both steps run", true, true, false, true, true},
        {"neither: nothing happens", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        Window window;
        window.show();
        TrayIcon tray(&window, [] { return true; });
        minimize(window, tray, c.taskBar, c.tray);
        EXPECT_EQ(window.isVisible(), c.visible) << c.name;
        EXPECT_EQ(window.isMinimized(), c.minimized) << c.name;
        EXPECT_EQ(tray.iconShown(), c.iconShown) << c.name;
    }
}

TEST(TrayIcon, RestoreAndDoubleClickBringTheWindowBackAndRemoveTheIcon) {
    for (bool doubleClick : {false, true}) {
        Window window;
        window.show();
        TrayIcon tray(&window, [] { return true; });
        minimize(window, tray, false, true);
        ASSERT_FALSE(window.isVisible());
        ASSERT_TRUE(tray.iconShown());
        if (doubleClick)
            Q_EMIT tray.icon()->activated(QSystemTrayIcon::DoubleClick);
        else
            tray.Restore1->trigger();
        EXPECT_TRUE(window.isVisible()) << doubleClick;
        EXPECT_FALSE(window.isMinimized()) << doubleClick;
        EXPECT_FALSE(tray.iconShown()) << doubleClick;
    }
    // A single click does nothing.
    Window window;
    window.show();
    TrayIcon tray(&window, [] { return true; });
    minimize(window, tray, false, true);
    Q_EMIT tray.icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.isVisible());
}

TEST(TrayIcon, CloseGoesThroughTheWindowsCloseAndAboutIsAsked) {
    Window window;
    window.show();
    TrayIcon tray(&window, [] { return true; });
    minimize(window, tray, false, true);
    QSignalSpy about(&tray, &TrayIcon::aboutRequested);
    tray.miAbout->trigger();
    EXPECT_EQ(about.count(), 1);
    tray.Close1->trigger();
    EXPECT_EQ(window.closeRequests, 1);
    // A refused close leaves the program in the tray.
    EXPECT_TRUE(tray.iconShown());
    EXPECT_FALSE(window.isVisible());
}

// A main window that applies the minimise rule as it is minimised, with the tray option on.
class TrayWindow final : public QWidget {
public:
    TrayIcon* tray = nullptr;

protected:
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange && isMinimized() && tray)
            tray->windowMinimized(false, true);
        QWidget::changeEvent(event);
    }
};

TEST(TrayIcon, TheExitDialogsMinimizeGoesToTheTaskBarDespiteTheTrayOption) {
    TrayWindow window;
    window.show();
    TrayIcon tray(&window, [] { return true; });
    window.tray = &tray;
    tray.minimizeToTaskBar();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(tray.iconShown());

    // The next minimise follows the option again.
    window.showNormal();
    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.iconShown());
}

} // namespace

namespace {

// Needs a real notification area: run under X with a tray such as trayer (see
// scripts/run-with-tray.sh); elsewhere it is skipped.
TEST(TrayIconWithRealTray, MinimizeHidesToTheTrayAndRestoringRemovesTheIcon) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "no X display";
    // The tray program may still be starting.
    ASSERT_TRUE(test::waitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 10000));
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TrayIcon tray(&window);
    ASSERT_TRUE(tray.trayAvailable());
    window.showMinimized();
    tray.windowMinimized(false, true);
    ASSERT_TRUE(test::waitFor([&] { return !window.isVisible(); }));
    EXPECT_TRUE(tray.iconShown());
    // The tray has really embedded the icon.
    EXPECT_TRUE(test::waitFor([&] { return !tray.icon()->geometry().isEmpty(); }));

    Q_EMIT tray.icon()->activated(QSystemTrayIcon::DoubleClick);
    ASSERT_TRUE(test::waitFor([&] { return window.isVisible(); }));
    EXPECT_FALSE(tray.iconShown());
    EXPECT_FALSE(window.isMinimized());
}

} // namespace
