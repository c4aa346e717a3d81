// Start-up with a task file that is damaged or is no file at all: the reminders that are
// whole are kept and saved, the damaged file is kept byte for byte under a name nothing ever
// overwrites, the last whole file is kept as a backup, and the person is told.
#include "calendar/RegionalFormat.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"
#include "store/TaskFileStartup.h"
#include "support/QtPrinters.h"
#include "support/TestRecords.h"
#include "support/Watchdog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace varoziz;
using test::record;

namespace {

// Builds count reminders named "Reminder from" onward, all at the same date and time. The tests
// treat each record as eight lines, so reminders(3) is 24 lines.
QStringList reminders(int count, int from = 0) {
    QStringList lines;
    for (int i = from; i < from + count; ++i)
        lines +=
            record(QStringLiteral("Reminder %1").arg(i), QStringLiteral("05/01/2015 09:30:00"));
    return lines;
}

// Adds the reminders given as their lines through the store, as the editor adds them.
void add(ReminderStore& store, const QStringList& lines) {
    // Walks the lines one record at a time. A tail shorter than RecordLines::Count is never
    // appended. An ASSERT failure here only leaves this helper, not the calling test.
    for (qsizetype p = 0; p + RecordLines::Count <= lines.size(); p += RecordLines::Count) {
        RecordLines::Lines record;
        for (int k = 0; k < RecordLines::Count; ++k)
            record[static_cast<std::size_t>(k)] = lines.at(p + k);
        ASSERT_TRUE(store.append(RecordLines::read(record)).ok());
    }
}

// The bytes a sound task file holds for these lines: the plain encoding, then scrambled. The tests
// compare files on disk against this.
QByteArray stored(const QStringList& lines) {
    return TaskFile::scramble(TaskFile::encodePlain(lines));
}

// The stored form of lines with one bit flipped in the middle of record r.
QByteArray flippedIn(const QStringList& lines, int r) {
    QByteArray bytes = stored(lines);
    // The offset is the plain-encoded size of every line before the third line of record r, plus
    // one. For r = 1 that is the size of the first ten lines, plus one. Bit 0x10 of the scrambled
    // byte at that offset is flipped.
    const qsizetype at = TaskFile::encodePlain(lines.mid(0, r * 8 + 2)).size() + 1;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
    return bytes;
}

class DamagedTaskFile : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("tasklist.dat")); }
    QString named(const QString& name) const { return dir.filePath(name); }
    static QByteArray readAll(const QString& file) {
        QFile f(file);
        // An unreadable file yields a fixed marker rather than an empty array, so a missing copy
        // never compares equal to an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
    }
    static void writeAll(const QString& file, const QByteArray& bytes,
                         const QDateTime& modified = {}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        // Written out first: a later flush would stamp the file with the present moment.
        ASSERT_TRUE(f.flush());
        // A default, invalid time leaves the modification time as the write set it.
        if (modified.isValid()) {
            ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
        }
    }
    QStringList files() const {
        // Hidden and System are included so dot files, pipes and links are listed too. A test can
        // then check that nothing extra was left behind.
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        names.sort();
        return names;
    }

    QTemporaryDir dir;
    const RegionalFormat format{QLocale(QStringLiteral("en_GB"))};
    // The modification time given to damaged files. The expected copy names are built from it.
    const QDateTime written = QDateTime(QDate(2026, 12, 13), QTime(2, 4, 5));
};

} // namespace

TEST_F(DamagedTaskFile, WholeRecordsAreKeptAndSavedTheFileIsSetAsideAndThePersonTold) {
    const QStringList lines = reminders(3);
    const QByteArray damaged = flippedIn(lines, 1);
    writeAll(path(), damaged, written);

    ReminderStore store(path(), format);
    const StoreResult startup = store.loadAtStartup();
    const QString copy = named(QStringLiteral("tasklist.dat.damaged-20261213-020405"));
    const QStringList whole = lines.mid(0, 8) + lines.mid(16);
    EXPECT_FALSE(store.isEmpty());
    EXPECT_EQ(store.fileLines(), whole);
    EXPECT_EQ(startup.error,
              QStringLiteral("The reminder file is damaged. 2 reminders could be read and are "
                             "listed; 1 could not be read.\n\nThe damaged file is kept unchanged "
                             "as\n%1")
                  .arg(copy));
    EXPECT_EQ(store.damagedCopyPath(), copy);
    EXPECT_EQ(readAll(copy), damaged);
    // What is shown is what is on disk, so the next start finds a sound file and says nothing.
    EXPECT_EQ(readAll(path()), stored(whole));
    // Reminder 7 is added after the damaged start. The restart must then read the rewritten file
    // cleanly with the new reminder appended, and the set-aside copy must still hold the damaged
    // bytes.
    add(store, reminders(1, 7));
    ReminderStore restarted(path(), format);
    EXPECT_TRUE(restarted.loadAtStartup().ok());
    EXPECT_EQ(restarted.fileLines(), whole + reminders(1, 7));
    EXPECT_EQ(readAll(copy), damaged);
}

