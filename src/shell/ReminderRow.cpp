#include "shell/ReminderRow.h"

namespace varoziz::ReminderRow {

QString typeDisplayName(const QString& ruleKeyword) {
    if (ruleKeyword == QStringLiteral("RunOnce"))
        return QStringLiteral("Run Once");
    if (ruleKeyword == QStringLiteral("TodayOnly"))
        return QStringLiteral("Today Only");
    return ruleKeyword;
}

QString activeText(bool active) {
    return active ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace varoziz::ReminderRow
