// The reminder list and the dialogs worked from the keyboard alone.
#include "EditorFixture.h"
#include "support/KeyboardOnly.h"
#include "support/ModalDialogs.h"
#include "ui/DueCheckDriver.h"
#include "ui/MainWindowHarness.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

QStringList concat(const std::initializer_list<QStringList>& parts) {
    QStringList all;
    for (const QStringList& part : parts)
        all += part;
    return all;
}

struct ListSession {
    ListSession() {
        EXPECT_TRUE(h.writeTasks(concat({
            record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 21, 30),
                   QStringLiteral("RunOnce")),
            record(QStringLiteral("Tea"), h.nextRun(2015, 1, 6, 9, 5), QStringLiteral("RunOnce")),
        })));
        form = h.start();
        form->show();
        // Focus goes to the list as it would for a keyboard user. Tests that use the key() helper
        // rather than QTest::keyClick on the list rely on it.
        form->ListView1->setFocus();
    }
    // Gives column 0 of the current row only when isRowSelected also reports that row as selected.
    // A current but unselected row gives an empty string, so the tests can tell a chosen row from
    // a merely current one.
    QString selected() const {
        const QModelIndex current = form->ListView1->currentIndex();
        return test::isRowSelected(*form, current.row())
                   ? current.siblingAtColumn(0).data().toString()
                   : QString();
    }
    // Members are destroyed in reverse order, so form goes before h, the harness it was started
    // from.
    MainWindowHarness h;
    std::unique_ptr<TForm1> form;
};

TEST(Keyboard, ArrowsChooseARowAndEnterModifiesIt) {
    // Home moves to the first row and Down to the second. Down must change the chosen reminder and
    // leave Modify enabled.
    ListSession s;
    QTreeView* list = s.form->ListView1;
    ASSERT_EQ(list->model()->rowCount(), 2);
    QTest::keyClick(list, Qt::Key_Home);
    const QString first = s.selected();
    QTest::keyClick(list, Qt::Key_Down);
    const QString second = s.selected();
    EXPECT_NE(first, second);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_TRUE(s.form->btModify->isEnabled());

    // Both Return and the keypad's Enter must open the editor. The handler is armed before each
    // key press that opens the modal editor. It records the name the editor shows and closes it
    // with Escape, so the next key starts from the list again.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QString edited;
        whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            edited = editor.edTaskName->text();
            // Escape is the editor's Cancel.
            QTest::keyClick(&editor, Qt::Key_Escape);
            EXPECT_FALSE(editor.isVisible());
        });
        QTest::keyClick(list, key);
        // The editor shows the second name, so it opened on the row the arrows chose, not on the
        // first one.
        EXPECT_EQ(edited, second);
    }
}

TEST(Keyboard, DeleteRemovesTheSelectedReminderAfterTheQuestion) {
    ListSession s;
    QTreeView* list = s.form->ListView1;
    QTest::keyClick(list, Qt::Key_Home);
    const QString name = s.selected();
    ASSERT_FALSE(name.isEmpty());

    // The answer is scripted before the key because the question is asked while Delete is handled.
    // A "no" must leave both the list and the file untouched.
    s.h.messages.answerNext(false);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_TRUE(s.h.readTasks().contains(name));

    s.h.messages.answerNext(true);
    // A "yes" removes the reminder everywhere. The list drops to one row, the file loses it, and
    // rowOfCaption no longer finds it (-1).
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->model()->rowCount(), 1);
    EXPECT_FALSE(s.h.readTasks().contains(name));
    EXPECT_EQ(s.form->rowOfCaption(name), -1);
}

