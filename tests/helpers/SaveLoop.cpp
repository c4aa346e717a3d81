// Saves a growing task list or settings file, or snoozes and repeats a reminder, over and over
// until it is killed, for the crash-safety test: save_loop tasks|settings|snoozes FOLDER
// It continues from whatever the file holds, prints "ready" once its loop is running and
// from then on is only ever between two saves or inside one.
#include "GrowingLists.h"

#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace varoziz;

namespace {

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

// Growing record i as a reminder; the store writes it back as exactly those lines.
ReminderRecord growingReminder(int i) {
    const QStringList lines = test::growingRecord(i);
    RecordLines::Lines record;
    std::copy(lines.begin(), lines.end(), record.begin());
    return RecordLines::read(record);
}

bool writtenAsGrown(int i) {
    const RecordLines::Lines written = RecordLines::write(growingReminder(i));
    return QStringList(written.begin(), written.end()) == test::growingRecord(i);
}

int saveTasks(const QString& folder) {
    // The crash test reads the file back as the growing records: a reminder written any other
    // way would be taken for damage done by a kill.
    if (!writtenAsGrown(0) || !writtenAsGrown(test::GrowingLimit - 1)) {
        std::fprintf(stderr, "the store writes the growing records differently\n");
        return 1;
    }
    const RegionalFormat format;
    ReminderStore store(folder + QStringLiteral("/tasklist.dat"), format);
    if (!store.loadAtStartup().ok())
        return 1;
    int n = store.count();
    if (n < test::GrowingBase) {
        // The base list in one save, so the loop is soon running.
        QStringList lines = store.fileLines();
        while (n < test::GrowingBase)
            lines += test::growingRecord(n++);
        if (!TaskFile::save(store.path(), lines).ok() || !store.loadAtStartup().ok())
            return 1;
    }
    ready();
    for (;;) {
        // Every change of the program is written at once: the next record while the list
        // grows, after that a reminder switched on again, which rewrites the whole file too.
        StoreResult result;
        if (n < test::GrowingLimit)
            result = store.append(growingReminder(n++));
        else
            result = store.setActive(store.idAt(0), true);
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.error));
            return 1;
        }
    }
}

int saveSettings(const QString& folder) {
    ProfileFile file(folder + QStringLiteral("/Varoziz.ini"));
    file.load();
    int n = std::max(0, test::growingKeyCount(file.text()));
    while (n < test::GrowingBase) {
        file.writeString(test::GrowingSection(), test::growingKey(n), test::growingValue(n));
        ++n;
    }
    if (!file.save().isEmpty())
        return 1;
    ready();
    for (;;) {
        if (n < test::GrowingLimit) {
            file.writeString(test::GrowingSection(), test::growingKey(n), test::growingValue(n));
            ++n;
        }
        if (const QString error = file.save(); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
}

// A daily 09:00 reminder snoozed one, two and three minutes past its run, then repeated to the
// next day, over and over: every snooze writes the snooze file and the task file.
int snoozeAndRepeat(const QString& folder) {
    const RegionalFormat format;
    ReminderStore store(folder + QStringLiteral("/tasklist.dat"), format);
    if (!store.loadAtStartup().ok())
        return 1;
    if (store.isEmpty()) {
        const ReminderRecord dentist{.name = QStringLiteral("Dentist"),
                                     .rule = Rule::Daily,
                                     .parameter = QStringLiteral("1"),
                                     .nextRun = format.formatDateTime(test::SnoozeLoopStart),
                                     .message = QStringLiteral("Call|"),
                                     .active = true,
                                     .sound = {}};
        if (!store.append(dentist).ok())
            return 1;
    }
    const ReminderId id = store.idAt(0);
    ready();
    for (;;) {
        const std::optional<SnoozeSlot>& snooze = store.snoozeOf(0);
        const double slot = snooze ? snooze->slot : store.nextRunOf(0).value_or(0.0);
        const int count = snooze ? snooze->count : 0;
        const StoreResult result = count < 3 ? store.snooze(id, slot + (count + 1) / 1440.0)
                                             : store.setNextRun(id, slot + 1);
        if (!result.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(result.error));
            return 1;
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_loop tasks|settings|snoozes FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "tasks") == 0)
        return saveTasks(folder);
    if (std::strcmp(argv[1], "settings") == 0)
        return saveSettings(folder);
    if (std::strcmp(argv[1], "snoozes") == 0)
        return snoozeAndRepeat(folder);
    return 2;
}
