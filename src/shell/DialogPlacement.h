#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace varoziz {

// Where a dialog of the given size opens: centred over its owner's frame, moved right or
// down where needed so it does not start left of or above the desktop.
QPoint centredOver(const QRect& owner, const QSize& dialog, const QRect& desktop);

// Moves dialog to that place over owner (the desktop is the owner's virtual desktop); a
// dialog without owner is left where the window manager puts it.
void placeCentredOver(QWidget* dialog, const QWidget* owner);

// Gives a dialog the size its laid-out texts need, never less than designed, and places it
// centred over owner: done when it is first shown, after translation has set the texts.
void fitAndPlaceCentredOver(QWidget* dialog, const QSize& designed, const QWidget* owner);

} // namespace varoziz
