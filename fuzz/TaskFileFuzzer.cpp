// The task-file decoder and the start-up rule on arbitrary file contents: decoding never
// fails, what was decoded encodes back to the same lines, and start-up never loses a file it
// could not use.
#include "FuzzCheck.h"

#include "calendar/RegionalFormat.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"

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

void checkStartup(const QByteArray& stored, const QStringList& lines) {
    static QTemporaryDir dir;
    static const RegionalFormat format(fuzz::locales()[2]);
    const QString path = dir.filePath(QStringLiteral("tasklist.dat"));
    ReminderStore store(path, format);
    QFile::remove(path);
    QFile::remove(store.damagedCopyPath());
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly));
        FUZZ_CHECK(file.write(stored) == stored.size());
    }
    FUZZ_CHECK(store.loadAtStartup().ok());
    if (lines.size() >= 7) {
        // Used as it is, and left as it was.
        FUZZ_CHECK(store.fileLines() == lines);
        FUZZ_CHECK(readAll(path) == stored);
        // Every record reads back as the lines it was read from once they are written the
        // program's way, and a change of one record keeps every other line.
        for (int i = 0; i < store.count(); ++i) {
            const ReminderRecord record = store.at(i);
            FUZZ_CHECK(RecordLines::read(RecordLines::write(record)) == record);
        }
        if (!store.isEmpty()) {
            const QStringList before = store.fileLines();
            FUZZ_CHECK(store.setActive(store.idAt(0), store.isActive(0)).ok());
            FUZZ_CHECK(store.fileLines().size() == before.size());
            ReminderStore reread(path, format);
            FUZZ_CHECK(reread.loadAtStartup().ok());
            FUZZ_CHECK(reread.fileLines() == store.fileLines());
        }
    } else {
        FUZZ_CHECK(store.isEmpty() && store.fileLines().isEmpty());
        FUZZ_CHECK(!QFile::exists(path));
        // Anything that held a line is set aside, byte for byte.
        if (!lines.isEmpty())
            FUZZ_CHECK(readAll(store.damagedCopyPath()) == stored);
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
    checkStartup(stored, TaskFile::decodePlain(plain));
    return 0;
}
