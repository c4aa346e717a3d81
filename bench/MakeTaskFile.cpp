// Writes a task file of n reminders (nothing due for a month) in the regional format of the
// environment, for the start-up measurement: make_task_file PATH N
#include "ReminderFixture.h"

#include "platform/core/Clock.h"
#include "store/TaskFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = false;
    const int n = args.size() == 3 ? args.at(2).toInt(&ok) : 0;
    if (!ok || n < 0) {
        std::fprintf(stderr, "usage: make_task_file PATH COUNT\n");
        return 2;
    }
    const varoziz::RegionalFormat format;
    const varoziz::SystemClock clock;
    const auto result =
        varoziz::TaskFile::save(args.at(1), varoziz::bench::reminders(n, clock.now(), format));
    if (!result.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(result.error));
        return 1;
    }
    return 0;
}
