/*
 * Builds and runs the Options dialog: a section list on the left picks the page of a tab widget,
 * and a tool bar under the pages holds Help, Exit / Save and Cancel. The constructor builds the
 * list, the pages and the tool bar, lays them in a grid, and then loads every control from the
 * shared Settings in FormCreate. Settings change only in Exit / Save, which first registers or
 * unregisters the login start and stays open if that fails, then copies the other choices and the
 * pending font. Closing by any path reaches done, which stores the dialog's position and writes
 * the settings file.
 */
#include "shell/OptionsForm.h"

#include "platform/core/Autostart.h"
#include "platform/core/MessageBoxes.h"
#include "shell/DialogPlacement.h"
#include "shell/OptionsIcons.h"
#include "shell/OptionsRadioGroup.h"
#include "store/Settings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace varoziz {
namespace {

// The narrowest the section list may be; setVisible widens it only when a translated section name
// needs more room.
constexpr int DesignedListWidth = 149;

// The client size handed to fitAndPlaceCentredOver on the first show.
constexpr QSize DesignedClientSize(481, 272);

// Builds an auto-raised tool button with its icon beside its text; the Latin-1 name becomes the
// object name.
QToolButton* toolButton(const QString& text, const QString& hint, const QIcon& icon,
                        const char* name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    // Set on the button rather than through an action, so the access key follows the text
    // in every language.
    button->setText(text);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

// Wraps one widget in a titled group box. The content is reparented to the group and aligned left,
// so a button or check box keeps its own width instead of stretching across the box.
QGroupBox* groupWith(const QString& title, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    content->setParent(group);
    layout->addWidget(content, 0, Qt::AlignLeft);
    return group;
}

} // namespace

// The window hints list the title, close and minimize buttons explicitly, so no maximize button is
// offered, and the dialog stays above other windows.
TnewOpForm::TnewOpForm(OptionsHost host, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowStaysOnTopHint)
    , m_host(std::move(host))
    , m_mainWindow(mainWindow) {
    setObjectName(QStringLiteral("newOpForm"));
    setWindowTitle(QStringLiteral("Options"));
    // A pixel size rather than a point size keeps the text the same height in pixels whatever the
    // screen's DPI setting, matching the designed sizes.
    QFont designFont(QStringLiteral("Arial"));
    designFont.setPixelSize(13);
    setFont(designFont);

    // The three builders must run before the grid and before FormCreate, which dereferences every
    // control they create.
    buildList();
    buildPages();
    buildToolBar();

    // The list sits in column 0, and the pages sit in column 1, which takes all extra width; the
    // tool bar sits under the pages, aligned right.
    auto* grid = new QGridLayout(this);
    grid->addWidget(ListView1, 0, 0);
    grid->addWidget(PageControl1, 0, 1);
    grid->addWidget(tBar1, 1, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    FormCreate();
}

// The rows are added in the same order as the tabs in buildPages, because ListView1Click uses a
// row number directly as a tab index. A new section needs a row and a tab at the same position.
void TnewOpForm::buildList() {
    ListView1 = new QListWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Sections"));
    ListView1->setIconSize(QSize(24, 24));
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    // This width is provisional; setVisible recomputes it once the texts are final.
    ListView1->setFixedWidth(DesignedListWidth);
    ListView1->setMinimumHeight(217);
    ListView1->setSpacing(2);
    ListView1->addItem(
        new QListWidgetItem(optionsicons::startMinimize(), QStringLiteral("Start/Minimize")));
    ListView1->addItem(
        new QListWidgetItem(optionsicons::fontMessages(), QStringLiteral("Font/Messages")));
    ListView1->addItem(
        new QListWidgetItem(optionsicons::timeFormat(), QStringLiteral("Time Format")));
    // Keyboard and mouse both choose the section.
    connect(ListView1, &QListWidget::itemSelectionChanged, this, &TnewOpForm::ListView1Click);
}

// Tab 0 is start/minimize, tab 1 is font/messages and tab 2 is time format, matching the list
// rows.
void TnewOpForm::buildPages() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setMinimumSize(310, 217);
    TabSheet1 = buildStartPage();
    TabSheet2 = buildFontPage();
    TabSheet3 = buildTimePage();
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Start/Min."));
    PageControl1->addTab(TabSheet2, QStringLiteral("Font/Msg."));
    PageControl1->addTab(TabSheet3, QStringLiteral("Time Format"));
}

QWidget* TnewOpForm::buildStartPage() {
    // The page has no parent yet; addTab reparents it to the tab widget.
    auto* page = new QWidget;
    RGStartUp =
        new OptionsRadioGroup(QStringLiteral("Start program when I log in"),
                              {QStringLiteral("Start"), QStringLiteral("Don't start")}, page);
    RGStartUp->setObjectName(QStringLiteral("RGStartUp"));
    // Inside the group, indented under the choice it belongs to: Start.
    cBoxStartHidden = new QCheckBox(QStringLiteral("Start hidden at login"), RGStartUp);
    auto* hiddenRow = new QHBoxLayout;
    // The left margin is the indicator width plus the label spacing, so the check box lines up
    // with the text of the radio buttons rather than with their circles.
    hiddenRow->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                      style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing),
                                  0, 0, 0);
    hiddenRow->addWidget(cBoxStartHidden);
    // OptionsRadioGroup adds one widget per item to its vertical layout, so index 1 falls between
    // Start and Don't start.
    qobject_cast<QBoxLayout*>(RGStartUp->layout())->insertLayout(1, hiddenRow);
    cBoxStartHidden->setObjectName(QStringLiteral("cBoxStartHidden"));
    // Only a program that starts at login can start hidden there.
    connect(RGStartUp, &OptionsRadioGroup::itemIndexChanged, cBoxStartHidden,
            [this](int index) { cBoxStartHidden->setEnabled(index == 0); });
    RGOnMinimize = new OptionsRadioGroup(QStringLiteral("After clicking on the Minimize button:"),
                                         {QStringLiteral("Minimize to Task Bar"),
                                          QStringLiteral("Minimize to the notification area")},
                                         page);
    RGOnMinimize->setObjectName(QStringLiteral("RGOnMinimize"));
    lbNoTray = new QLabel(QStringLiteral("This desktop has no notification area: Varoziz "
                                         "minimizes to the task bar instead."),
                          page);
    lbNoTray->setObjectName(QStringLiteral("lbNoTray"));
    lbNoTray->setWordWrap(true);
    // Only a notice: the tray choice stays selectable when the host reports no notification area.
    lbNoTray->setVisible(!m_host.trayAvailable);
    lbNoOnTop = new QLabel(
        QStringLiteral("This desktop keeps no window on top: Stay on Top is not available."), page);
    lbNoOnTop->setObjectName(QStringLiteral("lbNoOnTop"));
    lbNoOnTop->setWordWrap(true);
    lbNoOnTop->setVisible(!m_host.canStayOnTop);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(RGStartUp);
    layout->addWidget(RGOnMinimize);
    layout->addWidget(lbNoTray);
    layout->addWidget(lbNoOnTop);
    layout->addStretch();
    return page;
}

