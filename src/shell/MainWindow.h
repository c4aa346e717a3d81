#pragma once

#include "platform/core/Clock.h"
#include "platform/core/MessageBoxes.h"
#include "store/RegionalFormat.h"
#include "store/ReminderStore.h"
#include "store/Settings.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;
class QTreeWidget;

namespace varoziz {

class ProfileFile;

// What the main window is given from outside, so tests can hand in their own clock,
// message boxes, folders and regional format.
struct MainWindowServices {
    Clock* clock = nullptr;
    MessageBoxes* messages = nullptr;
    QString dataDir;
    RegionalFormat format;
};

// The main window: owns the task list, the settings values and the two timers of the due
// check, and wires the other windows to them.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(MainWindowServices services, QWidget* parent = nullptr);
    ~TForm1() override;

    // Store operations; each reports a failure to the person and returns false.
    bool SaveTaskFile();
    bool LoadTaskFile();
    bool ResetTaskFile();
    bool DelFromTaskList(const QString& name);

    void ReadIni();
    bool WriteIni();

    // Brings the window forward from the taskbar, the tray or behind other windows.
    void bringToFront();

    TaskList& taskList() { return m_store.list(); }
    ReminderStore& store() { return m_store; }
    Settings& settings() { return m_settings; }
    const MainWindowServices& services() const { return m_services; }
    QString settingsPath() const;

    // Program-wide positions into the task list.
    int HighlightedRecord = -1;
    int DueRecord = -1;
    bool ExitConfirmed = false;
    bool IsNewReminder = false;
    // When set, the next LVAddItem adds the "No reminders scheduled" row instead.
    bool PlaceholderPending = false;

    // Controls, named as the rest of the program refers to them.
    QToolBar* ToolBar1 = nullptr;
    QAction* btNewTask = nullptr;
    QAction* btModify = nullptr;
    QAction* btRemove = nullptr;
    QAction* btActive = nullptr;
    QAction* ToolButton5 = nullptr;
    QAction* btOptions = nullptr;
    QAction* btBuy = nullptr;
    QAction* btHelp = nullptr;
    QAction* btExit = nullptr;

    QMenu* ools1 = nullptr;
    QAction* Options1 = nullptr;
    QAction* N6 = nullptr;
    QMenu* Language1 = nullptr;
    QAction* English1 = nullptr;
    QAction* Spanish1 = nullptr;
    QAction* N7 = nullptr;
    QAction* Deletealltasks1 = nullptr;
    QAction* N1 = nullptr;
    QAction* StayonTop1 = nullptr;
    QAction* Buy1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* ProgramHelp1 = nullptr;
    QAction* N5 = nullptr;
    QAction* Gotowebsite1 = nullptr;
    QAction* Reportaproblem1 = nullptr;
    QAction* N2 = nullptr;
    QAction* About1 = nullptr;

    QTreeWidget* ListView1 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer5Sec = nullptr;
    QPushButton* Button1 = nullptr;

public Q_SLOTS:
    void btExitClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void FormCreate();
    void loadReminders();
    void fillList();
    void applyWindowBounds();
    void updateMinimumWidth();
    void reportStoreError(const TaskFile::Result& result);
    void LVAddItem(const QString& name, const QString& nextEvent, const QString& eventType,
                   const QString& active);
    void addPlaceholderRow();

    MainWindowServices m_services;
    ReminderStore m_store;
    Settings m_settings;
};

} // namespace varoziz
