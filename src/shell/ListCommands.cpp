// The main window's commands on reminders: New, Modify, Remove, Delete all and Active. Each
// asks the store for the change; the list follows the store by itself.
#include "editor/NewTaskForm.h"
#include "shell/DueCheck.h"
#include "shell/MainWindow.h"
#include "shell/ReminderRow.h"

#include <QAction>
#include <QTreeView>

namespace varoziz {

void TForm1::runEditor(bool isNew) {
    // No reminder may fall due while the editor is open.
    const DueCheck::Pause pause(*m_dueCheck, DueCheck::After::Resume);
    TNewTaskForm editor(
        EditorContext{
            .store = m_store,
            .clock = *m_services.clock,
            .messages = *m_services.messages,
            .settings = m_settings,
            .sound = m_sound,
            .translate = [this](const QString& text) { return translate(text); },
        },
        isNew ? 0 : selectedReminder(), this);
    translateNewWindow(&editor);
    execModal(editor);
    // Cancel lets go of the row chosen: the next command must not act on it by surprise.
    if (editor.cancelled())
        ListView1->clearSelection();
}

void TForm1::NewTask1Click() {
    runEditor(true);
}

void TForm1::ModifyTask1Click() {
    if (selectedReminder() == 0)
        return;
    runEditor(false);
}

void TForm1::showRemovalNotice(const QString& name) {
    MessageRequest notice;
    notice.caption = QStringLiteral("Varoziz");
    notice.text = translate(QStringLiteral("Reminder “%1” has been deleted.")).arg(name);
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
    // No reminder window may open under the question or the notice.
    const DueCheck::Pause pause(*m_dueCheck, DueCheck::After::Resume);
    const ReminderId id = selectedReminder();
    const std::optional<ReminderRecord> chosen = m_store.find(id);
    if (!chosen)
        return;
    // The question names the reminder, so a wrong row is noticed before it is too late.
    if (!m_services.messages->confirm(translate(QStringLiteral("Delete “%1”?")).arg(chosen->name)))
        return;
    // Only the reminder of the row chosen goes, also when an older file holds another of the
    // same name.
    if (!m_store.remove(id).reportTo(*m_services.messages))
        return;
    if (m_settings.ShowDelMsg)
        showRemovalNotice(chosen->name);
}

void TForm1::Deletealltasks1Click() {
    // No reminder window may open over the question.
    const DueCheck::Pause pause(*m_dueCheck, DueCheck::After::Resume);
    // Not permanently any more: Undo brings them back, and the file is kept aside.
    if (!m_services.messages->confirm(translate(QStringLiteral("Delete all reminders?"))))
        return;
    // When the file cannot be set aside nothing changes, on disk or on screen.
    (void)m_store.clear().reportTo(*m_services.messages);
}

void TForm1::Undo1Click() {
    const DueCheck::Pause pause(*m_dueCheck, DueCheck::After::Resume);
    const StoreResult result = m_store.undoRemoval();
    if (!result.ok())
        m_services.messages->error(
            translate(QStringLiteral("The deleted reminders could not be put back. Nothing is "
                                     "lost: Undo can try again.")) +
            QStringLiteral("\n\n") + result.error);
}

void TForm1::showUndo() {
    const std::optional<ReminderStore::Removal> removal = m_store.lastRemoval();
    Undo1->setEnabled(removal.has_value());
    if (!removal) {
        Undo1->setText(translate(QStringLiteral("&Undo")));
    } else if (removal->all) {
        Undo1->setText(translate(QStringLiteral("&Undo delete all")));
    } else {
        // A name's own "&" is not an access key.
        QString name = removal->name;
        Undo1->setText(translate(QStringLiteral("&Undo delete “%1”"))
                           .arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
    }
}

void TForm1::btActiveClick() {
    const DueCheck::Pause pause(*m_dueCheck, DueCheck::After::Resume);
    const ReminderId id = selectedReminder();
    const std::optional<ReminderRecord> record = m_store.find(id);
    if (!record)
        return;
    (void)m_store.setActive(id, !record->active).reportTo(*m_services.messages);
}

} // namespace varoziz
