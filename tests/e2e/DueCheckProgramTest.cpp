// The real program's due check on a task file left from earlier days.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "e2e/ProgramHome.h"
#include "store/TaskFile.h"
#include "support/TestRecords.h"

#include <QDateTime>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

using namespace varoziz;
using test::ProgramHome;
using test::record;

namespace {

// The active flags of the records in the task file, by name.
QMap<QString, QString> activeFlags(const QString& taskFile) {
    QStringList lines;
    QMap<QString, QString> flags;
    if (!TaskFile::load(taskFile, lines).ok())
        return flags;
    for (qsizetype p = 0; p + 8 <= lines.size(); ++p)
        if (lines.at(p) == QStringLiteral("||"))
            flags[lines.at(p + 1)] = lines.at(p + 6);
    return flags;
}

} // namespace

TEST(ProgramDueCheck, SwitchesOffAStaleTodayOnlyAndKeepsAnUnansweredRunOnceReminder) {
    ProgramHome home;
    // The program reads its regional format from the environment; the texts are written in it.
    home.useBritishFormat();
    const QDateTime now = QDateTime::currentDateTime();
    const auto text = [&](const QDateTime& moment) { return home.nextRunText(moment); };
    QStringList lines =
        record(QStringLiteral("Stale"), text(QDateTime(now.date().addDays(-1), QTime(10, 0))),
               QStringLiteral("TodayOnly"), QStringLiteral("30"));
    lines += record(QStringLiteral("Once"), text(now.addSecs(-120)), QStringLiteral("RunOnce"),
                    QStringLiteral("0"));
    lines += record(QStringLiteral("Later"), text(now.addDays(2)), QStringLiteral("Daily"),
                    QStringLiteral("1"));
    home.writeTaskFile(TaskFile::scramble(TaskFile::encodePlain(lines)));

    QProcess program;
    home.start(program);
    ASSERT_TRUE(home.waitUntilListening());
    // The first tick switches "Stale" off; "Once" then waits in its message window,
    // unanswered, and stays on.
    const QMap<QString, QString> expected{{QStringLiteral("Stale"), QStringLiteral("0")},
                                          {QStringLiteral("Once"), QStringLiteral("1")},
                                          {QStringLiteral("Later"), QStringLiteral("1")}};
    QDeadlineTimer deadline(15000);
    QMap<QString, QString> flags = activeFlags(home.taskFile());
    while (flags != expected && !deadline.hasExpired()) {
        QThread::msleep(100);
        flags = activeFlags(home.taskFile());
    }
    EXPECT_EQ(flags, expected);
    EXPECT_EQ(program.state(), QProcess::Running);
    test::terminate(program);
}
