#pragma once

#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <vector>

namespace varoziz {

class RegionalFormat;

// A reminder's rule in words ("Every 2 weeks on Monday and Thursday at 09:00") and its runs
// in short ("Thu 17 Dec 09:00"), in the language of the translate function and the regional
// date order. Names of days and months come from the message catalogue too, so a window reads
// in one language whatever the regional settings are.
class RuleWords final {
public:
    using Translate = std::function<QString(const QString&)>;

    // translate may be empty: the words stay English. clock24 is the person's choice of clock.
    RuleWords(const Translate& translate, const RegionalFormat& format, bool clock24);

    // The rule with the time of day of anchor (the run the reminder keeps its schedule by).
    QString rule(Rule rule, QStringView parameter, double anchor) const;
    // One run; the year is named when it is not the year of now. Where room is short, the
    // day's name can be left out of a run whose year is named.
    QString run(double moment, double now, bool dayNameWithYear = true) const;
    // Runs separated by commas.
    QString runList(const std::vector<double>& runs, double now) const;

    // How many runs a summary names.
    static constexpr std::size_t SummaryRuns = 3;
    // The rule in words and, on a second line, its next runs: what a reminder's Type cell
    // tells on demand. A snoozed reminder keeps its schedule, and says so with its runs.
    QString summary(const ReminderStore& store, int index, double now) const;
    QString summary(const ReminderRecord& record, double now) const;

private:
    QString tr(const char* text) const;
    QString names(const char* list, int count, int index) const;
    QString timeOfDay(double moment) const;
    QString runText(double moment, bool withYear, bool dayName = true) const;
    QString dayList(const QList<int>& days, bool weekly) const;
    QString summaryOf(const ReminderRecord& record, double anchor, const std::vector<double>& runs,
                      double now) const;

    Translate m_translate;
    const RegionalFormat& m_format;
    bool m_clock24 = false;
    bool m_monthFirst = false;
    QStringList m_shortDays;
    QStringList m_shortMonths;
};

} // namespace varoziz
