#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

namespace varoziz {

// The listed days of a monthly or weekly reminder with its interval, read from a rule
// parameter such as 2|1|15 (every second month on the 1st and the 15th).
struct DayListRule {
    int interval = 1;
    // Bit d is set when day d is listed (days of the month 1..31, or weekdays 1 = Sunday to
    // 7 = Saturday). A bit set keeps the list sorted and free of repeats without allocating.
    std::uint32_t days = 0;

    bool lists(int day) const { return day >= 1 && day <= 31 && (days >> day & 1U) != 0; }
    int firstDay() const;
    // The smallest listed day after day, or 0 when there is none.
    int firstDayAfter(int day) const;
};

// Reading rule parameters. Each gives nothing for a parameter it cannot read, so that such a
// record is simply never due. An interval of 0 or a missing one counts as 1.
namespace RuleParameter {

// "Monthly" (maxDay 31) and "Weekly" (maxDay 7): the first character is the interval, the
// items after the first "|" are the days. A parameter without "|" is a day list alone. Empty
// items are passed over; an item that is not a number from 1 to maxDay, or a list without
// any day, makes the parameter unreadable.
std::optional<DayListRule> dayList(QStringView parameter, int maxDay);

// "Daily": the first character is the number of days.
std::optional<int> dayInterval(QStringView parameter);

// "TodayOnly": the whole text is the number of minutes.
std::optional<int> minuteInterval(QStringView parameter);

} // namespace RuleParameter
} // namespace varoziz
