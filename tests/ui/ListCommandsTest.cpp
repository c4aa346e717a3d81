// The commands on reminders, run from the toolbar and the menu of the real main window as a
// person would, with the task file read back after each.
#include "shell/ReminderRow.h"
#include "ui/DueCheckDriver.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// The one row the list shows when there are no reminders; allRows joins its cells with ';', so the
// tests compare against PlaceholderRow.join(';').
const QStringList PlaceholderRow{"No reminders scheduled", "-", "-", "-"};

// Clicks the toolbar button that carries the action, as a person would, instead of triggering it.
// A missing button or a disabled action is a fatal failure, which in gtest returns only from this
// helper, with the action's name in the message.
void press(TForm1& form, QAction* action) {
    QWidget* button = form.ToolBar1->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(action->isEnabled()) << action->objectName().toStdString() << " is disabled";
    QTest::mouseClick(button, Qt::LeftButton);
}

// A click on the first row, from the top, whose cells start with these texts.
void clickRow(TForm1& form, const QString& caption, const QString& nextRun = {}) {
    // row stays -1 until a match, and the loop stops at the first one, so the topmost match wins.
    // An empty nextRun matches any row, because every string starts with the empty string; "Wed"
    // picks the Gym due on 7 Jan over the one due on Tuesday.
    int row = -1;
    for (int r = 0; r < rowCount(form) && row < 0; ++r) {
        const QStringList cells = rowTexts(form, r);
        if (cells.at(ReminderRow::Reminder) == caption &&
            cells.at(ReminderRow::NextRun).startsWith(nextRun))
            row = r;
    }
    ASSERT_GE(row, 0) << "no row " << caption.toStdString();
    // Clicks at the centre of the row's rectangle, in viewport coordinates, because the commands
    // that follow act on the selected row.
    QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, rowRect(form, row).center());
    ASSERT_TRUE(isRowSelected(form, row));
}

// One string per row, in list order, with the cells joined by ';', such as "Dentist;Mon, 05 Jan
// 2015 at 08:05 AM;Daily;Yes", so a whole list can be compared in one check.
QStringList allRows(const TForm1& form) {
    QStringList rows;
    for (int r = 0; r < rowCount(form); ++r)
        rows.append(rowTexts(form, r).join(QLatin1Char(';')));
    return rows;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // Gives an empty array when the file cannot be opened, for example when a folder stands at the
    // path.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Text colour of a row as the list draws it.
QColor rowColour(const TForm1& form, const QString& caption) {
    // Asks the form for the row of the caption, then takes that row's index in the Reminder
    // column.
    const QModelIndex index =
        form.ListView1->model()->index(form.rowOfCaption(caption), ReminderRow::Reminder);
    // Passes black as the default colour to the static draw hook; an active row comes back black
    // and an inactive one grey (128, 128, 128), as ActiveSwitchesOffAndOnAgain checks.
    return TForm1::ListView1AdvancedCustomDrawItem(index, Qt::black);
}

// A scratch folder with the reminders "Dentist" and "Gym" and a shown main window on it.
struct TwoReminders {
    // The clock is fixed at 5 Jan 2015 08:00, and the twelve-hour clock makes the row texts carry
    // AM/PM. The file holds Dentist at 10:00 the same day, then a weekly Gym at 18:00 the next
    // day; after that the form is started and shown.
    TwoReminders() {
        h.clock.set(MainWindowHarness::at(2015, 1, 5, 8, 0));
        EXPECT_TRUE(h.chooseTwelveHourClock());
        QStringList lines = record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 10, 0));
        lines += record(QStringLiteral("Gym"), h.nextRun(2015, 1, 6, 18, 0),
                        QStringLiteral("Weekly"), QStringLiteral("1|3"));
        EXPECT_TRUE(h.writeTasks(lines));
        form = startByHand(h);
        form->show();
    }
    // Declared before form, so members are destroyed in reverse order: the form goes first, while
    // the harness and its folder still exist.
    MainWindowHarness h;
    std::unique_ptr<TForm1> form;
};

