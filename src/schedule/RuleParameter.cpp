/*
 * Reads rule parameter texts: an interval from one leading digit, a day list into a bit set, a
 * minute count from the whole text. DayListRule then answers which listed day comes first or next
 * by counting trailing zero bits, and the next-run computation steps through the days that way.
 */
#include "schedule/RuleParameter.h"

#include <bit>

namespace varoziz {
namespace {

int digitOf(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1;
}

// The interval carried by a first character; an empty text or "0" counts as 1.
std::optional<int> intervalOf(QStringView text) {
    if (text.isEmpty())
        return 1;
    const int digit = digitOf(text.front());
    if (digit < 0)
        return std::nullopt;
    return digit == 0 ? 1 : digit;
}

// A decimal number of at most maxDigits digits and nothing else.
std::optional<int> numberOf(QStringView text, int maxDigits) {
    // Leading zeros count towards the limit: with maxDigits 2, "07" reads as 7 but "007" is
    // refused.
    if (text.isEmpty() || text.size() > maxDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        const int digit = digitOf(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

// dayList never sets bit 0, so the lowest set bit is the smallest listed day; an empty set gives
// 0.
int DayListRule::firstDay() const {
    return days == 0 ? 0 : std::countr_zero(days);
}

int DayListRule::firstDayAfter(int day) const {
    if (day >= 31)
        return 0;
    // (2U << day) - 1 masks bits 0 to day: for day 3 that is 15, so only days 4 and later remain.
    // A negative day keeps every listed day; day 31 and above have none after them.
    const std::uint32_t later = day < 0 ? days : days & ~((2U << day) - 1U);
    return later == 0 ? 0 : std::countr_zero(later);
}

namespace RuleParameter {

std::optional<DayListRule> dayList(QStringView parameter, int maxDay) {
    DayListRule rule;
    const qsizetype bar = parameter.indexOf(QLatin1Char('|'));
    QStringView items = parameter;
    if (bar >= 0) {
        // Only the first character before the bar is read, so "12|1" has interval 1.
        const auto interval = intervalOf(parameter.left(bar).left(1));
        if (!interval)
            return std::nullopt;
        rule.interval = *interval;
        items = parameter.mid(bar + 1);
    }
    while (!items.isEmpty()) {
        const qsizetype end = items.indexOf(QLatin1Char('|'));
        const QStringView item = end < 0 ? items : items.left(end);
        items = end < 0 ? QStringView() : items.mid(end + 1);
        if (item.isEmpty())
            continue;
        const auto day = numberOf(item, 2);
        if (!day || *day < 1 || *day > maxDay)
            return std::nullopt;
        rule.days |= 1U << *day;
    }
    // E.g. "2|" or "2||" lists no day and is refused.
    if (rule.days == 0)
        return std::nullopt;
    return rule;
}

std::optional<int> dayInterval(QStringView parameter) {
    return intervalOf(parameter.left(1));
}

std::optional<int> minuteInterval(QStringView parameter) {
    if (parameter.isEmpty())
        return 1;
    // Nine digits keep the next run well inside the calendar (under 2,000 years ahead).
    const auto minutes = numberOf(parameter, 9);
    if (!minutes)
        return std::nullopt;
    return *minutes == 0 ? 1 : *minutes;
}

} // namespace RuleParameter
} // namespace varoziz