TEST(Keyboard, NothingSelectedEnterAndDeleteDoNothing) {
    ListSession s;
    QTreeView* list = s.form->ListView1;
    list->clearSelection();
    // Clearing only the selection would leave a current index that Return or Delete could still
    // act on.
    list->setCurrentIndex({});
    ASSERT_FALSE(s.form->btRemove->isEnabled());
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->model()->rowCount(), 2);
    // No question was asked and no modal window opened. With nothing chosen, both keys are ignored
    // outright.
    EXPECT_TRUE(s.h.messages.shown.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A new reminder from the keyboard alone: the New button reached by Tab (or its key), every
// box of the editor reached by Tab and filled by typing, the rule chosen with the arrows and
// Enter to save.
TEST(Keyboard, CreatesAReminder) {
    // Each case is one keyboard route to the editor. Both routes must produce the same saved
    // record.
    struct Case {
        const char* how;
        std::function<void()> openEditor;
    };
    const Case cases[] = {
        {"Tab to New, Space",
         [] {
             // An ASSERT failing inside this lambda only leaves the lambda. The editor then never
             // opens, and the test fails at EXPECT_TRUE(filled) instead.
             ASSERT_TRUE(tabTo(QStringLiteral("New")));
             key(Qt::Key_Space);
         }},
        {"Ctrl+N", [] { key(Qt::Key_N, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        MainWindowHarness h;
        // The clock is fixed at 08:00 on that day, so the typed 10:30 lies later the same day. The
        // record expects nextRun(2015, 1, 5, 10, 30).
        h.clock.set(MainWindowHarness::at(2015, 1, 5, 8, 0));
        auto form = startByHand(h);
        form->show();
        ASSERT_TRUE(activate(*form));
        bool filled = false;
        // Armed before openEditor runs, because the editor is modal. The first Tab after the name
        // lands in the message box, which the expected record confirms.
        whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            ASSERT_TRUE(activate(editor));
            type(QStringLiteral("Dentist"));
            key(Qt::Key_Tab);
            type(QStringLiteral("Call the practice"));
            ASSERT_TRUE(tabTo(QStringLiteral("Hour")));
            type(QStringLiteral("10"));
            key(Qt::Key_Tab);
            type(QStringLiteral("30"));
            // The arrows move among the rules, Space chooses.
            ASSERT_TRUE(tabTo(QStringLiteral("Once a year")));
            // From "Once a year", three Downs and Space choose a rule. The expected record stores
            // "Daily", so that rule sits three steps further down.
            for (int i = 0; i < 3; ++i)
                key(Qt::Key_Down);
            key(Qt::Key_Space);
            key(Qt::Key_Tab);
            // The interval box must be the tab stop right after the rule group. Otherwise the
            // typed "2" would go somewhere else.
            ASSERT_EQ(focusStopName(QApplication::focusWidget()),
                      QStringLiteral("Interval in days"));
            type(QStringLiteral("2"));
            // Set just before the closing Return, so it is true only if every ASSERT above passed.
            filled = true;
            key(Qt::Key_Return);
        });
        c.openEditor();
        EXPECT_TRUE(filled);
        // The whole file is exactly this one record: the name, 10:30 that day, "Daily", interval
        // "2", then "1", and the message ending in '|'.
        EXPECT_EQ(h.readTasks(), record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 10, 30),
                                        QStringLiteral("Daily"), QStringLiteral("2"),
                                        QStringLiteral("1"), QStringLiteral("Call the practice|")));
        EXPECT_EQ(form->rowOfCaption(QStringLiteral("Dentist")), 0);
    }
}

// Changing a reminder: the arrows choose it, Enter opens it, Tab reaches the message and
// Save, Enter presses Save.
TEST(Keyboard, ModifiesAReminder) {
    ListSession s;
    // Both names and their file records are taken before editing. The test can then require that
    // only one line of one record changes.
    ASSERT_TRUE(activate(*s.form));
    QTest::keyClick(s.form->ListView1, Qt::Key_Home);
    const QString other = s.selected();
    QTest::keyClick(s.form->ListView1, Qt::Key_Down);
    const QString name = s.selected();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_NE(name, other);
    const QStringList before = recordInFile(s.h, name);
    const QStringList untouched = recordInFile(s.h, other);
    whenModalOpens<TNewTaskForm>([](TNewTaskForm& editor) {
        ASSERT_TRUE(activate(editor));
        ASSERT_TRUE(tabTo(QStringLiteral("Message")));
        // Ctrl+A selects the old message, so the typing replaces it rather than being added to it.
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("Boil the kettle"));
        ASSERT_TRUE(tabTo(QStringLiteral("Save")));
        key(Qt::Key_Return);
    });
    // Return on the list opens the editor on the second reminder. The handler armed above then
    // saves it with Save.
    key(Qt::Key_Return);
    QStringList expected = before;
    // Only the Message line may differ from before, and it is stored with a trailing '|'. The
    // other reminder's record must match byte for byte.
    expected[TaskList::Message] = QStringLiteral("Boil the kettle|");
    EXPECT_EQ(recordInFile(s.h, name), expected);
    EXPECT_EQ(recordInFile(s.h, other), untouched);
}

