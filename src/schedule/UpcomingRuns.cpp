#include "schedule/UpcomingRuns.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"

#include <algorithm>

namespace varoziz {
namespace {

// The due check finds a run due at its first look more than a millisecond after it; the
// steps here look two milliseconds after, the earliest moment that counts.
constexpr double CheckDelay = 2.0 / DateTimeValue::MSecsPerDay;

} // namespace

QStringView computationParameter(const ReminderRecord& record) {
    switch (record.rule) {
    case Rule::Yearly:
        return u"1";
    case Rule::Monthly:
    case Rule::Weekly:
    case Rule::Daily:
    case Rule::TodayOnly:
        return record.parameter;
    case Rule::RunOnce:
    case Rule::None:
        break;
    }
    return {};
}

std::vector<double> UpcomingRuns::runs(Rule rule, QStringView parameter, double stored, double from,
                                       double until, std::size_t limit,
                                       std::optional<double> slot) const {
    std::vector<double> found;
    double run = stored;
    while (found.size() < limit && DateMath::CompareDateTime(run, until) < 0) {
        const double look = std::max(run, from) + CheckDelay;
        const DueVerdict verdict = m_computation.ProcessDate(rule, run, parameter, look, slot);
        if (!verdict.shows())
            break;
        found.push_back(run);
        if (!verdict.nextRun)
            break;
        // "Repeat" stores the next run as text; a today-only run counted from the moment of
        // the look comes back from that text without the look's milliseconds, as it will
        // when the store reads it.
        std::optional<double> next = verdict.nextRun;
        if (rule == Rule::TodayOnly)
            next = m_format.parseDateTime(m_format.formatDateTime(*next));
        if (!next || DateMath::CompareDateTime(*next, run) <= 0)
            break;
        run = *next;
        slot.reset();
    }
    return found;
}

std::vector<double> UpcomingRuns::runs(const ReminderRecord& record, double from, double until,
                                       std::size_t limit) const {
    if (!record.active)
        return {};
    const std::optional<double> stored = m_format.parseDateTime(record.nextRun);
    if (!stored)
        return {};
    return runs(record.rule, computationParameter(record), *stored, from, until, limit);
}

std::vector<UpcomingRun> UpcomingRuns::allRuns(const ReminderStore& store, double from,
                                               double until, std::size_t limitEach) const {
    std::vector<UpcomingRun> all;
    for (int index = 0; index < store.count(); ++index) {
        if (!store.isActive(index))
            continue;
        const std::optional<double> stored = store.nextRunOf(index);
        if (!stored || DateMath::CompareDateTime(*stored, until) >= 0)
            continue;
        const ReminderRecord record = store.at(index);
        const std::optional<SnoozeSlot>& snooze = store.snoozeOf(index);
        const ReminderId id = store.idAt(index);
        for (double at : runs(record.rule, computationParameter(record), *stored, from, until,
                              limitEach, snooze ? std::optional(snooze->slot) : std::nullopt))
            all.push_back({at, id, index});
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const UpcomingRun& a, const UpcomingRun& b) { return a.at < b.at; });
    return all;
}

} // namespace varoziz
