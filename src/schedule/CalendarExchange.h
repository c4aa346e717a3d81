#pragma once

#include "store/CalendarFormat.h"
#include "store/ReminderRecord.h"

#include <QString>

#include <vector>

namespace varoziz {

class RegionalFormat;
class ReminderStore;

// Reminders to calendar events and back.
//
// A reminder becomes one event whose rule a calendar program expands to exactly the runs the
// program makes. Where a single rule cannot say it (a next run on a day the rule does not
// list, 29 February of a yearly reminder), the next run is an event of its own and the rule
// starts with the run after it, in a second event tied to the first. The record's own fields
// travel in properties of the program's own, so an exported file imported again gives the
// same records.
namespace CalendarExchange {

std::vector<CalendarEvent> eventsOf(const ReminderRecord& record, const RegionalFormat& format);

// An event that does not become a reminder, and why. reason is the sentence in English with
// %1 for detail, translated by whoever shows it; detail is the part of the file meant, as
// written there.
struct Skipped {
    QString name;
    QString reason;
    QString detail;
};

struct Conversion {
    std::vector<ReminderRecord> records;
    std::vector<Skipped> skipped;
};

// The reminders of the events read from a calendar file, next runs written in format. Every
// event either becomes a reminder or is skipped with its reason; nothing is approximated.
Conversion recordsOf(const std::vector<CalendarEvent>& events, const RegionalFormat& format);

// Gives every record a name that no reminder of the store and no record before it has yet,
// adding " (2)", " (3)" ... where needed: names tell reminders apart.
void giveUniqueNames(std::vector<ReminderRecord>& records, const ReminderStore& store);

// What an import came to.
struct ImportReport {
    // Why nothing was imported: a file that cannot be read, or a task file that cannot be
    // written. text has %1 for the calendar file.
    CalendarFileProblem problem;
    int imported = 0;
    std::vector<Skipped> skipped;

    bool ok() const { return problem.ok(); }
};

// Adds the reminders of the calendar file, read in calendar, to the store in one write.
ImportReport importInto(ReminderStore& store, const CalendarFormat& calendar, const QString& path);

// Writes every reminder of the store to a calendar file, written in calendar.
CalendarFileProblem exportFrom(const ReminderStore& store, const CalendarFormat& calendar,
                               const QString& path);

} // namespace CalendarExchange
} // namespace varoziz
