#pragma once

#include "platform/core/ProgramModule.h"
#include "store/CalendarFile.h"

#include <QString>

#include <vector>

namespace varoziz {

// Calendar files as the rest of the program reads and writes them. The code that knows the
// format, and libical under it, is a module the program loads the first time a calendar file
// is imported or exported: every start would otherwise pay for loading it.
class CalendarFormat {
public:
    virtual ~CalendarFormat() = default;
    // As CalendarFile::read and CalendarFile::write.
    virtual CalendarReading read(const QString& path) const = 0;
    virtual CalendarFileProblem write(const QString& path,
                                      const std::vector<CalendarEvent>& events) const = 0;
};

// The two entry points a calendar module exports, with C names so they can be looked up by
// name. A module is built from the same sources as the program; the interface number guards
// against a module left from another version.
namespace calendar_module {

constexpr int InterfaceVersion = 1;
inline constexpr char InterfaceSymbol[] = "varoziz_calendar_module_interface";
inline constexpr char FormatSymbol[] = "varoziz_calendar_module_format";

using InterfaceFunction = ProgramModule::InterfaceFunction;
// The module's format, which lives as long as the module.
using FormatFunction = const CalendarFormat* (*)();

} // namespace calendar_module
} // namespace varoziz
