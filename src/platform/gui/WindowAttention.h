#pragma once

#include <QString>

class QWidget;

namespace varoziz {

// Whether the window system lets a program keep its window above all others. Wayland
// compositors decide stacking themselves and ignore the request.
bool windowsCanStayOnTop();

// Asks the desktop to show window to the person. On Wayland no program may take the focus
// by itself: only a valid activation token (from the launcher, or from a notification the
// person clicked) brings the window forward; without one the window asks for attention
// instead, and the desktop marks it in the task bar. On X11 the window is raised and
// activated as well.
void askForAttention(QWidget* window, const QString& activationToken = {});

// The activation token this copy was started with, if any; it is taken from the environment
// so that no program started later inherits it (a token is good for one use).
QString takeStartupActivationToken();

} // namespace varoziz
