#include "shell/ReminderRow.h"

#include "platform/gui/Translator.h"

namespace varoziz::ReminderRow {

QString typeDisplayName(const ReminderRecord& record) {
    switch (record.rule) {
    case Rule::RunOnce:
        return _("Run Once");
    case Rule::TodayOnly:
        return _("Today Only");
    default:
        return keywordOf(record.rule);
    }
}

QString activeText(bool active) {
    return active ? _("Yes") : _("No");
}

} // namespace varoziz::ReminderRow
