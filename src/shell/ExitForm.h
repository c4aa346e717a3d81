#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace varoziz {

// "What to do?": asks before the program ends, since reminders stop while it is not running.
// Always in English. After exec(), exitChosen() and showNextTime() hold the answer.
class TExitForm final : public QDialog {
    Q_OBJECT
public:
    TExitForm(std::function<void()> minimizeApplication, QWidget* mainWindow);

    // True for "I want to exit", false for Minimize and Cancel; nothing when the dialog was
    // closed otherwise (its close button), which leaves the earlier answer as it was.
    std::optional<bool> exitChosen() const { return m_exitChosen; }
    // However the dialog closed: whether it is to be asked next time, the opposite of
    // "Don't show this screen again.".
    bool showNextTime() const { return m_showNextTime; }

    void setVisible(bool visible) override;
    void done(int result) override;

    QLabel* imgCaution = nullptr;
    QPushButton* btExit = nullptr;
    QLabel* lbExit = nullptr;
    QPushButton* btMinimize = nullptr;
    QLabel* lbCancel = nullptr;
    QPushButton* btCancel = nullptr;
    QLabel* Label3 = nullptr;
    QCheckBox* cBoxDontShowAgain = nullptr;

public Q_SLOTS:
    void btExitClick();
    void btMinimizeClick();
    void btCancelClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::optional<bool> m_exitChosen;
    bool m_showNextTime = true;
    std::function<void()> m_minimizeApplication;
    QWidget* m_mainWindow = nullptr;
    bool m_placed = false;
};

} // namespace varoziz