// Two reminders named "Gym" (daily, then yearly) with "Dentist" between them.
QStringList twoGymsAndADentist(const MainWindowHarness& h) {
    // The records in file order are Gym (daily, 6 Jan), Dentist, and Gym (yearly, 7 Jan). The
    // yearly Gym is record 2, so its lines start at 2 * TaskList::RecordLines.
    QStringList lines = record(QStringLiteral("Gym"), h.nextRun(2015, 1, 6, 18, 0));
    lines += record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 10, 0));
    lines += record(QStringLiteral("Gym"), h.nextRun(2015, 1, 7, 7, 0), QStringLiteral("Yearly"));
    return lines;
}

} // namespace

TEST(ListCommands, NewSavesTheReminderAndItsRow) {
    MainWindowHarness h;
    ASSERT_TRUE(h.chooseTwelveHourClock());
    h.clock.set(MainWindowHarness::at(2015, 1, 5, 8, 0));
    auto form = startByHand(h);
    form->show();
    // With no file entries the list holds only the placeholder, and Delete all has nothing to act
    // on.
    ASSERT_EQ(allRows(*form), QStringList{PlaceholderRow.join(';')});
    EXPECT_FALSE(form->Deletealltasks1->isEnabled());

    // Set inside the editor while it is open and read after press returns. It shows whether both
    // due-check timers were stopped during the edit.
    bool checkOffWhileOpen = false;
    whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
        checkOffWhileOpen =
            !form->dueCheck().Timer1->isActive() && !form->dueCheck().Timer5Sec->isActive();
        fillBasics(editor, TNewTaskForm::Daily, QStringLiteral("Dentist"),
                   QStringLiteral("Call the practice"));
        click(editor.btSave);
    });
    press(*form, form->btNewTask);
    EXPECT_TRUE(checkOffWhileOpen);
    // The clock reads 08:00, and a new daily reminder saved then gets its next run at 08:05 in the
    // record written to the file.
    EXPECT_EQ(h.readTasks(), record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 8, 5),
                                    QStringLiteral("Daily"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("Call the practice|")));
    // The store in memory must hold the same lines as the file on disk.
    EXPECT_EQ(form->store().fileLines(), h.readTasks());
    EXPECT_EQ(allRows(*form), QStringList{"Dentist;Mon, 05 Jan 2015 at 08:05 AM;Daily;Yes"});
    EXPECT_TRUE(form->Deletealltasks1->isEnabled());
    // After the save, Timer1 runs again and Timer5Sec stays stopped.
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_FALSE(form->dueCheck().Timer5Sec->isActive());
}

TEST(ListCommands, ModifyThenCancelChangesNothing) {
    TwoReminders s;
    const QByteArray file = fileBytes(s.h.taskFile());
    const QStringList rows = allRows(*s.form);
    // From the toolbar and by a double click on the row.
    for (const bool doubleClick : {false, true}) {
        SCOPED_TRACE(doubleClick ? "double click" : "Modify");
        clickRow(*s.form, QStringLiteral("Gym"));
        // Selecting a row leaves Timer5Sec running; after Cancel the checks below expect it
        // stopped again.
        ASSERT_TRUE(s.form->dueCheck().Timer5Sec->isActive());
        QString opened;
        whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
            opened = editor.edTaskName->text();
            click(editor.btCancel);
        });
        if (doubleClick) {
            // The row is located through the form's own rowOfCaption, then double-clicked at its
            // centre.
            const QRect rect = rowRect(*s.form, s.form->rowOfCaption(QStringLiteral("Gym")));
            QTest::mouseDClick(s.form->ListView1->viewport(), Qt::LeftButton, {}, rect.center());
        } else {
            press(*s.form, s.form->btModify);
        }
        EXPECT_EQ(opened, QStringLiteral("Gym"));
        // Cancel must leave the file identical byte for byte, not just equal in content.
        EXPECT_EQ(fileBytes(s.h.taskFile()), file);
        EXPECT_EQ(allRows(*s.form), rows);
        EXPECT_TRUE(s.form->dueCheck().Timer1->isActive());
        EXPECT_FALSE(s.form->dueCheck().Timer5Sec->isActive());
    }
}

