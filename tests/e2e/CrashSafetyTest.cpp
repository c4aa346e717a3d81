// A process killed in the middle of saving leaves the previous file or the new one, never a
// partial or unscrambled one: a helper saves a growing list in a loop and is killed with
// SIGKILL at random moments, and after every kill the file on disk is checked.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "helpers/GrowingLists.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace varoziz;

namespace {

constexpr int Kills = 200;

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts the save loop, lets it run for a random moment and kills it.
void runAndKill(const QString& mode, const QString& folder, std::mt19937& random) {
    QProcess loop;
    loop.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    loop.start(QStringLiteral(VAROZIZ_SAVE_LOOP), {mode, folder});
    ASSERT_TRUE(loop.waitForStarted(10000));
    ASSERT_TRUE(loop.waitForReadyRead(20000)) << "the save loop did not start";
    ASSERT_EQ(loop.readLine().trimmed(), QByteArray("ready"));
    // Saves take around a millisecond: anywhere within the next few lands before, inside or
    // after one.
    std::uniform_int_distribution<int> micros(0, 12000);
    QThread::usleep(static_cast<unsigned long>(micros(random)));
    ASSERT_EQ(loop.state(), QProcess::Running) << "the save loop ended by itself";
    loop.kill();
    ASSERT_TRUE(loop.waitForFinished(10000));
    ASSERT_EQ(loop.exitStatus(), QProcess::CrashExit);
}

// Besides the file itself the folder holds what the kills left: temporary files that missed
// their rename, each a complete file (a start removes them only once they are a minute old),
// and the backup of the task file. The settings file is still saved through QSaveFile, whose
// temporary files are the file's name, a dot and six letters or digits.
QStringList leftovers(const QString& folder, const QString& name) {
    QStringList others = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_TRUE(others.removeOne(name));
    const QString escaped = QRegularExpression::escape(name);
    const QRegularExpression temporary(
        QStringLiteral("^\\.%1(\\.bak)?\\.varoziz-tmp-[A-Za-z0-9]{6}$|"
                       "^%1\\.bak$|^%1\\.[A-Za-z0-9]{6}$")
            .arg(escaped));
    for (const QString& other : others)
        EXPECT_TRUE(temporary.match(other).hasMatch()) << other.toStdString();
    for (QString& other : others)
        other = QDir(folder).filePath(other);
    return others;
}

} // namespace

TEST(CrashSafety, KilledWhileSavingTheTaskFileLeavesACompleteList) {
    QTemporaryDir dir;
    const QString name = QStringLiteral("tasklist.dat");
    const QString path = dir.filePath(name);
    std::mt19937 random(20150105);
    std::set<qsizetype> lengths;
    for (int kill = 0; kill < Kills; ++kill) {
        ASSERT_NO_FATAL_FAILURE(runAndKill(QStringLiteral("tasks"), dir.path(), random));
        for (const QString& file : QStringList{path} + leftovers(dir.path(), name)) {
            const QByteArray stored = readAll(file);
            const QByteArray plain = TaskFile::unscramble(stored);
            // Scrambled with the program's key: the plain form opens with the byte-order mark.
            ASSERT_TRUE(plain.startsWith("\xFF\xFE")) << "kill " << kill << ": not scrambled";
            const QStringList lines = TaskFile::decodePlain(plain);
            ASSERT_EQ(TaskFile::scramble(TaskFile::encodePlain(lines)), stored)
                << "kill " << kill << ": not a file the program writes";
            ASSERT_EQ(lines.size() % 8, 0) << "kill " << kill << ": a partial record";
            const int records = static_cast<int>(lines.size() / 8);
            ASSERT_GE(records, test::GrowingBase) << "kill " << kill;
            for (int i = 0; i < records; ++i)
                ASSERT_EQ(lines.mid(i * 8, 8), test::growingRecord(i)) << "kill " << kill;
            lengths.insert(records);
        }
    }
    // The kills met the loop at different points, not only before its first save.
    EXPECT_GT(lengths.size(), 1u);
}

TEST(CrashSafety, KilledWhileSavingTheSettingsLeavesACompleteFile) {
    QTemporaryDir dir;
    const QString name = QStringLiteral("Varoziz.ini");
    const QString path = dir.filePath(name);
    std::mt19937 random(20150106);
    std::set<int> counts;
    for (int kill = 0; kill < Kills; ++kill) {
        ASSERT_NO_FATAL_FAILURE(runAndKill(QStringLiteral("settings"), dir.path(), random));
        for (const QString& file : QStringList{path} + leftovers(dir.path(), name)) {
            // The section header and one complete line for each of the first n keys.
            const int keys = test::growingKeyCount(QString::fromUtf8(readAll(file)));
            ASSERT_GE(keys, test::GrowingBase) << "kill " << kill << ": a damaged file";
            counts.insert(keys);
        }
    }
    EXPECT_GT(counts.size(), 1u);
}

// The snooze file and the task file are saved one after the other; a kill at any moment leaves
// a pair that start-up reads as the reminder before or after one change: snoozed with its slot,
// or at its own time of day without one, never a snoozed run that has lost its slot.
TEST(CrashSafety, KilledWhileSnoozingLeavesBothFilesConsistent) {
    QTemporaryDir dir;
    std::mt19937 random(20150107);
    const RegionalFormat format;
    const std::int64_t nineOClock = DateTimeValue::split(test::SnoozeLoopStart).msecs;
    std::set<int> counts;
    for (int kill = 0; kill < Kills; ++kill) {
        ASSERT_NO_FATAL_FAILURE(runAndKill(QStringLiteral("snoozes"), dir.path(), random));
        ReminderStore store(dir.filePath(QStringLiteral("tasklist.dat")), format);
        ASSERT_TRUE(store.loadAtStartup().ok()) << "kill " << kill;
        ASSERT_EQ(store.count(), 1) << "kill " << kill;
        const std::optional<double> run = store.nextRunOf(0);
        ASSERT_TRUE(run) << "kill " << kill;
        const std::optional<SnoozeSlot>& snooze = store.snoozeOf(0);
        counts.insert(snooze ? snooze->count : 0);
        if (!snooze) {
            EXPECT_EQ(DateTimeValue::split(*run).msecs, nineOClock) << "kill " << kill;
            continue;
        }
        EXPECT_EQ(DateTimeValue::split(snooze->slot).msecs, nineOClock) << "kill " << kill;
        ASSERT_GE(snooze->count, 1);
        ASSERT_LE(snooze->count, 3);
        EXPECT_EQ(DateTimeValue::split(*run).msecs, nineOClock + snooze->count * 60000)
            << "kill " << kill;
        EXPECT_EQ(DateTimeValue::split(*run).days, DateTimeValue::split(snooze->slot).days);
    }
    // The kills met the loop at different points of its cycle.
    EXPECT_GT(counts.size(), 2u);
}
