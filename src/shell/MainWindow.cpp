#include "shell/MainWindow.h"

#include "platform/core/DataFolders.h"
#include "platform/core/ProfileFile.h"
#include "platform/gui/WindowAttention.h"
#include "shell/DueCheck.h"
#include "shell/HelpKey.h"
#include "shell/ListAppearance.h"
#include "shell/ReminderRow.h"
#include "shell/ReminderRowModel.h"
#include "shell/Resources.h"
#include "shell/TrayIcon.h"
#include "shell/WindowBounds.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <cmath>
#include <utility>

namespace varoziz {
namespace {

constexpr int ToolButtonWidth = 54;
constexpr int ToolBarIconSize = 32;

QAction* separator(QObject* parent, const char* name) {
    auto* action = new QAction(parent);
    action->setSeparator(true);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QAction* namedAction(QObject* parent, const char* name, const QString& text) {
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// A toolbar picture, with its own greyed drawing for a disabled button.
QIcon toolBarIcon(const char* name) {
    return picture(QLatin1String(name));
}

} // namespace

TForm1::TForm1(MainWindowServices services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(std::move(services))
    , m_sound(m_services.sound ? *m_services.sound : m_silence, *m_services.messages)
    , m_translator(m_services.localeDir.isEmpty() ? Translator::defaultLocaleDir()
                                                  : m_services.localeDir)
    , m_help(m_services.helpDir.isEmpty() ? HelpSystem::defaultHelpDir() : m_services.helpDir, this)
    , m_links(*m_services.messages, m_services.webAddresses, m_services.urlOpener)
    , m_autostart(m_services.autostartDir.isEmpty() ? XdgAutostart::defaultDir()
                                                    : m_services.autostartDir)
    , m_store(DataFolders::taskFilePath(m_services.dataDir), m_services.format)
    , m_nextRunCell(m_services.format.locale()) {
    ensureResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Varoziz"));
    setWindowIcon(windowPicture(QStringLiteral("varoziz")));
    resize(584, 413);
    setMinimumSize(475, 300);

    buildActions();
    buildMenus();
    buildToolBar();

    buildList();
    // The window opens with the reminders under the keyboard: the arrows choose at once.
    ListView1->setFocus();

    m_dueCheck = new DueCheck(*this, &m_sound);
    m_tray = new TrayIcon(this, m_services.trayAvailable);
    new HelpKey(m_help, this);
    connectShellCommands();
    connect(&m_store, &ReminderStore::recordAdded, this, &TForm1::recordAdded);
    connect(&m_store, &ReminderStore::recordChanged, this, &TForm1::recordChanged);
    connect(&m_store, &ReminderStore::recordRemoved, this, &TForm1::recordRemoved);
    connect(&m_store, &ReminderStore::reset, this, &TForm1::fillList);
    // The tray icon's tooltip names what comes next, after every change of any reminder. It
    // is written when the icon appears and while it is shown: finding the next run reads every
    // reminder's, which start-up need not wait for while the window is open.
    for (auto signal : {&ReminderStore::recordAdded, &ReminderStore::recordChanged,
                        &ReminderStore::recordRemoved})
        connect(&m_store, signal, this, &TForm1::trayTipOutdated);
    connect(&m_store, &ReminderStore::reset, this, &TForm1::trayTipOutdated);
    connect(m_tray, &TrayIcon::aboutToShowIcon, this, &TForm1::showNextInTray);
    connect(&m_store, &ReminderStore::fileInFormat, this, &TForm1::rememberTaskFileForm);
    connect(&m_store, &ReminderStore::lastRemovalChanged, this, &TForm1::showUndo);

    Button1 = new QPushButton(QStringLiteral("NoTimer"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->hide();
    connect(Button1, &QPushButton::clicked, this, [this] {
        m_dueCheck->stop();
        Button1->setText(QStringLiteral("Now off"));
    });

    FormCreate();
}

TForm1::~TForm1() {
    // The list outlives this object's own part of the destruction; it must not report to it.
    ListView1->viewport()->removeEventFilter(this);
    // Nor may it read the rows: they read the store, which goes with this object's part.
    ListView1->setModel(nullptr);
    delete std::exchange(m_rows, nullptr);
}

void TForm1::buildActions() {
    btNewTask = namedAction(this, "btNewTask", QStringLiteral("New"));
    btModify = namedAction(this, "btModify", QStringLiteral("Modify"));
    btRemove = namedAction(this, "btRemove", QStringLiteral("Remove"));
    btActive = namedAction(this, "btActive", QStringLiteral("Active"));
    ToolButton5 = separator(this, "ToolButton5");
    btOptions = namedAction(this, "btOptions", QStringLiteral("Options"));
    btBuy = namedAction(this, "btBuy", QStringLiteral("Buy"));
    btHelp = namedAction(this, "btHelp", QStringLiteral("Help"));
    btExit = namedAction(this, "btExit", QStringLiteral("Exit"));
    connect(btExit, &QAction::triggered, this, &TForm1::btExitClick);
    connect(btNewTask, &QAction::triggered, this, &TForm1::NewTask1Click);
    // New also has the desktop's usual key; Enter and Delete on the list modify and remove.
    btNewTask->setShortcut(QKeySequence::New);
    connect(btModify, &QAction::triggered, this, &TForm1::ModifyTask1Click);
    connect(btRemove, &QAction::triggered, this, &TForm1::RemoveTask1Click);
    connect(btActive, &QAction::triggered, this, &TForm1::btActiveClick);
    const std::pair<QAction*, const char*> pictures[] = {
        {btNewTask, "new"},     {btModify, "modify"}, {btRemove, "remove"}, {btActive, "active"},
        {btOptions, "options"}, {btBuy, "buy"},       {btHelp, "help"},     {btExit, "exit"}};
    for (const auto& [action, picture] : pictures)
        action->setIcon(toolBarIcon(picture));

    Options1 = namedAction(this, "Options1", QStringLiteral("&Options"));
    N6 = separator(this, "N6");
    English1 = namedAction(this, "English1", QStringLiteral("English"));
    Spanish1 = namedAction(this, "Spanish1", QStringLiteral("español"));
    // The language in use is the one ticked.
    auto* languages = new QActionGroup(this);
    for (QAction* language : {English1, Spanish1}) {
        language->setCheckable(true);
        languages->addAction(language);
    }
    N8 = separator(this, "N8");
    ImportCalendar1 = namedAction(this, "ImportCalendar1", QStringLiteral("&Import calendar…"));
    ExportCalendar1 = namedAction(this, "ExportCalendar1", QStringLiteral("E&xport calendar…"));
    N7 = separator(this, "N7");
    Deletealltasks1 = namedAction(this, "Deletealltasks1", QStringLiteral("&Delete all reminders"));
    Deletealltasks1->setEnabled(false);
    connect(Deletealltasks1, &QAction::triggered, this, &TForm1::Deletealltasks1Click);
    Undo1 = namedAction(this, "Undo1", QStringLiteral("&Undo"));
    Undo1->setShortcut(QKeySequence::Undo);
    Undo1->setEnabled(false);
    connect(Undo1, &QAction::triggered, this, &TForm1::Undo1Click);
    N1 = separator(this, "N1");
    StayonTop1 = namedAction(this, "StayonTop1", QStringLiteral("&Stay on Top"));
    StayonTop1->setCheckable(true);
    Buy1 = namedAction(this, "Buy1", QStringLiteral("&Buy"));
    ProgramHelp1 = namedAction(this, "ProgramHelp1", QStringLiteral("Program &Help"));
    // Shown in the menu; the key itself opens the help of whichever window it is pressed in.
    ProgramHelp1->setShortcut(QKeySequence::HelpContents);
    N5 = separator(this, "N5");
    Gotowebsite1 = namedAction(this, "Gotowebsite1", QStringLiteral("&Go to website"));
    Reportaproblem1 = namedAction(this, "Reportaproblem1", QStringLiteral("&Report a problem"));
    N2 = separator(this, "N2");
    About1 = namedAction(this, "About1", QStringLiteral("&About"));
}

void TForm1::buildMenus() {
    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->addAction(Undo1);

    View1 = menuBar()->addMenu(QStringLiteral("&View"));
    View1->setObjectName(QStringLiteral("View1"));
    ComingUp1 = View1->addAction(QStringLiteral("&Coming up"));
    ComingUp1->setObjectName(QStringLiteral("ComingUp1"));

    ools1 = menuBar()->addMenu(QStringLiteral("&Tools"));
    ools1->setObjectName(QStringLiteral("ools1"));
    ools1->addAction(Options1);
    ools1->addAction(N6);
    Language1 = new QMenu(QStringLiteral("&Language"), ools1);
    Language1->setObjectName(QStringLiteral("Language1"));
    Language1->addAction(English1);
    Language1->addAction(Spanish1);
    ools1->addMenu(Language1);
    ools1->addAction(N8);
    ools1->addAction(ImportCalendar1);
    ools1->addAction(ExportCalendar1);
    ools1->addAction(N7);
    ools1->addAction(Deletealltasks1);
    ools1->addAction(N1);
    ools1->addAction(StayonTop1);

    menuBar()->addAction(Buy1);

    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->addAction(ProgramHelp1);
    Help1->addAction(N5);
    Help1->addAction(Gotowebsite1);
    Help1->addAction(Reportaproblem1);
    Help1->addAction(N2);
    Help1->addAction(About1);
}

void TForm1::buildToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(ToolBarIconSize, ToolBarIconSize));
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (QAction* action :
         {btNewTask, btModify, btRemove, btActive, ToolButton5, btOptions, btBuy, btHelp, btExit}) {
        ToolBar1->addAction(action);
        if (auto* button = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action))) {
            button->setObjectName(action->objectName());
            button->setMinimumWidth(ToolButtonWidth);
            // The commands have no menu items, so without a mouse Tab must reach them (the
            // list follows them); Space presses the one that has the focus.
            button->setFocusPolicy(Qt::TabFocus);
        }
    }
    addToolBar(Qt::TopToolBarArea, ToolBar1);
    // A build that sells nothing offers nothing to buy.
    const bool sold = !m_services.webAddresses.order.isEmpty();
    btBuy->setVisible(sold);
    Buy1->setVisible(sold);
}

// Start-up, in a fixed order: data folder, settings, reminders, list, selection rule, saved
// sort, due check.
void TForm1::FormCreate() {
    if (const QString error = DataFolders::ensureDataDir(m_services.dataDir); !error.isEmpty())
        m_services.messages->error(error);
    ReadIni();
    // The translation walker only touches text properties, so help keywords, notebook pages,
    // input-method names and fonts stay out of it without being listed.
    m_firstTranslation = true;
    SetLanguage(languageInUse(), this);
    (languageInUse() == QStringLiteral("es") ? Spanish1 : English1)->setChecked(true);
    // The sound library is loaded, checked and started when the first sound plays, not here:
    // it costs a start more than everything else together.

    // No row is selected yet: Modify, Remove and Active start disabled.
    ListView1Click();
    btModify->setEnabled(false);
    btRemove->setEnabled(false);
    btActive->setEnabled(false);
    ExitConfirmed = false;
    if (readsAfterShowing()) {
        // Until then nothing may change the reminders: a change would write a file without
        // the ones not read yet.
        m_readPending = true;
        m_store.refuseChangesUntilLoaded();
        m_rows->setReading(true);
        spanPlaceholder();
    } else {
        readReminders();
    }
}

bool TForm1::readsAfterShowing() const {
    if (!m_services.readAfterShowingFrom)
        return false;
    const QFileInfo file(m_store.path());
    return file.isFile() && file.size() >= *m_services.readAfterShowingFrom;
}

void TForm1::readReminders() {
    m_readPending = false;
    m_rows->setReading(false);
    // The store tells the list it has been read. The file is read in the regional form it was
    // written in, which the settings remember.
    const std::optional<RegionalFormat> writtenIn = taskFileForm(m_settings);
    (void)m_store.loadAtStartup(writtenIn ? &*writtenIn : nullptr).reportTo(*m_services.messages);
    if (m_store.isFileInFormat())
        rememberTaskFileForm();
    restoreSort();
    m_dueCheck->start();
}

QString TForm1::settingsPath() const {
    return DataFolders::settingsFilePath(m_services.dataDir);
}

void TForm1::ReadIni() {
    ProfileFile file(settingsPath());
    if (const QString error = file.load(); !error.isEmpty()) {
        // The defaults are used, and the file is left as it is: it is not written at the end.
        m_settingsUnreadable = true;
        m_services.messages->error(
            QStringLiteral("The settings file could not be read, so the default settings are "
                           "used and the file is left untouched.\n%1")
                .arg(error));
    }
    SettingsContext context;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        context.screenWidth = screen->size().width();
        context.screenHeight = screen->size().height();
    }
    context.dataDir = m_services.dataDir;
    context.currentFontName = QStringLiteral("Verdana");
    context.today = std::floor(m_services.clock->now());
    context.regionalTwentyFourHour = m_services.format.usesTwentyFourHourClock();
    m_settings = varoziz::ReadIni(file, context, m_services.format);