QWidget* TnewOpForm::buildFontPage() {
    auto* page = new QWidget;
    // The ampersand makes A the access key.
    btFont = new QPushButton(QStringLiteral("Ch&ange"));
    btFont->setObjectName(QStringLiteral("btFont"));
    connect(btFont, &QPushButton::clicked, this, &TnewOpForm::btFontClick);
    // groupWith reparents btFont into the group box.
    GBoxFont = groupWith(QStringLiteral("Main window font"), btFont, page);
    GBoxFont->setObjectName(QStringLiteral("GBoxFont"));

    cBoxLateMsg = new QCheckBox(QStringLiteral("Show when 24 hours late"));
    cBoxLateMsg->setObjectName(QStringLiteral("cBoxLateMsg"));
    GBoxLateMsg = groupWith(QStringLiteral("Overdue message notification"), cBoxLateMsg, page);
    GBoxLateMsg->setObjectName(QStringLiteral("GBoxLateMsg"));
    // Beside the message window, the desktop's own notification: on Wayland the window may
    // open behind others, and the notification is where the person sees the reminder.
    cBoxDesktopNotify = new QCheckBox(QStringLiteral("Also show a desktop notification"));
    cBoxDesktopNotify->setObjectName(QStringLiteral("cBoxDesktopNotify"));
    GBoxDesktopNotify =
        groupWith(QStringLiteral("When a reminder falls due"), cBoxDesktopNotify, page);
    GBoxDesktopNotify->setObjectName(QStringLiteral("GBoxDesktopNotify"));

    CBoxExitWarning = new QCheckBox(QStringLiteral("Show when exiting Varoziz"));
    CBoxExitWarning->setObjectName(QStringLiteral("CBoxExitWarning"));
    GBoxWarning =
        groupWith(QStringLiteral("Warning screen when closing program"), CBoxExitWarning, page);
    GBoxWarning->setObjectName(QStringLiteral("GBoxWarning"));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(GBoxFont);
    layout->addWidget(GBoxLateMsg);
    layout->addWidget(GBoxDesktopNotify);
    layout->addWidget(GBoxWarning);
    layout->addStretch();
    return page;
}

