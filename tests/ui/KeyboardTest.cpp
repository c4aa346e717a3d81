// The reminder list and the dialogs worked from the keyboard alone.
#include "EditorTestHost.h"
#include "support/ModalDialogs.h"
#include "ui/MainWindowHarness.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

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
        form->ListView1->setFocus();
    }
    QString selected() const {
        const QTreeWidgetItem* item = form->ListView1->currentItem();
        return item && item->isSelected() ? item->text(0) : QString();
    }
    MainWindowHarness h;
    std::unique_ptr<TForm1> form;
};

TEST(Keyboard, ArrowsChooseARowAndEnterModifiesIt) {
    ListSession s;
    QTreeWidget* list = s.form->ListView1;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTest::keyClick(list, Qt::Key_Home);
    const QString first = s.selected();
    QTest::keyClick(list, Qt::Key_Down);
    const QString second = s.selected();
    EXPECT_NE(first, second);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_TRUE(s.form->btModify->isEnabled());

    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QString edited;
        whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            edited = editor.edTaskName->text();
            // Escape is the editor's Cancel.
            QTest::keyClick(&editor, Qt::Key_Escape);
            EXPECT_FALSE(editor.isVisible());
        });
        QTest::keyClick(list, key);
        EXPECT_EQ(edited, second);
    }
}

TEST(Keyboard, DeleteRemovesTheSelectedReminderAfterTheQuestion) {
    ListSession s;
    QTreeWidget* list = s.form->ListView1;
    QTest::keyClick(list, Qt::Key_Home);
    const QString name = s.selected();
    ASSERT_FALSE(name.isEmpty());

    s.h.messages.answerNext(false);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(s.h.readTasks().contains(name));

    s.h.messages.answerNext(true);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_FALSE(s.h.readTasks().contains(name));
    EXPECT_EQ(s.form->rowOfCaption(name), -1);
}

TEST(Keyboard, NothingSelectedEnterAndDeleteDoNothing) {
    ListSession s;
    QTreeWidget* list = s.form->ListView1;
    list->clearSelection();
    list->setCurrentItem(nullptr);
    ASSERT_FALSE(s.form->btRemove->isEnabled());
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    EXPECT_TRUE(s.h.messages.shown.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
