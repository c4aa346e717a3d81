// The reminder list of the main window: rows, filter, selection, sorting and deactivation.

#include "shell/MainWindow.h"

#include "shell/DueCheck.h"

#include "calendar/DateTimeValue.h"
#include "platform/gui/Translator.h"
#include "schedule/RuleWords.h"

#include "shell/ReminderListHeader.h"
#include "shell/ReminderRow.h"
#include "shell/ReminderRowDelegate.h"
#include "shell/ReminderRowModel.h"
#include "shell/TrayIcon.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace varoziz {
namespace {

QColor inactiveRowColour() {
    return QColor(128, 128, 128);
}

bool isValidColumn(int column) {
    return column >= 0 && column < ReminderRow::ColumnCount;
}

} // namespace

void TForm1::buildList() {
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("ListArea"));
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The filter above the list: typing narrows the list to the reminders that hold the text.
    edFilter = new QLineEdit(area);
    edFilter->setObjectName(QStringLiteral("edFilter"));
    edFilter->setPlaceholderText(QStringLiteral("Search reminders"));
    edFilter->setAccessibleName(QStringLiteral("Search reminders"));
    edFilter->installEventFilter(this);
    auto* filterRow = new QHBoxLayout;
    filterRow->setContentsMargins(4, 4, 4, 4);
    filterRow->addWidget(edFilter);
    layout->addLayout(filterRow);

    ListView1 = new QTreeView(area);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Reminders"));
    m_rows = new ReminderRowModel(
        m_store, m_services.format.locale(),
        [this](const QString& nextRun, bool padHour) { return nextRunCellText(nextRun, padHour); },
        this);
    m_rows->setRuleSummary([this](int storeIndex) {
        const RuleWords words([this](const QString& text) { return translate(text); },
                              m_store.format(), m_settings.Clock24);
        return words.summary(m_store, storeIndex, m_services.clock->now());
    });
    ListView1Header = new ReminderListHeader(ListView1);
    ListView1->setHeader(ListView1Header);
    ListView1->setModel(m_rows);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Sorting is ours (ListView1ColumnClick); switching the view's own off also makes the
    // header unclickable, so that is switched back on.
    ListView1->setSortingEnabled(false);
    ListView1Header->setSectionsClickable(true);
    ListView1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The columns share the list's width exactly; a stretched last column would take the
    // remainder the width rule drops.
    ListView1Header->setStretchLastSection(false);
    ListView1Header->setSectionResizeMode(QHeaderView::Interactive);
    ListView1->setItemDelegate(
        new ReminderRowDelegate(&TForm1::ListView1AdvancedCustomDrawItem, ListView1));
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    layout->addWidget(ListView1);
    setCentralWidget(area);
    setTabOrder(edFilter, ListView1);

    connect(ListView1Header, &QHeaderView::sectionClicked, this, &TForm1::ListView1ColumnClick);
    connect(ListView1Header, &QHeaderView::sectionResized, this, &TForm1::columnResizedByHand);
    connect(ListView1, &QTreeView::doubleClicked, this, &TForm1::ListView1DblClick);
    // Keyboard moves change the selection too; the buttons follow it whichever way it
    // changes.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TForm1::applySelectionRule);
    connect(edFilter, &QLineEdit::textChanged, this, &TForm1::filterChanged);
    // The placeholder row only ever comes and goes with a reset.
    connect(m_rows, &QAbstractItemModel::modelReset, this, &TForm1::spanPlaceholder);
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        edFilter->setFocus(Qt::ShortcutFocusReason);
        edFilter->selectAll();
    });
}