TEST(ListCommands, RemoveAsksAndRemovesOnlyOnYes) {
    // A fresh fixture on each pass, so the removal made on the Yes pass cannot affect the Cancel
    // pass.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "Cancel");
        TwoReminders s;
        const QStringList lines = s.h.readTasks();
        const QStringList rows = allRows(*s.form);
        clickRow(*s.form, QStringLiteral("Dentist"));
        // Queues the answer to the next message: true is Yes, false is Cancel.
        s.h.messages.answerNext(yes);
        // Starts true and is ANDed on every message shown, so a single message shown with either
        // timer running makes it false for good.
        bool checkOffWhileAsking = true;
        s.h.messages.onShow = [&](const MessageRequest&) {
            checkOffWhileAsking = checkOffWhileAsking && !s.form->dueCheck().Timer1->isActive() &&
                                  !s.form->dueCheck().Timer5Sec->isActive();
        };
        press(*s.form, s.form->btRemove);
        // Cleared so that no later message calls a callback that captures this loop's locals.
        s.h.messages.onShow = nullptr;

        // The first message must be the Yes/Cancel question that names the reminder.
        ASSERT_FALSE(s.h.messages.shown.isEmpty());
        const MessageRequest question = s.h.messages.shown.first();
        EXPECT_EQ(question.text, QStringLiteral("Delete “Dentist”?"));
        EXPECT_EQ(question.icon, MessageIcon::Question);
        EXPECT_EQ(question.buttons, MessageButtons::YesCancel);
        EXPECT_TRUE(checkOffWhileAsking);
        EXPECT_TRUE(s.form->dueCheck().Timer1->isActive());
        EXPECT_FALSE(s.form->dueCheck().Timer5Sec->isActive());
        // On Cancel only the question appears, and both the file and the rows stay as they were;
        // continue skips the checks for Yes.
        if (!yes) {
            EXPECT_EQ(s.h.messages.shown.size(), 1);
            EXPECT_EQ(s.h.readTasks(), lines);
            EXPECT_EQ(allRows(*s.form), rows);
            continue;
        }
        // Dentist is the first record, so its removal leaves the file minus its first RecordLines
        // lines.
        EXPECT_EQ(s.h.readTasks(), lines.mid(TaskList::RecordLines));
        EXPECT_EQ(s.form->store().fileLines(), s.h.readTasks());
        EXPECT_EQ(columnTexts(*s.form, ReminderRow::Reminder), QStringList{"Gym"});
        ASSERT_EQ(s.h.messages.shown.size(), 2);
        const MessageRequest notice = s.h.messages.shown.at(1);
        EXPECT_EQ(notice.text, QStringLiteral("Reminder “Dentist” has been deleted."));
        EXPECT_EQ(notice.caption, QStringLiteral("Varoziz"));
        EXPECT_EQ(notice.icon, MessageIcon::None);
        EXPECT_EQ(notice.buttons, MessageButtons::Ok);
        EXPECT_EQ(notice.checkBoxText, QStringLiteral("Don't show this message again."));
        EXPECT_FALSE(notice.checkBoxChecked);
        // The notice's check box was left unticked, so ShowDelMsg stays on.
        EXPECT_TRUE(s.form->settings().ShowDelMsg);
        EXPECT_TRUE(s.form->Deletealltasks1->isEnabled());
        // The row that moved up is not taken as chosen.
        EXPECT_TRUE(noRowSelected(*s.form));
        EXPECT_FALSE(s.form->btRemove->isEnabled());
    }
}

