#pragma once

#include "schedule/NextRunComputation.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace varoziz {

class Clock;

// The reminder a check found due, as the message window shows it.
struct DueReminder {
    ReminderId id = 0;
    ReminderRecord record;
    // What "Repeat reminder on" offers; empty for a one-time reminder and for a today-only
    // reminder whose day is over.
    std::optional<double> nextRun;
    bool overdue = false;
    // A one-time reminder: it has no next run, and stays as it is until the person's answer
    // changes it.
    bool lastTime = false;
    // "Repeat reminder on" switches the reminder off: a today-only reminder at the end of its
    // day.
    bool repeatEnds = false;
    // When it was due: the run a snooze postponed, or else its stored run.
    double dueAt = 0.0;
    // How often it has been snoozed since it was due.
    int snoozes = 0;
};

// What one check found: the first due reminder, if any, and the today-only reminders of a
// past day passed on the way, which are to be switched off without being shown.
struct ScanResult {
    std::optional<DueReminder> due;
    std::vector<ReminderId> expired;
};

// The scan of one due-check tick: walks the reminders in file order and stops at the first
// active one that is due. It only reads; the due check carries out what it found.
class DueScan final {
public:
    DueScan(const Clock& clock, const RegionalFormat& format)
        : m_clock(clock)
        , m_computation(format) {}

    // Reads the clock once and examines the reminders in order. Inactive reminders, and those
    // whose next run lies ahead or cannot be read, are passed over.
    ScanResult Scan(const ReminderStore& store);

    // The moment of the latest check; 0 before the first.
    double lastCheckTime() const { return m_lastCheck; }

private:
    // A tick that found nothing to show or switch off remembers the store's revision and the
    // earliest next run still to come: until the store changes or that moment comes, a tick has
    // nothing to look at. So a long list costs a tick no more than a short one, whatever its
    // records hold.
    struct QuietUntil {
        const ReminderStore* store = nullptr;
        std::uint64_t revision = 0;
        std::optional<double> earliest; // empty: no active reminder has a readable next run
    };

    const Clock& m_clock;
    NextRunComputation m_computation;
    double m_lastCheck = 0.0;
    std::optional<QuietUntil> m_quiet;
};

} // namespace varoziz