void TForm1::filterChanged(const QString& text) {
    // The chosen reminder stays chosen while the filter still shows it.
    const ReminderId chosen = selectedReminder();
    m_rows->setFilter(text);
    if (chosen != 0)
        selectReminder(chosen);
    applySelectionRule();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Esc in the filter clears it; in an empty filter it goes back to the list.
    if (edFilter && watched == edFilter && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (edFilter->text().isEmpty())
            ListView1->setFocus(Qt::OtherFocusReason);
        else
            edFilter->clear();
        return true;
    }
    // From the keyboard, Enter modifies the selected reminder and Delete removes it, through
    // the toolbar's commands so they do only what the buttons allow at the moment.
    if (ListView1 && watched == ListView1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                btModify->trigger();
                return true;
            }
            if (key->key() == Qt::Key_Delete) {
                btRemove->trigger();
                return true;
            }
        }
    }
    if (ListView1 && watched == ListView1->viewport()) {
        if (event->type() == QEvent::Paint && m_readPending)
            QTimer::singleShot(0, this, [this] {
                if (m_readPending)
                    readReminders();
            });
        if (event->type() == QEvent::Resize)
            FormResize();
        else if (event->type() == QEvent::MouseButtonRelease)
            ListView1Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::spanPlaceholder() {
    // "No reminder matches" and "Reading the reminders…" are longer than the narrowest
    // Reminder column: such a row reads across the whole list. Only a change is passed on,
    // since the list lays out every row again for it (a reset ends any spanning).
    const bool span = isPlaceholderRow(0) && (m_rows->isFiltered() || m_readPending);
    if (span != ListView1->isFirstColumnSpanned(0, {}))
        ListView1->setFirstColumnSpanned(0, {}, span);
}

int TForm1::nextRunCellNeeds() const {
    // Measured once for each font and clock: the window asks on every resize.
    if (m_nextRunWidth && m_nextRunWidth->font == ListView1->font() &&
        m_nextRunWidth->clock24 == m_settings.Clock24)
        return m_nextRunWidth->width;
    // The widest cell the list may show: the longest regional day and month names.
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        const double moment = DateTimeValue::fromParts(2026, month, 28, (12 * 60 + 55) * 60000);
        widest = std::max(widest, ListView1->fontMetrics().horizontalAdvance(
                                      m_nextRunCell.format(moment, m_settings.Clock24, true)));
    }
    const int needs =
        widest + 2 * ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
    m_nextRunWidth = NextRunWidth{ListView1->font(), m_settings.Clock24, needs};
    return needs;
}

void TForm1::FormResize() {
    // The shares the person left by resizing columns, or the designed ones; the window's size
    // only scales them.
    const auto widths = ReminderRow::columnWidths(
        ListView1->viewport()->width(), ReminderRow::sharesFromText(m_settings.columnShares),
        nextRunCellNeeds());
    const QScopedValueRollback sizing(m_sizingColumns, true);
    for (int c = 0; c < ReminderRow::ColumnCount; ++c)
        ListView1Header->resizeSection(c, widths[static_cast<std::size_t>(c)]);
}

void TForm1::columnResizedByHand() {
    if (m_sizingColumns)
        return;
    std::array<int, ReminderRow::ColumnCount> widths{};
    for (int c = 0; c < ReminderRow::ColumnCount; ++c)
        widths[static_cast<std::size_t>(c)] = ListView1Header->sectionSize(c);
    m_settings.columnShares = ReminderRow::sharesText(widths);
}

QString TForm1::nextRunCellText(const QString& dateTimeText, bool padHour) const {
    const std::optional<double> moment = m_services.format.parseDateTime(dateTimeText);
    return moment ? m_nextRunCell.format(*moment, m_settings.Clock24, padHour) : QString();
}

void TForm1::fillList() {
    m_rows->storeReset();
    Deletealltasks1->setEnabled(!m_store.isEmpty());
    applySelectionRule();
}

void TForm1::showNextRuns() {
    m_rows->refreshTexts();
}

void TForm1::recordAdded(ReminderId id) {
    m_rows->recordAdded(id);
    Deletealltasks1->setEnabled(true);
}

void TForm1::recordChanged(ReminderId id) {
    m_rows->recordChanged(id);
    // The next command must act on a reminder the person chooses again, not on one a change
    // left selected.
    ListView1->clearSelection();
}

void TForm1::recordRemoved(ReminderId id) {
    m_rows->recordRemoved(id);
    // The view would select the row that moved up; the next Remove or Active must not act on
    // a reminder the person never chose.
    ListView1->clearSelection();
    Deletealltasks1->setEnabled(!m_store.isEmpty());
    applySelectionRule();
}

void TForm1::trayTipOutdated() {
    if (m_tray->iconShown())
        showNextInTray();
}