TEST(ListCommands, RemovalNoticeSwitchedOffStaysOffAfterARestart) {
    MainWindowHarness h;
    h.clock.set(MainWindowHarness::at(2015, 1, 5, 8, 0));
    QStringList lines;
    // Three reminders, so one can be removed before the restart and one after it.
    for (const char* name : {"A", "B", "C"})
        lines += record(QString::fromLatin1(name), h.nextRun(2015, 1, 6, 9, 0));
    ASSERT_TRUE(h.writeTasks(lines));
    {
        auto form = startByHand(h);
        form->show();
        clickRow(*form, QStringLiteral("A"));
        // Two answers are queued: Yes to the question, then one for the notice. ShowDelMsg turning
        // false below shows that the second answer ticks "Don't show this message again."
        h.messages.answerNext(true);
        h.messages.answerNext(true, true);
        press(*form, form->btRemove);
        EXPECT_EQ(h.messages.texts().last(), QStringLiteral("Reminder “A” has been deleted."));
        EXPECT_FALSE(form->settings().ShowDelMsg);

        // Cleared so that texts() holds only the messages about B.
        h.messages.shown.clear();
        clickRow(*form, QStringLiteral("B"));
        // No answer is queued here; the question still shows, and the empty file at the end shows
        // that the removal went through.
        press(*form, form->btRemove);
        // With the notice off, only the question appears.
        EXPECT_EQ(h.messages.texts(), QStringList{"Delete “B”?"});
        // Exits inside the block, so the form is destroyed before the second one reads the same
        // folder.
        exitProgram(*form);
    }
    h.messages.shown.clear();
    // A second form on the same folder must read the switched-off notice back from the saved
    // settings.
    auto form = startByHand(h);
    form->show();
    EXPECT_FALSE(form->settings().ShowDelMsg);
    clickRow(*form, QStringLiteral("C"));
    press(*form, form->btRemove);
    EXPECT_EQ(h.messages.texts(), QStringList{"Delete “C”?"});
    EXPECT_TRUE(h.readTasks().isEmpty());
}

TEST(ListCommands, RemovingTheLastReminderLeavesThePlaceholderAndAnEmptyFile) {
    MainWindowHarness h;
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Only"), h.nextRun(2015, 1, 6, 9, 0))));
    auto form = startByHand(h);
    form->show();
    clickRow(*form, QStringLiteral("Only"));
    // No answer is queued and the removal goes through, leaving the list empty.
    press(*form, form->btRemove);
    EXPECT_EQ(allRows(*form), QStringList{PlaceholderRow.join(';')});
    EXPECT_FALSE(form->Deletealltasks1->isEnabled());
    EXPECT_FALSE(form->btModify->isEnabled());
    EXPECT_FALSE(form->btRemove->isEnabled());
    EXPECT_FALSE(form->btActive->isEnabled());
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    // Removing the last reminder keeps the file, now empty. Delete all, by contrast, deletes the
    // file itself.
    EXPECT_TRUE(QFile::exists(h.taskFile()));
    EXPECT_TRUE(h.readTasks().isEmpty());
    EXPECT_TRUE(form->store().isEmpty());
}

// A failed write must leave the store, the rows and the file as they were.
TEST(ListCommands, RemoveAndActiveThatCannotWriteChangeNothing) {
    TwoReminders s;
    const QStringList lines = s.h.readTasks();
    const QStringList rows = allRows(*s.form);
    // A folder where the task file should be: the file can be neither replaced nor removed.
    ASSERT_TRUE(QFile::remove(s.h.taskFile()));
    // A folder at the path of the task file makes every write fail.
    ASSERT_TRUE(QDir().mkdir(s.h.taskFile()));
    clickRow(*s.form, QStringLiteral("Dentist"));
    press(*s.form, s.form->btRemove);
    // The question first, then an error message from the failed write.
    ASSERT_EQ(s.h.messages.shown.size(), 2);
    EXPECT_EQ(s.h.messages.shown.at(1).icon, MessageIcon::Error);
    EXPECT_EQ(s.form->store().fileLines(), lines);
    EXPECT_EQ(allRows(*s.form), rows);
    EXPECT_TRUE(s.form->dueCheck().Timer1->isActive());

    s.h.messages.shown.clear();
    clickRow(*s.form, QStringLiteral("Gym"));
    // Active on Gym shows an error and no question.
    press(*s.form, s.form->btActive);
    ASSERT_EQ(s.h.messages.shown.size(), 1);
    EXPECT_EQ(s.h.messages.shown.at(0).icon, MessageIcon::Error);
    EXPECT_EQ(s.form->store().fileLines(), lines);
    EXPECT_EQ(allRows(*s.form), rows);

    // Once the file can be written again, the next change keeps the reminder.
    ASSERT_TRUE(QDir().rmdir(s.h.taskFile()));
    clickRow(*s.form, QStringLiteral("Gym"));
    press(*s.form, s.form->btActive);
    // After a write that succeeds, the Dentist record matches the original lines, so the failed
    // Remove left nothing behind.
    EXPECT_EQ(recordInFile(s.h, QStringLiteral("Dentist")), lines.mid(0, TaskList::RecordLines));
}

