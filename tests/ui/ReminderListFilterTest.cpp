// The filter above the reminder list: what it finds, the row it shows when it finds nothing,
// its keys, and the list commands and store changes while it hides reminders.
#include "editor/NewTaskForm.h"
#include "shell/ReminderRow.h"
#include "support/FocusChain.h"
#include "support/ModalDialogs.h"
#include "support/WaitFor.h"
#include "ui/MainWindowHarness.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// The filter is folded once with foldForFilter and then matched against name and message. The
// cases check that case and accents are ignored, whether an accent is one character or a letter
// followed by a combining mark.
TEST(ReminderListFilter, MatchesNameOrMessageLineIgnoringCaseAndAccents) {
    struct Case {
        const char* name;
        const char* message;
        const char* filter;
        bool shown;
    };
    // A message stores each line followed by '|', and a match must lie wholly in the name or in
    // one message line. The filter must be found inside the text, so teas misses Tea. An empty
    // filter keeps every row, even one with an empty name.
    const Case cases[] = {
        {"Café", "", "cafe", true},
        {"CAFÉ", "", "cafe", true},
        {"cafe", "", "CAFÉ", true},
        {"Crème brûlée", "", "creme BRULEE", true},
        // An accent stored apart from its letter.
        {"Cafe\u0301", "", "café", true},
        {"Ñandú", "", "nandu", true},
        {"Dentist", "Call the clinic|Bring the card|", "BRING", true},
        {"Dentist", "Call the clinic|Bring the card|", "the clinic", true},
        // Not across the end of a line, nor from the name into the message.
        {"Dentist", "Call the clinic|Bring the card|", "clinic bring", false},
        {"Dentist", "Call the clinic|Bring the card|", "dentistcall", false},
        {"Tea", "Kettle|", "coffee", false},
        {"Tea", "Kettle|", "teas", false},
        {"Tea", "Kettle|", "", true},
        {"", "", "", true},
    };
    for (const Case& c : cases) {
        // Several cases share a name, so the trace carries the filter too.
        SCOPED_TRACE(std::string(c.name) + " / " + c.filter);
        EXPECT_EQ(
            ReminderRow::matchesFilter(QString::fromUtf8(c.name), QString::fromUtf8(c.message),
                                       ReminderRow::foldForFilter(QString::fromUtf8(c.filter))),
            c.shown);
    }
}

// Four reminders, one of them with the text searched for in the second line of its message.
struct FilterSession {
    FilterSession() {
        QStringList lines;
        lines += record(QStringLiteral("Alpha"), h.nextRun(2015, 1, 9, 9, 0));
        lines += record(QStringLiteral("Café"), h.nextRun(2015, 1, 7, 9, 0));
        // Dentist's second message line holds CAFÉ, so a search for cafe finds this reminder as
        // well as the one named Café.
        lines += record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 8, 9, 0),
                        QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                        QStringLiteral("Call the clinic|Bring the CAFÉ card|"));
        lines += record(QStringLiteral("Gym"), h.nextRun(2015, 1, 6, 9, 0));
        EXPECT_TRUE(h.writeTasks(lines));
        form = h.start();
        form->show();
    }
    QStringList names() const { return columnTexts(*form, ReminderRow::Reminder); }
    // The box is cleared and then typed into key by key, so the list is refiltered the way it is
    // while a person types.
    void filter(const QString& text) {
        form->edFilter->clear();
        QTest::keyClicks(form->edFilter, text);
    }

    MainWindowHarness h;
    std::unique_ptr<TForm1> form;
};

// This is what the list shows when the filter hides every reminder: the text in the first cell and
// a dash in each of the other three.
const QStringList NoMatchRow{"No reminder matches", "-", "-", "-"};

