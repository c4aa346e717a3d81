#include "shell/DialogPlacement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace varoziz {

QPoint centredOver(const QRect& owner, const QSize& dialog, const QRect& desktop) {
    const int left = owner.left() + (owner.width() - dialog.width()) / 2;
    const int top = owner.top() + (owner.height() - dialog.height()) / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

void placeCentredOver(QWidget* dialog, const QWidget* owner) {
    if (!owner)
        return;
    const QScreen* screen = owner->screen();
    const QRect desktop = screen ? screen->availableVirtualGeometry() : QRect();
    dialog->move(centredOver(owner->frameGeometry(), dialog->frameGeometry().size(), desktop));
}

void fitAndPlaceCentredOver(QWidget* dialog, const QSize& designed, const QWidget* owner) {
    // Not adjustSize(): it caps a window at two thirds of the screen, which cut a translated
    // Options dialog on a small screen. The whole screen is the only limit.
    QSize size = dialog->sizeHint().expandedTo(designed);
    if (const QScreen* screen = dialog->screen())
        size = size.boundedTo(screen->availableSize());
    dialog->setFixedSize(size);
    placeCentredOver(dialog, owner);
}

} // namespace varoziz
