// The reminder list of the main window: rows, selection, sorting and deactivation.

#include "shell/MainWindow.h"

#include "shell/DueCheck.h"

#include "calendar/DateTimeValue.h"
#include "platform/gui/Translator.h"

#include "shell/ReminderListHeader.h"
#include "shell/ReminderRow.h"
#include "shell/ReminderRowDelegate.h"
#include "shell/TrayIcon.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTreeWidget>

#include <algorithm>

namespace varoziz {
namespace {

QColor inactiveRowColour() {
    return QColor(128, 128, 128);
}

// Drawing is suspended while rows are rewritten, and resumed as it was however the scope is
// left.
[[nodiscard]] auto updatesSuspended(QWidget* widget) {
    const bool wasEnabled = widget->updatesEnabled();
    widget->setUpdatesEnabled(false);
    return qScopeGuard([widget, wasEnabled] { widget->setUpdatesEnabled(wasEnabled); });
}

bool isValidColumn(int column) {
    return column >= 0 && column < ReminderRow::ColumnCount;
}

} // namespace

void TForm1::buildList() {
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setAccessibleName(QStringLiteral("Reminders"));
    ListView1Header = new ReminderListHeader(ListView1);
    ListView1->setHeader(ListView1Header);
    ListView1->setColumnCount(ReminderRow::ColumnCount);
    ListView1->setHeaderLabels({QStringLiteral("Reminder"), QStringLiteral("Next run"),
                                QStringLiteral("Type"), QStringLiteral("Active")});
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
    setCentralWidget(ListView1);

    connect(ListView1Header, &QHeaderView::sectionClicked, this, &TForm1::ListView1ColumnClick);
    connect(ListView1Header, &QHeaderView::sectionResized, this, &TForm1::columnResizedByHand);
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, &TForm1::ListView1DblClick);
    // Keyboard moves change the selection too; the buttons follow it whichever way it
    // changes.
    connect(ListView1, &QTreeWidget::itemSelectionChanged, this, &TForm1::applySelectionRule);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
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
        if (event->type() == QEvent::Resize)
            FormResize();
        else if (event->type() == QEvent::MouseButtonRelease)
            ListView1Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

int TForm1::nextRunCellNeeds() const {
    // The widest cell the list may show: the longest regional day and month names.
    int widest = 0;
    for (int month = 1; month <= 12; ++month) {
        const double moment = DateTimeValue::fromParts(2026, month, 28, (12 * 60 + 55) * 60000);
        widest = std::max(widest, ListView1->fontMetrics().horizontalAdvance(
                                      m_nextRunCell.format(moment, m_settings.Clock24, true)));
    }
    return widest + 2 * ListView1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 12;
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

const QIcon& TForm1::snoozeMark() const {
    if (m_snoozeMark.isNull()) {
        // A small clock face: the cell's text stays the next run alone, so sorting and
        // widths read it as before.
        QPixmap face(16, 16);
        face.fill(Qt::transparent);
        QPainter painter(&face);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x30, 0x60, 0xa0), 1.5));
        painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        painter.drawLine(QPointF(8, 8), QPointF(8, 4));
        painter.drawLine(QPointF(8, 8), QPointF(11, 8));
        painter.end();
        m_snoozeMark = QIcon(face);
    }
    return m_snoozeMark;
}

void TForm1::showInRow(QTreeWidgetItem& row, ReminderId id, const ReminderRecord& record,
                       bool padHour, bool snoozed) const {
    row.setText(ReminderRow::Reminder, record.name);
    row.setData(ReminderRow::Reminder, ReminderRow::IdRole, QVariant::fromValue(id));
    const QString nextRun = nextRunCellText(record.nextRun, padHour);
    row.setText(ReminderRow::NextRun, nextRun);
    // A snoozed reminder shows the moment it was put off to, marked as such for the eye and
    // for a screen reader.
    row.setData(ReminderRow::NextRun, Qt::DecorationRole, snoozed ? snoozeMark() : QVariant());
    row.setData(ReminderRow::NextRun, Qt::AccessibleTextRole,
                snoozed ? nextRun + QStringLiteral(", ") + _(QStringLiteral("snoozed"))
                        : QVariant());
    row.setText(ReminderRow::Type, ReminderRow::typeDisplayName(record));
    row.setText(ReminderRow::Active, ReminderRow::activeText(record.active));
    row.setData(ReminderRow::Active, ReminderRow::InactiveRole, !record.active);
}

void TForm1::fillList() {
    // Every row is made first and added together: one insertion into the list instead of a
    // thousand. Rows added to the list show a one-digit hour with a leading zero.
    ListView1->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_store.count());
    for (int index = 0; index < m_store.count(); ++index) {
        auto* row = new QTreeWidgetItem;
        showInRow(*row, m_store.idAt(index), m_store.at(index), true,
                  m_store.snoozeOf(index).has_value());
        rows.append(row);
    }
    ListView1->addTopLevelItems(rows);
    Deletealltasks1->setEnabled(!rows.isEmpty());
    if (rows.isEmpty())
        addPlaceholderRow();
    applySelectionRule();
}

void TForm1::showNextRuns() {
    const auto suspended = updatesSuspended(ListView1);
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = ListView1->topLevelItem(row);
        const auto id = item->data(ReminderRow::Reminder, ReminderRow::IdRole).value<ReminderId>();
        if (const std::optional<ReminderRecord> record = m_store.find(id))
            item->setText(ReminderRow::NextRun, nextRunCellText(record->nextRun, true));
    }
}

void TForm1::recordAdded(ReminderId id) {
    const std::optional<ReminderRecord> record = m_store.find(id);
    if (!record)
        return;
    removePlaceholderRow();
    auto* row = new QTreeWidgetItem;
    showInRow(*row, id, *record, true, m_store.snoozeOf(m_store.indexOf(id)).has_value());
    ListView1->addTopLevelItem(row);
    Deletealltasks1->setEnabled(true);
}

