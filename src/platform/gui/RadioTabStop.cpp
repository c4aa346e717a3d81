/*
 * Keeps the checked button of a group its only Tab stop: every switch to checked reruns
 * moveTabStop, which adds Qt::TabFocus to that button's policy and clears it from the others.
 */
#include "platform/gui/RadioTabStop.h"

#include <QAbstractButton>

namespace varoziz {
namespace {

void moveTabStop(const QList<QAbstractButton*>& buttons) {
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : buttons)
        if (button->isChecked())
            chosen = button;
    // With nothing checked, the policies stay as they are.
    if (!chosen)
        return;
    for (QAbstractButton* button : buttons) {
        const int policy = button->focusPolicy();
        button->setFocusPolicy(static_cast<Qt::FocusPolicy>(
            button == chosen ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
    }
}

} // namespace

void keepTabStopOnChoice(const QList<QAbstractButton*>& buttons) {
    for (QAbstractButton* button : buttons)
        QObject::connect(button, &QAbstractButton::toggled, button, [buttons](bool on) {
            if (on)
                moveTabStop(buttons);
        });
    // Sets the stop for a choice made before connecting.
    moveTabStop(buttons);
}

} // namespace varoziz
