#include "shell/DueCheck.h"

#include "notify/MessageForm.h"
#include "shell/MainWindow.h"

#include <QTimer>
#include <QTreeWidget>

namespace varoziz {

DueCheck::DueCheck(TForm1& form, SoundPlayer* sound)
    : QObject(&form)
    , m_form(form)
    , m_sound(sound)
    , m_scan(*form.services().clock, form.services().format, form, m_values) {}

namespace {

// Sets a flag for the life of the object, and clears it however the scope is left.
class FlagSet final {
public:
    explicit FlagSet(bool& flag)
        : m_flag(flag) {
        m_flag = true;
    }
    ~FlagSet() { m_flag = false; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& m_flag;
};

} // namespace

void DueCheck::Timer1Timer() {
    // A tick that arrives while a message window is open (its choices restart Timer1 by
    // rewriting the task file) must not open a second one. Nor may one arrive in the middle
    // of a scan: switching off a one-time reminder can report a failed write in a message box,
    // whose event loop delivers ticks while the scan waits.
    if (m_windowOpen || m_scanning)
        return;
    m_form.Timer1->setInterval(2000);
    std::optional<DueReminder> due;
    {
        const FlagSet scanning(m_scanning);
        due = m_scan.Scan(m_form.taskList());
    }
    if (due) {
        m_form.Timer1->stop();
        m_form.Timer5Sec->stop();
        m_form.DueRecord = due->record;
        showMessageWindow(*due);
    }
    m_form.Timer1->start();
}

void DueCheck::showMessageWindow(const DueReminder& due) {
    const FlagSet open(m_windowOpen);
    TMsgForm1::Context context;
    context.host = this;
    context.settings = &m_form.settings();
    context.clock = m_form.services().clock;
    context.format = &m_form.services().format;
    context.sound = m_sound;
    context.messages = m_form.services().messages;
    context.translate = [this](const QString& text) { return m_form.translate(text); };
    TMsgForm1 window(due, context, &m_form);
    m_form.translateNewWindow(&window);
    Q_EMIT messageWindowShown(&window);
    m_form.execModal(window);
}

TaskList& DueCheck::taskList() {
    return m_form.taskList();
}

bool DueCheck::ResetTaskFile() {
    return m_form.ResetTaskFile();
}

bool DueCheck::selectRowNamed(const QString& name) {
    if (m_form.selectRowOfCaption(name))
        return true;
    // Modify and Remove act on the selected row: without a row of the due reminder they must
    // find none, not a row the person selected earlier.
    m_form.ListView1->clearSelection();
    return false;
}

void DueCheck::refreshRow(const QString& name, const QString& nextRunText, const QString& rule,
                          const QString& activeText) {
    const int row = m_form.rowOfCaption(name);
    if (row >= 0)
        m_form.ListViewModify(row, name, nextRunText, rule, activeText);
}

void DueCheck::MakeInActive(int recordPosition) {
    m_form.MakeInActive(recordPosition);
}

void DueCheck::ModifyTask1Click() {
    m_form.ModifyTask1Click();
}

void DueCheck::RemoveTask1Click() {
    m_form.RemoveTask1Click();
}

} // namespace varoziz
