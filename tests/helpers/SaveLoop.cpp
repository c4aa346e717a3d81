// Saves a growing task list or settings file over and over until it is killed, for the
// crash-safety test: save_loop tasks|settings FOLDER
// It continues from whatever the file holds, prints "ready" once its loop is running and
// from then on is only ever between two saves or inside one.
#include "GrowingLists.h"

#include "platform/core/ProfileFile.h"
#include "store/ReminderStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

using namespace varoziz;

namespace {

void ready() {
    std::puts("ready");
    std::fflush(stdout);
}

int saveTasks(const QString& folder) {
    ReminderStore store(folder + QStringLiteral("/tasklist.dat"));
    store.loadAtStartup();
    int n = store.list().count() / TaskList::RecordLines;
    while (n < test::GrowingBase)
        for (const QString& line : test::growingRecord(n++))
            store.list().append(line);
    if (!store.ResetTaskFile().ok())
        return 1;
    ready();
    for (;;) {
        if (n < test::GrowingLimit)
            for (const QString& line : test::growingRecord(n++))
                store.list().append(line);
        // The program commits every change this way: write, then read back.
        const TaskFile::Result result = store.ResetTaskFile();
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_loop tasks|settings FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "tasks") == 0)
        return saveTasks(folder);
    if (std::strcmp(argv[1], "settings") == 0)
        return saveSettings(folder);
    return 2;
}
