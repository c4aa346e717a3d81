#include "editor/RunPreview.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "schedule/RuleWords.h"
#include "schedule/UpcomingRuns.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace varoziz::RunPreview {

QString text(const std::optional<Candidate>& candidate, const RuleWords& words,
             const RegionalFormat& format, double now,
             const std::function<QString(const QString&)>& translate, std::size_t count) {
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
        record, now, DateTimeValue::fromParts(9999, 12, 31, 0), count + 1);
    if (runs.empty())
        return tr("Next runs: none");
    QStringList texts;
    for (std::size_t i = 0; i < std::min(runs.size(), count); ++i)
        // A run is never split over two lines: the line breaks between runs.
        texts.append(words.run(runs[i], now, false).replace(QLatin1Char(' '), QChar::Nbsp));
    if (runs.size() > count)
        texts.append(QStringLiteral("…"));
    const QString list = texts.join(QStringLiteral(", "));
    return tr("Next runs: %1").arg(list);
}

} // namespace varoziz::RunPreview
