#pragma once

#include "platform/core/ProgramModule.h"
#include "store/CalendarFormat.h"

#include <QStringList>

namespace varoziz {

// The calendar format of a separately loaded module, loaded on the first import or export.
// Without a usable module every file is refused with the usual texts and the reason as
// their detail; nothing crashes.
class ModuleCalendarFormat final : public CalendarFormat {
public:
    // candidates: paths of the module file, tried in order.
    explicit ModuleCalendarFormat(QStringList candidates);

    CalendarReading read(const QString& path) const override;
    CalendarFileProblem write(const QString& path,
                              const std::vector<CalendarEvent>& events) const override;

    // Whether the module has been loaded (it stays loaded for the rest of the run).
    bool loaded() const { return m_format != nullptr; }

private:
    // The module's format, loaded on first need; nullptr when none of the candidates gives one.
    const CalendarFormat* format() const;

    mutable ProgramModule m_module;
    mutable const CalendarFormat* m_format = nullptr;
    mutable bool m_tried = false;
};

} // namespace varoziz
