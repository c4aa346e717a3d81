#pragma once

#include "schedule/DateMath.h"
#include "store/RegionalFormat.h"

#include <QString>
#include <QStringList>

#include <array>

namespace varoziz::bench {

// A busy person's task list: n active reminders spread over every rule, each with a next run
// in the days after `now`, so nothing is due and a tick has to look at every record.
inline QStringList reminders(int n, double now, const RegionalFormat& format) {
    struct Rule {
        const char* keyword;
        const char* parameter;
    };
    static constexpr std::array<Rule, 6> rules = {{{"Yearly", "1"},
                                                   {"Monthly", "1|5|20|"},
                                                   {"Weekly", "1|2|4|6|"},
                                                   {"Daily", "3"},
                                                   {"TodayOnly", "90"},
                                                   {"RunOnce", "1"}}};
    QStringList lines;
    lines.reserve(n * 8);
    for (int i = 0; i < n; ++i) {
        const Rule& rule = rules[static_cast<std::size_t>(i) % rules.size()];
        // One to thirty days ahead, at whole minutes through the day.
        const double next = now + 1 + i % 30 + (i % 1440) / 1440.0;
        lines << QStringLiteral("||") << QStringLiteral("Reminder %1").arg(i)
              << QString::fromLatin1(rule.parameter)
              << QLatin1Char('*') + format.formatDateTime(next) << QString::fromLatin1(rule.keyword)
              << QStringLiteral("Take the %1 out|and check the post|").arg(i) << QStringLiteral("1")
              << QStringLiteral("none");
    }
    return lines;
}

// Noon of 10 January 2025: a fixed moment, so every run measures the same texts.
inline double benchNow() {
    return DateMath::JoinDate(2025, 1, 10) + 0.5;
}

} // namespace varoziz::bench
