// Saving onto a full disk fails with the system's reason and leaves the previous file as it
// was. The test mounts a 64 KiB memory file system, which needs root; elsewhere it is skipped.
#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"
#include "support/QtPrinters.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

using namespace varoziz;

namespace {

// Each test gets a fresh temporary directory with a tmpfs capped at 64 KiB mounted over it.
// TearDown unmounts only when SetUp actually mounted, so a skipped test leaves nothing to undo.
class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a small file system needs root; full-disk test skipped";
        // A failed mount leaves m_mounted false, and the errno text goes into the skip message so
        // the reason shows in the test log.
        if (mount("tmpfs", m_dir.path().toLocal8Bit().constData(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); full-disk test skipped";
        m_mounted = true;
    }
    // This runs before m_dir is destroyed. MNT_DETACH detaches the tmpfs even if a file in it is
    // still open, so the directory is then removed from the underlying file system.
    void TearDown() override {
        if (m_mounted)
            umount2(m_dir.path().toLocal8Bit().constData(), MNT_DETACH);
    }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Takes every free block, so the next write of any size fails.
    void fillTheDisk() {
        // Unbuffered makes each write reach the file system at once. A write then fails as soon as
        // space runs out instead of waiting in Qt's buffer.
        QFile filler(path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // The loop ends on the first write that stores nothing or fails (0 or -1).
        while (filler.write(block) > 0) {
        }
        // The last partial block.
        while (filler.write(block.left(1)) > 0) {
        }
    }
    // Deleting the filler returns all its blocks, so the next save has room again.
    void freeTheDisk() { QFile::remove(path("filler")); }

    // Hidden is included so that a leftover dot file would also be listed. QDir's default sort by
    // name gives the order the expected lists use.
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // A file that cannot be opened reads as an empty array, so a missing file compares unequal to
    // a non-empty snapshot.
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Every record carries the same date. reminders(2) serves both as the saved content and as the
// expected in-memory lines after each failed change.
QStringList reminders(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines += test::record(QStringLiteral("Reminder %1").arg(i),
                              QStringLiteral("05/01/2015 09:30:00"));
    return lines;
}

} // namespace

TEST_F(FullDisk, TaskFileKeepsThePreviousRemindersAndSaysWhy) {
    const RegionalFormat format(QLocale(QStringLiteral("en_GB")));
    // The two reminders are saved and loaded while the disk still has room; before is then the
    // reference every failed change is checked against.
    ASSERT_TRUE(TaskFile::save(path("tasklist.dat"), reminders(2)).ok());
    ReminderStore store(path("tasklist.dat"), format);
    ASSERT_TRUE(store.loadAtStartup().ok());
    const QByteArray before = readAll(path("tasklist.dat"));
    ASSERT_NO_FATAL_FAILURE(fillTheDisk());

    ReminderRecord small = store.at(0);
    small.name = QStringLiteral("One more");
    ReminderRecord big = small;
    big.name = QStringLiteral("Long message");
    big.message = QStringLiteral("A line of a long message|").repeated(1000);
    struct Change {
        const char* what;
        std::function<StoreResult()> apply;
    };
    // The changes run one after another on the same full disk. Each one must leave memory at
    // reminders(2), so every later change starts from the same state.
    const Change changes[] = {
        {"one more reminder", [&] { return store.append(small); }},
        {"one bigger than any write buffer", [&] { return store.append(big); }},
        {"one switched off", [&] { return store.setActive(store.idAt(0), false); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const StoreResult result = change.apply();
        EXPECT_FALSE(result.ok());
        // The system's text for ENOSPC is decoded with the local 8-bit codec, matching how
        // strerror text is produced.
        EXPECT_TRUE(result.error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
            << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(path("tasklist.dat")));
        EXPECT_EQ(readAll(path("tasklist.dat")), before);
        // Nothing but the file, its backup from the start and the filler: no temporary file
        // is left behind.
        EXPECT_EQ(files(), QStringList({QStringLiteral("filler"), QStringLiteral("tasklist.dat"),
                                        QStringLiteral("tasklist.dat.bak")}));
        // Memory stays what the file holds, so the list never shows a change that was lost.
        EXPECT_EQ(store.fileLines(), reminders(2));
    }

    freeTheDisk();
    // With space back, big is appended. The count is 3 because none of the failed changes were
    // kept.
    ASSERT_TRUE(store.append(big).ok());
    EXPECT_EQ(store.count(), 3);
    // A second store reads the file fresh, confirming the long message survived the round trip to
    // disk.
    ReminderStore reread(path("tasklist.dat"), format);
    ASSERT_TRUE(reread.loadAtStartup().ok());
    EXPECT_EQ(reread.fileLines(), store.fileLines());
    EXPECT_EQ(reread.at(2), big);
}

TEST_F(FullDisk, SettingsFileKeepsThePreviousSettingsAndSaysWhere) {
    ProfileFile file(path("Varoziz.ini"));
    file.writeString(QStringLiteral("Lang"), QStringLiteral("Name"), QStringLiteral("es"));
    // An empty string from save() means success; otherwise it returns the message.
    ASSERT_EQ(file.save(), QString());
    const QByteArray before = readAll(path("Varoziz.ini"));
    ASSERT_NO_FATAL_FAILURE(fillTheDisk());

    // 400 new integer keys give the save far more to write than the original single entry.
    for (int i = 0; i < 400; ++i)
        file.writeInteger(QStringLiteral("Filler"), QStringLiteral("Key%1").arg(i), i);
    EXPECT_EQ(file.save(), QStringLiteral("Unable to write to %1").arg(path("Varoziz.ini")));
    EXPECT_EQ(readAll(path("Varoziz.ini")), before);
    // The settings file leaves no backup and no temporary file beside it.
    EXPECT_EQ(files(), QStringList({QStringLiteral("filler"), QStringLiteral("Varoziz.ini")}));

    freeTheDisk();
    // Once space is freed, the pending keys are written. Reading Key399 back proves the last key
    // reached the disk.
    EXPECT_EQ(file.save(), QString());
    ProfileFile back(path("Varoziz.ini"));
    back.load();
    EXPECT_EQ(back.readInteger(QStringLiteral("Filler"), QStringLiteral("Key399"), -1), 399);
}