// Answering a due reminder's window without the mouse, once it takes input: Tab to a choice,
// Space or the arrows to pick, Tab to the snooze boxes, Enter or Space on Close.
TEST(Keyboard, AnswersTheMessageWindow) {
    struct Case {
        const char* what;
        std::function<void()> keys;
        QString nextRun;
        QString active;
    };
    // This harness is used only for its date format, so the expected NextRun strings are written
    // exactly as the file stores them, with a leading '*'.
    MainWindowHarness format;
    const auto at = [&format](int h, int mi, int sec) {
        return QLatin1Char('*') +
               format.format.formatDateTime(MainWindowHarness::at(2015, 1, 5, h, mi, sec));
    };
    const Case cases[] = {
        {"snooze for a typed number of minutes",
         [] {
             ASSERT_TRUE(tabTo(QStringLiteral("Remind me again in")));
             key(Qt::Key_Space);
             key(Qt::Key_Tab);
             ASSERT_EQ(focusStopName(QApplication::focusWidget()), QStringLiteral("Snooze number"));
             type(QStringLiteral("20"));
             ASSERT_TRUE(tabTo(QStringLiteral("Close")));
             key(Qt::Key_Space);
         },
         at(10, 20, 7), QStringLiteral("1")},
        {"snooze for hours chosen in the unit box",
         [] {
             ASSERT_TRUE(tabTo(QStringLiteral("Remind me again in")));
             key(Qt::Key_Space);
             ASSERT_TRUE(tabTo(QStringLiteral("Snooze unit")));
             key(Qt::Key_Down);
             // Down in the unit box moves it to hours, as the case's name says. Shift+Tab goes
             // back to the number box, where "2" is typed. Worked: 10:00:07 plus 2 hours gives
             // at(12, 0, 7).
             key(Qt::Key_Backtab, Qt::ShiftModifier);
             type(QStringLiteral("2"));
             key(Qt::Key_Return);
         },
         at(12, 0, 7), QStringLiteral("1")},
        {"deactivate with the arrows and Space",
         [] {
             ASSERT_TRUE(tabTo(QStringLiteral("Remind me again in")));
             // Two Downs from the snooze choice reach "Deactivate". The next run stays at the due
             // time 10:00:00, and the active flag becomes "0".
             key(Qt::Key_Down);
             key(Qt::Key_Down);
             ASSERT_EQ(focusStopName(QApplication::focusWidget()),
                       QStringLiteral("Deactivate reminder but don't delete"));
             key(Qt::Key_Space);
             key(Qt::Key_Return);
         },
         at(10, 0, 0), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowHarness h;
        // The clock is 7 seconds past the reminder's 10:00 due time, so the first tick finds it
        // due. Worked: snoozing 20 minutes gives 10:20:07, which is at(10, 20, 7).
        h.clock.set(MainWindowHarness::at(2015, 1, 5, 10, 0, 7));
        ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 10, 0),
                                        QStringLiteral("Daily"))));
        auto form = startByHand(h);
        form->show();
        // -2 is a value the window's choice is never expected to take. EXPECT_GE below fails if
        // the callback never ran.
        int chosen = -2;
        // tick must report one reminder handled, with the keys pressed while its window is up.
        EXPECT_EQ(tick(*form,
                       [&](TMsgForm1& window) {
                           ASSERT_TRUE(activate(window));
                           c.keys();
                           chosen = window.chosen();
                       }),
                  1);
        EXPECT_GE(chosen, 0);
        const QStringList dentist = recordInFile(h, QStringLiteral("Dentist"));
        // The record must keep its full line count before its fields are compared.
        ASSERT_EQ(dentist.size(), TaskList::RecordLines);
        EXPECT_EQ(dentist.at(TaskList::NextRun), c.nextRun);
        EXPECT_EQ(dentist.at(TaskList::ActiveFlag), c.active);
    }
}

} // namespace
