/*
 * Installs an accessibility factory that gives each QComboBox its own interface, so a screen
 * reader hears the accessible name the box was given. Qt passes the factory a class name and the
 * object; the factory hands back an AccessibleComboBox, and every query then reads the live box.
 * The name falls back to the shown value when no accessible name is set. The list and the edit
 * field are exposed as children, and an action opens or closes the list.
 * installAccessibleComboBoxes must run after the application object exists.
 */
#include "platform/gui/AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace varoziz {
namespace {

// A drop-down list as Qt presents it (its list and, when editable, its edit field as
// children; an action that opens the list), named by its accessible name when it has one.
class AccessibleComboBox final : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QComboBox* box() const { return static_cast<QComboBox*>(object()); }

    // Without an accessible name the value stands in, so a box that has no name still announces
    // something rather than nothing.
    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            const QString name = box()->accessibleName();
            return name.isEmpty() ? value() : name;
        }
        case QAccessible::Value:
            return value();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The list is always child 0 and the edit field is child 1 only while the box is editable;
    // child() and indexOfChild() must keep this same numbering.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    // expanded follows whether the popup list is visible at the moment of the query.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = box()->view()->isVisible();
        s.editable = box()->isEditable();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    // Both action names toggle the list: a visible list is closed, a hidden one is opened.
    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction() || actionName == pressAction()) {
            if (box()->view()->isVisible())
                box()->hidePopup();
            else
                box()->showPopup();
            return;
        }
        QAccessibleWidget::doAction(actionName);
    }

private:
    // An editable box reports its edit field, which can hold typed text that is not an item;
    // otherwise the text of the current item.
    QString value() const {
        return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    }
};

// Returning nullptr for any other class leaves that object to the other factories or to Qt's own
// interface.
QAccessibleInterface* comboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox"))
        if (auto* box = qobject_cast<QComboBox*>(object))
            return new AccessibleComboBox(box);
    return nullptr;
}

} // namespace

// The static flag makes repeated calls install the factory only once.
void installAccessibleComboBoxes() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(comboBoxFactory);
}

} // namespace varoziz
