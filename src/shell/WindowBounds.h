#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QWidget;

namespace varoziz {

// The bounds a window opens with, from saved ones: no larger than the available area of the
// screen it is mostly on, and no smaller than minimum (which wins on a screen too small for
// it). A window that touches none of the screens, as after the screen it was on went away,
// is centred on the primary one; one that does keeps its place.
QRect fitOnScreens(const QRect& saved, const QSize& minimum, const QList<QRect>& screens,
                   const QRect& primary);

// Moves and sizes window to the saved bounds fitted to the available areas of the screens it
// has now.
void placeOnScreens(QWidget& window, const QRect& saved);

} // namespace varoziz
