#pragma once

// A person at the keyboard: keys go to whatever has the focus.
#include "support/FocusChain.h"

#include <QApplication>
#include <QTest>

namespace varoziz::test {

inline void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, k, modifiers);
}

inline void type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Presses Tab until the focus is on the control a screen reader calls name; false when Tab
// goes round without reaching it.
inline bool tabTo(const QString& name, int limit = 40) {
    for (int i = 0; i < limit; ++i) {
        if (focusStopName(QApplication::focusWidget()) == name)
            return true;
        key(Qt::Key_Tab);
    }
    return false;
}

} // namespace varoziz::test
