#pragma once

#include "store/ReminderRecord.h"

#include <QString>

#include <array>

namespace varoziz {

// The columns and fixed texts of a row of the reminder list.
namespace ReminderRow {

enum Column : int { Reminder = 0, NextRun = 1, Type = 2, Active = 3 };
constexpr int ColumnCount = 4;

// The row shown, with "-" in its other cells, exactly when there is no reminder; commands
// recognise it by this caption.
inline const QString PlaceholderCaption = QStringLiteral("No reminders scheduled");
inline const QString PlaceholderCell = QStringLiteral("-");
// The placeholder row carries this flag in its first cell, so it is told apart in any
// language and from a reminder that happens to have its caption as name.
constexpr int PlaceholderRole = 0x0100 + 1; // Qt::UserRole + 1
// Every reminder row carries the id of the reminder it shows in its first cell.
constexpr int IdRole = 0x0100 + 2;

// The row of an inactive reminder carries this flag in its Active cell and is drawn grey,
// in any language.
constexpr int InactiveRole = 0x0100 + 3;

// "RunOnce" and "TodayOnly" read as two words; the other rules are shown by their keyword.
QString typeDisplayName(const ReminderRecord& record);

// The Active cell of a row added from a record.
QString activeText(bool active);

// Reminder and Next run get a third of the list's width each, Type and Active a sixth,
// whole pixels with the remainder dropped.
constexpr std::array<int, ColumnCount> columnWidths(int listWidth) {
    const int w = listWidth > 0 ? listWidth : 0;
    return {w / 3, w / 3, w / 6, w / 6};
}

} // namespace ReminderRow
} // namespace varoziz