void TForm1::recordChanged(ReminderId id) {
    const std::optional<ReminderRecord> record = m_store.find(id);
    const int row = rowOf(id);
    if (record && row >= 0) {
        const auto suspended = updatesSuspended(ListView1);
        showInRow(*ListView1->topLevelItem(row), id, *record, false,
                  m_store.snoozeOf(m_store.indexOf(id)).has_value());
    }
    // The next command must act on a reminder the person chooses again, not on one a change
    // left selected.
    ListView1->clearSelection();
}

void TForm1::recordRemoved(ReminderId id) {
    if (const int row = rowOf(id); row >= 0)
        delete ListView1->takeTopLevelItem(row);
    // The view would select the row that moved up; the next Remove or Active must not act on
    // a reminder the person never chose.
    ListView1->clearSelection();
    if (ListView1->topLevelItemCount() == 0) {
        addPlaceholderRow();
        Deletealltasks1->setEnabled(false);
    }
    applySelectionRule();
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
                                  .arg(m_store.at(next).name,
                                       m_nextRunCell.format(*earliest, m_settings.Clock24, false));
    m_tray->icon()->setToolTip(QStringLiteral("Varoziz\n") + tip);
}

void TForm1::addPlaceholderRow() {
    auto* item = new QTreeWidgetItem;
    item->setText(ReminderRow::Reminder, _(ReminderRow::PlaceholderCaption));
    item->setData(ReminderRow::Reminder, ReminderRow::PlaceholderRole, true);
    for (int c = ReminderRow::NextRun; c < ReminderRow::ColumnCount; ++c)
        item->setText(c, ReminderRow::PlaceholderCell);
    ListView1->addTopLevelItem(item);
}

void TForm1::removePlaceholderRow() {
    if (isPlaceholderRow(0))
        delete ListView1->takeTopLevelItem(0);
}

bool TForm1::isPlaceholderRow(int row) const {
    const QTreeWidgetItem* item = ListView1->topLevelItem(row);
    return item && item->data(ReminderRow::Reminder, ReminderRow::PlaceholderRole).toBool();
}

int TForm1::rowOfCaption(const QString& caption, Qt::CaseSensitivity cs) const {
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
        if (ListView1->topLevelItem(row)->text(ReminderRow::Reminder).compare(caption, cs) == 0)
            return row;
    return -1;
}

int TForm1::rowOf(ReminderId id) const {
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
        if (ListView1->topLevelItem(row)
                ->data(ReminderRow::Reminder, ReminderRow::IdRole)
                .value<ReminderId>() == id)
            return row;
    return -1;
}

bool TForm1::selectReminder(ReminderId id) {
    ListView1->clearSelection();
    const int row = rowOf(id);
    if (row < 0)
        return false;
    ListView1->setCurrentItem(ListView1->topLevelItem(row));
    ListView1->topLevelItem(row)->setSelected(true);
    return true;
}

ReminderId TForm1::selectedReminder() const {
    const int row = selectedRow();
    if (row < 0 || isPlaceholderRow(row))
        return 0;
    return ListView1->topLevelItem(row)
        ->data(ReminderRow::Reminder, ReminderRow::IdRole)
        .value<ReminderId>();
}

bool TForm1::selectRowOfCaption(const QString& caption) {
    const int row = rowOfCaption(caption);
    if (row < 0)
        return false;
    ListView1->clearSelection();
    ListView1->setCurrentItem(ListView1->topLevelItem(row));
    ListView1->topLevelItem(row)->setSelected(true);
    return true;
}

int TForm1::selectedRow() const {
    for (int row = ListView1->topLevelItemCount() - 1; row >= 0; --row)
        if (ListView1->topLevelItem(row)->isSelected())
            return row;
    return -1;
}

void TForm1::applySelectionRule() {
    if (ListView1->topLevelItemCount() == 0)
        return;
    bool reminderSelected = false;
    for (int row = 0; row < ListView1->topLevelItemCount() && !reminderSelected; ++row)
        reminderSelected = ListView1->topLevelItem(row)->isSelected() && !isPlaceholderRow(row);
    btModify->setEnabled(reminderSelected);
    btRemove->setEnabled(reminderSelected);
    btActive->setEnabled(reminderSelected);
}

void TForm1::ListView1Click() {
    applySelectionRule();
    // The due check waits while the person works in the list.
    m_dueCheck->holdAfterClick();
}

void TForm1::ListView1DblClick(QTreeWidgetItem* item) {
    const int row = selectedRow();
    if (!item || row < 0 || isPlaceholderRow(row))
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
    const int count = ListView1->topLevelItemCount();
    QStringList cells;
    for (int row = 0; row < count; ++row)
        cells.append(ListView1->topLevelItem(row)->text(column));
    const std::vector<int> order = m_rowOrder.sorted(column, cells, descending);

    QTreeWidgetItem* current = ListView1->currentItem();
    QList<QTreeWidgetItem*> selected = ListView1->selectedItems();
    QList<QTreeWidgetItem*> rows;
    for (int row = 0; row < count; ++row)
        rows.append(ListView1->topLevelItem(row));
    QList<QTreeWidgetItem*> reordered;
    for (int index : order)
        reordered.append(rows.at(index));

    const auto suspended = updatesSuspended(ListView1);
    const QSignalBlocker blocker(ListView1);
    ListView1->invisibleRootItem()->takeChildren();
    ListView1->addTopLevelItems(reordered);
    // The selected row stays selected where it went.
    if (current)
        ListView1->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* item : selected)
        item->setSelected(true);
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
