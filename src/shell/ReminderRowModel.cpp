/*
 * Serves the reminder list from the store by id: m_order holds every reminder id in list order,
 * m_shown the ids the filter lets through, and rows() hands the view whichever applies. data
 * writes a cell only when asked, from a record copy that recordOf keeps until the store's revision
 * changes. The store's signals must reach storeReset and the record slots, which keep both vectors
 * in step, and turn the first row shown and the last one removed into resets, since an empty
 * rows() means the placeholder row is showing. sort reorders m_order from store fields and carries
 * persistent indexes along with their reminders.
 */
#include "shell/ReminderRowModel.h"

#include "calendar/DateTimeValue.h"
#include "platform/gui/Translator.h"
#include "shell/ReminderRow.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace varoziz {

ReminderRowModel::ReminderRowModel(const ReminderStore& store, const QLocale& locale,
                                   NextRunText nextRunText, QObject* parent)
    : QAbstractTableModel(parent)
    , m_store(store)
    , m_rowOrder(locale)
    , m_nextRunText(std::move(nextRunText)) {}

int ReminderRowModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // The placeholder row stands in for the reminders when none is shown.
    return std::max<int>(1, static_cast<int>(rows().size()));
}

int ReminderRowModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ReminderRow::ColumnCount;
}

void ReminderRowModel::setReading(bool reading) {
    if (m_reading == reading)
        return;
    m_reading = reading;
    // Only the placeholder row's text depends on m_reading, so nothing is signalled while
    // reminders are listed.
    if (isPlaceholderRow(0))
        Q_EMIT dataChanged(index(0, 0), index(0, ReminderRow::ColumnCount - 1));
}

bool ReminderRowModel::isPlaceholderRow(int row) const {
    return row == 0 && rows().empty();
}

ReminderId ReminderRowModel::idAt(int row) const {
    const std::vector<ReminderId>& shown = rows();
    // Returns 0 for any row outside rows(), the placeholder row included.
    return row >= 0 && static_cast<std::size_t>(row) < shown.size()
               ? shown[static_cast<std::size_t>(row)]
               : 0;
}

int ReminderRowModel::rowOf(ReminderId id) const {
    const std::vector<ReminderId>& shown = rows();
    const auto found = std::find(shown.begin(), shown.end(), id);
    // A linear search over the shown ids, so its cost grows with the list.
    return found == shown.end() ? -1 : static_cast<int>(found - shown.begin());
}

QVariant ReminderRowModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case ReminderRow::Reminder:
        return _("Reminder");
    case ReminderRow::NextRun:
        return _("Next run");
    case ReminderRow::Type:
        return _("Type");
    case ReminderRow::Active:
        return _("Active");
    default:
        return {};
    }
}

const ReminderRecord* ReminderRowModel::recordOf(ReminderId id) const {
    // The copy is reused while both the id and the store's revision match, so any store edit
    // forces a fresh read; the pointer stays valid only until a call for another id overwrites
    // m_cached.
    if (id == m_cachedId && m_cachedRevision == m_store.revision())
        return &m_cached;
    const int index = m_store.indexOf(id);
    if (index < 0)
        return nullptr;
    m_cached = m_store.at(index);
    m_cachedId = id;
    m_cachedRevision = m_store.revision();
    return &m_cached;
}

