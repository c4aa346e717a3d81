// The main window's shell: language, Options, help, web links, About, Stay on Top, the tray,
// and the way the program ends.
#include "platform/core/DesktopLanguage.h"
#include "platform/gui/QtFontChooser.h"
#include "platform/gui/WindowAttention.h"
#include "shell/AboutForm.h"
#include "shell/DueCheck.h"
#include "shell/ExitForm.h"
#include "shell/Language.h"
#include "shell/ListFontChoice.h"
#include "shell/MainWindow.h"
#include "shell/OptionsForm.h"
#include "shell/ReminderRowModel.h"
#include "shell/TrayIcon.h"
#include "shell/UpcomingWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QTreeView>

#include <utility>

namespace varoziz {

// Toolbar buttons, menu items and the tray's About and Coming up requests reach the same handlers,
// so each command has one place to change. English1 and Spanish1 share one handler that tells them
// apart by object name.
void TForm1::connectShellCommands() {
    connect(btOptions, &QAction::triggered, this, &TForm1::btOptionsClick);
    connect(Options1, &QAction::triggered, this, &TForm1::btOptionsClick);
    connect(About1, &QAction::triggered, this, &TForm1::About1Click);
    connect(m_tray, &TrayIcon::aboutRequested, this, &TForm1::About1Click);
    connect(ProgramHelp1, &QAction::triggered, this, &TForm1::ProgramHelp1Click);
    connect(btHelp, &QAction::triggered, this, &TForm1::ProgramHelp1Click);
    connect(Reportaproblem1, &QAction::triggered, this, &TForm1::Reportaproblem1Click);
    connect(Gotowebsite1, &QAction::triggered, this, [this] { m_links.Gotowebsite1Click(); });
    connect(Buy1, &QAction::triggered, this, [this] { m_links.Buy1Click(); });
    connect(btBuy, &QAction::triggered, this, [this] { m_links.Buy1Click(); });
    connect(English1, &QAction::triggered, this, &TForm1::English1Click);
    connect(Spanish1, &QAction::triggered, this, &TForm1::English1Click);
    connect(StayonTop1, &QAction::triggered, this, &TForm1::StayonTop1Click);
    connect(ComingUp1, &QAction::triggered, this, &TForm1::ComingUp1Click);
    connect(m_tray, &TrayIcon::upcomingRequested, this, &TForm1::ComingUp1Click);
    connect(ImportCalendar1, &QAction::triggered, this, &TForm1::ImportCalendar1Click);
    connect(ExportCalendar1, &QAction::triggered, this, &TForm1::ExportCalendar1Click);
    // When the services bring no font chooser, the window makes its own, keeps ownership of it in
    // m_ownFontChooser and points the services at it, so btOptionsClick hands the Options dialog a
    // chooser once this has run.
    if (!m_services.fontChooser) {
        m_ownFontChooser = std::make_unique<QtFontChooser>();
        m_services.fontChooser = m_ownFontChooser.get();
    }
}

void TForm1::SetLanguage(const QString& lng, QObject* frm) {
    // std::exchange returns the flag's old value and clears it, so only the first call, or the
    // first after translateNewWindow, passes Translation::First; every later call passes
    // Translation::Again.
    applyLanguage(m_translator, lng, frm,
                  std::exchange(m_firstTranslation, false) ? Translation::First
                                                           : Translation::Again,
                  *this, *ToolBar1);
    // The Undo item's text is put together from the reminder's name, so it is not one the
    // translation of the window knows.
    if (frm == this) {
        // Only the main window's own translation needs this, not that of a dialog it opened.
        showUndo();
        // The list's header and fixed cells are read in the language when drawn.
        if (m_rows)
            m_rows->retranslate();
    }
}

// Sets the flag again so a window made after start-up is translated as a first translation, in the
// language now in use.
void TForm1::translateNewWindow(QObject* frm) {
    m_firstTranslation = true;
    SetLanguage(languageInUse(), frm);
}

QString TForm1::languageInUse() const {
    // A saved code wins; an empty one means none was chosen, and desktopLanguage is asked instead,
    // with a list holding only "es".
    if (!m_settings.LanguageCode.isEmpty())
        return m_settings.LanguageCode;
    return desktopLanguage({QStringLiteral("es")});
}

QString TForm1::translate(const QString& text) const {
    return _(text);
}

void TForm1::English1Click() {
    // The sender's object name picks the code. With no sender or another name, the saved code
    // stays as it is and is simply applied again.
    const QString sender = QObject::sender() ? QObject::sender()->objectName() : QString();
    if (sender == QStringLiteral("English1"))
        m_settings.LanguageCode = QStringLiteral("en");
    else if (sender == QStringLiteral("Spanish1"))
        m_settings.LanguageCode = QStringLiteral("es");
    SetLanguage(m_settings.LanguageCode, this);
    // Its rows are made in the language of their time.
    if (m_upcoming)
        m_upcoming->refresh();
}

void TForm1::ComingUp1Click() {
    // The window is made on first use and kept as a child of this one; later calls reuse it, and
    // show, raise and activateWindow bring it forward whether it was hidden or behind other
    // windows.
    if (!m_upcoming) {
        m_upcoming = new UpcomingWindow(
            UpcomingWindow::Context{
                .store = m_store,
                .clock = *m_services.clock,
                .settings = m_settings,
                .translate = [this](const QString& text) { return translate(text); },
            },
            this);
        translateNewWindow(m_upcoming);
        // Opened the way the list's Modify opens a reminder, on that reminder's own row.
        connect(m_upcoming, &UpcomingWindow::openReminder, this, [this](ReminderId id) {
            // A reminder that can no longer be selected opens nothing.
            if (selectReminder(id))
                ModifyTask1Click();
        });
    }
    m_upcoming->show();
    m_upcoming->raise();
    m_upcoming->activateWindow();
}

void TForm1::btOptionsClick() {
    // The host carries pointers into this window's settings and services, plus callbacks into it,
    // and is moved into the dialog.
    OptionsHost host;
    host.settings = &m_settings;
    host.messages = m_services.messages;
    host.autostart = &m_autostart;
    host.fontChooser = m_services.fontChooser;
    host.executablePath = QCoreApplication::applicationFilePath();
    host.trayAvailable = m_tray->trayAvailable();
    host.canStayOnTop = windowsCanStayOnTop();
    host.listFont = [this] { return listFontChoice(m_settings, QApplication::palette(ListView1)); };
    host.setListFont = [this](const FontChoice& choice) {
        storeListFontChoice(choice, m_settings, QApplication::palette(ListView1));
        applyListFont();
    };
    host.writeSettings = [this] { WriteIni(); };
    host.showHelp = [this](int context) { m_help.showContext(context); };
    // Read before the dialog so that a change of the 24-hour clock setting can be seen after it.
    const bool clock24 = m_settings.Clock24;
    {
        TnewOpForm dialog(std::move(host), this);
        translateNewWindow(&dialog);
        execModalPausingDueCheck(dialog);
    }
    // Next-run cells are redrawn only when the clock format changed; the list font is applied by
    // setListFont itself.
    if (m_settings.Clock24 != clock24)
        showNextRuns();
}

void TForm1::About1Click() {
    TAboutForm box(this);
    execModalPausingDueCheck(box);
}

void TForm1::ProgramHelp1Click() {
    m_help.showContents();
}

void TForm1::Reportaproblem1Click() {
    m_help.showContext(HelpSystem::ReportProblemContext);
}

void TForm1::StayonTop1Click() {
    m_settings.OnTop = StayonTop1->isChecked();
    applyStayOnTop(m_settings.OnTop);
}

void TForm1::changeEvent(QEvent* event) {
    // The base handler runs first; only a state change that leaves the window minimised goes to
    // the tray, which decides by the two minimise options.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        m_tray->windowMinimized(m_settings.ClickMinTaskBar, m_settings.ClickMinTray);
}

void TForm1::showExitForm() {
    // The exit form is shown only when enabled. A dialog closed without a choice leaves
    // ExitConfirmed as it was; its Minimize button minimises to the task bar through the tray,
    // skipping the minimise rule once. The "show next time" answer is stored either way.
    if (!m_settings.ShowExitForm)
        return;
    TExitForm dialog([this] { m_tray->minimizeToTaskBar(); }, this);
    execModalPausingDueCheck(dialog);
    ExitConfirmed = dialog.exitChosen().value_or(ExitConfirmed);
    m_settings.ShowExitForm = dialog.showNextTime();
}

void TForm1::btExitClick() {
    // With the form turned off, exit needs no question. close() then reaches closeEvent with
    // ExitConfirmed already set, so the question is not asked twice.
    if (m_settings.ShowExitForm) {
        showExitForm();
        if (!ExitConfirmed)
            return;
    } else {
        ExitConfirmed = true;
    }
    close();
}

void TForm1::endSession() {
    // Leaving at the end of the desktop session asks nothing.
    ExitConfirmed = true;
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Every way of closing passes here, the tray's Close and the window manager included. Until
    // exit is confirmed the close is ignored and the window stays. After it, the settings are
    // written, the due check and sound are stopped, the tray icon is hidden, and quit ends the
    // event loop even while the Coming up window is open.
    if (!m_settings.ShowExitForm)
        ExitConfirmed = true;
    if (!ExitConfirmed)
        showExitForm();
    if (!ExitConfirmed) {
        event->ignore();
        return;
    }
    WriteIni();
    m_dueCheck->stop();
    m_sound.shutdown();
    m_tray->icon()->hide();
    event->accept();
    QCoreApplication::quit();
}

} // namespace varoziz
