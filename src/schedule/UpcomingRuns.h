#pragma once

#include "schedule/NextRunComputation.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"

#include <QStringView>

#include <cstddef>
#include <optional>
#include <vector>

namespace varoziz {

// The parameter the next-run computation reads for a record's rule: Yearly needs none beyond
// "1", a one-time reminder none at all.
QStringView computationParameter(const ReminderRecord& record);

// One run of one reminder, for a list of what is coming.
struct UpcomingRun {
    double at = 0.0;
    ReminderId id = 0;
    // The reminder's place in the store when the runs were worked out.
    int index = 0;
};

// The runs a reminder will have, as the due check will give them: every run is the stored run
// or the next run the check offers when the reminder before it is answered with "Repeat".
// There is no second calendar here: each step asks the same computation the due check asks,
// so what is shown before a rule is saved is exactly what will happen after.
class UpcomingRuns final {
public:
    explicit UpcomingRuns(const RegionalFormat& format)
        : m_format(format)
        , m_computation(format) {}

    // The runs of a reminder whose stored run is stored (and whose snooze postponed slot),
    // before until, at most limit of them, as seen at from. A stored run that has already come
    // is the run the due check shows at its next look, so it comes first with its own time;
    // the runs after it follow from that look, as they will. A today-only reminder of a day
    // already over has none, and a reminder whose rule cannot be read has none either.
    std::vector<double> runs(Rule rule, QStringView parameter, double stored, double from,
                             double until, std::size_t limit,
                             std::optional<double> slot = std::nullopt) const;

    // The runs of an active record, its next run read in the store's regional form.
    std::vector<double> runs(const ReminderRecord& record, double from, double until,
                             std::size_t limit) const;

    // Every run of every active reminder of the store from from until until, in time order
    // (reminders with runs at the same moment in file order). limitEach keeps a reminder that
    // repeats every minute from crowding out the others.
    std::vector<UpcomingRun> allRuns(const ReminderStore& store, double from, double until,
                                     std::size_t limitEach) const;

private:
    const RegionalFormat& m_format;
    NextRunComputation m_computation;
};

} // namespace varoziz
