#include "shell/TrayIcon.h"

#include "shell/Resources.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

namespace varoziz {
namespace {

QAction* menuItem(QMenu* menu, const QString& text, const char* name) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TrayIcon::TrayIcon(QWidget* window, std::function<bool()> trayAvailable)
    : QObject(window)
    , m_window(window)
    , m_trayAvailable(trayAvailable ? std::move(trayAvailable)
                                    : [] { return QSystemTrayIcon::isSystemTrayAvailable(); }) {
    ensureResources();
    setObjectName(QStringLiteral("TrayIcon"));
    // A child of the main window, so translating the window translates the menu too.
    PopupMenu1 = new QMenu(window);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    miAbout = menuItem(PopupMenu1, QStringLiteral("&About"), "miAbout");
    miComingUp = menuItem(PopupMenu1, QStringLiteral("Coming &up"), "miComingUp");
    Restore1 = menuItem(PopupMenu1, QStringLiteral("&Restore"), "Restore1");
    Close1 = menuItem(PopupMenu1, QStringLiteral("&Close"), "Close1");
    connect(miAbout, &QAction::triggered, this, &TrayIcon::aboutRequested);
    connect(miComingUp, &QAction::triggered, this, &TrayIcon::upcomingRequested);
    connect(Restore1, &QAction::triggered, this, &TrayIcon::Restore1Click);
    connect(Close1, &QAction::triggered, this, &TrayIcon::Close1Click);

    m_icon = new QSystemTrayIcon(picture(QStringLiteral("varoziz")), this);
    m_icon->setToolTip(QStringLiteral("Varoziz"));
    m_icon->setContextMenu(PopupMenu1);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    Restore1Click();
            });
}

bool TrayIcon::iconShown() const {
    return m_icon->isVisible();
}

void TrayIcon::windowMinimized(bool clickMinTaskBar, bool clickMinTray) {
    if (m_taskBarRequested) {
        m_taskBarRequested = false;
        return;
    }
    const bool toTray = clickMinTray && trayAvailable();
    const bool stayMinimized = clickMinTaskBar || (clickMinTray && !toTray);
    // Hiding or restoring while the window system is still minimising the window confuses
    // some window managers; doing it right after is safe.
    if (toTray)
        QMetaObject::invokeMethod(this, &TrayIcon::hideToTray, Qt::QueuedConnection);
    else if (!stayMinimized)
        QMetaObject::invokeMethod(
            m_window, [w = m_window] { w->showNormal(); }, Qt::QueuedConnection);
}

void TrayIcon::minimizeToTaskBar() {
    m_taskBarRequested = true;
    m_window->showMinimized();
    // Qt reports the change at once; should a window system not report it, the next
    // minimise must still follow the options.
    m_taskBarRequested = false;
}

void TrayIcon::hideToTray() {
    Q_EMIT aboutToShowIcon();
    m_icon->show();
    m_window->hide();
}

void TrayIcon::Restore1Click() {
    m_icon->hide();
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

void TrayIcon::Close1Click() {
    m_window->close();
}

} // namespace varoziz
