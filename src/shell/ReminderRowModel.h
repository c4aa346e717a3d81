#pragma once

#include "shell/ReminderRowOrder.h"
#include "store/ReminderStore.h"

#include <QAbstractTableModel>
#include <QIcon>

#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace varoziz {

// The rows of the reminder list, over the store's reminders: a row keeps only the id of its
// reminder, and a cell is written when the view asks for it, that is when it is drawn. So a
// hundred thousand reminders cost the list a number each, and start-up draws a screenful.
//
// Rows follow the store's changes: an added reminder comes last, a changed one stays where
// it is, and the order changes only when the list is sorted. While the store is empty, or the
// filter hides every reminder, the list holds a placeholder row instead.
class ReminderRowModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    // The "Next run" cell of a stored run text; padHour as NextRunCell::format takes it.
    using NextRunText = std::function<QString(const QString& nextRun, bool padHour)>;

    ReminderRowModel(const ReminderStore& store, const QLocale& locale, NextRunText nextRunText,
                     QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    bool isPlaceholderRow(int row) const;
    // While the reminders are being read, the placeholder row says so.
    void setReading(bool reading);
    // The reminder a row shows; 0 for the placeholder and rows that do not exist.
    ReminderId idAt(int row) const;
    // The row showing the reminder; -1 when none does (also when the filter hides it).
    int rowOf(ReminderId id) const;

    // Sorts every reminder by the column, hidden ones too; rows that tie keep their order.
    void sort(int column, Qt::SortOrder order) override;

    // What the Type cell tells on demand (tooltip and accessible description): the rule in
    // words and the next runs of the reminder at that place in the store. Written only when
    // asked, so a long list costs nothing for it.
    void setRuleSummary(std::function<QString(int storeIndex)> summary) {
        m_ruleSummary = std::move(summary);
    }

    // Shows only the reminders whose name or message contains text, ignoring case and
    // accents; an empty text shows them all.
    void setFilter(const QString& text);
    bool isFiltered() const { return !m_filter.isEmpty(); }

    // The texts and the clock changed: every cell is written again, and rows added until now
    // show their hour as added rows do.
    void refreshTexts();
    // The language changed: the header and every cell are read again.
    void retranslate();

    // The store's signals.
    void storeReset();
    void recordAdded(ReminderId id);
    void recordChanged(ReminderId id);
    void recordRemoved(ReminderId id);

private:
    const std::vector<ReminderId>& rows() const { return isFiltered() ? m_shown : m_order; }
    bool shows(int storeIndex) const;
    void refilter();
    // The record behind a row, read once for all the cells and roles of a row drawn in turn.
    const ReminderRecord* recordOf(ReminderId id) const;
    QVariant placeholderData(int column, int role) const;
    const QIcon& snoozeMark() const;
    // Shows a row more at position, or one less at row, with the change to the rows made by
    // edit in between.
    template <typename Edit> void insertRow(int position, Edit edit);
    template <typename Edit> void removeRow(int row, Edit edit);
    // Position, among the rows shown, that the reminder at m_order[orderIndex] takes.
    int shownPositionOf(std::size_t orderIndex) const;

    const ReminderStore& m_store;
    ReminderRowOrder m_rowOrder;
    NextRunText m_nextRunText;
    std::function<QString(int storeIndex)> m_ruleSummary;
    // Every reminder, in the list's order.
    std::vector<ReminderId> m_order;
    // The reminders the filter lets through, in the same order; unused without a filter.
    std::vector<ReminderId> m_shown;
    QString m_filter;
    bool m_reading = false;
    // Reminders changed since they were added: their hour is shown as formatted.
    std::unordered_set<ReminderId> m_unpadded;
    mutable ReminderId m_cachedId = 0;
    mutable std::uint64_t m_cachedRevision = 0;
    mutable ReminderRecord m_cached;
    mutable QIcon m_snoozeMark;
};

} // namespace varoziz