const QIcon& ReminderRowModel::snoozeMark() const {
    // Painted on first request and kept, so every snoozed row shares one icon.
    if (m_snoozeMark.isNull()) {
        // A small clock face: the cell's text stays the next run alone, so widths and what a
        // screen reader says of the moment are as for any other row.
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

QVariant ReminderRowModel::placeholderData(int column, int role) const {
    // The flag is set only in the Reminder column; other cells give an invalid variant.
    if (role == ReminderRow::PlaceholderRole)
        return column == ReminderRow::Reminder ? QVariant(true) : QVariant();
    if (role != Qt::DisplayRole)
        return {};
    // While reading, the other cells stay blank rather than showing "-".
    if (m_reading)
        return column == ReminderRow::Reminder ? _(ReminderRow::ReadingCaption) : QString();
    if (column != ReminderRow::Reminder)
        return ReminderRow::PlaceholderCell;
    // A placeholder over a non-empty store can only mean the filter hides every reminder.
    return m_store.isEmpty() ? _(ReminderRow::PlaceholderCaption) : _(ReminderRow::NoMatchCaption);
}

QVariant ReminderRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid())
        return {};
    const int column = index.column();
    if (isPlaceholderRow(index.row()))
        return placeholderData(column, role);
    const ReminderId id = idAt(index.row());
    // Answered before the record is read, so asking a row for its id costs no store lookup.
    if (role == ReminderRow::IdRole)
        return column == ReminderRow::Reminder ? QVariant::fromValue(id) : QVariant();
    // Roles this model never answers are turned away here, before recordOf copies a record.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::DecorationRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
    case ReminderRow::InactiveRole:
        break;
    default:
        return {};
    }
    const ReminderRecord* record = recordOf(id);
    // A row whose id the store no longer knows shows empty cells.
    if (!record)
        return {};
    const auto cellText = [&]() -> QString {
        switch (column) {
        case ReminderRow::Reminder:
            return record->name;
        case ReminderRow::NextRun:
            // The hour is padded unless the reminder was changed since it was added.
            return m_nextRunText(record->nextRun, !m_unpadded.contains(id));
        case ReminderRow::Type:
            return ReminderRow::typeDisplayName(*record);
        case ReminderRow::Active:
            return ReminderRow::activeText(record->active);
        default:
            return {};
        }
    };
    // Looked up only for the roles that use it, since it needs the store index.
    const auto snoozed = [&] {
        const int at = m_store.indexOf(id);
        return at >= 0 && m_store.snoozeOf(at).has_value();
    };
    switch (role) {
    case Qt::DisplayRole:
        return cellText();
    case ReminderRow::InactiveRole:
        return column == ReminderRow::Active ? QVariant(!record->active) : QVariant();
    // A snoozed reminder shows the moment it was put off to, marked as such for the eye and
    // for a screen reader.
    case Qt::DecorationRole:
        return column == ReminderRow::NextRun && snoozed() ? QVariant(snoozeMark()) : QVariant();
    case Qt::AccessibleTextRole:
        if (column == ReminderRow::NextRun && snoozed())
            return cellText() + QStringLiteral(", ") + _(QStringLiteral("snoozed"));
        return {};
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        if (column != ReminderRow::Type)
            return {};
        const int at = m_store.indexOf(id);
        // Without a summary callback, or when the id is no longer in the store, the rule's keyword
        // is shown.
        return m_ruleSummary && at >= 0 ? QVariant(m_ruleSummary(at))
                                        : QVariant(keywordOf(record->rule));
    }
    default:
        return {};
    }
}

bool ReminderRowModel::shows(int storeIndex) const {
    return ReminderRow::matchesFilter(m_store.nameAt(storeIndex), m_store.messageAt(storeIndex),
                                      m_filter);
}

void ReminderRowModel::refilter() {
    m_shown.clear();
    // Without a filter m_shown stays empty and rows() falls back to m_order.
    if (!isFiltered())
        return;
    // Entry k is the store index of m_order[k]; entries below 0 have no record and are skipped.
    const std::vector<int> indexes = m_store.indexesOf(m_order);
    for (std::size_t k = 0; k < m_order.size(); ++k)
        if (indexes[k] >= 0 && shows(indexes[k]))
            m_shown.push_back(m_order[k]);
}

void ReminderRowModel::setFilter(const QString& text) {
    const QString folded = ReminderRow::foldForFilter(text);
    // Compared folded, so typing "Café" after "cafe" changes nothing and resets nothing.
    if (folded == m_filter)
        return;
    // A filter change may add or drop any number of rows, so the whole list is reset.
    beginResetModel();
    m_filter = folded;
    refilter();
    endResetModel();
}

void ReminderRowModel::storeReset() {
    beginResetModel();
    m_order.clear();
    m_order.reserve(static_cast<std::size_t>(m_store.count()));
    // Rebuilt in the store's own order, so an earlier sort is dropped.
    for (int index = 0; index < m_store.count(); ++index)
        m_order.push_back(m_store.idAt(index));
    m_unpadded.clear();
    // Clearing the cached id keeps a record of the old store from being served.
    m_cachedId = 0;
    refilter();
    endResetModel();
}

void ReminderRowModel::refreshTexts() {
    // Unlike retranslate, every row's hour goes back to being padded.
    m_unpadded.clear();
    retranslate();
}

