#include "shell/ReminderRow.h"

#include "platform/gui/Translator.h"

namespace varoziz::ReminderRow {

QString typeDisplayName(const QString& ruleKeyword) {
    if (ruleKeyword == QStringLiteral("RunOnce"))
        return _("Run Once");
    if (ruleKeyword == QStringLiteral("TodayOnly"))
        return _("Today Only");
    return ruleKeyword;
}

QString activeText(bool active) {
    return active ? _("Yes") : _("No");
}

} // namespace varoziz::ReminderRow
