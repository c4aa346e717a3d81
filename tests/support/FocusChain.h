#pragma once

#include "support/AccessibilityChecks.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QTest>
#include <QWidget>

namespace varoziz::test {

// What a screen reader says when the widget takes the focus; a widget without a name shows
// as "[objectName]" so it stands out in a failure.
inline QString focusStopName(QWidget* widget) {
    if (!widget)
        return QStringLiteral("[nothing]");
    const QString name = accessibleNameOf(widget);
    return name.isEmpty() ? QStringLiteral("[") + widget->objectName() + QLatin1Char(']') : name;
}

// Makes window the active window so key presses reach its focus widget.
inline bool activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window, 2000);
}

// Presses Tab (Shift+Tab when backward) in window until the focus moves on to a widget it
// has been on before. Gives the names of the focus widgets, the opening one first, and last
// "back to " and the name of the widget the round came back to. Gives up after limit
// presses, so a focus that never comes round shows as such.
inline QStringList focusRound(QWidget& window, bool backward = false, int limit = 40) {
    QList<QWidget*> seen{QApplication::focusWidget()};
    QStringList names{focusStopName(seen.first())};
    for (int i = 0; i < limit; ++i) {
        QWidget* current = QApplication::focusWidget();
        QTest::keyClick(current ? current : &window, backward ? Qt::Key_Backtab : Qt::Key_Tab,
                        backward ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* now = QApplication::focusWidget();
        // Tab inside a date box steps through its parts before it leaves the box.
        const bool stepInside = now == current && qobject_cast<QDateTimeEdit*>(now);
        if (!stepInside && seen.contains(now)) {
            names.append(QStringLiteral("back to ") + focusStopName(now));
            return names;
        }
        seen.append(now);
        names.append(focusStopName(now));
    }
    names.append(QStringLiteral("[no way back]"));
    return names;
}

} // namespace varoziz::test
