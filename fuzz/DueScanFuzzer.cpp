// The due check on arbitrary task lists and clock values. The first eight bytes give the
// moment of the check (anywhere in years 1 to 9999), the rest is the task list, one line per
// "\n". A tick never reads outside the list or raises an error; a due repeating reminder
// always gets a next run after the check, and once that is stored the same record is not
// found due again at the same moment.
#include "FuzzCheck.h"

#include "platform/core/Clock.h"
#include "schedule/DateMath.h"
#include "schedule/DueScan.h"
#include "schedule/ReminderDeactivator.h"
#include "store/RegionalFormat.h"
#include "store/TaskList.h"

#include <cstring>

using namespace varoziz;

namespace {

// Switches the record off and reloads the list, as the main window does through the file.
class ReloadingDeactivator final : public ReminderDeactivator {
public:
    explicit ReloadingDeactivator(TaskList& list)
        : m_list(list) {}
    void MakeInActive(int p) override {
        FUZZ_CHECK(m_list.isRecordAt(p));
        QStringList fresh;
        for (const QString& line : m_list.lines())
            fresh.append(QString(line.constData(), line.size()));
        fresh[p + TaskList::ActiveFlag] = QStringLiteral("0");
        m_list.setLines(fresh);
        ++calls;
    }
    int calls = 0;

private:
    TaskList& m_list;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    if (size < sizeof bits)
        return 0;
    std::memcpy(&bits, data, sizeof bits);
    constexpr std::uint64_t MSecsPerDay = 86400000;
    const std::uint64_t span =
        static_cast<std::uint64_t>(DateMath::LastDayNumber - DateMath::FirstDayNumber + 1) *
        MSecsPerDay;
    const double now = static_cast<double>(DateMath::FirstDayNumber) +
                       static_cast<double>(bits % span) / static_cast<double>(MSecsPerDay);

    static const RegionalFormat format(fuzz::locales()[2]);
    TaskList list;
    list.setLines(QString::fromUtf8(reinterpret_cast<const char*>(data + sizeof bits),
                                    static_cast<qsizetype>(size - sizeof bits))
                      .split(QLatin1Char('\n')));
    ManualClock clock(now);
    ReloadingDeactivator deactivator(list);
    DueCheckValues values;
    DueScan scan(clock, format, deactivator, values);

    // Each due reminder is answered with "Repeat", which stores its next run; every record
    // can fall due at most once at this moment.
    const int records = static_cast<int>(list.recordPositions().size());
    for (int shown = 0; shown <= records; ++shown) {
        const std::optional<DueReminder> due = scan.Scan(list);
        FUZZ_CHECK(values.LastCheckTime == now);
        if (!due)
            return 0;
        FUZZ_CHECK(list.isRecordAt(due->record));
        FUZZ_CHECK(due->name == list.at(due->record + TaskList::Name));
        if (due->rule == QStringLiteral("RunOnce")) {
            FUZZ_CHECK(!due->nextRun);
            FUZZ_CHECK(list.at(due->record + TaskList::ActiveFlag) == QStringLiteral("0"));
            continue;
        }
        FUZZ_CHECK(due->nextRun.has_value());
        FUZZ_CHECK(DateMath::CompareDateTime(*due->nextRun, now) > 0);
        list.replace(due->record + TaskList::NextRun,
                     QLatin1Char('*') + format.formatDateTime(*due->nextRun));
        list.replace(due->record + TaskList::ActiveFlag, QStringLiteral("1"));
    }
    FUZZ_CHECK(!"a reminder was found due again after its next run was stored");
    return 0;
}