TEST(ListCommands, DeleteAllEmptiesEverything) {
    TwoReminders s;
    const QByteArray file = fileBytes(s.h.taskFile());
    const QStringList rows = allRows(*s.form);

    // Cancel: nothing changes, and the check goes on as before.
    s.h.messages.answerNext(false);
    bool checkOffWhileAsking = false;
    s.h.messages.onShow = [&](const MessageRequest&) {
        checkOffWhileAsking = !s.form->dueCheck().Timer1->isActive();
    };
    // Delete all is a menu item, so it is triggered directly rather than pressed on the toolbar.
    s.form->Deletealltasks1->trigger();
    s.h.messages.onShow = nullptr;
    EXPECT_EQ(s.h.messages.texts(), QStringList{"Delete all reminders?"});
    EXPECT_EQ(s.h.messages.shown.first().buttons, MessageButtons::YesCancel);
    EXPECT_EQ(s.h.messages.shown.first().icon, MessageIcon::Question);
    EXPECT_TRUE(checkOffWhileAsking);
    EXPECT_EQ(fileBytes(s.h.taskFile()), file);
    EXPECT_EQ(allRows(*s.form), rows);
    EXPECT_TRUE(s.form->dueCheck().Timer1->isActive());

    // Yes, right after a click in the list.
    clickRow(*s.form, QStringLiteral("Gym"));
    s.form->Deletealltasks1->trigger();
    EXPECT_FALSE(QFile::exists(s.h.taskFile()));
    EXPECT_TRUE(s.form->store().isEmpty());
    EXPECT_EQ(allRows(*s.form), QStringList{PlaceholderRow.join(';')});
    EXPECT_FALSE(s.form->Deletealltasks1->isEnabled());
    EXPECT_FALSE(s.form->btRemove->isEnabled());
    // Nothing is left to fall due.
    EXPECT_EQ(tick(*s.form), 0);

    // New and Save fill the list again.
    whenModalOpens<TNewTaskForm>([](TNewTaskForm& editor) {
        // Only the rule is given; the name defaults to Dentist, as the column check below shows.
        fillBasics(editor, TNewTaskForm::RunOnce);
        click(editor.btSave);
    });
    press(*s.form, s.form->btNewTask);
    EXPECT_EQ(columnTexts(*s.form, ReminderRow::Reminder), QStringList{"Dentist"});
    EXPECT_EQ(recordInFile(s.h, QStringLiteral("Dentist")).at(TaskList::Rule),
              QStringLiteral("RunOnce"));
    EXPECT_TRUE(s.form->Deletealltasks1->isEnabled());
    EXPECT_TRUE(s.form->dueCheck().Timer1->isActive());
}

