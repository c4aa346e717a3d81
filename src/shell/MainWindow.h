#pragma once

#include "calendar/NextRunCell.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/AutostartXdg.h"
#include "platform/core/Clock.h"
#include "platform/core/MessageBoxes.h"
#include "platform/core/SilentSoundOutput.h"
#include "platform/core/SoundPlayer.h"
#include "platform/gui/FontChooser.h"
#include "platform/gui/Translator.h"
#include "schedule/CalendarExchange.h"
#include "shell/HelpSystem.h"
#include "shell/WebLinks.h"
#include "store/ReminderStore.h"
#include "store/Settings.h"

#include <QFont>
#include <QIcon>
#include <QMainWindow>

#include <optional>

class QAction;
class QDialog;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;
class QLineEdit;
class QModelIndex;
class QTreeView;

namespace varoziz {

class DesktopNotifier;
class DueCheck;
class ProfileFile;
class ReminderListHeader;
class ReminderRowModel;
class TrayIcon;
class UpcomingWindow;

// What the main window is given from outside, so tests can hand in their own clock,
// message boxes, folders and regional format.
struct MainWindowServices {
    Clock* clock = nullptr;
    MessageBoxes* messages = nullptr;
    QString dataDir;
    RegionalFormat format;
    // The audio library; none means a silent one.
    SoundOutput* sound = nullptr;
    // Where the catalogues, the help pages and the autostart entry are; empty means the
    // program's own places.
    QString localeDir{};
    QString helpDir{};
    QString autostartDir{};
    // The font dialog of the Options dialog; none means Qt's.
    FontChooser* fontChooser = nullptr;
    // Opens web addresses; empty means the desktop's browser.
    WebLinks::UrlOpener urlOpener{};
    // The website and ordering addresses; by default those the program was built with.
    WebLinks::Addresses webAddresses = WebLinks::builtIn();
    // Whether the desktop has a notification area; empty means ask Qt.
    std::function<bool()> trayAvailable{};
    // Asks for the calendar file to import (save false) or export to (save true); an empty
    // text when the person cancels. Empty means the file dialog.
    std::function<QString(QWidget* parent, bool save)> calendarFileChooser{};
    // Reads and writes calendar files; none refuses every calendar file.
    const CalendarFormat* calendar = nullptr;
    // The desktop's notifications, shown beside a due reminder's message window; none shows
    // the window alone.
    DesktopNotifier* notifier = nullptr;
    // A task file of at least this many bytes is read once the window has appeared, so a long
    // list of reminders does not keep the window from appearing; none reads every file before.
    std::optional<qint64> readAfterShowingFrom{};
};

// The main window: owns the store, the settings values and the due check, and wires the other
// windows to them. The list shows the store and follows its changes; row texts, their order
// and the header arrows are worked out by NextRunCell, ReminderRowOrder and
// ReminderListHeader; the list handlers are in MainWindowList.cpp.
class TForm1 final : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(MainWindowServices services, QWidget* parent = nullptr);
    ~TForm1() override;

    void ReadIni();
    bool WriteIni();

    // The first showing: in full, or, started hidden at login, straight to the tray (when the
    // person minimises to it and the desktop has one) or minimised on the task bar.
    void showAtStart(bool hidden);
    // Brings the window forward from the taskbar, the tray or behind other windows; on
    // Wayland only with the activation token of the person's request.
    void bringToFront(const QString& activationToken = {});

    // Shows a dialog of the main window modally and returns its result. While it is open the
    // main window is not kept on top, so it cannot cover the dialog; afterwards it is on top
    // again when the Stay on Top option is on, also when the dialog ends by an exception. A
    // dialog opened from another one (the editor from a reminder's message window) leaves the
    // main window as it is until the outermost one has closed.
    int execModal(QDialog& dialog);
    // Like execModal, with the due check paused while the dialog is open: no reminder window
    // may open over Options, About or the exit question.
    int execModalPausingDueCheck(QDialog& dialog);
    // Makes the main window a stay-on-top window or a normal one.
    void applyStayOnTop(bool onTop);