void TForm1::showNextInTray() {
    int next = -1;
    std::optional<double> earliest;
    for (int index = 0; index < m_store.count(); ++index) {
        if (!m_store.isActive(index))
            continue;
        const std::optional<double> run = m_store.nextRunOf(index);
        if (run && (!earliest || *run < *earliest)) {
            earliest = run;
            next = index;
        }
    }
    const QString tip = next < 0
                            ? _("No reminder to come")
                            : _("Next: %1, %2")
                                  .arg(m_store.nameAt(next),
                                       m_nextRunCell.format(*earliest, m_settings.Clock24, false));
    m_tray->icon()->setToolTip(QStringLiteral("Varoziz\n") + tip);
}

bool TForm1::isPlaceholderRow(int row) const {
    return m_rows->isPlaceholderRow(row);
}

int TForm1::rowOfCaption(const QString& caption, Qt::CaseSensitivity cs) const {
    for (int row = 0; row < m_rows->rowCount(); ++row)
        if (m_rows->index(row, ReminderRow::Reminder).data().toString().compare(caption, cs) == 0)
            return row;
    return -1;
}

int TForm1::rowOf(ReminderId id) const {
    return m_rows->rowOf(id);
}

void TForm1::selectRow(int row) {
    ListView1->selectionModel()->setCurrentIndex(
        m_rows->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TForm1::selectReminder(ReminderId id) {
    ListView1->clearSelection();
    const int row = rowOf(id);
    if (row < 0)
        return false;
    selectRow(row);
    return true;
}

ReminderId TForm1::selectedReminder() const {
    const int row = selectedRow();
    if (row < 0 || isPlaceholderRow(row))
        return 0;
    return m_rows->idAt(row);
}

bool TForm1::selectRowOfCaption(const QString& caption) {
    const int row = rowOfCaption(caption);
    if (row < 0)
        return false;
    selectRow(row);
    return true;
}

int TForm1::selectedRow() const {
    int last = -1;
    for (const QModelIndex& index : ListView1->selectionModel()->selectedRows())
        last = std::max(last, index.row());
    return last;
}

void TForm1::applySelectionRule() {
    const int row = selectedRow();
    const bool reminderSelected = row >= 0 && !isPlaceholderRow(row);
    btModify->setEnabled(reminderSelected);
    btRemove->setEnabled(reminderSelected);
    btActive->setEnabled(reminderSelected);
}

void TForm1::ListView1Click() {
    applySelectionRule();
    // The due check waits while the person works in the list.
    m_dueCheck->holdAfterClick();
}

void TForm1::ListView1DblClick(const QModelIndex& index) {
    const int row = selectedRow();
    if (!index.isValid() || row < 0 || isPlaceholderRow(row))
        return;
    btModify->trigger();
}

QColor TForm1::ListView1AdvancedCustomDrawItem(const QModelIndex& index, const QColor& listText) {
    if (index.siblingAtColumn(ReminderRow::Active).data(ReminderRow::InactiveRole).toBool())
        return inactiveRowColour();
    return listText;
}

void TForm1::SetColumnImage(int column, bool show, int image) {
    ListView1Header->setColumnImage(column, show, image);
}

void TForm1::ListView1ColumnClick(int column) {
    if (!isValidColumn(column))
        return;
    bool& descending = m_settings.SortDescending[static_cast<std::size_t>(column)];
    sortRows(column, descending);
    descending = !descending;
    for (int c = 0; c < ReminderRow::ColumnCount; ++c) {
        if (c == column)
            SetColumnImage(
                c, true, descending ? ReminderListHeader::DownArrow : ReminderListHeader::UpArrow);
        else
            SetColumnImage(c, false, ReminderListHeader::NoImage);
    }
    m_settings.LastColumnClicked = column;
}

void TForm1::sortRows(int column, bool descending) {
    m_rows->sort(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Performing the column click twice sorts the column both ways and leaves its flag as it was
// read, so the list comes back in the order and with the arrow it had when it was saved.
// Both sorts are stable, so the second alone gives the order of the pair: rows that compare
// equal keep their order through either. The first click therefore only flips the flag
// (its arrow is replaced by the second's), which spares a start one sort of every row.
void TForm1::restoreSort() {
    if (!isValidColumn(m_settings.LastColumnClicked))
        m_settings.LastColumnClicked = 0;
    const int column = m_settings.LastColumnClicked;
    bool& descending = m_settings.SortDescending[static_cast<std::size_t>(column)];
    descending = !descending;
    ListView1ColumnClick(column);
}

} // namespace varoziz