void ReminderRowModel::retranslate() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ReminderRow::ColumnCount - 1);
    // rowCount is at least 1, so this range is valid even over the placeholder.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ReminderRow::ColumnCount - 1));
}

int ReminderRowModel::shownPositionOf(std::size_t orderIndex) const {
    // The reminders shown before it in the list's order.
    int position = 0;
    // Relies on m_shown following m_order's order. Example: m_order A,B,C,D and m_shown A,C: for D
    // (orderIndex 3), A matches (1), B does not, C matches (2), so D goes at position 2.
    for (std::size_t k = 0; k < orderIndex && static_cast<std::size_t>(position) < m_shown.size();
         ++k)
        if (m_shown[static_cast<std::size_t>(position)] == m_order[k])
            ++position;
    return position;
}

// The first row shown replaces the placeholder, and the last one gives way to it: a row of
// another kind altogether, so the list is reset for those; any other row comes or goes alone.
template <typename Edit> void ReminderRowModel::insertRow(int position, Edit edit) {
    // An empty rows() means the placeholder is showing; the reset swaps it for the first real row.
    if (rows().empty()) {
        beginResetModel();
        edit();
        endResetModel();
    } else {
        beginInsertRows({}, position, position);
        edit();
        endInsertRows();
    }
}

template <typename Edit> void ReminderRowModel::removeRow(int row, Edit edit) {
    // Removing the only row makes the placeholder appear, a different kind of row, hence the
    // reset.
    if (rows().size() == 1) {
        beginResetModel();
        edit();
        endResetModel();
    } else {
        beginRemoveRows({}, row, row);
        edit();
        endRemoveRows();
    }
}

void ReminderRowModel::recordAdded(ReminderId id) {
    const int index = m_store.indexOf(id);
    // An id the store does not know is ignored.
    if (index < 0)
        return;
    // Decided before add runs, because add changes m_order and m_shown.
    const bool shown = !isFiltered() || shows(index);
    const auto add = [&] {
        m_order.push_back(id);
        // Without a filter m_order itself is the rows, so m_shown is left alone.
        if (isFiltered() && shown)
            m_shown.push_back(id);
    };
    if (shown)
        insertRow(static_cast<int>(rows().size()), add);
    else
        add();
}

void ReminderRowModel::recordChanged(ReminderId id) {
    // Marked before the row is looked at, so it shows its hour unpadded wherever it appears later.
    m_unpadded.insert(id);
    const int row = rowOf(id);
    const int index = m_store.indexOf(id);
    // A reminder gone from the store counts as not shown.
    const bool shown = index >= 0 && (!isFiltered() || shows(index));
    if (row >= 0 && shown) {
        Q_EMIT dataChanged(this->index(row, 0), this->index(row, ReminderRow::ColumnCount - 1));
    } else if (row >= 0) {
        // Changed out of the filter's reach.
        removeRow(row, [&] { m_shown.erase(m_shown.begin() + row); });
    } else if (shown) {
        // Changed into it: the row comes where the list's order puts it.
        const auto inOrder = std::find(m_order.begin(), m_order.end(), id);
        // An id never added to the list gets no row.
        if (inOrder == m_order.end())
            return;
        // Placed among the shown rows by its place in m_order, so the filtered list keeps the
        // list's order.
        const int position = shownPositionOf(static_cast<std::size_t>(inOrder - m_order.begin()));
        insertRow(position, [&] { m_shown.insert(m_shown.begin() + position, id); });
    }
}

void ReminderRowModel::recordRemoved(ReminderId id) {
    const auto inOrder = std::find(m_order.begin(), m_order.end(), id);
    // Ids the list never held are ignored.
    if (inOrder == m_order.end())
        return;
    m_unpadded.erase(id);
    // Taken before drop runs, since drop removes the id from the rows.
    const int row = rowOf(id);
    const auto drop = [&] {
        m_order.erase(std::find(m_order.begin(), m_order.end(), id));
        if (isFiltered() && row >= 0)
            m_shown.erase(m_shown.begin() + row);
    };
    if (row >= 0)
        removeRow(row, drop);
    else
        drop();
}

void ReminderRowModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= ReminderRow::ColumnCount)
        return;
    const bool descending = order == Qt::DescendingOrder;
    // The keys come from the store's fields, not from cells: no cell is written to sort.
    const std::vector<int> indexes = m_store.indexesOf(m_order);
    std::vector<int> sorted;
    if (column == ReminderRow::NextRun) {
        // To the minute, as the cells show the moments.
        std::vector<std::optional<double>> moments;
        moments.reserve(indexes.size());
        for (const int index : indexes) {
            const std::optional<double> run =
                index >= 0 ? m_store.nextRunOf(index) : std::optional<double>();
            if (!run) {
                moments.emplace_back();
                continue;
            }
            const DateTimeValue::Parts parts = DateTimeValue::split(*run);
            // Seconds are dropped: days 45000 and 3,725,000 ms give 45000*1440+62, so two runs in
            // the same minute tie and keep their order.
            moments.emplace_back(double(parts.days) * 1440.0 + double(parts.msecs / 60000));
        }
        sorted = m_rowOrder.sortedMoments(moments, descending);
    } else if (column == ReminderRow::Reminder) {
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(indexes.size()));
        for (const int index : indexes)
            texts.append(index < 0 ? QString() : m_store.nameAt(index).toString());
        sorted = m_rowOrder.sortedTexts(texts, descending);
    } else {
        // Type and Active show one of a handful of texts: those are put in order once, and
        // every row takes the place of its text.
        QStringList kinds;
        if (column == ReminderRow::Type)
            for (const Rule rule : {Rule::Yearly, Rule::Monthly, Rule::Weekly, Rule::Daily,
                                    Rule::TodayOnly, Rule::RunOnce, Rule::None})
                kinds.append(ReminderRow::typeDisplayName(rule));
        else
            kinds = {ReminderRow::activeText(false), ReminderRow::activeText(true)};
        const std::vector<int> kindOrder = m_rowOrder.sortedTexts(kinds, false);
        std::vector<int> rank(kindOrder.size());
        for (std::size_t k = 0; k < kindOrder.size(); ++k) {
            // Texts that compare equal share the earlier one's rank, so their rows tie and keep
            // their order instead of splitting by rule.
            const bool tie = k > 0 && m_rowOrder.compare(column, kinds.at(kindOrder[k]),
                                                         kinds.at(kindOrder[k - 1])) == 0;
            rank[static_cast<std::size_t>(kindOrder[k])] =
                tie ? rank[static_cast<std::size_t>(kindOrder[k - 1])] : static_cast<int>(k);
        }
        std::vector<std::optional<double>> places;
        places.reserve(indexes.size());
        for (const int index : indexes) {
            int kind = 0;
            if (index >= 0 && column == ReminderRow::Type)
                kind = static_cast<int>(m_store.ruleAt(index));
            else if (index >= 0)
                kind = m_store.isActive(index) ? 1 : 0;
            places.emplace_back(rank[static_cast<std::size_t>(kind)]);
        }
        // The ranks are ordered as numbers, through the same path as the run moments.
        sorted = m_rowOrder.sortedMoments(places, descending);
    }

    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection and the current row stay with their reminders.
    const QModelIndexList before = persistentIndexList();
    // The ids behind the persistent indexes are read before m_order changes; the placeholder row
    // gives 0.
    std::vector<ReminderId> held;
    held.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before)
        held.push_back(idAt(index.row()));
    std::vector<ReminderId> reordered;
    reordered.reserve(m_order.size());
    for (const int k : sorted)
        reordered.push_back(m_order[static_cast<std::size_t>(k)]);
    m_order = std::move(reordered);
    // m_shown is rebuilt in the new order from the set of ids it held, so the filter is not run
    // again.
    if (isFiltered()) {
        const std::unordered_set<ReminderId> shown(m_shown.begin(), m_shown.end());
        m_shown.clear();
        for (const ReminderId id : m_order)
            if (shown.contains(id))
                m_shown.push_back(id);
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype k = 0; k < before.size(); ++k) {
        const ReminderId id = held[static_cast<std::size_t>(k)];
        // Id 0 (the placeholder or a missing row) keeps its row number; every other index follows
        // its reminder.
        const int row = id == 0 ? before.at(k).row() : rowOf(id);
        after.append(index(row, before.at(k).column()));
    }
    // Moves the view's selection and current index onto the rows their reminders now occupy.
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

} // namespace varoziz
