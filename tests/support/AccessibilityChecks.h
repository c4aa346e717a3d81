#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStringList>
#include <QTextEdit>

namespace varoziz::test {

// What a screen reader announces for the widget.
inline QString accessibleNameOf(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

inline bool isInteractive(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QSlider*>(widget);
}

// Parts Qt builds inside a control (a combo box's edit field and popup, a spin box's edit
// field, scroll bar and tab bar arrows, a toolbar's overflow button) are announced as part
// of the control that holds them.
inline bool isPartOfAControl(const QWidget* widget) {
    if (widget->objectName().startsWith(QLatin1String("qt_")))
        return true;
    // A list's column headers are read as the headers of its table.
    if (qobject_cast<const QHeaderView*>(widget) &&
        qobject_cast<const QAbstractItemView*>(widget->parentWidget()))
        return true;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up))
            return true;
    return false;
}

// Whether a label under root names widget (its buddy).
inline bool hasLabel(QWidget* root, const QWidget* widget) {
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->buddy() == widget && !label->text().isEmpty())
            return true;
    return false;
}

// The interactive controls under root, its own menus included, that a person could reach
// (not hidden for good) and that a screen reader would announce without a name, each as
// "objectName (class)".
inline QStringList unnamedControls(QWidget* root) {
    QStringList unnamed;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (!isInteractive(widget) || widget->isHidden() || isPartOfAControl(widget))
            continue;
        // A drop-down list's value is no name: it needs one of its own or a label.
        const auto* box = qobject_cast<const QComboBox*>(widget);
        const bool boxWithoutName = box && box->accessibleName().isEmpty() && !hasLabel(root, box);
        if (boxWithoutName || accessibleNameOf(widget).isEmpty())
            unnamed.append(widget->objectName() + QStringLiteral(" (") +
                           QString::fromLatin1(widget->metaObject()->className()) +
                           QLatin1Char(')'));
    }
    for (QMenu* menu : root->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->text().trimmed().isEmpty())
                unnamed.append(menu->title() + QStringLiteral(" menu item"));
    return unnamed;
}

// Access keys that more than one control of the same scope claims, as "Alt+X: text, text".
// A window's own controls (buttons, labels with a buddy, group boxes, the menu bar's titles)
// form one scope, and the items of each menu another.
inline QStringList clashingAccessKeys(QWidget* window) {
    QStringList clashes;
    const auto report = [&clashes](const QMap<QString, QStringList>& keys, const QString& where) {
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            if (it.value().size() > 1)
                clashes.append(where + QStringLiteral(" ") + it.key() + QStringLiteral(": ") +
                               it.value().join(QStringLiteral(", ")));
    };
    const auto add = [](QMap<QString, QStringList>& keys, const QString& text) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            keys[key.toString().toUpper()].append(text);
    };

    QMap<QString, QStringList> own;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isHidden() || widget->window() != window)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(own, button->text());
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            add(own, label->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(own, group->title());
        else if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (QAction* action : bar->actions())
                add(own, action->text());
    }
    report(own, window->objectName());
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QMap<QString, QStringList> items;
        for (QAction* action : menu->actions())
            add(items, action->text());
        report(items, menu->title().isEmpty() ? menu->objectName() : menu->title());
    }
    return clashes;
}

} // namespace varoziz::test
