// The calendar commands of the real program: options, export and import without a window,
// and an import handed over to the copy that is running.
#include "store/TaskFile.h"

#include "ProgramHome.h"
#include "support/TestRecords.h"

#include <QProcess>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

// status stays -1 when the command timed out or crashed, so neither case can pass a check for 0 or
// 1.
struct Finished {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program with arguments as a command in a terminal would: no display, no Qt
// platform chosen.
Finished command(const test::ProgramHome& home, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = home.environment();
    // With no display variables and no Qt platform chosen, the program has to answer these options
    // without opening a window.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(VAROZIZ_EXECUTABLE), arguments);
    // A command still running after a minute is killed and reported, and the empty Finished
    // returned keeps the other checks from reading stale output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << "the command did not end";
        return {};
    }
    // The exit code is only trusted after a normal exit; a crash is turned into -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

QStringList names(const QString& taskFile) {
    QStringList lines;
    EXPECT_TRUE(TaskFile::load(taskFile, lines).ok());
    QStringList found;
    for (qsizetype p = 1; p < lines.size(); p += 8)
        found.append(lines.at(p));
    return found;
}

// Two events: a daily one whose name clashes with the reminder the tests write, and a monthly one
// on the second Tuesday. The import tests expect one reminder imported, named "Take pills (2)",
// while "Board meeting" appears in the report with its BYDAY=2TU rule and is not added.
const QByteArray Calendar = "BEGIN:VCALENDAR\r\n"
                            "VERSION:2.0\r\n"
                            "PRODID:-//Example//Phone//EN\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:a@example\r\n"
                            "SUMMARY:Take pills\r\n"
                            "DTSTART:20370105T080000Z\r\n"
                            "RRULE:FREQ=DAILY\r\n"
                            "END:VEVENT\r\n"
                            "BEGIN:VEVENT\r\n"
                            "UID:b@example\r\n"
                            "SUMMARY:Board meeting\r\n"
                            "DTSTART:20370112T100000Z\r\n"
                            "RRULE:FREQ=MONTHLY;BYDAY=2TU\r\n"
                            "END:VEVENT\r\n"
                            "END:VCALENDAR\r\n";

class CalendarCommand : public ::testing::Test {
protected:
    test::ProgramHome home;
    // Holds the calendar files handed to the program, kept apart from the program's own home.
    QTemporaryDir files;

    QString calendarFile(const QByteArray& text) {
        // Each call writes the same in.ics, replacing the previous text, and WriteOnly truncates
        // what was there before.
        const QString path = files.filePath(QStringLiteral("in.ics"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The QFile is closed as the function returns, so the text is on disk before the program
        // reads it.
        return path;
    }
    void writeReminders(const QStringList& lines) {
        // The data folder is created first, so the save has a place to write the task file.
        QDir().mkpath(home.dataDir());
        ASSERT_TRUE(TaskFile::save(home.taskFile(), lines).ok());
    }
};

TEST_F(CalendarCommand, HelpVersionAndAWrongOptionNeedNoDisplay) {
    const Finished help = command(home, {QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--import FILE.ics", "--export FILE.ics", "--help", "--version"})
        EXPECT_TRUE(help.out.contains(QLatin1String(option))) << option;

    const Finished version = command(home, {QStringLiteral("--version")});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("Varoziz " VAROZIZ_VERSION "\n"));

    for (const QStringList& wrong :
         {QStringList{QStringLiteral("--exprot")}, QStringList{QStringLiteral("--import")}}) {
        const Finished run = command(home, wrong);
        EXPECT_EQ(run.status, 1) << wrong.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("--help"))) << run.err.toStdString();
        // Errors go to the error output only, pointing at --help.
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(CalendarCommand, ExportWritesEveryReminderAndLeavesTheTaskFileAlone) {
    writeReminders(test::record(QStringLiteral("Call mum"), QStringLiteral("05/01/2037 18:00:00")) +
                   test::record(QStringLiteral("Rent"), QStringLiteral("01/02/2037 09:00:00"),
                                QStringLiteral("Monthly"), QStringLiteral("1|1")));
    // The records' date texts are in British day/month order, so the program is switched to that
    // format before it reads them.
    home.useBritishFormat();
    // Kept byte for byte, so the last check proves the export only reads the task file.
    const QByteArray before = home.read(home.taskFile());
    const QString out = files.filePath(QStringLiteral("out.ics"));

    const Finished run = command(home, {QStringLiteral("--export"), out});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QByteArray text = home.read(out);
    EXPECT_TRUE(text.contains("SUMMARY:Call mum")) << text.toStdString();
    // The "Rent" record, Monthly with parameter "1|1", is expected as a monthly rule on day 1.
    EXPECT_TRUE(text.contains("RRULE:FREQ=MONTHLY;BYMONTHDAY=1")) << text.toStdString();
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 2);
    EXPECT_EQ(home.read(home.taskFile()), before);

    // The folder "no/such" does not exist, so the file cannot be created and the command must fail
    // with status 1.
    const Finished unwritable = command(
        home, {QStringLiteral("--export"), files.filePath(QStringLiteral("no/such/x.ics"))});
    EXPECT_EQ(unwritable.status, 1);
    EXPECT_TRUE(unwritable.err.contains(QStringLiteral("could not be written")))
        << unwritable.err.toStdString();
}

TEST_F(CalendarCommand, ImportWithoutARunningCopyWritesTheTaskFileItself) {
    writeReminders(
        test::record(QStringLiteral("Take pills"), QStringLiteral("05/01/2037 18:00:00")));
    home.useBritishFormat();

    const Finished run = command(home, {QStringLiteral("--import"), calendarFile(Calendar)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Imported 1 reminder(s)")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("\"Board meeting\"")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("BYDAY=2TU")));
    EXPECT_EQ(names(home.taskFile()),
              (QStringList{QStringLiteral("Take pills"), QStringLiteral("Take pills (2)")}));

    const QByteArray before = home.read(home.taskFile());
    const Finished bad = command(
        home, {QStringLiteral("--import"), calendarFile(Calendar.left(Calendar.size() / 2))});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("is incomplete"))) << bad.err.toStdString();
    EXPECT_EQ(home.read(home.taskFile()), before);
}

TEST_F(CalendarCommand, TheRunningCopyDoesTheImportAndAnswersWithItsReport) {
    writeReminders(
        test::record(QStringLiteral("Take pills"), QStringLiteral("05/01/2037 18:00:00")));
    home.useBritishFormat();
    QProcess running;
    home.start(running);
    // Only once the running copy listens does the import command hand the file over to it instead
    // of writing the task file itself.
    ASSERT_TRUE(home.waitUntilListening());

    const Finished run = command(home, {QStringLiteral("--import"), calendarFile(Calendar)});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Imported 1 reminder(s)")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("BYDAY=2TU"))) << run.out.toStdString();
    // Written by the running copy, which still runs and keeps the new reminder.
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_EQ(names(home.taskFile()),
              (QStringList{QStringLiteral("Take pills"), QStringLiteral("Take pills (2)")}));

    const Finished bad =
        command(home, {QStringLiteral("--import"), calendarFile("not a calendar\n")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("is not a calendar file")))
        << bad.err.toStdString();

    test::terminate(running);
    // Read again after the running copy has ended, so the imported reminder is still in the task
    // file it left behind.
    EXPECT_EQ(names(home.taskFile()),
              (QStringList{QStringLiteral("Take pills"), QStringLiteral("Take pills (2)")}));
}

} // namespace
