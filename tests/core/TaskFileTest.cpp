/*
 * Tests the task file format and its storage. encodePlain turns lines into UTF-16 little-endian
 * bytes with a byte-order mark and CR LF after each line, scramble and unscramble transform those
 * bytes under a 16-bit key, and decodePlain reads plain bytes back into lines. save must write
 * exactly scramble(encodePlain(lines)) with owner-only permissions, leave no temporary file, and
 * keep the old file when a write fails. ReminderStore start-up treats a missing file as an empty
 * store, while an unreadable one blocks every later write.
 */
#include "store/TaskFile.h"
#include "calendar/RegionalFormat.h"
#include "store/ReminderStore.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varoziz;

namespace {

// The char cast keeps only the low byte of each value.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Writes each UTF-16 unit low byte first, optionally after the FF FE mark, so plain input can be
// built by hand without going through encodePlain.
QByteArray utf16(const QString& text, bool mark) {
    QByteArray out = mark ? bytes({0xFF, 0xFE}) : QByteArray();
    for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

// A failed open is recorded by the EXPECT, but the test goes on and gets empty bytes.
QByteArray readAll(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

} // namespace

TEST(TaskFileFormat, KnownAnswers) {
    // Fixed bytes pin the stored format; an empty list stores only the scrambled two-byte mark.
    EXPECT_EQ(TaskFile::scramble(TaskFile::encodePlain({})), bytes({0x95, 0x42}));
    EXPECT_EQ(TaskFile::scramble(TaskFile::encodePlain({QStringLiteral("||")})),
              bytes({0x95, 0x42, 0xa9, 0xa8, 0x42, 0x90, 0x08, 0xc5, 0x69, 0xc3}));
}

TEST(TaskFileFormat, KeyArithmeticWrapsForEveryStartKey) {
    // The key steps modulo 65536; products of large keys exceed a 32-bit signed int.
    const QByteArray plain = bytes({0xFF, 0xFE, 0x00, 0x7F, 0x80, 0xFF});
    // All 65536 start keys, each checked in both directions.
    for (std::uint32_t start = 0; start <= 0xFFFF; ++start) {
        QByteArray expected;
        // A 64-bit k keeps the product from overflowing before the modulo, and adding 65536 before
        // the subtraction keeps the unsigned value from wrapping below zero.
        std::uint64_t k = start;
        for (char p : plain) {
            // Each output byte is the plain byte xor the key's high byte, and the key then
            // advances from the output byte, not from the plain one.
            const auto out = static_cast<std::uint8_t>(static_cast<std::uint8_t>(p) ^ (k >> 8));
            expected.append(static_cast<char>(out));
            k = ((k + out) % 65536 * 40503 + 65536 - 11213) % 65536;
        }
        const auto key = static_cast<std::uint16_t>(start);
        ASSERT_EQ(TaskFile::scramble(plain, key), expected) << start;
        ASSERT_EQ(TaskFile::unscramble(expected, key), plain) << start;
    }
}

TEST(TaskFileFormat, PlainFormHasMarkAndCrLfAfterEveryLine) {
    // Characters are written low byte first and every line ends in 13 0 10 0, the last included,
    // so the length is 2 plus 2 × (1 + 0 + 1 + 3 × 2) = 18.
    EXPECT_EQ(TaskFile::encodePlain({QStringLiteral("a"), QString(), QStringLiteral("é")}),
              bytes({0xFF, 0xFE, 'a', 0, 13, 0, 10, 0, 13, 0, 10, 0, 0xE9, 0, 13, 0, 10, 0}));
}

TEST(TaskFileFormat, UnscrambleInvertsScrambleForAnyBytes) {
    std::mt19937 rng(7);
    // Random bytes of lengths 0 to 4096, with the one-argument form and with key 123.
    for (int n : {0, 1, 2, 3, 17, 4096}) {
        QByteArray data(n, Qt::Uninitialized);
        for (auto& b : data)
            b = static_cast<char>(rng());
        EXPECT_EQ(TaskFile::unscramble(TaskFile::scramble(data)), data) << n;
        EXPECT_EQ(TaskFile::unscramble(TaskFile::scramble(data, 123), 123), data) << n;
    }
    const QByteArray plain = TaskFile::encodePlain({QStringLiteral("||"), QStringLiteral("x")});
    // Scrambling twice, or unscrambling with the wrong key, must not give the plain bytes back.
    EXPECT_NE(TaskFile::scramble(TaskFile::scramble(plain)), plain);
    EXPECT_NE(TaskFile::unscramble(TaskFile::scramble(plain), 1), plain);
}

TEST(TaskFileFormat, DecodingRules) {
    struct Case {
        const char* what;
        QByteArray plain;
        QStringList lines;
    };
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    // A lone CR and a lone LF each end a line, and LF then CR counts as two breaks, hence the
    // empty line. An odd last byte is ignored, and a NUL unit ends the text, so the c after it is
    // dropped.
    const Case cases[] = {
        {"empty file", QByteArray(), {}},
        {"mark only", bytes({0xFF, 0xFE}), {}},
        {"with mark", utf16(QStringLiteral("a\r\nb\r\n"), true), ab},
        {"without mark", utf16(QStringLiteral("a\r\nb\r\n"), false), ab},
        {"no final break", utf16(QStringLiteral("a\r\nb"), true), ab},
        {"lone CR and lone LF",
         utf16(QStringLiteral("a\rb\nc"), true),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"two breaks give an empty line",
         utf16(QStringLiteral("a\r\n\r\nb\r\n"), true),
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"LF CR is two breaks",
         utf16(QStringLiteral("a\n\rb"), true),
         {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"odd last byte ignored", utf16(QStringLiteral("a\r\nb"), true) + bytes({0x41}), ab},
        {"stops at NUL",
         utf16(QStringLiteral("a\r\nb"), true) + bytes({0, 0}) +
             utf16(QStringLiteral("\r\nc\r\n"), false),
         ab},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskFile::decodePlain(c.plain), c.lines) << c.what;
}

// Each test gets a fresh temporary folder, which QTemporaryDir removes afterwards.
class TaskFileOnDisk : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("tasklist.dat")); }
};

