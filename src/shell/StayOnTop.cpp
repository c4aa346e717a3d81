/*
 * Switches a window's stay-on-top flag while keeping its visibility and window state, and drops
 * the flag from the main window for a guard's lifetime.
 */
#include "shell/StayOnTop.h"

#include <QWidget>

namespace varoziz {

void setStayOnTop(QWidget* window, bool onTop) {
    if (!window || window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Read before the flag changes, because the change hides a shown window; a hidden one is left
    // hidden.
    const bool wasVisible = window->isVisible();
    const Qt::WindowStates state = window->windowState();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) {
        window->setWindowState(state);
        window->show();
    }
}

StayOnTopSuspension::StayOnTopSuspension(QWidget* mainWindow, bool onTop)
    : m_window(mainWindow)
    , m_onTop(onTop) {
    if (m_onTop)
        setStayOnTop(m_window, false);
}

StayOnTopSuspension::~StayOnTopSuspension() {
    if (m_onTop)
        setStayOnTop(m_window, true);
}

} // namespace varoziz
