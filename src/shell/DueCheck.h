#pragma once

#include "notify/MessageWindowHost.h"
#include "schedule/DueCheckValues.h"
#include "schedule/DueScan.h"

#include <QObject>

class QDialog;

namespace varoziz {

class SoundPlayer;
class TForm1;

// The heartbeat of the program: every tick of Timer1 looks for the first due reminder and
// raises its message window, one window at a time. It is also the message window's way back
// to the main window.
class DueCheck final : public QObject, public MessageWindowHost {
    Q_OBJECT
public:
    DueCheck(TForm1& form, SoundPlayer* sound);

    // One tick: returns at once while a message window is open; otherwise scans, shows the
    // window of the first due reminder and switches Timer1 on again.
    void Timer1Timer();

    bool messageWindowOpen() const { return m_windowOpen; }
    DueCheckValues& values() { return m_values; }

    TaskList& taskList() override;
    bool ResetTaskFile() override;
    bool selectRowNamed(const QString& name) override;
    void refreshRow(const QString& name, const QString& nextRunText, const QString& rule,
                    const QString& activeText) override;
    void MakeInActive(int recordPosition) override;
    void ModifyTask1Click() override;
    void RemoveTask1Click() override;

Q_SIGNALS:
    // The message window of a due reminder has just been created (tests answer it here).
    void messageWindowShown(QDialog* window);

private:
    void showMessageWindow(const DueReminder& due);

    TForm1& m_form;
    SoundPlayer* m_sound = nullptr;
    DueCheckValues m_values;
    DueScan m_scan;
    bool m_windowOpen = false;
    bool m_scanning = false;
};

} // namespace varoziz