// The name the first copy would get is already taken by a file of the person's own. Each of the
// three damaged files shares the same modification time, so each needs a new suffix, giving -2, -3
// and -4, while "mine" is left as it was.
TEST_F(DamagedTaskFile, EveryDamagedFileGetsACopyOfItsOwnAndNoCopyIsOverwritten) {
    const QString first = named(QStringLiteral("tasklist.dat.damaged-20261213-020405"));
    // A file of the person's own that happens to have the name the first copy would get.
    writeAll(first, "mine");
    QStringList copies;
    for (int r = 0; r < 3; ++r) {
        const QByteArray damaged = flippedIn(reminders(3), r);
        writeAll(path(), damaged, written);
        ReminderStore store(path(), format);
        EXPECT_FALSE(store.loadAtStartup().ok());
        copies << store.damagedCopyPath();
        EXPECT_EQ(readAll(copies.last()), damaged);
    }
    EXPECT_EQ(copies, QStringList({first + QStringLiteral("-2"), first + QStringLiteral("-3"),
                                   first + QStringLiteral("-4")}));
    EXPECT_EQ(readAll(first), QByteArray("mine"));
    // The first copy still holds the file damaged in record 0. The later starts did not write over
    // it.
    EXPECT_EQ(readAll(copies.first()), flippedIn(reminders(3), 0));
}

TEST_F(DamagedTaskFile, TheLastWholeFileIsKeptAsABackupAndNamedWhenTheFileIsDamaged) {
    const QString backup = named(QStringLiteral("tasklist.dat.bak"));
    // The backup is made by a start that reads the file whole. It must be owner-only (0600), since
    // it holds the same reminders.
    ASSERT_TRUE(TaskFile::save(path(), reminders(2)).ok());
    {
        ReminderStore store(path(), format);
        EXPECT_TRUE(store.loadAtStartup().ok());
        EXPECT_EQ(readAll(backup), stored(reminders(2)));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(backup).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
    // The same file again: the backup is not rewritten.
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0));
    // The backup is rewritten with identical content and an old time. An unchanged modification
    // time after the next start shows that an equal backup is left alone.
    writeAll(backup, stored(reminders(2)), old);
    {
        ReminderStore store(path(), format);
        (void)store.loadAtStartup();
        EXPECT_EQ(QFileInfo(backup).lastModified(), old);
        // A change, then the next start: the backup follows.
        add(store, reminders(1, 2));
    }
    {
        ReminderStore store(path(), format);
        (void)store.loadAtStartup();
        EXPECT_EQ(readAll(backup), stored(reminders(3)));
    }
    // Damage: the backup stays as the last whole file and the message says where it is.
    writeAll(path(), flippedIn(reminders(3), 2));
    ReminderStore store(path(), format);
    const QString message = store.loadAtStartup().error;
    EXPECT_EQ(readAll(backup), stored(reminders(3)));
    EXPECT_TRUE(message.contains(QStringLiteral("at the last start that read it whole is kept "
                                                "as\n%1")
                                     .arg(backup)))
        << message.toStdString();
}