QWidget* TnewOpForm::buildTimePage() {
    auto* page = new QWidget;
    // Index 0 is AM/PM and 1 is 24-hour; FormCreate and btOKClick map Clock24 the same way.
    rgTimeFormat = new OptionsRadioGroup(
        QStringLiteral("Time format"),
        {QStringLiteral("AM/PM (ex: 2:25 pm)"), QStringLiteral("24 Hour (ex: 14:25)")}, page);
    rgTimeFormat->setObjectName(QStringLiteral("rgTimeFormat"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rgTimeFormat);
    layout->addStretch();
    return page;
}

void TnewOpForm::buildToolBar() {
    tBar1 = new QToolBar(this);
    tBar1->setObjectName(QStringLiteral("tBar1"));
    tBar1->setIconSize(QSize(16, 16));
    tBar1->setMovable(false);
    tBar1->setFloatable(false);
    btHelp = toolButton(QStringLiteral(" &Help         "), QStringLiteral("Help for this section"),
                        optionsicons::help(), "btHelp", tBar1);
    btOK = toolButton(QStringLiteral(" &Exit / Save"),
                      QStringLiteral("Close this section - save your changes"),
                      optionsicons::save(), "btOK", tBar1);
    btCancel = toolButton(QStringLiteral(" &Cancel"),
                          QStringLiteral("Close this section - don't save your changes"),
                          optionsicons::cancel(), "btCancel", tBar1);
    tBar1->addWidget(btHelp);
    tBar1->addWidget(btOK);
    tBar1->addWidget(btCancel);
    connect(btHelp, &QToolButton::clicked, this, &TnewOpForm::btHelpClick);
    connect(btOK, &QToolButton::clicked, this, &TnewOpForm::btOKClick);
    connect(btCancel, &QToolButton::clicked, this, &TnewOpForm::btCancelClick);
}

// Copies Settings into the controls. m_pendingFont starts as the font in use, so Exit / Save
// without Change reapplies the same font.
void TnewOpForm::FormCreate() {
    const Settings& s = *m_host.settings;
    PageControl1->setCurrentIndex(0);
    m_pendingFont = m_host.listFont();
    // Cleared first so that no choice stays shown when neither flag is set. If both flags are set,
    // the tray wins because it is set last.
    RGOnMinimize->setItemIndex(-1);
    if (s.ClickMinTaskBar)
        RGOnMinimize->setItemIndex(0);
    if (s.ClickMinTray)
        RGOnMinimize->setItemIndex(1);
    // Setting the index also fires itemIndexChanged, but the check box's state is set directly as
    // well, so it holds even when no change signal fires.
    RGStartUp->setItemIndex(s.StartWithWindows ? 0 : 1);
    cBoxStartHidden->setChecked(s.StartHidden);
    cBoxStartHidden->setEnabled(s.StartWithWindows);
    cBoxLateMsg->setChecked(s.ShowLateMsg);
    cBoxDesktopNotify->setChecked(s.desktopNotification);
    CBoxExitWarning->setChecked(s.ShowExitForm);
    rgTimeFormat->setItemIndex(s.Clock24 ? 1 : 0);
}

// Sized and placed when first shown, after translation has given the texts their length.
void TnewOpForm::setVisible(bool visible) {
    // m_placed limits the sizing and placing to the first show; later shows keep the dialog's
    // current geometry.
    if (visible && !m_placed) {
        m_placed = true;
        // The section list is as wide as its longest translated name, never narrower than
        // designed, so no name needs a scroll bar.
        const int widest = ListView1->sizeHintForColumn(0);
        // Example: with sizeHintForColumn 180, frame width 1 and spacing 2, the frame term is 2 +
        // 4 + 4 = 10, so the list becomes 190 wide. With a hint of 120 it would be 130, and the
        // list stays at 149.
        const int frame = 2 * ListView1->frameWidth() + 2 * ListView1->spacing() + 4;
        ListView1->setFixedWidth(std::max(DesignedListWidth, widest + frame));
        // This runs before QDialog::setVisible, so the dialog appears already sized and placed.
        fitAndPlaceCentredOver(this, DesignedClientSize, m_mainWindow);
    }
    QDialog::setVisible(visible);
}

// Runs on every show, so each opening starts again at the first section.
void TnewOpForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TnewOpForm::FormShow() {
    ListView1->setFocus();
    // With single selection, making row 0 current also selects it, and the selection signal brings
    // tab 0 forward through ListView1Click.
    ListView1->setCurrentRow(0);
}

// An empty selection is ignored, and the bounds check keeps a row without a matching tab from
// changing the page.
void TnewOpForm::ListView1Click() {
    const QList<QListWidgetItem*> selected = ListView1->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = ListView1->row(selected.first());
    if (row >= 0 && row < PageControl1->count())
        PageControl1->setCurrentIndex(row);
}

void TnewOpForm::btFontClick() {
    // The chooser starts from the font in use, not from one picked earlier in this session; if
    // nothing is chosen, m_pendingFont is left unchanged.
    if (auto chosen = m_host.fontChooser->chooseFont(m_host.listFont(), this))
        m_pendingFont = *chosen;
}

void TnewOpForm::btHelpClick() {
    // The help callback is optional; when it is empty, Help does nothing.
    if (m_host.showHelp)
        m_host.showHelp(HelpContext);
}

// Registers or unregisters the program; false when that failed and the confirmation stops.
bool TnewOpForm::applyStartUp() {
    Settings& s = *m_host.settings;
    MessageBoxes& messages = *m_host.messages;
    const bool hidden = cBoxStartHidden->isChecked();
    // A new entry, or one that must now start the program otherwise.
    if (RGStartUp->itemIndex() == 0 && (!s.StartWithWindows || hidden != s.StartHidden)) {
        const QStringList arguments =
            hidden ? QStringList{QStringLiteral("--hidden")} : QStringList{};
        // On failure, the function returns before any setting changes, StartHidden included.
        if (!m_host.autostart->registerProgram(RunValueName, m_host.executablePath, arguments)) {
            messages.error(QStringLiteral("Failed to set data for '%1'").arg(RunValueName));
            return false;
        }
        if (!s.StartWithWindows)
            messages.plain(QStringLiteral("Varoziz will now start when you log in"));
        s.StartWithWindows = true;
    }
    // The hidden choice is stored even when Don't start is chosen, so it returns with the next
    // registration.
    s.StartHidden = hidden;
    // Unregistering is tried only when the program is recorded as registered.
    if (RGStartUp->itemIndex() == 1 && s.StartWithWindows) {
        switch (m_host.autostart->unregisterProgram(RunValueName)) {
        case Autostart::RemoveResult::KeyNotFound:
            messages.plain(QStringLiteral("Key not found"));
            break;
        case Autostart::RemoveResult::Removed:
            messages.plain(QStringLiteral("Removed: ") + RunValueName);
            break;
        case Autostart::RemoveResult::NotFound:
            messages.plain(QStringLiteral("Not found: ") + RunValueName);
            break;
        case Autostart::RemoveResult::Failed:
            // The entry is still there, so the program would still start: saying otherwise
            // would be false.
            messages.error(QStringLiteral("Failed to remove '%1'").arg(RunValueName));
            return false;
        }
        // KeyNotFound, Removed and NotFound all count as no longer registered; only Failed keeps
        // the setting.
        s.StartWithWindows = false;
        messages.plain(QStringLiteral("Varoziz will no longer start when you log in"));
    }
    return true;
}

void TnewOpForm::btOKClick() {
    // If applying the start-up choice fails, the dialog stays open and no other setting is
    // written.
    if (!applyStartUp())
        return;
    Settings& s = *m_host.settings;
    // With no minimize choice (-1), both flags are left as they were.
    if (RGOnMinimize->itemIndex() == 0) {
        s.ClickMinTaskBar = true;
        s.ClickMinTray = false;
    } else if (RGOnMinimize->itemIndex() == 1) {
        s.ClickMinTaskBar = false;
        s.ClickMinTray = true;
    }
    s.Clock24 = rgTimeFormat->itemIndex() == 1;
    s.ShowLateMsg = cBoxLateMsg->isChecked();
    s.desktopNotification = cBoxDesktopNotify->isChecked();
    s.ShowExitForm = CBoxExitWarning->isChecked();
    // The font and write callbacks are optional; accept() then leads to done, which writes the
    // file again with the position.
    if (m_host.setListFont)
        m_host.setListFont(m_pendingFont);
    if (m_host.writeSettings)
        m_host.writeSettings();
    accept();
}

void TnewOpForm::btCancelClick() {
    // reject() also passes through done, so cancelling still stores the position and writes the
    // settings file.
    reject();
}

// Every way of closing ends here: the dialog's place is kept and the settings file written.
void TnewOpForm::done(int result) {
    m_host.settings->OpFTop = y();
    m_host.settings->OpFLeft = x();
    if (m_host.writeSettings)
        m_host.writeSettings();
    QDialog::done(result);
}

} // namespace varoziz
