#pragma once

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace varoziz::test {

// Runs action on the modal dialog of type T as soon as the next one opens (the check is queued
// before the dialog's exec() and repeated until it is there). Whatever action does, the dialog
// is closed afterwards, so a failing test cannot hang in exec().
template <typename T> void whenModalOpens(std::function<void(T&)> action, int attempts = 200) {
    QTimer::singleShot(0, [action, attempts] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (attempts > 0)
                whenModalOpens<T>(action, attempts - 1);
            else
                ADD_FAILURE() << "no modal " << T::staticMetaObject.className() << " opened";
            return;
        }
        action(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace varoziz::test
