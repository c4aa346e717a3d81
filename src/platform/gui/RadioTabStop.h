#pragma once

#include <QList>

class QAbstractButton;

namespace varoziz {

// Makes the chosen button of a group of round buttons the group's one Tab stop, as a person
// expects: Tab enters the group on the choice, the arrow keys move between the buttons and
// Space chooses. Qt by itself keeps the stop on the button that last had the focus, so a
// choice made by the program (a stored rule, a setting) would leave Tab landing on another
// button, where Space would change the choice. While nothing is chosen Qt's own rule stands.
void keepTabStopOnChoice(const QList<QAbstractButton*>& buttons);

} // namespace varoziz
