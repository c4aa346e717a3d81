#pragma once

#include "store/CalendarFormat.h"

namespace varoziz {

// The calendar format read and written with libical, for whatever links it: the calendar
// module, and the tests.
class IcalCalendarFormat final : public CalendarFormat {
public:
    CalendarReading read(const QString& path) const override { return CalendarFile::read(path); }
    CalendarFileProblem write(const QString& path,
                              const std::vector<CalendarEvent>& events) const override {
        return CalendarFile::write(path, events);
    }
};

} // namespace varoziz
