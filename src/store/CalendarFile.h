#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace varoziz {

// A repetition as a calendar file writes it, in the few forms the program reads and writes.
struct CalendarRule {
    enum class Frequency { Yearly, Monthly, Weekly, Daily, Hourly, Minutely };
    Frequency frequency = Frequency::Daily;
    int interval = 1;
    // Weekdays, 1 = Sunday to 7 = Saturday.
    QList<int> byDay;
    // Days of the month; -1 is the last day.
    QList<int> byMonthDay;
    QList<int> byMonth;
    QList<int> bySetPosition;
    // Whether weeks start on Sunday; a file that names no start means Monday.
    bool weekStartsSunday = false;
    // The last moment a run may fall on, in local time.
    std::optional<double> until;
    // The parts of the rule, as written in the file, that the program has no way to keep
    // (a numbered weekday, a count, hours of the day...). Empty when there is none.
    QStringList unkeepable;
};

// One event (or task) of a calendar file, its times in local time: days since
// 30 December 1899, as every moment in the program.
struct CalendarEvent {
    QString uid;
    QString summary;
    // Line breaks as "\n".
    QString description;
    // DTSTART of an event, DUE of a task.
    std::optional<double> start;
    // Days the start moved over midnight when it was brought from the time zone of the file
    // into local time (-1, 0 or 1), and the name of that zone.
    int startDayShift = 0;
    QString startZone;
    std::optional<CalendarRule> rule;
    bool cancelled = false;
    // The program's own properties ("X-VAROZIZ-..."), by name.
    QMap<QString, QString> own;
    // Why the event cannot be read at all (an unknown time zone, a start that is no date...),
    // or what it holds besides its rule that the program cannot keep (extra dates, excluded
    // dates...). Empty when there is nothing of the kind.
    QStringList unkeepable;
};

// Something that went wrong with a whole file. text is the sentence in English with %1 for
// the file, translated by whoever shows it; detail is the system's own text, shown as it is.
struct CalendarFileProblem {
    QString text;
    QString detail;

    bool ok() const { return text.isEmpty(); }
};

// What reading a calendar file gave: the events, or why the file as a whole cannot be used.
struct CalendarReading {
    CalendarFileProblem problem;
    std::vector<CalendarEvent> events;

    bool ok() const { return problem.ok(); }
};

// Calendar files (iCalendar) in and out. The only place that knows the file format; the
// library that reads and writes it is used nowhere else.
namespace CalendarFile {

// A larger file is refused before it is read: no calendar of reminders comes near it.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Reads the events and tasks of the file. The whole file is refused (with a text that says
// why and names the file) when it cannot be read, is too large, is not UTF-8 text, is not a
// calendar or is cut short.
CalendarReading read(const QString& path);
CalendarReading parse(const QByteArray& text);

// The calendar text of events, their times written in the machine's time zone. Every event
// gets an alarm at its start, so calendar programs remind too.
QByteArray compose(const std::vector<CalendarEvent>& events);
// Writes the text of compose to path in one piece: a failure leaves an existing file as it
// was.
CalendarFileProblem write(const QString& path, const std::vector<CalendarEvent>& events);

} // namespace CalendarFile
} // namespace varoziz
