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

std::vector<int> firstOrder(qsizetype count) {
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    return order;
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
    if (column != ReminderRow::NextRun)
        return sortedTexts(cells, descending);
    // Each cell is read once, not once per comparison.
    std::vector<std::optional<double>> moments;
    moments.reserve(static_cast<std::size_t>(cells.size()));
    for (const QString& cell : cells)
        moments.push_back(m_nextRun.decode(cell));
    return sortedMoments(moments, descending);
}

std::vector<int> ReminderRowOrder::sortedTexts(const QStringList& texts, bool descending) const {
    std::vector<int> order = firstOrder(texts.size());
    // Measured on different names: up to some ten thousand, comparing through the collator
    // inside the sort is quickest (a sort key costs more than the few comparisons a text
    // takes part in); at a hundred thousand, making every text's sort key once and comparing
    // bytes takes half the time of the collator's comparisons.
    constexpr qsizetype KeysFrom = 20000;
    if (texts.size() < KeysFrom) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int result = m_collator.compare(texts.at(a), texts.at(b));
            return (descending ? -result : result) < 0;
        });
        return order;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        keys.push_back(m_collator.sortKey(text));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result =
            keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]);
        return (descending ? -result : result) < 0;
    });
    return order;
}

std::vector<int> ReminderRowOrder::sortedMoments(const std::vector<std::optional<double>>& moments,
                                                 bool descending) const {
    std::vector<int> order = firstOrder(static_cast<qsizetype>(moments.size()));
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = compareMoments(moments[static_cast<std::size_t>(a)],
                                          moments[static_cast<std::size_t>(b)]);
        return (descending ? -result : result) < 0;
    });
    return order;
}

} // namespace varoziz
