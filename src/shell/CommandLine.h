#pragma once

#include "schedule/CalendarExchange.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace varoziz {

// What the program was asked to do on its command line. Read before any window system is
// touched, so the commands work without a display.
struct CommandLine {
    enum class Kind { Window, Help, Version, Export, Import, Error };
    Kind kind = Kind::Window;
    // The calendar file of --export and --import; the wrong option for Error.
    QString file;
    // --hidden: the window starts in the tray or minimised, as the login session asks.
    bool hidden = false;

    static CommandLine parse(int argc, char** argv);
};

// Where the calendar module is looked for: beside the program (a build folder), then in the
// program's library folder once installed. Needs the application object.
QStringList calendarModuleFiles();

// Runs a command that opens no window; returns the exit status.
int runCommand(const CommandLine& command, int argc, char** argv);

// An import report as the running copy sends it to the copy that asked for the import, and
// back. Texts stay in English: the asking copy prints them on its command line.
namespace ImportAnswer {

// The request a later copy sends with the path of the calendar file.
inline const QByteArray Request = QByteArrayLiteral("import");

QByteArray encode(const CalendarExchange::ImportReport& report);
// Nothing when the answer is not a report (the running copy is of another version).
std::optional<CalendarExchange::ImportReport> decode(const QByteArray& answer);

} // namespace ImportAnswer
} // namespace varoziz
