#include "schedule/DueScan.h"

#include "calendar/DateMath.h"
#include "platform/core/Clock.h"
#include "schedule/UpcomingRuns.h"

namespace varoziz {

ScanResult DueScan::Scan(const ReminderStore& store) {
    const double now = m_clock.now();
    m_lastCheck = now;
    if (m_quiet && m_quiet->store == &store && m_quiet->revision == store.revision() &&
        (!m_quiet->earliest || DateMath::CompareDateTime(now, *m_quiet->earliest) < 0))
        return {};
    m_quiet.reset();

    QuietUntil quiet{&store, store.revision(), std::nullopt};
    const auto waitFor = [&quiet](double moment) {
        if (!quiet.earliest || moment < *quiet.earliest)
            quiet.earliest = moment;
    };
    ScanResult result;
    for (int index = 0; index < store.count(); ++index) {
        if (!store.isActive(index))
            continue;
        // Most reminders lie in the future: that is settled from the store's reading of their
        // next run, without reading the record.
        const std::optional<double> stored = store.nextRunOf(index);
        if (!stored)
            continue;
        const int comparison = DateMath::CompareDateTime(now, *stored);
        if (comparison < 0) {
            waitFor(*stored);
            continue;
        }
        ReminderRecord record = store.at(index);
        const std::optional<SnoozeSlot>& snooze = store.snoozeOf(index);
        const std::optional<double> slot =
            snooze ? std::optional(snooze->slot) : std::optional<double>();
        const DueVerdict verdict = m_computation.ProcessDate(
            record.rule, *stored, computationParameter(record), now, slot);
        if (verdict.kind == DueVerdict::Kind::Expired) {
            result.expired.push_back(store.idAt(index));
            continue;
        }
        if (verdict.shows()) {
            result.due = DueReminder{.id = store.idAt(index),
                                     .record = std::move(record),
                                     .nextRun = verdict.nextRun,
                                     .overdue = verdict.overdue,
                                     .lastTime = verdict.kind == DueVerdict::Kind::DueLastTime,
                                     .repeatEnds = verdict.repeatEnds,
                                     .dueAt = slot.value_or(*stored),
                                     .snoozes = snooze ? snooze->count : 0};
            return result;
        }
        // Within the millisecond of its run a reminder is not due yet, but will be at the next
        // tick. Any other reminder turned down past its run (a rule or parameter that cannot be
        // read, a next run past the calendar's end) stays turned down however late it gets:
        // it is passed over until the store changes, instead of being read again every tick.
        if (comparison == 0)
            waitFor(*stored);
    }
    if (result.expired.empty())
        m_quiet = quiet;
    return result;
}

} // namespace varoziz