TEST(ListCommands, ActiveSwitchesOffAndOnAgain) {
    TwoReminders s;
    const QStringList lines = s.h.readTasks();
    const QString gym = QStringLiteral("Gym");
    // The colour an inactive row is drawn in.
    const QColor grey(128, 128, 128);
    EXPECT_EQ(rowColour(*s.form, gym), QColor(Qt::black));

    clickRow(*s.form, gym);
    press(*s.form, s.form->btActive);
    // The file now carries 0 in the active-flag line of the Gym record.
    EXPECT_EQ(recordInFile(s.h, gym).at(TaskList::ActiveFlag), QStringLiteral("0"));
    EXPECT_EQ(rowOf(*s.form, gym),
              QStringList({"Gym", "Tue, 06 Jan 2015 at 06:00 PM", "Weekly", "No"}));
    EXPECT_EQ(rowColour(*s.form, gym), grey);
    // Toggling clears the selection, so the row must be clicked again before the next toggle.
    EXPECT_TRUE(noRowSelected(*s.form));
    EXPECT_TRUE(s.form->dueCheck().Timer1->isActive());

    clickRow(*s.form, gym);
    press(*s.form, s.form->btActive);
    EXPECT_EQ(recordInFile(s.h, gym).at(TaskList::ActiveFlag), QStringLiteral("1"));
    EXPECT_EQ(rowOf(*s.form, gym).at(ReminderRow::Active), QStringLiteral("Yes"));
    EXPECT_EQ(rowColour(*s.form, gym), QColor(Qt::black));
    // Only the flag moved; the other reminder is untouched.
    EXPECT_EQ(s.h.readTasks(), lines);
}

TEST(ListCommands, TwoRemindersWithOneName) {
    MainWindowHarness h;
    ASSERT_TRUE(h.chooseTwelveHourClock());
    h.clock.set(MainWindowHarness::at(2015, 1, 5, 8, 0));
    const QString gym = QStringLiteral("Gym");
    const QStringList lines = twoGymsAndADentist(h);
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = startByHand(h);
    form->show();

    // Active on the row of the second "Gym" switches that reminder, not the first of its
    // name.
    clickRow(*form, gym, QStringLiteral("Wed"));
    press(*form, form->btActive);
    QStringList expected = lines;
    // The active-flag line of record 2 is its first line, 2 * RecordLines, plus the ActiveFlag
    // offset.
    expected[2 * TaskList::RecordLines + TaskList::ActiveFlag] = QStringLiteral("0");
    EXPECT_EQ(h.readTasks(), expected);
    QStringList gymRows;
    for (const QString& row : allRows(*form))
        if (row.startsWith(gym))
            gymRows.append(row);
    // Sorted because the order of the two Gym rows in the list is not asserted.
    gymRows.sort();
    EXPECT_EQ(gymRows, QStringList({"Gym;Tue, 06 Jan 2015 at 06:00 PM;Daily;Yes",
                                    "Gym;Wed, 07 Jan 2015 at 07:00 AM;Yearly;No"}));

    // Remove on the second row removes that reminder alone; its twin keeps its row.
    clickRow(*form, gym, QStringLiteral("Wed"));
    press(*form, form->btRemove);
    // The removed Gym is the last record, so the first two records remain.
    EXPECT_EQ(h.readTasks(), lines.mid(0, 2 * TaskList::RecordLines));
    QStringList names = columnTexts(*form, ReminderRow::Reminder);
    names.sort();
    EXPECT_EQ(names, QStringList({"Dentist", "Gym"}));
    EXPECT_EQ(allRows(*form).filter(gym),
              QStringList{"Gym;Tue, 06 Jan 2015 at 06:00 PM;Daily;Yes"});
    EXPECT_EQ(h.messages.texts().last(), QStringLiteral("Reminder “Gym” has been deleted."));
}

TEST(ListCommands, RemovalNoticeIsNotCoveredByAStayOnTopMainWindow) {
    TwoReminders s;
    s.form->settings().OnTop = true;
    // Turns on both the setting and the window flag, so the form starts on top.
    s.form->applyStayOnTop(true);
    const auto onTop = [&] { return s.form->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };

    // From the toolbar: off while the notice is open, on again afterwards.
    QList<bool> onTopWhileShown;
    // Records the on-top state as each message opens; last() is the notice.
    s.h.messages.onShow = [&](const MessageRequest&) { onTopWhileShown.append(onTop()); };
    clickRow(*s.form, QStringLiteral("Gym"));
    press(*s.form, s.form->btRemove);
    ASSERT_EQ(s.h.messages.texts().last(), QStringLiteral("Reminder “Gym” has been deleted."));
    EXPECT_FALSE(onTopWhileShown.last());
    EXPECT_TRUE(onTop());

    // From the message window: the window has closed when the question comes, so the notice
    // is shown as from the toolbar.
    s.h.clock.set(MainWindowHarness::at(2015, 1, 5, 10, 0, 2));
    onTopWhileShown.clear();
    // From the due window, DeleteReminder is chosen; tick reports one window.
    EXPECT_EQ(tick(*s.form, [&](TMsgForm1& w) { choose(w, TMsgForm1::DeleteReminder); }), 1);
    s.h.messages.onShow = nullptr;
    EXPECT_EQ(s.h.messages.texts().last(), QStringLiteral("Reminder “Dentist” has been deleted."));
    // Two messages: the question and then the notice, the notice shown with on-top off.
    ASSERT_EQ(onTopWhileShown.size(), 2);
    EXPECT_FALSE(onTopWhileShown.last());
    EXPECT_TRUE(onTop());
}