TEST_F(DamagedTaskFile, LinesThatHoldNoRecordAreSetAsideAndAnEmptyListFileGoes) {
    QByteArray noise;
    // A fixed, repeatable byte pattern that forms no record. The number of lost reminders can't be
    // counted from it, so the message says "at least 1".
    for (int i = 0; i < 3000; ++i)
        noise.append(static_cast<char>((i * 131 + 7) & 0xFF));
    struct Case {
        const char* what;
        QByteArray file;
        bool damaged;
        QString lostText;
    };
    // An emptied list is not damage: the file is removed and no copy is made. Six lines of a
    // record, or nine lines that hold none, count as one lost reminder. In every damaged case the
    // file is replaced by an empty list.
    const Case cases[] = {
        {"an emptied list", stored({}), false, {}},
        {"six lines of a record", stored(reminders(1).mid(0, 6)), true, QStringLiteral("1")},
        {"nine lines that are no record", stored(QStringList(9, QStringLiteral("line"))), true,
         QStringLiteral("1")},
        {"noise", noise, true, QStringLiteral("at least 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, so copies and rewritten files from one case cannot affect
        // the next.
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("tasklist.dat"));
        writeAll(file, c.file);
        ReminderStore store(file, format);
        const StoreResult startup = store.loadAtStartup();
        EXPECT_TRUE(store.isEmpty());
        EXPECT_TRUE(store.isEmpty());
        if (c.damaged) {
            EXPECT_TRUE(startup.error.startsWith(
                QStringLiteral("The reminder file is damaged. 0 reminders could be read and are "
                               "listed; %1 could not be read.")
                    .arg(c.lostText)))
                << startup.error.toStdString();
            EXPECT_EQ(readAll(store.damagedCopyPath()), c.file);
            EXPECT_EQ(readAll(file), stored({}));
        } else {
            EXPECT_TRUE(startup.ok());
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_EQ(store.damagedCopyPath(), QString());
        }
    }
}

TEST_F(DamagedTaskFile, SpecialFilesInItsPlaceAreRefusedAtOnceAndLeftAlone) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(named(QStringLiteral("pipe"))).constData(), 0600), 0);
    {
        QFile sparse(named(QStringLiteral("sparse")));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        // Resizing makes a one-gigabyte file that holds no written data. The refusal message must
        // give its size as 1024 MB.
        ASSERT_TRUE(sparse.resize(qint64(1) << 30));
    }
    struct Case {
        const char* what;
        QString target;
        const char* reason;
    };
    const Case cases[] = {
        {"a named pipe", named(QStringLiteral("pipe")), "a named pipe"},
        {"a link to /dev/zero", QStringLiteral("/dev/zero"), "a device"},
        {"a sparse gigabyte", named(QStringLiteral("sparse")), "1024 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The link left by the previous case is removed before the next one is made.
        QFile::remove(path());
        ASSERT_TRUE(QFile::link(c.target, path()));
        ReminderStore store(path(), format);
        StoreResult startup;
        {
            // Fails the test instead of hanging if start-up blocks on the pipe or keeps reading
            // from /dev/zero. It allows ten seconds.
            const test::Watchdog watchdog(std::string("start-up with ") + c.what,
                                          std::chrono::seconds(10), 512);
            startup = store.loadAtStartup();
        }
        EXPECT_TRUE(store.isEmpty());
        EXPECT_TRUE(startup.error.startsWith(
            QStringLiteral("The reminder file could not be read, so it is left untouched and no "
                           "change will be saved until the program is restarted.\n%1: ")
                .arg(path())));
        EXPECT_TRUE(startup.error.contains(QString::fromLatin1(c.reason)))
            << startup.error.toStdString();
        ReminderRecord one;
        one.name = QStringLiteral("New");
        one.rule = Rule::Daily;
        // After a refused start, saves are refused too, so the special file is never written.
        EXPECT_FALSE(store.append(one).ok());
        EXPECT_EQ(QFileInfo(path()).symLinkTarget(), c.target);
        EXPECT_EQ(store.damagedCopyPath(), QString());
    }
    EXPECT_EQ(QFileInfo(named(QStringLiteral("sparse"))).size(), qint64(1) << 30);
    // No copy, backup or temporary file appears beside the link. The sparse file keeps its full
    // size.
    EXPECT_EQ(files(), QStringList({QStringLiteral("pipe"), QStringLiteral("sparse"),
                                    QStringLiteral("tasklist.dat")}));
}

// A link to an ordinary file in another folder is read through. Saving writes through it, so the
// link stays a link and the real file gets the new content.
TEST_F(DamagedTaskFile, ALinkToARegularFileIsFollowedForReadingAndSaving) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("synced")));
    const QString real = named(QStringLiteral("synced/reminders.dat"));
    ASSERT_TRUE(TaskFile::save(real, reminders(2)).ok());
    ASSERT_TRUE(QFile::link(real, path()));
    ReminderStore store(path(), format);
    EXPECT_TRUE(store.loadAtStartup().ok());
    EXPECT_EQ(store.fileLines(), reminders(2));
    add(store, reminders(1, 2));
    EXPECT_EQ(QFileInfo(path()).symLinkTarget(), real);
    EXPECT_EQ(readAll(real), stored(reminders(3)));
    // Saving leaves no other file, hidden ones included, beside the real file.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("synced"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("reminders.dat")});
}
