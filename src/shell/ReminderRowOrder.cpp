#include "shell/ReminderRowOrder.h"

#include "shell/ReminderRow.h"

#include <QHash>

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
    // Comparing through the collator inside the sort costs a hundred times more than comparing
    // numbers. So every distinct text gets its rank once, from its sort key (a Type or Active
    // column holds a handful of texts, however long the list), and the rows sort by rank.
    QHash<QString, int> rankOf;
    rankOf.reserve(texts.size());
    std::vector<int> rowRank(static_cast<std::size_t>(texts.size()));
    QStringList distinct;
    for (qsizetype row = 0; row < texts.size(); ++row) {
        auto it = rankOf.find(texts.at(row));
        if (it == rankOf.end()) {
            it = rankOf.insert(texts.at(row), static_cast<int>(distinct.size()));
            distinct.append(texts.at(row));
        }
        rowRank[static_cast<std::size_t>(row)] = *it;
    }
    std::vector<QCollatorSortKey> keys;
    keys.reserve(static_cast<std::size_t>(distinct.size()));
    for (const QString& text : distinct)
        keys.push_back(m_collator.sortKey(text));
    std::vector<int> byKey = firstOrder(distinct.size());
    std::stable_sort(byKey.begin(), byKey.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)].compare(keys[static_cast<std::size_t>(b)]) < 0;
    });
    // Texts the collator takes for equal share a rank, so their rows keep their order.
    std::vector<int> rank(byKey.size());
    for (std::size_t k = 0; k < byKey.size(); ++k) {
        const bool tie = k > 0 && keys[static_cast<std::size_t>(byKey[k])].compare(
                                      keys[static_cast<std::size_t>(byKey[k - 1])]) == 0;
        rank[static_cast<std::size_t>(byKey[k])] =
            tie ? rank[static_cast<std::size_t>(byKey[k - 1])] : static_cast<int>(k);
    }
    for (int& r : rowRank)
        r = rank[static_cast<std::size_t>(r)];

    std::vector<int> order = firstOrder(texts.size());
    std::stable_sort(order.begin(), order.end(), [&rowRank, descending](int a, int b) {
        const int x = rowRank[static_cast<std::size_t>(a)];
        const int y = rowRank[static_cast<std::size_t>(b)];
        return descending ? y < x : x < y;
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
