#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace varoziz {

// "What to do?": asks before the program ends, since reminders stop while it is not running.
// Always in English. Its buttons set exitConfirmed; however it closes, showExitForm becomes
// the opposite of "Don't show this screen again.".
class TExitForm final : public QDialog {
    Q_OBJECT
public:
    TExitForm(bool& exitConfirmed, bool& showExitForm, std::function<void()> minimizeApplication,
              QWidget* mainWindow);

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
    bool& m_exitConfirmed;
    bool& m_showExitForm;
    std::function<void()> m_minimizeApplication;
    QWidget* m_mainWindow = nullptr;
    bool m_placed = false;
};

} // namespace varoziz
