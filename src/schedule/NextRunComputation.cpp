/*
 * Decides for one reminder at one check whether it is due, due for the last time or expired, and
 * when it runs next. The text overload parses the stored run in the regional format and hands it
 * on; the numeric one applies the steps below in order and leaves the next run to nextOccurrence.
 */
#include "schedule/NextRunComputation.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "schedule/NextOccurrence.h"

namespace varoziz {

DueVerdict NextRunComputation::ProcessDate(Rule tipo, QStringView datestr, QStringView freq,
                                           double now) const {
    if (tipo == Rule::None)
        return {};
    const std::optional<double> stored = m_format.parseDateTime(datestr);
    if (!stored)
        return {};
    return ProcessDate(tipo, *stored, freq, now);
}

DueVerdict NextRunComputation::ProcessDate(Rule tipo, double stored, QStringView freq, double now,
                                           std::optional<double> slot) const {
    using Kind = DueVerdict::Kind;
    if (tipo == Rule::None)
        return {};
    const int comparison = DateMath::CompareDateTime(now, stored);
    if (comparison < 0)
        return {};
    DueVerdict verdict;
    verdict.overdue = DateMath::HoursBetween(now, stored) > 24;

    // Dates as the program shows them, rounded to the millisecond.
    const bool stale = tipo == Rule::TodayOnly &&
                       DateTimeValue::split(stored).days < DateTimeValue::split(now).days;
    // Checked before the millisecond test and before RunOnce, so a today-only run of an earlier
    // day is switched off rather than shown.
    if (stale) {
        verdict.kind = Kind::Expired;
        return verdict;
    }
    if (comparison == 0)
        return {};

    if (tipo == Rule::RunOnce) {
        verdict.kind = Kind::DueLastTime;
        return verdict;
    }
    const double scheduled = slot.value_or(stored);
    verdict.nextRun = nextOccurrence(tipo, freq, scheduled, now);
    // Example: rule "30", slot at 23:50, check at 23:51; the next run, counted from now, is 00:21
    // of the following day, so the reminder's day is over.
    if (tipo == Rule::TodayOnly && verdict.nextRun &&
        DateTimeValue::split(*verdict.nextRun).days > DateTimeValue::split(scheduled).days) {
        // Today-only means the day it was set for: the reminder ends with that day.
        verdict.nextRun.reset();
        verdict.repeatEnds = true;
        verdict.kind = Kind::Due;
        return verdict;
    }
    // A next run that cannot be found (an unreadable parameter, a run past the year 9999) leaves
    // the verdict NotDue.
    if (verdict.nextRun)
        verdict.kind = Kind::Due;
    return verdict;
}

} // namespace varoziz
