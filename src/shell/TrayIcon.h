#pragma once

#include <QObject>

#include <functional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace varoziz {

// The notification-area icon of the main window and what Minimize does.
//
// The icon is shown only while the window is hidden to the tray: hiding adds it, restoring
// removes it. Where the desktop has no notification area, hiding the only window would leave
// no way back to it, so Minimize then leaves the window on the task bar instead.
class TrayIcon final : public QObject {
    Q_OBJECT
public:
    // trayAvailable tells whether the desktop has a notification area; by default Qt is asked.
    explicit TrayIcon(QWidget* window, std::function<bool()> trayAvailable = {});

    bool trayAvailable() const { return m_trayAvailable(); }
    bool iconShown() const;
    QSystemTrayIcon* icon() const { return m_icon; }

    // The main window calls this when it has been minimised: it stays on the task bar
    // (ClickMinTaskBar, or no tray), goes to the tray (ClickMinTray) or, with neither option
    // set, comes back as it was. The change happens once the current event is handled.
    void windowMinimized(bool clickMinTaskBar, bool clickMinTray);

    void hideToTray();
    // Minimises the window to the task bar whatever the options say (the exit dialog's
    // "Minimize"): the minimise rule is skipped for this one minimise.
    void minimizeToTaskBar();

    QMenu* PopupMenu1 = nullptr;
    QAction* miAbout = nullptr;
    QAction* miComingUp = nullptr;
    QAction* Restore1 = nullptr;
    QAction* Close1 = nullptr;

public Q_SLOTS:
    void Restore1Click();
    void Close1Click();

Q_SIGNALS:
    // "&About" was chosen.
    void aboutRequested();
    // "Coming &up" was chosen.
    void upcomingRequested();
    // The icon is about to appear: what it tells must be brought up to date now.
    void aboutToShowIcon();

private:
    QWidget* m_window;
    std::function<bool()> m_trayAvailable;
    QSystemTrayIcon* m_icon = nullptr;
    bool m_taskBarRequested = false;
};

} // namespace varoziz
