#include "shell/ReminderRowOrder.h"

#include "shell/ReminderRow.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <thread>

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
    // The keys take three quarters of the time: the second half of them is made on another
    // core, by a collator of its own (a collator must not be used by two threads at once).
    const qsizetype half = texts.size() / 2;
    std::vector<QCollatorSortKey> firstKeys;
    std::vector<QCollatorSortKey> secondKeys;
    firstKeys.reserve(static_cast<std::size_t>(half));
    secondKeys.reserve(static_cast<std::size_t>(texts.size() - half));
    std::thread second([&texts, &secondKeys, half, this] {
        QCollator collator(m_collator.locale());
        collator.setCaseSensitivity(m_collator.caseSensitivity());
        collator.setNumericMode(m_collator.numericMode());
        collator.setIgnorePunctuation(m_collator.ignorePunctuation());
        for (qsizetype k = half; k < texts.size(); ++k)
            secondKeys.push_back(collator.sortKey(texts.at(k)));
    });
    for (qsizetype k = 0; k < half; ++k)
        firstKeys.push_back(m_collator.sortKey(texts.at(k)));
    second.join();
    const auto keyOf = [&](int k) -> const QCollatorSortKey& {
        return k < half ? firstKeys[static_cast<std::size_t>(k)]
                        : secondKeys[static_cast<std::size_t>(k - half)];
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int result = keyOf(a).compare(keyOf(b));
        return (descending ? -result : result) < 0;
    });
    return order;
}

std::vector<int> ReminderRowOrder::sortedMoments(const std::vector<std::optional<double>>& moments,
                                                 bool descending) const {
    // Each row's key beside its place, sorted as pairs: the keys are read in sequence rather
    // than looked up for every comparison, and the place decides between equal keys, which
    // keeps rows that tie in their order in both directions. A run that cannot be read comes
    // before every moment.
    std::vector<std::pair<double, int>> keyed;
    keyed.reserve(moments.size());
    for (std::size_t k = 0; k < moments.size(); ++k) {
        const std::optional<double>& moment = moments[k];
        const double key =
            moment && !std::isnan(*moment) ? *moment : -std::numeric_limits<double>::infinity();
        keyed.emplace_back(descending ? -key : key, static_cast<int>(k));
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<int> order;
    order.reserve(keyed.size());
    for (const auto& [key, place] : keyed)
        order.push_back(place);
    return order;
}

} // namespace varoziz
