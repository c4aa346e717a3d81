// The entry points of the calendar module, loaded by the program when it first imports or
// exports a calendar file.
#include "store/ical/IcalCalendarFormat.h"

#include <type_traits>

extern "C" {

Q_DECL_EXPORT int varoziz_calendar_module_interface() {
    return varoziz::calendar_module::InterfaceVersion;
}

Q_DECL_EXPORT const varoziz::CalendarFormat* varoziz_calendar_module_format() {
    static const varoziz::IcalCalendarFormat format;
    return &format;
}

} // extern "C"

// The declarations above must keep the types the loader casts them to.
static_assert(std::is_same_v<decltype(&varoziz_calendar_module_interface),
                             varoziz::calendar_module::InterfaceFunction>);
static_assert(std::is_same_v<decltype(&varoziz_calendar_module_format),
                             varoziz::calendar_module::FormatFunction>);