TEST(ReminderListFilter, ShowsTheMatchingRowsInTheListOrder) {
    FilterSession s;
    // Sorted by the next run, latest first: the filter keeps the order the person chose.
    ASSERT_EQ(s.names(), (QStringList{"Gym", "Café", "Dentist", "Alpha"}));
    // Clicking the Next run column reverses the order shown, and the filtered results below must
    // keep this reversed order.
    s.form->ListView1ColumnClick(ReminderRow::NextRun);
    ASSERT_EQ(s.names(), (QStringList{"Alpha", "Dentist", "Café", "Gym"}));

    s.filter(QStringLiteral("cafe"));
    // Dentist comes before Café because it does in the reversed list.
    EXPECT_EQ(s.names(), (QStringList{"Dentist", "Café"}));
    s.filter(QStringLiteral("BRING"));
    EXPECT_EQ(s.names(), (QStringList{"Dentist"}));

    s.filter(QStringLiteral("nothing like it"));
    EXPECT_EQ(rowTexts(*s.form, 0), NoMatchRow);
    EXPECT_EQ(rowCount(*s.form), 1);
    EXPECT_TRUE(s.form->isPlaceholderRow(0));
    // Read whole, across the row, even at the narrowest window.
    s.form->resize(s.form->minimumWidth(), s.form->height());
    // The wait is needed because the window system may apply the resize later than the call.
    ASSERT_TRUE(waitFor([&] { return s.form->width() == s.form->minimumWidth(); }, 2000));
    EXPECT_TRUE(s.form->ListView1->isFirstColumnSpanned(0, {}));
    // The placeholder's text plus a 12-pixel margin must fit the cell, which holds only because
    // the first column spans the row.
    EXPECT_LE(s.form->ListView1->fontMetrics().horizontalAdvance(NoMatchRow.at(0)) + 12,
              s.form->ListView1->visualRect(cellIndex(*s.form, 0)).width());
    // The reminders are only hidden: Delete all still has them to delete.
    EXPECT_TRUE(s.form->Deletealltasks1->isEnabled());
    // Sorting while everything is hidden orders the hidden reminders all the same.
    s.form->ListView1ColumnClick(ReminderRow::Reminder);

    // Clearing shows the rows sorted by name, so the Reminder column click made while every row
    // was hidden did take effect.
    s.form->edFilter->clear();
    EXPECT_EQ(s.names(), (QStringList{"Alpha", "Café", "Dentist", "Gym"}));
    EXPECT_FALSE(s.form->ListView1->isFirstColumnSpanned(0, {}));
    // Four records of RecordLines::Count lines each means the task file is as it was written.
    EXPECT_EQ(s.h.readTasks().size(), 4 * RecordLines::Count) << "filtering writes nothing";
}

TEST(ReminderListFilter, CtrlFFocusesTheBoxAndEscClearsIt) {
    FilterSession s;
    ASSERT_TRUE(activate(*s.form));
    s.form->ListView1->setFocus();
    // The shortcut is sent to the form while the list has focus, and the focus change is waited
    // for rather than assumed.
    QTest::keyClick(s.form.get(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.form->edFilter->hasFocus(); }, 2000));

    QTest::keyClicks(s.form->edFilter, QStringLiteral("gym"));
    EXPECT_EQ(s.names(), (QStringList{"Gym"}));
    QTest::keyClick(s.form->edFilter, Qt::Key_Escape);
    EXPECT_TRUE(s.form->edFilter->text().isEmpty());
    EXPECT_EQ(s.names().size(), 4);
    EXPECT_TRUE(s.form->edFilter->hasFocus()) << "the first Esc only clears";
    EXPECT_TRUE(s.form->isVisible()) << "Esc in the box is the box's alone";

    QTest::keyClick(s.form->edFilter, Qt::Key_Escape);
    EXPECT_TRUE(s.form->ListView1->hasFocus()) << "Esc in an empty box goes back to the list";

    // Ctrl+F again selects what the box holds, so typing replaces it.
    s.form->edFilter->setText(QStringLiteral("alp"));
    // With text in the box, Ctrl+F selects it. Typing into whatever widget has focus proves both
    // that focus landed in the box and that the typing replaced alp.
    QTest::keyClick(s.form.get(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("den"));
    EXPECT_EQ(s.form->edFilter->text(), QStringLiteral("den"));
    EXPECT_EQ(s.names(), (QStringList{"Dentist"}));
}