// The question and the notice of Remove name the reminder, in typographic quotes of the
// language in use; Delete all asks without "permanently", since Undo brings the reminders back.
TEST(ListCommands, ConfirmationsNameTheReminderInEitherLanguage) {
    struct Case {
        const char* language;
        QString question;
        QString notice;
        QString deleteAll;
    };
    // Each language has its own quote marks: “…” in English and «…» in Spanish.
    const Case cases[] = {
        {"en", QStringLiteral("Delete “Take pills”?"),
         QStringLiteral("Reminder “Take pills” has been deleted."),
         QStringLiteral("Delete all reminders?")},
        {"es", QStringLiteral("¿Eliminar «Take pills»?"),
         QStringLiteral("Se ha eliminado el recordatorio «Take pills»."),
         QStringLiteral("¿Eliminar todos los recordatorios?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        MainWindowHarness h;
        // Translations are loaded from the folder the build passes in as VAROZIZ_TEST_LOCALE_DIR.
        h.localeDir = QStringLiteral(VAROZIZ_TEST_LOCALE_DIR);
        // The settings file chooses the language before the form starts.
        ASSERT_TRUE(h.writeSettings(QByteArray("[Lang]\nName=") + c.language + "\n"));
        h.clock.set(MainWindowHarness::at(2015, 1, 5, 8, 0));
        ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Take pills"), h.nextRun(2015, 1, 6, 9, 0)) +
                                 record(QStringLiteral("Gym"), h.nextRun(2015, 1, 6, 18, 0))));
        auto form = startByHand(h);
        form->show();
        clickRow(*form, QStringLiteral("Take pills"));
        press(*form, form->btRemove);
        // With no answers queued, Remove shows the question and then the notice.
        EXPECT_EQ(h.messages.texts(), QStringList({c.question, c.notice}));

        h.messages.shown.clear();
        // Cancel, so only the Delete all question is recorded and nothing is deleted.
        h.messages.answerNext(false);
        form->Deletealltasks1->trigger();
        EXPECT_EQ(h.messages.texts(), QStringList{c.deleteAll});
    }
}

