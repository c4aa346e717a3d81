#pragma once

#include "store/ReminderRule.h"

#include <QStringView>

#include <optional>

namespace varoziz {

class RegionalFormat;

// What the due check is to do with one active reminder at one check. Deciding changes
// nothing: the due check carries the verdict out through the store after its scan.
struct DueVerdict {
    enum class Kind {
        NotDue,
        // Due: show it; nextRun is what "Repeat reminder on" offers.
        Due,
        // Due for the last time (a one-time reminder): show it and switch it off.
        DueLastTime,
        // A today-only reminder of a day already over: switch it off without showing it.
        Expired
    };
    Kind kind = Kind::NotDue;
    std::optional<double> nextRun;
    // A today-only reminder whose next run would fall on a later day than its own: "Repeat"
    // switches it off instead of moving it on.
    bool repeatEnds = false;
    // More than 24 whole hours late.
    bool overdue = false;

    bool shows() const { return kind == Kind::Due || kind == Kind::DueLastTime; }
};

// Decides for one active reminder whether it is due and when it runs next.
class NextRunComputation final {
public:
    explicit NextRunComputation(const RegionalFormat& format)
        : m_format(format) {}

    // Is the reminder of rule tipo, whose stored next run is datestr (in the regional form)
    // and whose rule parameter is freq, due at now, the moment of this check?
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
    //  - TodayOnly "M": M minutes after now, as long as that is still the reminder's day;
    //    a next run past its midnight is none, and repeatEnds says "Repeat" ends the
    //    reminder. A today-only reminder whose stored day is already over has expired: it is
    //    switched off without being shown.
    //  - RunOnce: due for the last time; it has no next run.
    //
    // A reminder missed while the computer was off is therefore shown once, and its next run
    // is the first occurrence after now, not the first one after the missed run. An interval
    // of 0 or a missing one counts as 1. A record whose next run or parameter cannot be read,
    // whose day list is empty, or whose rule is none of the six, is never due and reports
    // nothing, so a damaged record cannot raise an error every two seconds.
    DueVerdict ProcessDate(Rule tipo, QStringView datestr, QStringView freq, double now) const;
    // The same for a stored run already read. A snoozed reminder gives the run its snooze
    // postponed, its slot: the next run is then counted from the slot instead of from the
    // snoozed run, so snoozing never shifts the schedule, and a today-only reminder belongs
    // to the slot's day.
    DueVerdict ProcessDate(Rule tipo, double stored, QStringView freq, double now,
                           std::optional<double> slot = std::nullopt) const;

private:
    const RegionalFormat& m_format;
};

} // namespace varoziz
