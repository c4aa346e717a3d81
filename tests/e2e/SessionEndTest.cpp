#include "e2e/ProgramHome.h"
#include "store/TaskFile.h"
#include "support/TestRecords.h"

#include <csignal>

using namespace varoziz;
using test::ProgramHome;

// The end of the desktop session arrives as SIGTERM (or SIGHUP, or Ctrl+C as SIGINT): the
// program must write its settings and end at once, without asking anything, and leave the
// reminders as they were.
TEST(SessionEnd, TerminationSignalsSaveTheSettingsAndEndCleanly) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        ProgramHome home;
        const QStringList reminders =
            test::record(QStringLiteral("Dentist"), QStringLiteral("05/01/2099 09:30:00"));
        home.writeTaskFile(TaskFile::scramble(TaskFile::encodePlain(reminders)));
        const QByteArray before = home.read(home.taskFile());

        QProcess program;
        home.start(program);
        ASSERT_TRUE(home.waitUntilListening());
        // Start-up writes no more than the regional form of the reminder file.
        ASSERT_FALSE(home.read(home.settingsFile()).contains("[Position]"));
        ::kill(static_cast<pid_t>(program.processId()), sig);
        ASSERT_TRUE(program.waitForFinished(10000)) << "the program did not end";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_TRUE(home.read(home.settingsFile()).contains("[Position]"));
        EXPECT_EQ(home.read(home.taskFile()), before);
    }
}
