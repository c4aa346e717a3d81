// The reminder list of the main window: rows, selection, sorting and deactivation.

#include "shell/MainWindow.h"

#include "platform/gui/Translator.h"

#include "shell/ReminderListHeader.h"
#include "shell/ReminderRow.h"
#include "shell/ReminderRowDelegate.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>

namespace varoziz {
namespace {

QColor inactiveRowColour() {
    return QColor(128, 128, 128);
}

// Drawing is suspended while a row is rewritten and resumed whatever happens on the way.
class UpdatesSuspended final {
public:
    explicit UpdatesSuspended(QWidget* widget)
        : m_widget(widget)
        , m_wasEnabled(widget->updatesEnabled()) {
        m_widget->setUpdatesEnabled(false);
    }
    ~UpdatesSuspended() { m_widget->setUpdatesEnabled(m_wasEnabled); }
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget* m_widget;
    bool m_wasEnabled;
};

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

void TForm1::FormResize() {
    const auto widths = ReminderRow::columnWidths(ListView1->viewport()->width());
    for (int c = 0; c < ReminderRow::ColumnCount; ++c)
        ListView1Header->resizeSection(c, widths[static_cast<std::size_t>(c)]);
}

QString TForm1::nextRunCellText(const QString& dateTimeText, bool padHour) const {
    const std::optional<double> moment = m_services.format.parseDateTime(dateTimeText);
    return moment ? m_nextRunCell.format(*moment, m_settings.Clock24, padHour) : QString();
}

void TForm1::LVAddItem(const QString& name, const QString& nextEvent, const QString& eventType,
                       const QString& active) {
    if (PlaceholderPending) {
        PlaceholderPending = false;
        auto* item = new QTreeWidgetItem;
        item->setText(ReminderRow::Reminder, _(ReminderRow::PlaceholderCaption));
        item->setData(ReminderRow::Reminder, ReminderRow::PlaceholderRole, true);
        for (int c = ReminderRow::NextRun; c < ReminderRow::ColumnCount; ++c)
            item->setText(c, ReminderRow::PlaceholderCell);
        ListView1->addTopLevelItem(item);
        return;
    }
    ListView1->addTopLevelItem(
        newReminderRow(name, nextEvent, ReminderRow::typeDisplayName(eventType),
                       ReminderRow::activeText(active != QStringLiteral("False"))));
    Deletealltasks1->setEnabled(ListView1->topLevelItemCount() > 0);
}

QTreeWidgetItem* TForm1::newReminderRow(const QString& name, const QString& nextEvent,
                                        const QString& typeText, const QString& activeText) const {
    return new QTreeWidgetItem(
        QStringList{name, nextRunCellText(nextEvent.mid(1), true), typeText, activeText});
}

void TForm1::ListViewModify(int idx, const QString& cap, const QString& sub0, const QString& sub1,
                            const QString& sub2) {
    if (QTreeWidgetItem* item = ListView1->topLevelItem(idx)) {
        const UpdatesSuspended suspended(ListView1);
        item->setText(ReminderRow::Reminder, cap);
        item->setText(ReminderRow::NextRun, nextRunCellText(sub0, false));
        item->setText(ReminderRow::Type, ReminderRow::typeDisplayName(sub1));
        item->setText(ReminderRow::Active, sub2);
    }
    ListView1->clearSelection();
}

void TForm1::addPlaceholderRow() {
    PlaceholderPending = true;
    LVAddItem(QString(), QString(), QString(), QString());
}

bool TForm1::isPlaceholderRow(int row) const {
    const QTreeWidgetItem* item = ListView1->topLevelItem(row);
    return item && item->data(ReminderRow::Reminder, ReminderRow::PlaceholderRole).toBool();
}

bool TForm1::removePlaceholderRow() {
    if (!isPlaceholderRow(0))
        return false;
    delete ListView1->takeTopLevelItem(0);
    return true;
}

int TForm1::rowOfCaption(const QString& caption, Qt::CaseSensitivity cs) const {
    for (int row = 0; row < ListView1->topLevelItemCount(); ++row)
        if (ListView1->topLevelItem(row)->text(ReminderRow::Reminder).compare(caption, cs) == 0)
            return row;
    return -1;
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

void TForm1::takeSelectedRow() {
    SelectedRowIndex = selectedRow();
    SelectedTaskName = SelectedRowIndex >= 0
                           ? ListView1->topLevelItem(SelectedRowIndex)->text(ReminderRow::Reminder)
                           : QString();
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
    if (Timer1->isActive()) {
        Timer1->stop();
        Timer5Sec->start();
    }
}

void TForm1::Timer5SecTimer() {
    Timer1->start();
    Timer5Sec->stop();
}

void TForm1::ListView1DblClick(QTreeWidgetItem* item) {
    const int row = selectedRow();
    if (!item || row < 0 || isPlaceholderRow(row))
        return;
    btModify->trigger();
}

QColor TForm1::ListView1AdvancedCustomDrawItem(const QModelIndex& index, const QColor& listText) {
    if (index.siblingAtColumn(ReminderRow::Active).data().toString() == ReminderRow::InactiveText)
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

    const UpdatesSuspended suspended(ListView1);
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

void TForm1::GetHighlightedTaskVariables() {
    const int row = selectedRow();
    const QString caption =
        row >= 0 ? ListView1->topLevelItem(row)->text(ReminderRow::Reminder) : QString();
    if (const int p = taskList().findRecord(caption); p >= 0)
        HighlightedRecord = p;
}

void TForm1::MakeInActive(int recordPosition) {
    TaskList& list = taskList();
    if (!list.isRecordAt(recordPosition))
        return;
    selectRowOfCaption(list.at(recordPosition + TaskList::Name));
    takeSelectedRow();
    const QString next = list.at(recordPosition + TaskList::NextRun).mid(1);
    const QString rule = list.at(recordPosition + TaskList::Rule);
    list.replace(recordPosition + TaskList::ActiveFlag, QStringLiteral("0"));
    ResetTaskFile();
    // Without a row of that name there is no row to rewrite; the record is off all the same.
    if (SelectedRowIndex >= 0)
        ListViewModify(SelectedRowIndex, SelectedTaskName, next, rule, ReminderRow::InactiveText);
    ListView1->clearSelection();
}

} // namespace varoziz
