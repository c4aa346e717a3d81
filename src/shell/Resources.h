#pragma once

#include <QIcon>
#include <QString>

namespace varoziz {

// Registers the pictures compiled into the program (":/icons/..."). They live in a static
// library, whose resource initialiser the linker drops unless something refers to it.
void ensureResources();

// The picture called name (":/icons/NAME-SIZE.png", or raw pixels in NAME-SIZE.argb), with
// every size it was rendered at and, where there is one, its own drawing for the disabled
// state (NAME-disabled-SIZE.png).
QIcon picture(const QString& name);
// The same picture at only the sizes a window's title bar, task bar and window list draw on
// X11 (16, 32 and 48 pixels): every size a window icon has is read and handed to the window
// manager before the window can appear. Desktops take larger pictures from the icon theme.
QIcon windowPicture(const QString& name);

} // namespace varoziz
