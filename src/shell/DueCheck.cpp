#include "shell/DueCheck.h"

#include "notify/MessageForm.h"
#include "platform/core/Clock.h"
#include "shell/MainWindow.h"

#include <QScopedValueRollback>
#include <QTimer>

namespace varoziz {
namespace {

constexpr int NotificationSnoozeMinutes = 5;

} // namespace

DueCheck::DueCheck(TForm1& form, SoundPlayer* sound)
    : QObject(&form)
    , m_form(form)
    , m_sound(sound)
    , m_scan(*form.services().clock, form.services().format) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(2000);
    Timer5Sec = new QTimer(this);
    Timer5Sec->setObjectName(QStringLiteral("Timer5Sec"));
    Timer5Sec->setInterval(5000);
    connect(Timer1, &QTimer::timeout, this, &DueCheck::Timer1Timer);
    connect(Timer5Sec, &QTimer::timeout, this, &DueCheck::Timer5SecTimer);
}

DueCheck::Pause::Pause(DueCheck& check, After after)
    : m_check(check) {
    if (m_check.m_pauses++ == 0) {
        m_check.m_wasRunning = m_check.Timer1->isActive();
        m_check.m_wasHeld = m_check.Timer5Sec->isActive();
        m_check.m_resumeAfter = false;
    }
    if (after == After::Resume)
        m_check.m_resumeAfter = true;
    m_check.Timer1->stop();
    m_check.Timer5Sec->stop();
}

DueCheck::Pause::~Pause() {
    if (--m_check.m_pauses > 0)
        return;
    if (m_check.m_resumeAfter && (m_check.m_wasRunning || m_check.m_wasHeld))
        m_check.Timer1->start();
    else if (m_check.m_wasHeld)
        m_check.Timer5Sec->start();
    else if (m_check.m_wasRunning)
        m_check.Timer1->start();
}

void DueCheck::start() {
    if (m_pauses > 0) {
        m_wasRunning = true;
        m_wasHeld = false;
        return;
    }
    Timer5Sec->stop();
    Timer1->start();
}

void DueCheck::stop() {
    Timer1->stop();
    Timer5Sec->stop();
    m_wasRunning = false;
    m_wasHeld = false;
}

void DueCheck::holdAfterClick() {
    if (!Timer1->isActive())
        return;
    Timer1->stop();
    Timer5Sec->start();
}

void DueCheck::Timer5SecTimer() {
    Timer5Sec->stop();
    Timer1->start();
}

bool DueCheck::isRunning() const {
    return Timer1->isActive();
}

bool DueCheck::isHeld() const {
    return Timer5Sec->isActive();
}

void DueCheck::Timer1Timer() {
    // A tick that was already queued when a pause began can still be delivered by the event
    // loop of a dialog or message box: it must not open a window over it.
    if (m_pauses > 0)
        return;
    // A tick keeps the check running, whatever stopped the timer meanwhile.
    Timer5Sec->stop();
    Timer1->start();
    const Pause pause(*this);
    const ScanResult found = m_scan.Scan(m_form.store());
    for (ReminderId id : found.expired)
        switchOff(id);
    if (!found.due)
        return;
    // Even a one-time reminder stays as it is while its window is open: a window closed
    // without an answer must not lose it.
    showMessageWindow(*found.due);
}

void DueCheck::switchOff(ReminderId id) {
    (void)m_form.store().setActive(id, false).reportTo(*m_form.services().messages);
}

void DueCheck::showMessageWindow(const DueReminder& due) {
    int choice = -1;
    double snoozeUntil = 0.0;
    {
        const QScopedValueRollback open(m_windowOpen, true);
        TMsgForm1 window(
            due,
            TMsgForm1::Context{
                .settings = m_form.settings(),
                .clock = *m_form.services().clock,
                .format = m_form.services().format,
                .messages = *m_form.services().messages,
                .sound = m_sound,
                .translate = [this](const QString& text) { return m_form.translate(text); },
            },
            &m_form);
        m_form.translateNewWindow(&window);
        DesktopNotifier* desktop = notifier();
        if (desktop) {
            connect(desktop, &DesktopNotifier::actionInvoked, &window,
                    [this, &window, &due](DesktopNotifier::Action action, const QString& token) {
                        answerFromNotification(window, due, action, token);
                    });
            desktop->show(noticeFor(due));
        }
        Q_EMIT messageWindowShown(&window);
        m_form.execModal(window);
        // However the window closed, the reminder is answered or comes back at the next
        // check with a notice of its own.
        if (desktop)
            desktop->withdraw();
        choice = window.answer().choice;
        snoozeUntil = window.answer().snoozeUntil;
    }
    carryOut(due, choice, snoozeUntil);
}

DesktopNotifier* DueCheck::notifier() const {
    return m_form.settings().desktopNotification ? m_form.services().notifier : nullptr;
}

DesktopNotice DueCheck::noticeFor(const DueReminder& due) const {
    // The message keeps its lines; the line end after the last one is no line of its own.
    QString body = due.record.message;
    body.replace(QLatin1Char('|'), QLatin1Char('\n'));
    while (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    return DesktopNotice{
        .summary = due.record.name,
        .body = body,
        .showLabel = m_form.translate(QStringLiteral("Show")),
        .snoozeLabel = m_form.translate(QStringLiteral("Remind me again in 5 minutes")),
        .doneLabel = m_form.translate(QStringLiteral("Done")),
    };
}

void DueCheck::answerFromNotification(TMsgForm1& window, const DueReminder& due,
                                      DesktopNotifier::Action action,
                                      const QString& activationToken) {
    switch (action) {
    case DesktopNotifier::Action::Show:
        window.bringForward(activationToken);
        break;
    case DesktopNotifier::Action::Snooze:
        // The window's own first offer, whatever was chosen there last.
        window.answerWith(
            {.choice = TMsgForm1::RemindAgain,
             .snoozeMinutes = NotificationSnoozeMinutes,
             .snoozeUntil = m_form.services().clock->now() + NotificationSnoozeMinutes / 1440.0});
        break;
    case DesktopNotifier::Action::Done:
        // A repeating reminder moves on to its next run (or ends, when today was its last
        // day); one that runs once is switched off.
        window.answerWith(
            {.choice = due.nextRun || due.repeatEnds ? TMsgForm1::Repeat : TMsgForm1::Deactivate});
        break;
    }
}

void DueCheck::carryOut(const DueReminder& due, int choice, double snoozeUntil) {
    ReminderStore& store = m_form.store();
    // The reminder may have gone meanwhile (a change written by another window); then there is
    // nothing left to move.
    const bool stillThere = store.indexOf(due.id) >= 0;
    MessageBoxes& messages = *m_form.services().messages;
    switch (choice) {
    case TMsgForm1::RemindAgain:
        if (stillThere) {
            (void)store.snooze(due.id, snoozeUntil).reportTo(messages);
        }
        break;
    case TMsgForm1::ModifyReminder:
        m_form.selectReminder(due.id);
        m_form.ModifyTask1Click();
        break;
    case TMsgForm1::Deactivate:
        if (stillThere)
            (void)store.setActive(due.id, false).reportTo(messages);
        break;
    case TMsgForm1::DeleteReminder:
        m_form.selectReminder(due.id);
        m_form.RemoveTask1Click();
        break;
    case TMsgForm1::Repeat:
        if (stillThere && due.repeatEnds)
            (void)store.setActive(due.id, false).reportTo(messages);
        else if (stillThere && due.nextRun)
            (void)store.setNextRun(due.id, *due.nextRun).reportTo(messages);
        break;
    default:
        break;
    }
}

} // namespace varoziz
