#pragma once

#include "calendar/DateMath.h"
#include "calendar/RegionalFormat.h"
#include "store/ReminderRecord.h"
#include "store/ReminderRule.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace varoziz::bench {

// A busy person's reminders: n active ones spread over every rule, each with a next run in the
// days after `now`, so nothing is due and a tick has to look at every one of them.
inline std::vector<ReminderRecord> reminderRecords(int n, double now,
                                                   const RegionalFormat& format) {
    struct RuleOf {
        Rule rule;
        const char* parameter;
    };
    static constexpr std::array<RuleOf, 6> rules = {{{Rule::Yearly, "1"},
                                                     {Rule::Monthly, "1|5|20|"},
                                                     {Rule::Weekly, "1|2|4|6|"},
                                                     {Rule::Daily, "3"},
                                                     {Rule::TodayOnly, "90"},
                                                     {Rule::RunOnce, "1"}}};
    std::vector<ReminderRecord> records;
    records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const RuleOf& rule = rules[static_cast<std::size_t>(i) % rules.size()];
        // One to thirty days ahead, at whole minutes through the day.
        const double next = now + 1 + i % 30 + (i % 1440) / 1440.0;
        ReminderRecord record;
        record.name = QStringLiteral("Reminder %1").arg(i);
        record.rule = rule.rule;
        record.parameter = QString::fromLatin1(rule.parameter);
        record.nextRun = format.formatDateTime(next);
        record.message = QStringLiteral("Take the %1 out|and check the post|").arg(i);
        records.push_back(std::move(record));
    }
    return records;
}

// The same reminders as the task file's lines.
inline QStringList reminders(int n, double now, const RegionalFormat& format) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(n) * RecordLines::Count);
    for (const ReminderRecord& record : reminderRecords(n, now, format))
        for (const QString& line : RecordLines::write(record))
            lines << line;
    return lines;
}

// Noon of 10 January 2025: a fixed moment, so every run measures the same texts.
inline double benchNow() {
    return DateMath::JoinDate(2025, 1, 10) + 0.5;
}

} // namespace varoziz::bench
