#pragma once

#include "platform/gui/FontChooser.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QTabWidget;
class QToolBar;
class QToolButton;
class QPushButton;

namespace varoziz {

class Autostart;
class MessageBoxes;
class OptionsRadioGroup;
struct Settings;

// What the Options dialog needs from the program around it.
struct OptionsHost {
    Settings* settings = nullptr;
    MessageBoxes* messages = nullptr;
    Autostart* autostart = nullptr;
    FontChooser* fontChooser = nullptr;
    // The program registered to start with the session: the running executable.
    QString executablePath;
    // Without a notification area the tray choice cannot take effect; the dialog says so.
    bool trayAvailable = true;
    // Where no window can be kept on top, Stay on Top is off and the dialog says why.
    bool canStayOnTop = true;
    // The reminder list's font and text colour, and how to give the list a new one.
    std::function<FontChoice()> listFont;
    std::function<void(const FontChoice&)> setListFont;
    // Writes the settings file (reports its own failure).
    std::function<void()> writeSettings;
    // Opens the help at a topic.
    std::function<void(int context)> showHelp;
};

// The Options dialog: starting with the session, what Minimize does, the list font, the
// overdue notice, the desktop notification, the exit warning and the time format. Settings
// change only when it is confirmed; however it closes, it records where it was and writes the
// settings file.
class TnewOpForm final : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 60;
    static inline const QString RunValueName = QStringLiteral("Varoziz");

    TnewOpForm(OptionsHost host, QWidget* mainWindow);

    void setVisible(bool visible) override;
    void done(int result) override;

    QListWidget* ListView1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    OptionsRadioGroup* RGStartUp = nullptr;
    QCheckBox* cBoxStartHidden = nullptr;
    OptionsRadioGroup* RGOnMinimize = nullptr;
    QLabel* lbNoTray = nullptr;
    QLabel* lbNoOnTop = nullptr;
    QGroupBox* GBoxFont = nullptr;
    QPushButton* btFont = nullptr;
    QGroupBox* GBoxLateMsg = nullptr;
    QCheckBox* cBoxLateMsg = nullptr;
    QGroupBox* GBoxDesktopNotify = nullptr;
    QCheckBox* cBoxDesktopNotify = nullptr;
    QGroupBox* GBoxWarning = nullptr;
    QCheckBox* CBoxExitWarning = nullptr;
    OptionsRadioGroup* rgTimeFormat = nullptr;
    QToolBar* tBar1 = nullptr;
    QToolButton* btHelp = nullptr;
    QToolButton* btOK = nullptr;
    QToolButton* btCancel = nullptr;

    // The font OK gives to the reminder list.
    const FontChoice& pendingListFont() const { return m_pendingFont; }

public Q_SLOTS:
    void btOKClick();
    void btCancelClick();
    void btFontClick();
    void btHelpClick();
    void ListView1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildList();
    void buildPages();
    QWidget* buildStartPage();
    QWidget* buildFontPage();
    QWidget* buildTimePage();
    void buildToolBar();
    void FormCreate();
    void FormShow();
    bool applyStartUp();

    OptionsHost m_host;
    QWidget* m_mainWindow = nullptr;
    FontChoice m_pendingFont;
    bool m_placed = false;
};

} // namespace varoziz
