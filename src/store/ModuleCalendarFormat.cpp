/*
 * Hands calendar reading and writing to a module that is only looked up on first use; when no
 * module or format entry is found, read and write return a problem naming the file, with the
 * module's failure as its detail.
 */
#include "store/ModuleCalendarFormat.h"

namespace varoziz {

ModuleCalendarFormat::ModuleCalendarFormat(QStringList candidates)
    : m_module(std::move(candidates), calendar_module::InterfaceSymbol,
               calendar_module::InterfaceVersion, QStringLiteral("calendar module")) {}

const CalendarFormat* ModuleCalendarFormat::format() const {
    // m_tried makes the lookup happen only once: a failed lookup is not retried, and every later
    // call gets the same nullptr.
    if (!m_tried) {
        m_tried = true;
        if (const auto formatOf = reinterpret_cast<calendar_module::FormatFunction>(
                m_module.entry(calendar_module::FormatSymbol)))
            m_format = formatOf();
    }
    return m_format;
}

CalendarReading ModuleCalendarFormat::read(const QString& path) const {
    if (const CalendarFormat* loaded = format())
        return loaded->read(path);
    CalendarReading reading;
    reading.problem = {QStringLiteral("The calendar file %1 could not be opened."),
                       m_module.failure()};
    return reading;
}

CalendarFileProblem ModuleCalendarFormat::write(const QString& path,
                                                const std::vector<CalendarEvent>& events) const {
    if (const CalendarFormat* loaded = format())
        return loaded->write(path, events);
    return {QStringLiteral("The calendar file %1 could not be written."), m_module.failure()};
}

} // namespace varoziz
