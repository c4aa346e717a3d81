// The task-file decoder and the start-up rule on arbitrary file contents, up to megabytes:
// decoding never fails, what was decoded encodes back to the same lines, whatever start-up
// lists is whole records, a file the program wrote is used as it is, and a file it could not
// use whole is kept byte for byte.
#include "FuzzCheck.h"

#include "calendar/RegionalFormat.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"
#include "store/TaskFileCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace varoziz;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void checkDecoding(const QByteArray& plain) {
    const QStringList lines = TaskFile::decodePlain(plain);
    for (const QString& line : lines)
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')) &&
                   !line.contains(QChar(0)));
    FUZZ_CHECK(TaskFile::decodePlain(TaskFile::encodePlain(lines)) == lines);
}

// Whether stored is exactly what the program writes for some list of whole records.
bool writtenByTheProgram(const QByteArray& stored, const QStringList& lines) {
    return TaskFileCheck::allWholeRecords(lines) &&
           TaskFile::scramble(TaskFile::encodePlain(lines)) == stored;
}

void checkReading(const QByteArray& stored, const QStringList& lines) {
    const TaskFileCheck::Reading reading = TaskFileCheck::read(stored);
    FUZZ_CHECK(TaskFileCheck::allWholeRecords(reading.lines));
    if (writtenByTheProgram(stored, lines)) {
        FUZZ_CHECK(!reading.damaged && reading.lines == lines);
    } else if (!reading.damaged) {
        // Taken whole without being the program's exact bytes: only a file without the
        // byte-order mark, or an empty one.
        FUZZ_CHECK(TaskFile::encodePlain(reading.lines).mid(2) == TaskFile::unscramble(stored) ||
                   stored.isEmpty());
    }
    FUZZ_CHECK(reading.lostRecords >= 0 && (reading.damaged || reading.lostRecords == 0));
}

// Start-up on disk, in memory-backed folder where there is one: every start writes and flushes
// a backup, a damaged copy or the salvaged list.
void checkStartup(const QByteArray& stored, const QStringList& lines) {
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/varoziz-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/varoziz-fuzz-XXXXXX"));
    static const RegionalFormat format(fuzz::locales()[2]);
    const QString path = dir.filePath(QStringLiteral("tasklist.dat"));
    ReminderStore store(path, format);
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(stored) == stored.size());
    }
    const StoreResult startup = store.loadAtStartup();
    FUZZ_CHECK(TaskFileCheck::allWholeRecords(store.fileLines()));
    const QString copy = store.damagedCopyPath();
    if (writtenByTheProgram(stored, lines)) {
        // Used as it is, and left as it was (an emptied list's file goes).
        FUZZ_CHECK(startup.ok() && copy.isEmpty());
        FUZZ_CHECK(store.fileLines() == lines);
        FUZZ_CHECK(lines.isEmpty() ? !QFile::exists(path) : readAll(path) == stored);
    } else if (!copy.isEmpty()) {
        // Anything not used whole is set aside byte for byte, the person is told, and the
        // file holds what is listed.
        FUZZ_CHECK(readAll(copy) == stored);
        FUZZ_CHECK(!startup.ok());
        FUZZ_CHECK(readAll(path) == TaskFile::scramble(TaskFile::encodePlain(store.fileLines())));
    }
    // Every record reads back as itself once written the program's way, and a change of one
    // record keeps every other line and reads back as written.
    for (int i = 0; i < store.count(); ++i) {
        const ReminderRecord record = store.at(i);
        FUZZ_CHECK(RecordLines::read(RecordLines::write(record)) == record);
    }
    if (!store.isEmpty() && startup.ok()) {
        const QStringList before = store.fileLines();
        FUZZ_CHECK(store.setActive(store.idAt(0), store.isActive(0)).ok());
        FUZZ_CHECK(store.fileLines().size() == before.size());
        ReminderStore reread(path, format);
        FUZZ_CHECK(reread.loadAtStartup().ok());
        FUZZ_CHECK(reread.fileLines() == store.fileLines());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray stored(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray plain = TaskFile::unscramble(stored);
    FUZZ_CHECK(plain.size() == stored.size());
    FUZZ_CHECK(TaskFile::scramble(plain) == stored);
    checkDecoding(plain);
    // A file written without scrambling is read the same way.
    checkDecoding(stored);
    const QStringList lines = TaskFile::decodePlain(plain);
    checkReading(stored, lines);
    // The reading above covers inputs of megabytes; the round trip through the disk adds
    // nothing for them but time.
    if (stored.size() <= 256 * 1024)
        checkStartup(stored, lines);
    return 0;
}
