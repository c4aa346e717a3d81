#pragma once

#include "notify/DesktopNotifier.h"
#include "schedule/DueScan.h"

#include <QObject>

class QDialog;
class QTimer;

namespace varoziz {

class SoundPlayer;
class TForm1;
class TMsgForm1;

// The heartbeat of the program: every tick of Timer1 looks for the first due reminder, raises
// its message window, one window at a time, and carries out the person's answer through the
// store. It owns its two timers; everything else asks it to pause.
class DueCheck final : public QObject {
    Q_OBJECT
public:
    DueCheck(TForm1& form, SoundPlayer* sound);

    // While one of these lives, no check runs: no message window may open over a dialog.
    // When the last one goes, the check is left as it was before the first: running, held
    // after a click in the list, or not started yet; a command on the reminders asks for
    // Resume instead, and the check then runs at once, hold or not, as after every change the
    // person made. Pauses nest.
    enum class After { Restore, Resume };
    class [[nodiscard]] Pause final {
    public:
        explicit Pause(DueCheck& check, After after = After::Restore);
        ~Pause();
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        DueCheck& m_check;
    };

    // Starts checking every two seconds (at the end of start-up).
    void start();
    // Stops checking for good (the program ends).
    void stop();
    // A click in the list holds the check back for five seconds, while the person works there.
    void holdAfterClick();

    // One tick: scans; switches off the today-only reminders of a past day; shows the window
    // of the first due reminder and carries out the answer. A window closed without an
    // answer changes nothing, so its reminder comes back at the next tick.
    void Timer1Timer();
    // Five seconds after a click in the list the check runs again.
    void Timer5SecTimer();

    bool isRunning() const;
    bool isHeld() const;
    bool messageWindowOpen() const { return m_windowOpen; }
    // The moment of the latest check; 0 before the first.
    double lastCheckTime() const { return m_scan.lastCheckTime(); }

    QTimer* Timer1 = nullptr;
    QTimer* Timer5Sec = nullptr;

Q_SIGNALS:
    // The message window of a due reminder has just been created (tests answer it here).
    void messageWindowShown(QDialog* window);

private:
    void showMessageWindow(const DueReminder& due);
    // The desktop notification that goes with the window, when the person wants one.
    DesktopNotifier* notifier() const;
    DesktopNotice noticeFor(const DueReminder& due) const;
    // An action chosen on the notification answers through the window, so the answer is
    // carried out exactly as one given there.
    void answerFromNotification(TMsgForm1& window, const DueReminder& due,
                                DesktopNotifier::Action action, const QString& activationToken);
    void carryOut(const DueReminder& due, int choice, double snoozeUntil);
    void switchOff(ReminderId id);

    TForm1& m_form;
    SoundPlayer* m_sound = nullptr;
    DueScan m_scan;
    bool m_windowOpen = false;
    int m_pauses = 0;
    // The state the first pause found.
    bool m_wasRunning = false;
    bool m_wasHeld = false;
    bool m_resumeAfter = false;
};

} // namespace varoziz
