#pragma once

#include "store/ReminderRule.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace varoziz {

// The sound of a reminder: a file, played once or looped. No path means no sound.
struct ReminderSound {
    QString path;
    bool loop = false;

    bool isNone() const { return path.isEmpty(); }
    friend bool operator==(const ReminderSound&, const ReminderSound&) = default;
};

// One reminder as the program sees it. The task file keeps it as eight lines; only the store
// converts between the two.
struct ReminderRecord {
    QString name;
    Rule rule = Rule::None;
    // The rule's interval and days as stored: "2|1|15" (every second month on the 1st and the
    // 15th), "1|2|5" (every week on Monday and Thursday), "3" (every three days), minutes for
    // a today-only reminder, "1" for the others.
    QString parameter;
    // The next run in the regional date and time form it is stored in.
    QString nextRun;
    // The message, every line followed by "|".
    QString message;
    bool active = true;
    ReminderSound sound;

    // The message as lines, without the "|" after each.
    QStringList messageLines() const;

    friend bool operator==(const ReminderRecord&, const ReminderRecord&) = default;
};

// The eight lines of a record in the task file.
namespace RecordLines {

constexpr int Count = 8;
using Lines = std::array<QString, Count>;
inline const QString Marker = QStringLiteral("||");

ReminderRecord read(const Lines& lines);
Lines write(const ReminderRecord& record);
// The same from lines kept elsewhere, as the store keeps them.
using Views = std::array<QStringView, Count>;
ReminderRecord readViews(const Views& lines);

// The line forms of the single fields the store changes on their own.
QString nextRunLine(const QString& nextRun);
QString activeLine(bool active);
enum Offset : int {
    MarkerLine = 0,
    NameLine,
    ParameterLine,
    NextRunLine,
    RuleLine,
    MessageLine,
    ActiveLine,
    SoundLine
};

} // namespace RecordLines
} // namespace varoziz
