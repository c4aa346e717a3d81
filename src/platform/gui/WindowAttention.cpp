#include "platform/gui/WindowAttention.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace varoziz {
namespace {

constexpr char TokenVariable[] = "XDG_ACTIVATION_TOKEN";

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

bool windowsCanStayOnTop() {
    return !onWayland();
}

void askForAttention(QWidget* window, const QString& activationToken) {
    if (!window)
        return;
    if (!onWayland()) {
        window->raise();
        window->activateWindow();
        QApplication::alert(window);
        return;
    }
    QWindow* handle = window->windowHandle();
    if (!activationToken.isEmpty() && handle) {
        // Qt's Wayland platform presents the token it finds in the environment with the next
        // activation request and removes it again; nothing else reads it.
        qputenv(TokenVariable, activationToken.toUtf8());
        handle->requestActivate();
        qunsetenv(TokenVariable);
        return;
    }
    // Without a token the compositor would refuse the focus (and some say so on the
    // console): asking for attention is all a window may do.
    QApplication::alert(window);
}

QString takeStartupActivationToken() {
    const QString token = qEnvironmentVariable(TokenVariable);
    qunsetenv(TokenVariable);
    return token;
}

} // namespace varoziz