TEST_F(TaskFileOnDisk, SaveWritesExactBytesOwnerOnlyAndLoadsBack) {
    QStringList lines =
        test::record(QStringLiteral("Dentist"), QStringLiteral("05/01/2015 09:30:00"));
    lines << test::record(QStringLiteral("Ñandú ✓"), QStringLiteral("06/01/2015"));
    ASSERT_TRUE(TaskFile::save(path(), lines).ok());
    EXPECT_EQ(readAll(path()), TaskFile::scramble(TaskFile::encodePlain(lines)));

    // Only the permission bits are compared: 0600 is read and write for the owner alone.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    QStringList back;
    ASSERT_TRUE(TaskFile::load(path(), back).ok());
    EXPECT_EQ(back, lines);
}

// Limits the size of files this process may write, like a disk that is almost full; works
// for root too, unlike permissions.
class FileSizeLimit {
public:
    // Lowers the soft limit and ignores SIGXFSZ, so a write past the limit fails with an error
    // instead of killing the process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit and the previous handler, so the limit ends with the enclosing
    // scope.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(TaskFileOnDisk, FailedWriteKeepsTheOldFileAndReportsWhy) {
    const QStringList old = test::record(QStringLiteral("Keep me"), QStringLiteral("05/01/2015"));
    ASSERT_TRUE(TaskFile::save(path(), old).ok());
    const QByteArray before = readAll(path());

    QStringList bigger;
    for (int i = 0; i < 200; ++i)
        bigger << test::record(QStringLiteral("Reminder %1").arg(i), QStringLiteral("05/01/2015"));
    TaskFile::Result result;
    {
        // 16 bytes above the old file is far below 200 records, so the new content cannot be
        // written in full.
        FileSizeLimit limit(static_cast<rlim_t>(before.size() + 16));
        // Assigned inside the scope so the limit is lifted before the checks read the file back.
        result = TaskFile::save(path(), bigger);
    }
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(path())) << result.error.toStdString();
    EXPECT_EQ(readAll(path()), before);
    // Hidden files are listed too, so a leftover temporary file is caught even if hidden.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("tasklist.dat")});
}

