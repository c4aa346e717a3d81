// The main window's commands on reminders: New, Modify, Remove, Delete all and Active.
#include "editor/NewTaskForm.h"
#include "shell/MainWindow.h"
#include "shell/ReminderRow.h"

#include <QAction>
#include <QFile>
#include <QTimer>
#include <QTreeWidget>

namespace varoziz {
namespace {

// The row whose caption, next-run cell and type cell show a record: shown holds the caption,
// the next-run cell in either of its two forms and the type cell. The preferred row when it
// is such a row or when none is.
int rowShowing(const QTreeWidget& list, const QStringList& shown, int preferred) {
    const auto matches = [&](int row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        return item && item->text(ReminderRow::Reminder) == shown.at(0) &&
               (item->text(ReminderRow::NextRun) == shown.at(1) ||
                item->text(ReminderRow::NextRun) == shown.at(2)) &&
               item->text(ReminderRow::Type) == shown.at(3);
    };
    if (matches(preferred))
        return preferred;
    for (int row = 0; row < list.topLevelItemCount(); ++row)
        if (matches(row))
            return row;
    return preferred;
}

} // namespace

int TForm1::selectedRecordPosition() {
    const int row = selectedRow();
    if (row < 0)
        return -1;
    GetHighlightedTaskVariables();
    const QString caption = ListView1->topLevelItem(row)->text(ReminderRow::Reminder);
    // A position left from an earlier lookup must not open another reminder.
    if (!taskList().isRecordAt(HighlightedRecord) ||
        taskList().at(HighlightedRecord + TaskList::Name) != caption)
        return -1;
    return HighlightedRecord;
}

void TForm1::clearListSelection() {
    ListView1->clearSelection();
}

void TForm1::runEditor(bool isNew) {
    // No reminder may fall due while the editor is open.
    Timer1->stop();
    Timer5Sec->stop();
    IsNewReminder = isNew;
    if (!isNew)
        takeSelectedRow();
    {
        EditorOpening opening;
        opening.IsNewReminder = isNew;
        opening.SelectedRowIndex = isNew ? -1 : SelectedRowIndex;
        TNewTaskForm editor(*this, opening, this);
        translateNewWindow(&editor);
        execModal(editor);
    }
    IsNewReminder = false;
    Timer1->start();
}

void TForm1::NewTask1Click() {
    runEditor(true);
}

void TForm1::ModifyTask1Click() {
    if (selectedRow() < 0 || isPlaceholderRow(selectedRow()))
        return;
    runEditor(false);
}

void TForm1::showRemovalNotice(const QString& name) {
    MessageRequest notice;
    notice.caption = QStringLiteral("Varoziz");
    notice.text = QStringLiteral("reminder ") + name + QStringLiteral(" has been deleted.");
    notice.checkBoxText = translate(QStringLiteral("Don't show this message again."));
    // Like every modal window of the main window, the notice must not be covered by it. The
    // state from before is restored, not the option: under the message window the main
    // window stays an ordinary one.
    const bool wasOnTop = windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    applyStayOnTop(false);
    const MessageAnswer answer = m_services.messages->show(notice);
    applyStayOnTop(wasOnTop);
    m_settings.ShowDelMsg = !answer.checked;
}

void TForm1::RemoveTask1Click() {
    Timer1->stop();
    Timer5Sec->stop();
    if (m_services.messages->confirm(QStringLiteral("Delete selected reminder?"))) {
        const int row = selectedRow();
        if (row >= 0 && !isPlaceholderRow(row)) {
            const QString name = ListView1->topLevelItem(row)->text(ReminderRow::Reminder);
            const QStringList before = taskList().lines();
            if (!DelFromTaskList(name)) {
                // The file still holds the reminder, so the list keeps it too: otherwise the
                // next change written would drop it without the person knowing.
                taskList().setLines(before);
                Timer1->start();
                applySelectionRule();
                return;
            }
            // Writing the file switched the due check on; no reminder window may open under
            // the notice.
            Timer1->stop();
            // Every record of that name went, so every row of that name goes too: the list
            // must never show a reminder whose record is gone.
            for (int r = rowOfCaption(name); r >= 0; r = rowOfCaption(name))
                delete ListView1->takeTopLevelItem(r);
            // The view would select the row that moved up; the next Remove or Active must not
            // act on a reminder the person never chose.
            ListView1->clearSelection();
            if (m_settings.ShowDelMsg)
                showRemovalNotice(name);
        }
    }
    PlaceholderPending = false;
    if (ListView1->topLevelItemCount() == 0) {
        QFile::remove(m_store.path());
        if (!QFile::exists(m_store.path())) {
            addPlaceholderRow();
            Timer1->stop();
            Deletealltasks1->setEnabled(false);
        }
    }
    ResetTaskFile();
    applySelectionRule();
}

void TForm1::Deletealltasks1Click() {
    // No reminder window may open over the question; a refusal leaves the check as it was.
    const bool wasChecking = Timer1->isActive();
    const bool wasPaused = Timer5Sec->isActive();
    Timer1->stop();
    Timer5Sec->stop();
    const auto resume = [&] {
        if (wasChecking)
            Timer1->start();
        if (wasPaused)
            Timer5Sec->start();
    };
    if (!m_services.messages->confirm(QStringLiteral("Delete all reminders permanently?"))) {
        resume();
        return;
    }
    // Removed first: when the file cannot be removed nothing changes, on disk or on screen.
    if (const TaskFile::Result removed = m_store.removeFile(); !removed.ok()) {
        m_services.messages->error(removed.error);
        resume();
        return;
    }
    taskList().clear();
    ListView1->clear();
    Deletealltasks1->setEnabled(false);
    addPlaceholderRow();
    // The check stays off, the pause after a list click included, until a reminder is saved.
    Timer1->stop();
    Timer5Sec->stop();
    applySelectionRule();
}

void TForm1::btActiveClick() {
    takeSelectedRow();
    if (SelectedRowIndex < 0 || isPlaceholderRow(SelectedRowIndex))
        return;
    const int p = taskList().findRecord(SelectedTaskName);
    if (p < 0 || !taskList().isRecordAt(p))
        return;
    TaskList& list = taskList();
    const QString next = list.at(p + TaskList::NextRun).mid(1);
    const QString rule = list.at(p + TaskList::Rule);
    const QString flag = list.at(p + TaskList::ActiveFlag);
    const bool nowActive = flag == QStringLiteral("0");
    list.replace(p + TaskList::ActiveFlag, nowActive ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ResetTaskFile()) {
        // The flag on disk did not change; neither may the one in memory or on screen.
        list.replace(p + TaskList::ActiveFlag, flag);
        return;
    }
    // Of two reminders with one name the first record is switched, so the row rewritten is
    // the one showing that record, not another row that merely has the same caption.
    const QStringList shown{SelectedTaskName, nextRunCellText(next, true),
                            nextRunCellText(next, false), ReminderRow::typeDisplayName(rule)};
    ListViewModify(rowShowing(*ListView1, shown, SelectedRowIndex), SelectedTaskName, next, rule,
                   ReminderRow::activeText(nowActive));
}

} // namespace varoziz