// Edit ▸ Undo puts back what the last Remove or Delete all took, and names it. It is enabled
// only while there is something to undo; the file afterwards is the file from before to the
// byte. Of two reminders of one name, the one removed comes back, not its twin again.
TEST(ListCommands, UndoPutsBackTheLastRemoval) {
    MainWindowHarness h;
    h.clock.set(MainWindowHarness::at(2015, 1, 5, 8, 0));
    const QString gym = QStringLiteral("Gym");
    const QStringList lines = twoGymsAndADentist(h);
    ASSERT_TRUE(h.writeTasks(lines));
    // Kept so that Undo can be checked to restore the file to the byte.
    const QByteArray file = fileBytes(h.taskFile());
    auto form = startByHand(h);
    form->show();
    const QStringList rows = allRows(*form);

    // The Edit menu comes first, with the desktop's key for Undo shown beside the item.
    const QList<QAction*> menus = form->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus.first(), form->Edit1->menuAction());
    EXPECT_EQ(form->Edit1->title(), QStringLiteral("&Edit"));
    EXPECT_EQ(form->Edit1->actions(), QList<QAction*>{form->Undo1});
    // Compared as a key sequence, so Ctrl+Z.
    EXPECT_EQ(form->Undo1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_EQ(form->Undo1->text(), QStringLiteral("&Undo"));

    clickRow(*form, gym, QStringLiteral("Wed"));
    press(*form, form->btRemove);
    // The yearly Gym is gone; the daily Gym and Dentist remain.
    ASSERT_EQ(h.readTasks(), lines.mid(0, 2 * TaskList::RecordLines));
    EXPECT_TRUE(form->Undo1->isEnabled());
    // The Undo item names the reminder it will bring back.
    EXPECT_EQ(form->Undo1->text(), QStringLiteral("&Undo delete “Gym”"));
    form->Undo1->trigger();
    EXPECT_EQ(fileBytes(h.taskFile()), file);
    // Both lists are sorted because the rows put back need not return to their old places.
    QStringList sorted = allRows(*form);
    QStringList expected = rows;
    sorted.sort();
    expected.sort();
    EXPECT_EQ(sorted, expected);
    EXPECT_FALSE(form->Undo1->isEnabled());
    EXPECT_EQ(form->Undo1->text(), QStringLiteral("&Undo"));

    // Delete all, taken back: every reminder and the Delete all item are there again.
    h.messages.shown.clear();
    // No answer is queued; Delete all goes through and empties the store.
    form->Deletealltasks1->trigger();
    ASSERT_TRUE(form->store().isEmpty());
    EXPECT_EQ(form->Undo1->text(), QStringLiteral("&Undo delete all"));
    form->Undo1->trigger();
    EXPECT_EQ(fileBytes(h.taskFile()), file);
    sorted = allRows(*form);
    sorted.sort();
    EXPECT_EQ(sorted, expected);
    EXPECT_TRUE(form->Deletealltasks1->isEnabled());
    EXPECT_FALSE(form->Undo1->isEnabled());
    // No message containing "could not" appeared, so neither undo failed.
    EXPECT_TRUE(h.messages.texts().filter(QStringLiteral("could not")).isEmpty());
}

// An undo that cannot write the file says so and loses nothing: the removal can still be
// undone once the file can be written again.
TEST(ListCommands, UndoThatCannotWriteLosesNothing) {
    TwoReminders s;
    const QByteArray file = fileBytes(s.h.taskFile());
    clickRow(*s.form, QStringLiteral("Dentist"));
    press(*s.form, s.form->btRemove);
    // The file after the removal, holding only Gym, which the failed undo must keep.
    const QStringList removed = s.h.readTasks();
    // A folder where the task file should be: it cannot be replaced.
    ASSERT_TRUE(QFile::remove(s.h.taskFile()));
    ASSERT_TRUE(QDir().mkdir(s.h.taskFile()));
    s.h.messages.shown.clear();
    // Undo runs while a folder stands at the path, so its write fails.
    s.form->Undo1->trigger();
    ASSERT_EQ(s.h.messages.shown.size(), 1);
    const MessageRequest error = s.h.messages.shown.first();
    EXPECT_EQ(error.icon, MessageIcon::Error);
    EXPECT_TRUE(error.text.startsWith(QStringLiteral(
        "The deleted reminders could not be put back. Nothing is lost: Undo can try again.")))
        << error.text.toStdString();
    // The store keeps the state after the removal; the failed undo changed nothing in memory.
    EXPECT_EQ(s.form->store().fileLines(), removed);
    EXPECT_EQ(columnTexts(*s.form, ReminderRow::Reminder), QStringList{"Gym"});
    // Undo stays enabled so that it can be tried again.
    EXPECT_TRUE(s.form->Undo1->isEnabled());

    ASSERT_TRUE(QDir().rmdir(s.h.taskFile()));
    s.form->Undo1->trigger();
    // The retry writes back the file from before the removal, byte for byte, and uses up the undo.
    EXPECT_EQ(fileBytes(s.h.taskFile()), file);
    EXPECT_GE(s.form->rowOfCaption(QStringLiteral("Dentist")), 0);
    EXPECT_FALSE(s.form->Undo1->isEnabled());
}