    ReminderStore& store() { return m_store; }
    Settings& settings() { return m_settings; }
    SoundPlayer& soundPlayer() { return m_sound; }
    QString translate(const QString& text) const;

    // The due check: Timer1's tick and the message window it raises.
    DueCheck& dueCheck() { return *m_dueCheck; }
    TrayIcon& tray() { return *m_tray; }
    HelpSystem& help() { return m_help; }
    Translator& translator() { return m_translator; }

    // Makes lng the language and translates frm: for the first time when the first-translation
    // flag is set (a window just created), otherwise again from its designed texts. Then the
    // main window's minimum width follows the translated toolbar.
    void SetLanguage(const QString& lng, QObject* frm);
    // Translates a window just created into the current language.
    void translateNewWindow(QObject* frm);
    // The language chosen in the Language menu, or, when none was ever chosen, the desktop's.
    QString languageInUse() const;

    // Ends the program without the exit question, as at the end of the desktop session:
    // the settings are written, the reminders are on disk already.
    void endSession();
    const MainWindowServices& services() const { return m_services; }
    QString settingsPath() const;

    bool ExitConfirmed = false;

    // The reminder list: a row for every reminder of the store, in the order the person
    // sorted it, or the "No reminders scheduled" placeholder row when there is none. Rows
    // follow the store's changes by themselves.
    //
    // Header image of a column: show it right of the caption, or the caption alone.
    void SetColumnImage(int column, bool show, int image);
    bool isPlaceholderRow(int row) const;
    // Index of the first row, from the top, whose caption equals caption; -1 when none.
    int rowOfCaption(const QString& caption, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // The row showing the reminder; -1 when none does.
    int rowOf(ReminderId id) const;
    // Makes the first row with that caption the selected row; false when there is none.
    bool selectRowOfCaption(const QString& caption);
    // The tray icon's tooltip: the next active reminder and when it comes.
    void showNextInTray();
    // A reminder changed: the tooltip is written again if the icon is shown.
    void trayTipOutdated();
    // Makes the row of the reminder the selected one; without such a row nothing is selected,
    // so a command on the selection finds none rather than another reminder.
    bool selectReminder(ReminderId id);
    // The reminder of the selected row; 0 when no reminder row is selected.
    ReminderId selectedReminder() const;
    // Index of the selected row, walking from the last row; -1 when none is selected.
    int selectedRow() const;
    // Modify, Remove and Active are enabled exactly while a reminder row is selected.
    void applySelectionRule();
    // The text colour of a row about to be drawn: grey for an inactive reminder,
    // otherwise the list's text colour (the list font's colour).
    static QColor ListView1AdvancedCustomDrawItem(const QModelIndex& index, const QColor& listText);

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

    QMenu* Edit1 = nullptr;
    QAction* Undo1 = nullptr;
    QMenu* View1 = nullptr;
    QAction* ComingUp1 = nullptr;
    QMenu* ools1 = nullptr;
    QAction* Options1 = nullptr;
    QAction* N6 = nullptr;
    QMenu* Language1 = nullptr;
    QAction* English1 = nullptr;
    QAction* Spanish1 = nullptr;
    QAction* N8 = nullptr;
    QAction* ImportCalendar1 = nullptr;
    QAction* ExportCalendar1 = nullptr;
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

    // Shows only the reminders whose name or message holds its text.
    QLineEdit* edFilter = nullptr;
    QTreeView* ListView1 = nullptr;
    ReminderListHeader* ListView1Header = nullptr;
    QPushButton* Button1 = nullptr;

public Q_SLOTS:
    void btExitClick();
    void btOptionsClick();
    void About1Click();
    void ProgramHelp1Click();
    void Reportaproblem1Click();
    void English1Click();
    void StayonTop1Click();
    // View > Coming up and the tray's "Coming up": the runs of the next seven days, in a
    // window that stays open beside this one; choosing a run opens its reminder in the editor.
    void ComingUp1Click();
    // The "Coming up" window, once it has been opened.
    UpcomingWindow* upcomingWindow() const { return m_upcoming; }
    // The commands on reminders: New, Modify (also a double click on a reminder row),
    // Remove, Delete all and Active.
    void NewTask1Click();
    void ModifyTask1Click();
    void RemoveTask1Click();
    void Deletealltasks1Click();
    // Puts back the reminders of the last Remove or Delete all.
    void Undo1Click();
    void btActiveClick();
    // Tools > Import calendar... and Export calendar...: a calendar file in or out, with a
    // summary of what was done.
    void ImportCalendar1Click();
    void ExportCalendar1Click();
    // Adds the reminders of a calendar file, as asked by another copy of the program; the
    // report goes back to it.
    CalendarExchange::ImportReport importCalendar(const QString& path);
    // A mouse click in the list: the selection rule, and the due check pauses for five
    // seconds.
    void ListView1Click();
    // A double click on a reminder row performs Modify.
    void ListView1DblClick(const QModelIndex& index);
    // Sorts by the column, flips its direction and moves the header arrow to it.
    void ListView1ColumnClick(int column);
    // Column widths follow the list's width, in the shares the person left them in.
    void FormResize();
    // A column resized by hand: its share of the width is kept, also for the next start.
    void columnResizedByHand();
    // The width the widest Next run cell needs in the list's font.
    int nextRunCellNeeds() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolBar();
    void buildList();
    void applyListFont();
    void restoreSort();
    void sortRows(int column, bool descending);
    QString nextRunCellText(const QString& dateTimeText, bool padHour) const;
    // Selects the row, and makes it the current one.
    void selectRow(int row);
    void filterChanged(const QString& text);
    // The list follows the store.
    void recordAdded(ReminderId id);
    void recordChanged(ReminderId id);
    void recordRemoved(ReminderId id);
    void fillList();
    // Writes every row's Next run cell again, in place, keeping the order and the selection
    // (after the clock option changed).
    void showNextRuns();
    // Remembers in the settings file, at once, that the task file is written in the present
    // regional form.
    void rememberTaskFileForm();
    void FormCreate();
    // Reads the reminders, then what depends on them: the saved sort and the due check.
    void readReminders();
    // Lets the placeholder row read across the list while its text is a long one.
    void spanPlaceholder();
    // Whether the reminders are read once the window has appeared (a long file).
    bool readsAfterShowing() const;
    void applyWindowBounds();

    void connectShellCommands();
    // Shows the exit question when the option asks for it; ExitConfirmed tells the answer.
    void showExitForm();
    // Opens the reminder editor for a new reminder or for the selected one.
    void runEditor(bool isNew);
    void showRemovalNotice(const QString& name);
    // The Undo item names the removal it undoes, and is enabled only while there is one.
    void showUndo();

    MainWindowServices m_services;
    // Set while the program itself sizes the columns, so only a person's resizing is kept.
    bool m_sizingColumns = false;
    // The settings file exists but could not be read: it is never written over.
    bool m_settingsUnreadable = false;
    SilentSoundOutput m_silence;
    SoundPlayer m_sound;
    DueCheck* m_dueCheck = nullptr;
    Translator m_translator;
    bool m_firstTranslation = true;
    int m_modalDepth = 0;
    HelpSystem m_help;
    WebLinks m_links;
    XdgAutostart m_autostart;
    std::unique_ptr<FontChooser> m_ownFontChooser;
    TrayIcon* m_tray = nullptr;
    UpcomingWindow* m_upcoming = nullptr;
    ReminderStore m_store;
    Settings m_settings;
    NextRunCell m_nextRunCell;
    ReminderRowModel* m_rows = nullptr;
    // The reminders are still to be read: the window shows that until they are.
    bool m_readPending = false;
    // The width the Next run column needs, with the font and clock it was measured for.
    struct NextRunWidth {
        QFont font;
        bool clock24 = false;
        int width = 0;
    };
    mutable std::optional<NextRunWidth> m_nextRunWidth;
};

} // namespace varoziz
