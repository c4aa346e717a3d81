// The due check on arbitrary task files and clock values. The first eight bytes give the
// moment of the check (anywhere in years 1 to 9999), the rest is the task file, one line per
// "\n". A tick never raises an error and never changes the store; it only names reminders the
// store holds, active ones, and an expired one is always a today-only reminder. A due
// repeating reminder always gets a next run after the check, and once the due check has
// carried out what the tick found, the same reminder is not found due again at the same
// moment.
#include "FuzzCheck.h"

#include "calendar/DateMath.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/Clock.h"
#include "schedule/DueScan.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace varoziz;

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
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/varoziz-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/varoziz-fuzz-XXXXXX"));
    // Damaged files are set aside under names of their own: none may pile up between runs.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    ReminderStore store(dir.filePath(QStringLiteral("tasklist.dat")), format);
    const QStringList lines = QString::fromUtf8(reinterpret_cast<const char*>(data + sizeof bits),
                                                static_cast<qsizetype>(size - sizeof bits))
                                  .split(QLatin1Char('\n'));
    FUZZ_CHECK(TaskFile::save(store.path(), lines).ok());
    // A file that is not whole records is set aside and its whole records are used: the due
    // check must cope with whatever start-up hands it.
    (void)store.loadAtStartup();
    ManualClock clock(now);
    DueScan scan(clock, format);

    // The due check switches expired reminders off; the person answers one-time reminders with
    // "Deactivate" and every other due reminder with "Repeat", which stores its next run or
    // ends a today-only reminder whose day is over; every reminder can fall due at most once
    // at this moment.
    for (int shown = 0; shown <= store.count(); ++shown) {
        const std::uint64_t revision = store.revision();
        const QStringList before = store.fileLines();
        const ScanResult found = scan.Scan(store);
        FUZZ_CHECK(scan.lastCheckTime() == now);
        FUZZ_CHECK(store.revision() == revision && store.fileLines() == before);
        for (ReminderId id : found.expired) {
            const int index = store.indexOf(id);
            FUZZ_CHECK(index >= 0 && store.isActive(index));
            FUZZ_CHECK(store.at(index).rule == Rule::TodayOnly);
            FUZZ_CHECK(store.setActive(id, false).ok());
        }
        if (!found.due)
            return 0;
        const DueReminder& due = *found.due;
        const int index = store.indexOf(due.id);
        FUZZ_CHECK(index >= 0 && store.isActive(index));
        FUZZ_CHECK(due.record == store.at(index));
        if (due.lastTime) {
            FUZZ_CHECK(due.record.rule == Rule::RunOnce && !due.nextRun);
            FUZZ_CHECK(store.setActive(due.id, false).ok());
            FUZZ_CHECK(!store.isActive(index));
            continue;
        }
        if (due.repeatEnds) {
            FUZZ_CHECK(due.record.rule == Rule::TodayOnly && !due.nextRun);
            FUZZ_CHECK(store.setActive(due.id, false).ok());
            continue;
        }
        FUZZ_CHECK(due.nextRun.has_value());
        FUZZ_CHECK(DateMath::CompareDateTime(*due.nextRun, now) > 0);
        FUZZ_CHECK(store.setNextRun(due.id, *due.nextRun).ok());
        FUZZ_CHECK(store.isActive(index));
    }
    FUZZ_CHECK(!"a reminder was found due again after its next run was stored");
    return 0;
}
