#pragma once

#include "store/ReminderRecord.h"

#include <QString>

#include <array>
#include <cstddef>

namespace varoziz {

// The columns and fixed texts of a row of the reminder list.
namespace ReminderRow {

enum Column : int { Reminder = 0, NextRun = 1, Type = 2, Active = 3 };
constexpr int ColumnCount = 4;

// The row shown, with "-" in its other cells, exactly when there is no reminder; commands
// recognise it by this caption.
inline const QString PlaceholderCaption = QStringLiteral("No reminders scheduled");
inline const QString PlaceholderCell = QStringLiteral("-");
// The same row while the filter hides every reminder.
inline const QString NoMatchCaption = QStringLiteral("No reminder matches");
// The same row while a long list is being read at start-up.
inline const QString ReadingCaption = QStringLiteral("Reading the reminders…");
// The placeholder row carries this flag in its first cell, so it is told apart in any
// language and from a reminder that happens to have its caption as name.
constexpr int PlaceholderRole = 0x0100 + 1; // Qt::UserRole + 1
// Every reminder row carries the id of the reminder it shows in its first cell.
constexpr int IdRole = 0x0100 + 2;

// The row of an inactive reminder carries this flag in its Active cell and is drawn grey,
// in any language.
constexpr int InactiveRole = 0x0100 + 3;

// "RunOnce" and "TodayOnly" read as two words; the other rules are shown by their keyword.
QString typeDisplayName(Rule rule);
inline QString typeDisplayName(const ReminderRecord& record) {
    return typeDisplayName(record.rule);
}

// The Active cell of a row added from a record.
QString activeText(bool active);

// The filter above the list compares texts folded: lower case, letters without their accents
// ("Café" and "CAFE" both become "cafe"), so it finds what a person types without them.
// Characters outside the basic plane are kept as they are.
QString foldForFilter(QStringView text);
// Whether a reminder with that name and stored message (every line followed by "|") shows
// under the folded filter text: when either contains it, within one line. An empty filter
// shows every reminder.
bool matchesFilter(QStringView name, QStringView message, const QString& foldedFilter);

// How the list's width is shared among the columns: each column's part of the sum.
using ColumnShares = std::array<int, ColumnCount>;
// Reminder and Next run a third each, Type and Active a sixth.
constexpr ColumnShares DefaultShares{4, 4, 2, 2};

// Each column its share of the list's width, whole pixels with the remainder dropped. The Next
// run column is never narrower than nextRunNeeds while the Reminder column can give up width
// down to a third of its own.
constexpr std::array<int, ColumnCount>
columnWidths(int listWidth, const ColumnShares& shares = DefaultShares, int nextRunNeeds = 0) {
    const long long w = listWidth > 0 ? listWidth : 0;
    long long sum = 0;
    for (int share : shares)
        sum += share > 0 ? share : 0;
    if (sum == 0)
        return columnWidths(listWidth, DefaultShares, nextRunNeeds);
    std::array<int, ColumnCount> widths{};
    for (std::size_t c = 0; c < widths.size(); ++c)
        widths[c] = static_cast<int>(w * (shares[c] > 0 ? shares[c] : 0) / sum);
    const int missing = nextRunNeeds - widths[NextRun];
    const int spare = widths[Reminder] - widths[Reminder] / 3;
    if (missing > 0 && spare > 0) {
        const int taken = missing < spare ? missing : spare;
        widths[NextRun] += taken;
        widths[Reminder] -= taken;
    }
    return widths;
}

// The shares of widths set by hand, in thousandths; written as "300,380,160,160".
QString sharesText(const std::array<int, ColumnCount>& widths);
// Reads sharesText's form; the default shares for anything else.
ColumnShares sharesFromText(const QString& text);

} // namespace ReminderRow
} // namespace varoziz
