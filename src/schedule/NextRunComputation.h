#pragma once

#include "schedule/DueCheckValues.h"

#include <QString>
#include <QStringView>

namespace varoziz {

class RegionalFormat;
class ReminderDeactivator;

// Decides for one active reminder whether it is due and when it runs next.
class NextRunComputation final {
public:
    NextRunComputation(const RegionalFormat& format, ReminderDeactivator& deactivator,
                       DueCheckValues& values)
        : m_format(format)
        , m_deactivator(deactivator)
        , m_values(values) {}

    // Is the reminder whose rule keyword is tipo, whose stored next run is datestr (the
    // next-run line without its "*") and whose rule parameter is freq due at now, the moment
    // of this check? Before the call DueRecord must hold the record's position.
    //
    // A reminder is due at the first check more than one millisecond after its stored run; a
    // check within that millisecond leaves it for the next one. A due reminder is overdue
    // when it is more than 24 whole hours late. Its next run is the first occurrence of its
    // rule later than now, with the stored run's time of day:
    //
    //  - Yearly: the same day a year on. 29 February moves to 28 February in the first
    //    common year and stays on 28 February from then on.
    //  - Monthly "N|d1|d2|...": the next listed day after the stored run's day in the same
    //    month; when none is left, the first listed day N months later. A listed day beyond
    //    a month's length falls on that month's last day, so a reminder on the 31st fires on
    //    30 April and again on 31 May, and never twice on one day.
    //  - Weekly "N|w1|w2|..." (1 = Sunday to 7 = Saturday): the next listed weekday after
    //    the stored run's weekday in the same week (weeks run Sunday to Saturday); when none
    //    is left, the first listed weekday N weeks later.
    //  - Daily "N": N days on.
    //  - TodayOnly "M": M minutes after now. A today-only reminder whose stored day is
    //    already over is switched off without being shown, and the answer is "not due".
    //  - RunOnce: switched off as it falls due, before its window opens; it has no next run.
    //
    // A reminder missed while the computer was off is therefore shown once, and its next run
    // is the first occurrence after now, not the first one after the missed run. An interval
    // of 0 or a missing one counts as 1. A record whose next run or parameter cannot be read,
    // whose day list is empty, or whose rule keyword is none of the six, is never due and
    // reports nothing, so a damaged record cannot raise an error every two seconds.
    //
    // Writes LastCheckTime (now), CurrentRule, IsOverdue and NextRun. Switching off goes
    // through MakeInActive(DueRecord), which may rewrite and reload the task list: none of
    // the arguments is read after that call.
    bool ProcessDate(const QString& tipo, QStringView datestr, QStringView freq, double now);

private:
    const RegionalFormat& m_format;
    ReminderDeactivator& m_deactivator;
    DueCheckValues& m_values;
};

} // namespace varoziz