TEST(ReminderListFilter, CommandsActOnTheRowChosenInTheFilteredList) {
    FilterSession s;
    // The ids are taken before filtering, so each command can be checked against the reminder it
    // should touch and the one it should not.
    const ReminderId gym = s.form->store().findNamed(QStringLiteral("Gym"));
    const ReminderId alpha = s.form->store().findNamed(QStringLiteral("Alpha"));
    s.filter(QStringLiteral("gym"));
    // Row 0 of the filtered list; row 0 of the whole list is Alpha.
    ASSERT_EQ(rowCount(*s.form), 1);
    QTest::mouseClick(s.form->ListView1->viewport(), Qt::LeftButton, {},
                      rowRect(*s.form, 0).center());
    // selectedReminder must translate the filtered row back to the store's reminder.
    ASSERT_EQ(s.form->selectedReminder(), gym);

    s.form->btActive->trigger();
    EXPECT_FALSE(s.form->store().find(gym)->active);
    EXPECT_TRUE(s.form->store().find(alpha)->active);

    // A store change leaves nothing selected, as the rows tests check, so the row is chosen again
    // before each command.
    QTest::mouseClick(s.form->ListView1->viewport(), Qt::LeftButton, {},
                      rowRect(*s.form, 0).center());
    QString opened;
    // The editor is rejected so Modify changes nothing; only the name it opened with is kept.
    whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
        opened = editor.edTaskName->text();
        editor.reject();
    });
    s.form->btModify->trigger();
    EXPECT_EQ(opened, QStringLiteral("Gym"));

    QTest::mouseClick(s.form->ListView1->viewport(), Qt::LeftButton, {},
                      rowRect(*s.form, 0).center());
    // This answers yes to the confirmation that Remove asks for before it deletes.
    s.h.messages.answerNext(true);
    s.form->btRemove->trigger();
    EXPECT_FALSE(s.form->store().find(gym).has_value());
    EXPECT_EQ(s.form->store().count(), 3);
    // With Gym gone, the filter gym matches nothing, so the placeholder takes row 0.
    EXPECT_EQ(rowTexts(*s.form, 0), NoMatchRow);
    EXPECT_FALSE(s.form->btRemove->isEnabled()) << "the placeholder is no reminder to act on";

    // A chosen row that the filter keeps stays chosen as the filter narrows.
    s.filter(QStringLiteral("a"));
    ASSERT_TRUE(s.form->selectRowOfCaption(QStringLiteral("Dentist")));
    // Typing rd after a gives ard, which only Dentist's card line still matches.
    QTest::keyClicks(s.form->edFilter, QStringLiteral("rd"));
    EXPECT_EQ(s.names(), (QStringList{"Dentist"}));
    EXPECT_EQ(s.form->selectedReminder(), s.form->store().findNamed(QStringLiteral("Dentist")));
    EXPECT_TRUE(s.form->btModify->isEnabled());
}

