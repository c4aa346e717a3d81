#pragma once

// Drives the due check of a real main window by hand: the manual clock says what time it is,
// the test says when a timer fires, and the message window is answered as a person would.
#include "notify/MessageForm.h"
#include "shell/DueCheck.h"
#include "shell/ExitForm.h"
#include "store/TaskList.h"
#include "support/WaitFor.h"
#include "ui/EditorDriver.h"
#include "ui/MainWindowHarness.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <functional>

namespace varoziz::test {

// A main window whose timers still switch on and off as the program sets them, but whose
// timeouts reach nothing: a tick happens only when the test calls it.
inline std::unique_ptr<TForm1> startByHand(MainWindowHarness& h) {
    auto form = h.start();
    QObject::disconnect(form->dueCheck().Timer1, &QTimer::timeout, nullptr, nullptr);
    QObject::disconnect(form->dueCheck().Timer5Sec, &QTimer::timeout, nullptr, nullptr);
    return form;
}

// Ends the program as a person does: Exit, and Exit again in the exit question. The settings
// are written on the way out.
inline void exitProgram(TForm1& form) {
    whenModalOpens<TExitForm>(
        [](TExitForm& question) { QTest::mouseClick(question.btExit, Qt::LeftButton); });
    form.btExit->trigger();
    ASSERT_TRUE(form.ExitConfirmed);
}

// One tick of the due check. answer runs on the message window the tick opens, once it is on
// the screen; a window that answer leaves open is then closed without a choice, the way the
// window manager would. Returns how many windows the tick opened.
inline int tick(TForm1& form, const std::function<void(TMsgForm1&)>& answer = {}) {
    int opened = 0;
    const QMetaObject::Connection connection = QObject::connect(
        &form.dueCheck(), &DueCheck::messageWindowShown, [&opened, answer](QDialog* dialog) {
            ++opened;
            QTimer::singleShot(0, dialog, [dialog, answer] {
                auto* window = qobject_cast<TMsgForm1*>(dialog);
                if (!window)
                    ADD_FAILURE() << "the due check opened something else";
                else if (answer) {
                    // The person is taken to have waited out the first second, in which the
                    // window ignores input (tested on its own).
                    window->acceptInput();
                    answer(*window);
                }
                if (dialog->isVisible())
                    dialog->reject();
            });
        });
    form.dueCheck().Timer1Timer();
    QObject::disconnect(connection);
    return opened;
}

// Clicks the round button of a choice: a short caption leaves the middle of the button blank.
inline void pick(TMsgForm1& window, int choice) {
    QRadioButton* button = window.choices[choice];
    ASSERT_TRUE(button->isEnabled()) << "choice " << choice << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Picks one of the five choices and presses Close.
inline void choose(TMsgForm1& window, int choice) {
    pick(window, choice);
    click(window.btClose);
}

inline QStringList comboItems(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// The lines of the record named name in the task file; empty when there is none.
inline QStringList recordInFile(const MainWindowHarness& h, const QString& name) {
    const QStringList lines = h.readTasks();
    for (qsizetype p = 0; p + TaskList::RecordLines <= lines.size(); ++p)
        if (lines.at(p) == TaskList::MarkerText && lines.at(p + TaskList::Name) == name)
            return lines.mid(p, TaskList::RecordLines);
    return {};
}

} // namespace varoziz::test