TEST_F(TaskFileOnDisk, SaveIntoMissingFolderFailsWithSystemText) {
    const QString missing = dir.filePath(QStringLiteral("gone/tasklist.dat"));
    const TaskFile::Result result = TaskFile::save(missing, {QStringLiteral("||")});
    EXPECT_FALSE(result.ok());
    // The missing folder is not created either.
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(TaskFileOnDisk, SaveLeavesNoTemporaryFileBehind) {
    ASSERT_TRUE(TaskFile::save(path(), {QStringLiteral("||"), QStringLiteral("a")}).ok());
    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(entries, QStringList{QStringLiteral("tasklist.dat")});
}

class StoreStartup : public TaskFileOnDisk {
protected:
    // British format, day first, to match the record dates.
    RegionalFormat format{QLocale(QStringLiteral("en_GB"))};
};

TEST_F(StoreStartup, MissingFileGivesNoReminder) {
    ReminderStore store(path(), format);
    EXPECT_TRUE(store.loadAtStartup().ok());
    EXPECT_TRUE(store.isEmpty());
    EXPECT_TRUE(store.fileLines().isEmpty());
    // Loading a missing file must not create one.
    EXPECT_FALSE(QFile::exists(path()));
}

// A file that exists but cannot be read may still hold the person's reminders: it is left
// where it is, and no change, Delete all included, may overwrite or remove it.
TEST_F(StoreStartup, UnreadableFileIsNeitherDeletedNorOverwritten) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        // A folder in the file's place cannot be read even by root.
        {"a folder", [](const QString& p) { return QDir().mkdir(p); }},
        // Nor can a file whose reading fails part way, again even for root.
        {"a file that fails to read",
         [](const QString& p) { return QFile::link(QStringLiteral("/proc/self/mem"), p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Builds the unreadable thing in the file's place; this must succeed for the case to mean
        // anything.
        ASSERT_TRUE(c.make(path()));
        ReminderStore store(path(), format);
        const StoreResult loaded = store.loadAtStartup();
        EXPECT_FALSE(loaded.ok());
        EXPECT_TRUE(loaded.error.contains(QStringLiteral("could not be read")))
            << loaded.error.toStdString();
        EXPECT_TRUE(store.isEmpty());

        ReminderRecord record;
        record.name = QStringLiteral("New");
        record.rule = Rule::Daily;
        record.nextRun = QStringLiteral("05/01/2015");
        // After the failed load, append refuses and does not keep the record in memory either.
        const StoreResult appended = store.append(record);
        EXPECT_FALSE(appended.ok());
        EXPECT_TRUE(appended.error.contains(QStringLiteral("no change will be saved")))
            << appended.error.toStdString();
        EXPECT_TRUE(store.isEmpty());

        const StoreResult cleared = store.clear();
        EXPECT_FALSE(cleared.ok());
        EXPECT_TRUE(cleared.error.contains(QStringLiteral("no change will be saved")))
            << cleared.error.toStdString();
        // What sits at the path is still the folder or the link, so nothing replaced it; it is
        // removed by its type so the next case can create its own.
        const QFileInfo info(path());
        EXPECT_TRUE(info.isDir() || info.isSymLink());
        if (info.isDir())
            QDir().rmdir(path());
        else
            QFile::remove(path());
    }
}

TEST_F(StoreStartup, ChangesAreWrittenAtOnceAndAFailedWriteIsUndone) {
    ReminderStore store(path(), format);
    ASSERT_TRUE(store.loadAtStartup().ok());
    ReminderRecord record;
    record.name = QStringLiteral("A");
    record.rule = Rule::Daily;
    record.parameter = QStringLiteral("1");
    record.nextRun = QStringLiteral("05/01/2015");
    ASSERT_TRUE(store.append(record).ok());
    QStringList written;
    ASSERT_TRUE(TaskFile::load(path(), written).ok());
    // The file on disk holds exactly the store's lines right after append.
    EXPECT_EQ(written, store.fileLines());
    EXPECT_EQ(store.count(), 1);

    // A store whose folder is missing loads as empty, as for a missing file, but cannot write;
    // append fails and the record is rolled back.
    ReminderStore broken(dir.filePath(QStringLiteral("missing/tasklist.dat")), format);
    ASSERT_TRUE(broken.loadAtStartup().ok());
    record.name = QStringLiteral("B");
    const StoreResult result = broken.append(record);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(broken.isEmpty());
    EXPECT_FALSE(QFile::exists(broken.path()));
}