TEST(ReminderListFilter, RemindersAddedOrChangedWhileFilteredFollowTheFilter) {
    FilterSession s;
    s.filter(QStringLiteral("tea"));
    EXPECT_EQ(rowTexts(*s.form, 0), NoMatchRow);

    // A stored record serves as a template, so only the name needs setting.
    ReminderRecord tea = s.form->store().at(0);
    tea.name = QStringLiteral("Green tea");
    const StoreResult added = s.form->store().append(tea);
    ASSERT_TRUE(added.ok());
    // The appended match replaces the placeholder at once, without the filter being typed again.
    EXPECT_EQ(s.names(), (QStringList{"Green tea"}));
    EXPECT_FALSE(s.form->isPlaceholderRow(0));

    ReminderRecord coffee = tea;
    coffee.name = QStringLiteral("Coffee");
    const StoreResult coffeeAdded = s.form->store().append(coffee);
    ASSERT_TRUE(coffeeAdded.ok());
    EXPECT_EQ(s.names(), (QStringList{"Green tea"})) << "added, but hidden";

    // Changed into the filter's reach, the row comes where the list's order puts it.
    ASSERT_TRUE(s.form->store()
                    .replace(s.form->store().findNamed(QStringLiteral("Alpha")),
                             [&] {
                                 ReminderRecord r = tea;
                                 r.name = QStringLiteral("Alpha");
                                 r.message = QStringLiteral("Boil water|Steep the TEA|");
                                 return r;
                             }())
                    .ok());
    // Alpha came into the filter's reach through its second message line, not its name.
    EXPECT_EQ(s.names(), (QStringList{"Alpha", "Green tea"}));
    coffee.name = QStringLiteral("Iced tea");
    ASSERT_TRUE(s.form->store().replace(coffeeAdded.id, coffee).ok());
    EXPECT_EQ(s.names(), (QStringList{"Alpha", "Green tea", "Iced tea"}));

    // Changed out of it, the row goes; the last one going leaves the placeholder.
    tea.name = QStringLiteral("Green juice");
    ASSERT_TRUE(s.form->store().replace(added.id, tea).ok());
    EXPECT_EQ(s.names(), (QStringList{"Alpha", "Iced tea"}));
    ASSERT_TRUE(s.form->store().remove(coffeeAdded.id).ok());
    // Alpha still shows when switched off: being inactive does not hide a row from the filter.
    ASSERT_TRUE(
        s.form->store().setActive(s.form->store().findNamed(QStringLiteral("Alpha")), false).ok());
    EXPECT_EQ(s.names(), (QStringList{"Alpha"}));
    ASSERT_TRUE(s.form->store().remove(s.form->store().findNamed(QStringLiteral("Alpha"))).ok());
    EXPECT_EQ(rowTexts(*s.form, 0), NoMatchRow);

    s.form->edFilter->clear();
    // These are the four reminders left, in the list's default order, including Green juice even
    // though it no longer matches tea.
    EXPECT_EQ(s.names(), (QStringList{"Gym", "Café", "Dentist", "Green juice"}));
}

TEST(ReminderListFilter, SpanishTexts) {
    MainWindowHarness h;
    // The harness is pointed at the test translations so the Spanish setting below takes effect.
    h.localeDir = QStringLiteral(VAROZIZ_TEST_LOCALE_DIR);
    ASSERT_TRUE(h.writeSettings("[Lang]\nName=es\n"));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Gym"), h.nextRun(2015, 1, 6, 9, 0))));
    auto form = h.start();
    EXPECT_EQ(form->edFilter->placeholderText(), QStringLiteral("Buscar recordatorios"));
    EXPECT_EQ(form->edFilter->accessibleName(), QStringLiteral("Buscar recordatorios"));
    // setText without typing still refilters the list.
    form->edFilter->setText(QStringLiteral("nada"));
    EXPECT_EQ(rowTexts(*form, 0).value(0), QStringLiteral("Ningún recordatorio coincide"));
    // The list's header is read in the language too, and follows a change of it.
    QAbstractItemModel* rows = form->ListView1->model();
    EXPECT_EQ(rows->headerData(ReminderRow::NextRun, Qt::Horizontal).toString(),
              QStringLiteral("Próximo aviso"));
    // Switching the language retranslates both the header and the no-match row while the filter
    // stays set.
    form->English1->trigger();
    EXPECT_EQ(rows->headerData(ReminderRow::NextRun, Qt::Horizontal).toString(),
              QStringLiteral("Next run"));
    EXPECT_EQ(rowTexts(*form, 0).value(0), QStringLiteral("No reminder matches"));
}

} // namespace
