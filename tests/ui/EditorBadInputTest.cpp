// What a person can throw at the editor: huge pastes, long names and marker texts.
#include "EditorDriver.h"

#include <QLabel>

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

TEST(EditorBadInput, HugePastesAreCountedOrKeptWhole) {
    EditorSession s;
    TNewTaskForm& e = s.create();
    paste(e.edTaskName, QStringLiteral("Very long name ").repeated(1000));
    // A message of a megabyte in one paste, with a control character inside.
    QString message = QStringLiteral("Line of the message\n").repeated(50000);
    message[7] = QChar(0x07);
    paste(e.MemoMsg, message);
    // The name is not cut behind the person's back: Save says it is too long.
    EXPECT_EQ(e.lbNameCount->text(), QStringLiteral("15000/40"));
    click(e.btSave);
    EXPECT_EQ(s.host.messageBoxes.texts(),
              QStringList{QStringLiteral("The name has 15000 characters; a reminder's name can "
                                         "have at most 40. Please shorten it.")});
    EXPECT_TRUE(s.host.store.isEmpty());
    EXPECT_EQ(e.edTaskName->text().size(), 15000) << "the name stays as pasted, to be shortened";

    s.host.messageBoxes.shown.clear();
    e.edTaskName->setCursorPosition(40);
    QTest::keyClick(e.edTaskName, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(e.edTaskName, Qt::Key_Delete);
    click(e.btSave);
    ASSERT_TRUE(s.host.messageBoxes.shown.isEmpty());
    const QStringList stored = s.host.fileLines();
    ASSERT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.at(1), QStringLiteral("Very long name ").repeated(3).left(40));
    QString expected = QStringLiteral("Line of the message|").repeated(50000);
    expected[7] = QLatin1Char(' ');
    EXPECT_EQ(stored.at(5), expected);
}

// A name may have 40 characters as a person counts them: an accented letter, an emoji or a
// letter with a combining accent is one, whatever it takes in UTF-16 or UTF-8. From 30 on
// the count is shown beside the field; past 40 Save refuses the name and stores nothing.
TEST(EditorBadInput, NamesLongerThanFortyCharactersAreRefusedWithTheirCount) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one code point, two units
    const QString thumb =
        QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");    // emoji and skin tone
    const QString accented = QString::fromUtf8("\xC3\xA9");       // é as one code point
    const QString combined = QStringLiteral("e") + QChar(0x0301); // e and a combining accent
    struct Case {
        QString name;
        int length;
    };
    const Case cases[] = {
        {QStringLiteral("a").repeated(29), 29},
        {QStringLiteral("a").repeated(30), 30},
        {QStringLiteral("a").repeated(40), 40},
        {QStringLiteral("a").repeated(41), 41},
        {accented.repeated(40), 40},
        {accented.repeated(41), 41},
        {emoji.repeated(40), 40},
        {emoji.repeated(41), 41},
        {thumb.repeated(40), 40},
        {combined.repeated(40), 40},
        {combined.repeated(39) + emoji.repeated(2), 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 characters, %2 UTF-16 units")
                         .arg(c.length)
                         .arg(c.name.size())
                         .toStdString());
        EditorSession s;
        TNewTaskForm& e = s.create();
        paste(e.edTaskName, c.name);
        ASSERT_EQ(e.edTaskName->text(), c.name) << "nothing is cut";
        EXPECT_EQ(e.lbNameCount->isVisible(), c.length >= 30);
        EXPECT_EQ(e.lbNameCount->text(), QStringLiteral("%1/40").arg(c.length));
        EXPECT_EQ(e.lbNameCount->font().bold(), c.length > 40) << "past the limit it stands out";
        click(e.btSave);
        if (c.length <= 40) {
            EXPECT_TRUE(s.host.messageBoxes.shown.isEmpty());
            ASSERT_EQ(s.host.fileLines().size(), 8);
            EXPECT_EQ(s.host.fileLines().at(1), c.name);
        } else {
            EXPECT_EQ(s.host.messageBoxes.texts(),
                      QStringList{QStringLiteral("The name has %1 characters; a reminder's name "
                                                 "can have at most 40. Please shorten it.")
                                      .arg(c.length)});
            EXPECT_TRUE(s.host.store.isEmpty());
            EXPECT_TRUE(e.isVisible()) << "the editor stays open to shorten the name";
            EXPECT_EQ(e.focusWidget(), e.edTaskName);
        }
    }
}

// The refusal speaks the window's language.
TEST(EditorBadInput, TooLongNameIsRefusedInSpanish) {
    EditorSession s;
    s.host.translations.insert(QStringLiteral("The name has %1 characters; a reminder's name can "
                                              "have at most %2. Please shorten it."),
                               QStringLiteral("El nombre tiene %1 caracteres; como máximo %2."));
    TNewTaskForm& e = s.create();
    paste(e.edTaskName, QStringLiteral("x").repeated(45));
    click(e.btSave);
    EXPECT_EQ(s.host.messageBoxes.texts(),
              QStringList{QStringLiteral("El nombre tiene 45 caracteres; como máximo 40.")});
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
