#pragma once

#include "schedule/DueScan.h"

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QGroupBox;

namespace varoziz {

class Clock;
class MessageBoxes;
class RegionalFormat;
class SoundPlayer;
struct Settings;

// The window a due reminder raises: shows the message, plays the sound, warns when the
// reminder is overdue and asks what happens to it. It changes nothing itself: the due check
// reads the answer after exec() and carries it out.
class TMsgForm1 final : public QDialog {
    Q_OBJECT
public:
    struct Context {
        Settings& settings;
        const Clock& clock;
        const RegionalFormat& format;
        MessageBoxes& messages;
        // None plays nothing.
        SoundPlayer* sound = nullptr;
        // The text in the person's language; none leaves texts as written.
        std::function<QString(const QString&)> translate{};
    };
    enum Choice { RemindAgain = 0, ModifyReminder, Deactivate, DeleteReminder, Repeat };
    // The person's answer: a choice, or -1 when the window closed without one; for
    // RemindAgain, how many minutes later the reminder comes again.
    struct Answer {
        int choice = -1;
        int snoozeMinutes = 0;
        // For RemindAgain, the moment the reminder comes again.
        double snoozeUntil = 0.0;
    };

    TMsgForm1(DueReminder due, Context context, QWidget* parent = nullptr);
    ~TMsgForm1() override;

    // The window's caption: the name (cut short) and when the reminder was due.
    static QString captionFor(const QString& name, double due, const RegionalFormat& format);

    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* RG1 = nullptr;
    QRadioButton* choices[5] = {};
    QComboBox* cboxNum = nullptr;
    QComboBox* cboxHourMin = nullptr;
    // The rule in words under the "Repeat" choice, so the person sees what repeating keeps.
    QLabel* lbRepeatRule = nullptr;
    QFrame* pnBottom = nullptr;
    QPushButton* btStopSound = nullptr;
    QPushButton* btClose = nullptr;
    QFrame* pnLateMsg = nullptr;
    QLabel* lbPanelCaption = nullptr;
    QPushButton* btPanelOK = nullptr;
    QCheckBox* CBoxPanel = nullptr;
    // Holds the choices back for a moment after the window appears, so keys typed into
    // another program cannot pick one by surprise. They look as they are, enabled, and
    // ignore keys and clicks while lbHold says why.
    QTimer* InputDelay = nullptr;
    static constexpr int InputDelayMs = 1000;
    QLabel* lbHold = nullptr;

    // Ends the moment the choices are held back at once (the timer does it after a second).
    void acceptInput();
    bool holdingInput() const { return m_holding; }

    // Closes the window with an answer the person gave elsewhere (on the desktop's
    // notification of this reminder): the due check then carries it out like any other.
    void answerWith(const Answer& answer);
    // Comes forward at the person's request from outside; the token, when the desktop gave
    // one, lets it take the focus on Wayland.
    void bringForward(const QString& activationToken);

    // After exec(): what the person chose.
    const Answer& answer() const { return m_answer; }
    // The choice the window was closed with, or -1 when it closed without one.
    int chosen() const { return m_answer.choice; }

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildControls();
    void fitToTexts();
    void FormCreate();
    void RG1Click();
    void cboxHourMinChange();
    void btStopSoundClick();
    void btPanelOKClick();
    void btCloseClick();
    // The snooze the boxes ask for, in minutes; nothing (after telling the person) when the
    // boxes hold no valid number.
    std::optional<int> snoozeMinutes();
    double tomorrowAtTheSameTime() const;
    int selectedChoice() const;
    // Texts the window puts together or shows in message boxes; the fixed captions of its
    // controls are translated with the window.
    QString translated(const QString& text) const;

    void holdInput();

    DueReminder m_due;
    Context m_ctx;
    Answer m_answer;
    bool m_holding = false;
};

} // namespace varoziz
