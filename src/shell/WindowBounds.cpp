#include "shell/WindowBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace varoziz {

QRect fitOnScreens(const QRect& saved, const QSize& minimum, const QList<QRect>& screens,
                   const QRect& primary) {
    // A saved size below the minimum (even none at all) still places the window.
    const QRect wanted(saved.topLeft(), saved.size().expandedTo(minimum));
    const QRect* home = nullptr;
    qint64 largest = 0;
    for (const QRect& area : screens) {
        const QRect common = area.intersected(wanted);
        const qint64 shared = static_cast<qint64>(common.width()) * common.height();
        if (!common.isEmpty() && shared > largest) {
            largest = shared;
            home = &area;
        }
    }
    const QRect area = home ? *home : primary;
    // Without any screen there is nothing to fit to; the window is not shown either.
    if (area.isEmpty())
        return wanted;
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(area.size()).expandedTo(minimum));
    if (!home)
        fitted.moveCenter(area.center());
    return fitted;
}

void placeOnScreens(QWidget& window, const QRect& saved) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect bounds = fitOnScreens(saved, window.minimumSize(), areas,
                                      primary ? primary->availableGeometry() : QRect());
    window.move(bounds.topLeft());
    window.resize(bounds.size());
}

} // namespace varoziz
