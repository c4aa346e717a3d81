#pragma once

#include "calendar/NextRunCell.h"

#include <QCollator>
#include <QStringList>

#include <optional>
#include <vector>

namespace varoziz {

// The order of the reminder list when it is sorted by a column: "Next run" by the moment its
// cells show, every other column by the regional, case-sensitive text order.
class ReminderRowOrder final {
public:
    explicit ReminderRowOrder(const QLocale& locale);

    // Negative when a comes before b in ascending order, 0 when they tie, positive otherwise.
    // Cells of the "Next run" column that cannot be read come before every moment.
    int compare(int column, const QString& a, const QString& b) const;

    // The new order of rows whose texts in the column are cells: indexes into cells. Rows that
    // tie keep their order, in both directions.
    std::vector<int> sorted(int column, const QStringList& cells, bool descending) const;

    // The same orders from what the cells show, without making the cells: texts in the
    // regional order, moments (to the minute, nothing for an unreadable run) by time.
    std::vector<int> sortedTexts(const QStringList& texts, bool descending) const;
    std::vector<int> sortedMoments(const std::vector<std::optional<double>>& moments,
                                   bool descending) const;

private:
    QCollator m_collator;
    NextRunCell m_nextRun;
};

} // namespace varoziz
