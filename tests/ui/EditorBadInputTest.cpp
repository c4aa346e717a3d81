// What a person can throw at the editor: huge pastes and marker texts.
#include "EditorDriver.h"

using namespace varoziz;
using namespace varoziz::test;

namespace {

struct EditorSession {
    EditorFixture host;
    std::unique_ptr<TNewTaskForm> editor;

    TNewTaskForm& create() {
        editor = std::make_unique<TNewTaskForm>(host.context(), 0);
        editor->show();
        fillBasics(*editor, TNewTaskForm::Yearly);
        movePickerTo(*editor, QDate(2015, 1, 6));
        return *editor;
    }
};

void paste(QWidget* field, const QString& text) {
    QApplication::clipboard()->setText(text);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

TEST(EditorBadInput, HugePastesAreCutOrKeptWhole) {
    EditorSession s;
    TNewTaskForm& e = s.create();
    paste(e.edTaskName, QStringLiteral("Very long name ").repeated(1000));
    // A message of a megabyte in one paste, with a control character inside.
    QString message = QStringLiteral("Line of the message\n").repeated(50000);
    message[7] = QChar(0x07);
    paste(e.MemoMsg, message);
    click(e.btSave);
    ASSERT_TRUE(s.host.messageBoxes.shown.isEmpty());

    const QStringList stored = s.host.fileLines();
    ASSERT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.at(1), QStringLiteral("Very long name ").repeated(3).left(40));
    QString expected = QStringLiteral("Line of the message|").repeated(50000);
    expected[7] = QLatin1Char(' ');
    EXPECT_EQ(stored.at(5), expected);
}

TEST(EditorBadInput, MarkerTextsInsideAMessageKeepTheRecordWhole) {
    // Message lines are never read as markers or next runs: readers find those by their place
    // in a record. The record stays eight lines and the reminder is still found by its name.
    EditorSession s;
    TNewTaskForm& e = s.create();
    replaceText(e.MemoMsg, QStringLiteral("||\n*05/01/2015 09:30:00\n|"));
    click(e.btSave);
    ASSERT_TRUE(s.host.messageBoxes.shown.isEmpty());
    const QStringList stored = s.host.fileLines();
    ASSERT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.at(5), QStringLiteral("|||*05/01/2015 09:30:00|||"));
    // Read back as a start would, it is still one reminder, with its message.
    ASSERT_TRUE(s.host.store.loadAtStartup().ok());
    ASSERT_EQ(s.host.store.count(), 1);
    EXPECT_EQ(s.host.store.at(0).name, QStringLiteral("Dentist"));
    EXPECT_EQ(s.host.store.at(0).message, stored.at(5));
}
