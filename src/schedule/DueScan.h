#pragma once

#include "schedule/DueCheckValues.h"
#include "schedule/NextRunComputation.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace varoziz {

class Clock;
class TaskList;

// What the message window needs of the reminder a tick found due.
struct DueReminder {
    int record = -1; // position of the record's marker line in the task list
    QString name;
    QString message;               // lines joined by "|"
    QString sound;                 // "none", or the path followed by "|TRUE" (loop) or "|FALSE"
    QString rule;                  // rule keyword
    std::optional<double> nextRun; // empty for a one-time reminder
    bool overdue = false;
};

// The scan of one due-check tick: walks the task list in order and stops at the first
// active reminder that is due. The timer, the pause after a list click and the message
// window stay with the main window.
class DueScan final {
public:
    DueScan(const Clock& clock, const RegionalFormat& format, ReminderDeactivator& deactivator,
            DueCheckValues& values)
        : m_clock(clock)
        , m_format(format)
        , m_values(values)
        , m_computation(format, deactivator, values) {}

    // Reads the clock once (LastCheckTime) and examines the records in list order. Only a
    // complete record (marker "||" and seven lines after it) whose line at offset 3 starts
    // with "*" counts, so a name or message that starts with "*" is never taken for a next
    // run; records whose active flag is "0", and records whose next run lies ahead or cannot
    // be read, are passed over. For every other record it sets DueName and DueRecord and asks
    // ProcessDate. Returns the first due reminder, with the due-check values describing it,
    // or nothing.
    //
    // A deactivation during the scan may reload the list; the scan re-reads its length at
    // every step and never reads past its end.
    std::optional<DueReminder> Scan(const TaskList& list);

private:
    // The next run of the record at p, read from its line. Readings are remembered from one
    // tick to the next, so a tick costs no text parsing for lines that have not changed.
    std::optional<double> storedRun(int p, const QString& line);

    struct ReadRun {
        QString line;
        std::optional<double> value;
    };

    // A tick that found every active reminder ahead of it remembers the list's revision and
    // the earliest next run: until the list changes or that moment comes, a tick has nothing
    // to look at. So a long list costs a tick no more than a short one.
    struct QuietUntil {
        const TaskList* list = nullptr;
        std::uint64_t revision = 0;
        std::optional<double> earliest; // empty: no active reminder has a readable next run
    };

    const Clock& m_clock;
    const RegionalFormat& m_format;
    DueCheckValues& m_values;
    NextRunComputation m_computation;
    std::vector<ReadRun> m_runs; // by record position / 8
    std::optional<QuietUntil> m_quiet;
};

} // namespace varoziz
