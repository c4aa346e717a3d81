#include "shell/ReminderRowOrder.h"

#include "shell/ReminderRow.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace varoziz {
namespace {

int compareMoments(const std::optional<double>& a, const std::optional<double>& b) {
    if (!a || !b)
        return (a ? 1 : 0) - (b ? 1 : 0);
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

} // namespace

ReminderRowOrder::ReminderRowOrder(const QLocale& locale)
    : m_collator(locale)
    , m_nextRun(locale) {
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
}

int ReminderRowOrder::compare(int column, const QString& a, const QString& b) const {
    if (column == ReminderRow::NextRun)
        return compareMoments(m_nextRun.decode(a), m_nextRun.decode(b));
    return m_collator.compare(a, b);
}

std::vector<int> ReminderRowOrder::sorted(int column, const QStringList& cells,
                                          bool descending) const {
    std::vector<int> order(static_cast<std::size_t>(cells.size()));
    std::iota(order.begin(), order.end(), 0);
    auto directed = [descending](int result) { return descending ? -result : result; };
    if (column == ReminderRow::NextRun) {
        // Each cell is read once, not once per comparison.
        std::vector<std::optional<double>> moments;
        moments.reserve(order.size());
        for (const QString& cell : cells)
            moments.push_back(m_nextRun.decode(cell));
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return directed(compareMoments(moments[static_cast<std::size_t>(a)],
                                           moments[static_cast<std::size_t>(b)])) < 0;
        });
    } else {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return directed(m_collator.compare(cells.at(a), cells.at(b))) < 0;
        });
    }
    return order;
}

} // namespace varoziz
