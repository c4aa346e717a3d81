#pragma once

#include "store/ReminderRecord.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>

namespace varoziz {

class RegionalFormat;
class RuleWords;

// The line below the editor's rules that shows when a reminder will come if it is saved as it
// stands. The runs come from the due check's own computation; only the words are made here.
namespace RunPreview {

// How many runs the line names.
constexpr std::size_t Count = 5;

// The reminder as Save would store it, as far as its runs go: its rule, the rule's parameter
// and its first run.
struct Candidate {
    Rule rule = Rule::None;
    QString parameter;
    double firstRun = 0.0;
};

// The line for candidate, seen at now: "Next runs: Thu 17 Dec 09:00, Mon 28 Dec 09:00, …",
// naming count runs at most; runs of another year leave out the day's name, so five of them
// fit the line's room. Without a candidate (the rule is not complete yet), and for a first run
// in the past, which Save refuses, the line says so.
QString text(const std::optional<Candidate>& candidate, const RuleWords& words,
             const RegionalFormat& format, double now,
             const std::function<QString(const QString&)>& translate, std::size_t count = Count);

} // namespace RunPreview
} // namespace varoziz
