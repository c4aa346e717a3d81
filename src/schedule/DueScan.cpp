#include "schedule/DueScan.h"

#include "platform/core/Clock.h"
#include "schedule/DateMath.h"
#include "store/RegionalFormat.h"
#include "store/TaskList.h"

namespace varoziz {
namespace {

bool startsRecord(const TaskList& list, int p) {
    return list.isRecordAt(p) && list.at(p + TaskList::NextRun).startsWith(QLatin1Char('*'));
}

// The parameter ProcessDate reads for a rule: Yearly needs none beyond "1".
QStringView parameterFor(const TaskList& list, int p) {
    const QString& keyword = list.at(p + TaskList::Rule);
    if (keyword == u"Yearly")
        return u"1";
    if (keyword == u"Monthly" || keyword == u"Weekly" || keyword == u"Daily" ||
        keyword == u"TodayOnly")
        return list.at(p + TaskList::Parameter);
    return {};
}

} // namespace

std::optional<DueReminder> DueScan::Scan(const TaskList& list) {
    const double now = m_clock.now();
    m_values.LastCheckTime = now;
    if (m_quiet && m_quiet->list == &list && m_quiet->revision == list.revision() &&
        (!m_quiet->earliest || DateMath::CompareDateTime(now, *m_quiet->earliest) < 0))
        return std::nullopt;
    m_quiet.reset();

    QuietUntil quiet{&list, list.revision(), std::nullopt};
    bool allAhead = true;
    // Records follow each other, so after a record the walk goes on at the line after its
    // last one; a line that starts no record moves it on by one.
    for (int p = 0; p < list.count();) {
        if (!startsRecord(list, p)) {
            ++p;
            continue;
        }
        if (list.at(p + TaskList::ActiveFlag) == u"0") {
            p += TaskList::RecordLines;
            continue;
        }
        // Most reminders lie in the future: that is settled from the remembered reading of
        // their next run without asking ProcessDate, which would read the text again.
        const std::optional<double> stored = storedRun(p, list.at(p + TaskList::NextRun));
        if (!stored) {
            p += TaskList::RecordLines;
            continue;
        }
        if (DateMath::CompareDateTime(now, *stored) < 0) {
            if (!quiet.earliest || *stored < *quiet.earliest)
                quiet.earliest = *stored;
            p += TaskList::RecordLines;
            continue;
        }
        // A record whose moment has come but that ProcessDate may still turn down (a
        // damaged parameter, a next run past the calendar's end) is asked again every tick.
        allAhead = false;
        m_values.DueName = list.at(p + TaskList::Name);
        m_values.DueRecord = p;
        const QString& keyword = list.at(p + TaskList::Rule);
        // A one-time reminder is switched off during the call, which may reload the list, so
        // its message and sound are taken first.
        const bool takenFirst = keyword == u"RunOnce";
        QString message, sound;
        if (takenFirst) {
            message = list.at(p + TaskList::Message);
            sound = list.at(p + TaskList::Sound);
        }
        const bool due =
            m_computation.ProcessDate(keyword, QStringView(list.at(p + TaskList::NextRun)).mid(1),
                                      parameterFor(list, p), now);
        if (due) {
            if (!takenFirst) {
                message = list.at(p + TaskList::Message);
                sound = list.at(p + TaskList::Sound);
            }
            m_values.DueMessage = message;
            m_values.DueSound = sound;
            return DueReminder{p,
                               m_values.DueName,
                               message,
                               sound,
                               m_values.CurrentRule,
                               m_values.NextRun,
                               m_values.IsOverdue};
        }
        p += TaskList::RecordLines;
    }
    if (allAhead)
        m_quiet = quiet;
    return std::nullopt;
}

std::optional<double> DueScan::storedRun(int p, const QString& line) {
    const auto slot = static_cast<std::size_t>(p / TaskList::RecordLines);
    if (slot >= m_runs.size())
        m_runs.resize(slot + 1);
    ReadRun& run = m_runs[slot];
    // The remembered copy shares the line's text and keeps it alive, so the same text
    // address means the very same, unchanged text: any change of the line gives it new text.
    if (run.line.constData() != line.constData() || run.line.size() != line.size()) {
        run.line = line;
        run.value = m_format.parseDateTime(line);
    }
    return run.value;
}

} // namespace varoziz
