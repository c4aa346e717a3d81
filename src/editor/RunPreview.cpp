#include "editor/RunPreview.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "schedule/RuleWords.h"
#include "schedule/UpcomingRuns.h"

#include <vector>

namespace varoziz::RunPreview {

QString text(const std::optional<Candidate>& candidate, const RuleWords& words,
             const RegionalFormat& format, double now,
             const std::function<QString(const QString&)>& translate) {
    const auto tr = [&translate](const char* designed) {
        const QString text = QString::fromUtf8(designed);
        return translate ? translate(text) : text;
    };
    if (!candidate)
        return tr("Next runs: shown once the rule is complete");
    // Moments less than a millisecond apart count as equal, as Save counts them.
    if (DateMath::CompareDateTime(candidate->firstRun, now) < 0)
        return tr("Next runs: the start is in the past");
    // The first run goes through the text the task file keeps it in, as after Save.
    const ReminderRecord record{.name = {},
                                .rule = candidate->rule,
                                .parameter = candidate->parameter,
                                .nextRun = format.formatDateTime(candidate->firstRun),
                                .message = {},
                                .active = true,
                                .sound = {}};
    // One run more than are named tells whether the list goes on.
    const std::vector<double> runs = UpcomingRuns(format).runs(
        record, now, DateTimeValue::fromParts(9999, 12, 31, 0), Count + 1);
    if (runs.empty())
        return tr("Next runs: none");
    const bool more = runs.size() > Count;
    QString list =
        words.runList(more ? std::vector<double>(runs.begin(), runs.end() - 1) : runs, now);
    if (more)
        list += QStringLiteral(", …");
    return tr("Next runs: %1").arg(list);
}

} // namespace varoziz::RunPreview