    applyWindowBounds();
    applyStayOnTop(m_settings.OnTop);
    StayonTop1->setChecked(m_settings.OnTop);
    // The choice is kept for a session on a desktop that can honour it; Options says why it
    // cannot be made here.
    StayonTop1->setEnabled(windowsCanStayOnTop());
    applyListFont();
}

void TForm1::rememberTaskFileForm() {
    const std::optional<RegionalFormat> remembered = taskFileForm(m_settings);
    if (remembered && remembered->sameForm(m_services.format))
        return;
    varoziz::rememberTaskFileForm(m_settings, m_services.format);
    // With no file and no form remembered nothing can be misread: the form is written with the
    // other settings.
    if (!remembered && !QFileInfo::exists(m_store.path()))
        return;
    ProfileFile file(settingsPath());
    if (m_settingsUnreadable || !file.load().isEmpty())
        return;
    WriteTaskFileForm(file, m_settings);
    if (const QString error = file.save(); !error.isEmpty())
        m_services.messages->error(error);
}

void TForm1::applyListFont() {
    ListView1->setFont(ListAppearance::fontFromSettings(m_settings));
    QPalette palette = ListView1->palette();
    palette.setColor(QPalette::Text, ListAppearance::colourFromCode(
                                         m_settings.fontColor, QApplication::palette(ListView1)));
    ListView1->setPalette(palette);
}

void TForm1::applyWindowBounds() {
    // The saved bounds are the person's to edit: fitted to the screens there are now.
    placeOnScreens(*this,
                   QRect(m_settings.left, m_settings.top, m_settings.width, m_settings.height));
}

bool TForm1::WriteIni() {
    const QRect bounds = isMinimized() || isMaximized() ? normalGeometry() : geometry();
    m_settings.top = pos().y();
    m_settings.left = pos().x();
    if (isMinimized() || isMaximized()) {
        m_settings.top = bounds.top();
        m_settings.left = bounds.left();
    }
    m_settings.width = bounds.width();
    m_settings.height = bounds.height();
    m_settings.OnTop = StayonTop1->isChecked();
    if (m_dueCheck && m_dueCheck->lastCheckTime() != 0.0)
        m_settings.lastShownDate = m_dueCheck->lastCheckTime();
    if (ListView1) {
        const QFont f = ListView1->font();
        m_settings.fontName = f.family();
        m_settings.fontSize = f.pointSize() > 0 ? f.pointSize() : m_settings.fontSize;
        m_settings.fontBold = f.bold();
        m_settings.fontItalic = f.italic();
    }
    if (m_settingsUnreadable)
        return true;
    ProfileFile file(settingsPath());
    if (!file.load().isEmpty())
        return true;
    varoziz::WriteIni(file, m_settings, m_services.format);
    if (const QString error = file.save(); !error.isEmpty()) {
        m_services.messages->error(error);
        return false;
    }
    return true;
}

void TForm1::showAtStart(bool hidden) {
    // A long list is read once the window has been drawn saying so: the person sees at once
    // that the program has started, and the reading follows in the next turn of the event
    // loop (see eventFilter). Hidden, nothing is drawn, and the reminders are read at once.
    if (m_readPending && hidden)
        readReminders();
    if (!hidden)
        show();
    else if (m_settings.ClickMinTray && m_tray->trayAvailable())
        m_tray->hideToTray();
    else
        m_tray->minimizeToTaskBar();
}

void TForm1::bringToFront(const QString& activationToken) {
    // From the tray the icon goes as the window comes back, as Restore does.
    if (m_tray->iconShown())
        m_tray->icon()->hide();
    if (isMinimized())
        showNormal();
    else
        show();
    askForAttention(this, activationToken);
}

void TForm1::applyStayOnTop(bool onTop) {
    // Where no window can stay on top, asking would only hide and show the window again.
    if (!windowsCanStayOnTop())
        onTop = false;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flags of a shown window hides it; it is shown again as it was, minimised
    // ones included.
    const bool wasVisible = isVisible();
    const Qt::WindowStates state = windowState();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) {
        setWindowState(state);
        show();
    }
}

int TForm1::execModal(QDialog& dialog) {
    ++m_modalDepth;
    const auto leave = qScopeGuard([this] {
        if (--m_modalDepth == 0)
            applyStayOnTop(m_settings.OnTop);
    });
    applyStayOnTop(false);
    return dialog.exec();
}

int TForm1::execModalPausingDueCheck(QDialog& dialog) {
    const DueCheck::Pause pause(*m_dueCheck);
    return execModal(dialog);
}

} // namespace varoziz
