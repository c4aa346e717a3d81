#pragma once

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "store/ReminderRecord.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"
#include "store/TaskFileCheck.h"

#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace varoziz {

// Test failures show reminders as text rather than as bytes.
inline void PrintTo(const ReminderSound& sound, std::ostream* os) {
    *os << '"' << sound.path.toStdString() << (sound.loop ? "\" looped" : "\"");
}
inline void PrintTo(const ReminderRecord& r, std::ostream* os) {
    *os << "{name \"" << r.name.toStdString() << "\", rule " << keywordOf(r.rule).toStdString()
        << " \"" << r.parameter.toStdString() << "\", next \"" << r.nextRun.toStdString()
        << "\", message \"" << r.message.toStdString() << "\", " << (r.active ? "on" : "off")
        << ", sound ";
    PrintTo(r.sound, os);
    *os << '}';
}

} // namespace varoziz

namespace varoziz::test {

inline double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateMath::JoinDate(y, m, d) + (((h * 60 + mi) * 60 + s) * 1000 + ms) / 86400000.0;
}

// A moment as the program shows it, to the millisecond, for readable comparisons.
inline std::string shown(double moment) {
    return DateTimeValue::toDateTime(moment)
        .toString(QStringLiteral("ddd yyyy-MM-dd HH:mm:ss.zzz"))
        .toStdString();
}

// The British regional settings: dd/MM/yyyy HH:mm:ss.
inline QLocale britishLocale() {
    return QLocale(QStringLiteral("en_GB"));
}

// A store in a folder of its own, filled the way the program fills it: the lines are written
// as the task file and read back as at start-up, so no test reaches into the store's memory.
class StoreOnDisk {
public:
    explicit StoreOnDisk(const RegionalFormat& format)
        : store(dir.filePath(QStringLiteral("tasklist.dat")), format) {}

    QString path() const { return store.path(); }

    // Replaces the task file with lines and reads it as at start-up.
    ::testing::AssertionResult load(const QStringList& lines) {
        const TaskFile::Result saved = TaskFile::save(path(), lines);
        if (!saved.ok())
            return ::testing::AssertionFailure() << saved.error.toStdString();
        const StoreResult loaded = store.loadAtStartup();
        if (!loaded.ok())
            return ::testing::AssertionFailure() << loaded.error.toStdString();
        return ::testing::AssertionSuccess();
    }

    // Replaces the task file with lines that are not whole records only, as a damaged file
    // holds them, and reads it as at start-up. Start-up must report the damage, keep the file
    // as it was under a name of its own, and keep only whole records, in memory and on disk.
    ::testing::AssertionResult loadSalvaged(const QStringList& lines) {
        const TaskFile::Result saved = TaskFile::save(path(), lines);
        if (!saved.ok())
            return ::testing::AssertionFailure() << saved.error.toStdString();
        const StoreResult loaded = store.loadAtStartup();
        if (loaded.ok())
            return ::testing::AssertionFailure() << "start-up took the lines as they are";
        QStringList setAside;
        const TaskFile::Result copy = TaskFile::load(store.damagedCopyPath(), setAside);
        if (!copy.ok() || setAside != lines)
            return ::testing::AssertionFailure()
                   << "the damaged file was not kept as it was: " << copy.error.toStdString();
        const QStringList kept = store.fileLines();
        if (!TaskFileCheck::allWholeRecords(kept))
            return ::testing::AssertionFailure() << "the store holds lines of no whole record";
        QStringList onDisk;
        const TaskFile::Result reread = TaskFile::load(path(), onDisk);
        if (!reread.ok() || onDisk != kept)
            return ::testing::AssertionFailure()
                   << "the whole records were not saved: " << reread.error.toStdString();
        return ::testing::AssertionSuccess() << loaded.error.toStdString();
    }

    // The lines the task file holds now.
    QStringList fileOnDisk() const {
        QStringList lines;
        const TaskFile::Result loaded = TaskFile::load(path(), lines);
        EXPECT_TRUE(loaded.ok()) << loaded.error.toStdString();
        return lines;
    }

    QTemporaryDir dir;
    ReminderStore store;
};

} // namespace varoziz::test
