// A termination signal (the end of the session, a logout) while the program shows a message
// nobody can answer: the program still ends at once, writes what it can, and leaves the
// message on standard error.
#include "e2e/ProgramHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace varoziz;
using test::ProgramHome;

TEST(TerminationDuringMessages, EndsAtOnceAndLeavesTheMessageOnStandardError) {
    struct Case {
        const char* what;
        void (*prepare)(const ProgramHome& home);
        QStringList printed;
    };
    const Case cases[] = {
        {"a start-up error is open: the data folder cannot be made",
         [](const ProgramHome& home) {
             QDir().mkpath(QFileInfo(home.dataDir()).path());
             QFile blocker(home.dataDir());
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         {QStringLiteral("Varoziz: Error: Unable to create the folder"),
          QStringLiteral("Varoziz: Error: Unable to write to")}},
        // A folder where the settings file should be is no file to read or to write over.
        {"a start-up error is open: the settings file is a folder",
         [](const ProgramHome& home) { ASSERT_TRUE(QDir().mkpath(home.settingsFile())); },
         {QStringLiteral("Varoziz: Error: The settings file could not be read")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHome home;
        c.prepare(home);
        QProcess program;
        program.setProcessEnvironment(home.environment());
        program.start(QStringLiteral(VAROZIZ_EXECUTABLE), {});
        ASSERT_TRUE(program.waitForStarted(10000));
        ASSERT_TRUE(home.waitUntilListening());
        // Time for the window (and a start-up message) to come up.
        QThread::msleep(1000);
        ASSERT_EQ(program.state(), QProcess::Running);

        QElapsedTimer sinceSignal;
        sinceSignal.start();
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        const bool ended = program.waitForFinished(5000);
        if (!ended) {
            program.kill();
            program.waitForFinished(5000);
        }
        EXPECT_TRUE(ended) << "the program waited for an answer";
        if (!ended)
            continue;
        EXPECT_LT(sinceSignal.elapsed(), 3000);
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        for (const QString& line : c.printed)
            EXPECT_TRUE(errors.contains(line)) << errors.toStdString();
    }
}
