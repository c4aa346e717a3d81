/*
 * End-to-end start-up tests that run the real program in a private ProgramHome. One test starts a
 * second copy beside a running first and expects it to hand over and end with code 0. One shows
 * that a copy killed outright does not stop the next start. One feeds damaged task and settings
 * files and checks that the program stays up and keeps, removes or sets aside the task file. Each
 * test ends the copy it leaves running through terminate.
 */
#include "e2e/ProgramHome.h"
#include "store/TaskFile.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace varoziz;
using test::ProgramHome;
using test::terminate;

namespace {} // namespace

TEST(ProgramStartup, SecondCopyHandsOverAndEndsWhileTheFirstKeepsRunning) {
    ProgramHome home;
    QProcess first;
    home.start(first);
    ASSERT_TRUE(home.waitUntilListening());

    QProcess second;
    home.start(second);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);
}

// kill() sends SIGKILL, so the first copy cannot tidy up its socket or lock, and the next start
// must cope with whatever it left.
TEST(ProgramStartup, KilledCopyDoesNotBlockTheNextStart) {
    ProgramHome home;
    QProcess first;
    home.start(first);
    ASSERT_TRUE(home.waitUntilListening());
    first.kill();
    ASSERT_TRUE(first.waitForFinished(5000));

    QProcess next;
    home.start(next);
    // A copy that wrongly believed another was running would end at once.
    EXPECT_FALSE(next.waitForFinished(3000));
    EXPECT_EQ(next.state(), QProcess::Running);

    // The third copy proves that next now holds the listening role: it hands over and ends with
    // code 0 while next keeps running.
    QProcess third;
    home.start(third);
    ASSERT_TRUE(third.waitForFinished(15000));
    EXPECT_EQ(third.exitCode(), 0);
    EXPECT_EQ(next.state(), QProcess::Running);
    terminate(next);
}

TEST(ProgramStartup, SurvivesBadInputsAndKeepsWhatCanBeKept) {
    struct Case {
        const char* what;
        QByteArray taskFile; // empty: no file
        QByteArray settings; // empty: no file
        enum { Kept, Removed, SetAside } outcome;
    };
    QByteArray junk;
    // A fixed 3000-byte pattern, so every run feeds the same junk.
    for (int i = 0; i < 3000; ++i)
        junk.append(static_cast<char>((i * 131 + 7) & 0xFF));
    // Only the first six lines of one record, so the file holds no complete record.
    const QByteArray sixLines = TaskFile::scramble(TaskFile::encodePlain(
        test::record(QStringLiteral("A"), QStringLiteral("05/01/2015")).mid(0, 6)));
    const QByteArray oneRecord = TaskFile::scramble(
        TaskFile::encodePlain(test::record(QStringLiteral("A"), QStringLiteral("05/01/2015"))));
    // Twenty copies of one four-byte break, scrambled below, make a file that reads as many lines.
    QByteArray manyBreaks;
    for (int i = 0; i < 20; ++i)
        manyBreaks += QByteArray("\x0d\x00\x0a\x00", 4);
    const Case cases[] = {
        {"nothing at all", {}, {}, Case::Removed},
        {"empty task file", QByteArray(""), {}, Case::Removed},
        {"six lines", sixLines, {}, Case::SetAside},
        {"one record, junk settings", oneRecord, junk, Case::Kept},
        {"noise that reads as many lines", TaskFile::scramble(manyBreaks), {}, Case::SetAside},
        {"junk task file", junk, QByteArray("[Position]\nTop=abc\nWidth=-99999\n"), Case::SetAside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramHome home;
        // isNull, not isEmpty: QByteArray("") is empty but not null, so the empty-task-file case
        // writes a zero-byte file, while {} writes none.
        const bool haveTaskFile = !c.taskFile.isNull();
        if (haveTaskFile)
            home.writeTaskFile(c.taskFile);
        if (!c.settings.isEmpty()) {
            QDir().mkpath(home.dataDir());
            QFile f(home.settingsFile());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.settings);
        }
        QProcess program;
        home.start(program);
        ASSERT_TRUE(home.waitUntilListening());
        // waitForFinished returning false after 1.5 s means the program was still running.
        EXPECT_FALSE(program.waitForFinished(1500)) << "the program ended by itself";
        terminate(program);
        const QStringList setAside =
            QDir(home.dataDir()).entryList({QStringLiteral("tasklist.dat.damaged-*")});
        switch (c.outcome) {
        case Case::Kept:
            // A readable task file must come back untouched, even when the settings beside it are
            // junk.
            EXPECT_EQ(home.read(home.taskFile()), c.taskFile);
            break;
        case Case::Removed:
            EXPECT_FALSE(QFile::exists(home.taskFile()));
            break;
        case Case::SetAside:
            // Kept byte for byte; the file now holds what was listed: nothing.
            ASSERT_EQ(setAside.size(), 1);
            EXPECT_EQ(home.read(QDir(home.dataDir()).filePath(setAside.first())), c.taskFile);
            EXPECT_EQ(home.read(home.taskFile()), TaskFile::scramble(TaskFile::encodePlain({})));
            break;
        }
    }
}
