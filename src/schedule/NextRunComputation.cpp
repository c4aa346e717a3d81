#include "schedule/NextRunComputation.h"

#include "schedule/DateMath.h"
#include "schedule/NextOccurrence.h"
#include "schedule/ReminderDeactivator.h"
#include "store/DateTimeValue.h"
#include "store/RegionalFormat.h"

namespace varoziz {

bool NextRunComputation::ProcessDate(const QString& tipo, QStringView datestr, QStringView freq,
                                     double now) {
    m_values.LastCheckTime = now;
    m_values.CurrentRule = tipo;
    m_values.NextRun.reset();

    const Rule rule = ruleFromKeyword(tipo);
    if (rule == Rule::None)
        return false;
    const std::optional<double> stored = m_format.parseDateTime(datestr);
    if (!stored)
        return false;

    const int comparison = DateMath::CompareDateTime(now, *stored);
    if (comparison < 0)
        return false;
    m_values.IsOverdue = DateMath::HoursBetween(now, *stored) > 24;

    // Dates as the program shows them, rounded to the millisecond.
    const bool stale = rule == Rule::TodayOnly &&
                       DateTimeValue::split(*stored).days < DateTimeValue::split(now).days;
    if (stale) {
        m_deactivator.MakeInActive(m_values.DueRecord);
        return false;
    }
    if (comparison == 0)
        return false;

    if (rule == Rule::RunOnce) {
        m_deactivator.MakeInActive(m_values.DueRecord);
        return true;
    }
    m_values.NextRun = nextOccurrence(rule, freq, *stored, now);
    return m_values.NextRun.has_value();
}

} // namespace varoziz
