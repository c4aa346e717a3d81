// A change of regional settings between two starts moves no reminder: the task file is read
// in the form it was written in and rewritten once in the present one.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"
#include "store/ReminderStore.h"
#include "store/Settings.h"
#include "store/TaskFile.h"
#include "store/TaskFileStartup.h"

#include "ScheduleTestSupport.h"
#include "support/TestRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace varoziz;
using test::at;

namespace {

// Days on both sides of the 12th, so a day read as a month shows; midnight has no time part.
const std::vector<double>& moments() {
    static const std::vector<double> list = {
        at(2027, 1, 5, 14, 25, 37),  at(2027, 5, 1, 9, 5, 9),    at(2026, 12, 13, 0, 5, 0),
        at(2027, 2, 28, 23, 59, 59), at(2027, 11, 12, 12, 0, 1), at(2028, 2, 29, 0, 0, 0),
        at(2027, 10, 31, 7, 30, 0)};
    return list;
}

qint64 toSecond(double value) {
    return std::llround(value * DateTimeValue::MSecsPerDay / 1000.0);
}

QStringList fileWrittenIn(const RegionalFormat& format) {
    QStringList lines;
    int n = 0;
    for (double moment : moments())
        lines +=
            test::record(QStringLiteral("Reminder %1").arg(++n), format.formatDateTime(moment));
    return lines;
}

// The next-run lines of a task file, record by record.
QStringList nextRunLines(const QStringList& lines) {
    QStringList out;
    for (qsizetype i = RecordLines::NextRunLine; i < lines.size(); i += RecordLines::Count)
        out.append(lines.at(i));
    return out;
}

QStringList expectedLines(const RegionalFormat& format) {
    QStringList out;
    for (double moment : moments())
        out.append(QLatin1Char('*') + format.formatDateTime(moment));
    return out;
}

} // namespace

TEST(RegionalChange, RoundTripThroughFiveRegionsKeepsEveryMomentToTheSecond) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tasklist.dat"));
    const char* const regions[] = {"en_GB", "en_US", "de_DE", "es_ES", "C"};
    RegionalFormat previous{QLocale(QString::fromLatin1(regions[0]))};
    ASSERT_TRUE(TaskFile::save(path, fileWrittenIn(previous)).ok());

    for (const char* region : regions) {
        SCOPED_TRACE(region);
        const RegionalFormat present{QLocale(QString::fromLatin1(region))};
        ReminderStore store(path, present);
        bool heard = false;
        QObject::connect(&store, &ReminderStore::fileInFormat, [&heard] { heard = true; });
        const StoreResult loaded = store.loadAtStartup(&previous);
        ASSERT_TRUE(loaded.ok()) << loaded.error.toStdString();
        EXPECT_TRUE(store.isFileInFormat());
        EXPECT_EQ(heard, !previous.sameForm(present));

        ASSERT_EQ(store.count(), static_cast<int>(moments().size()));
        for (int i = 0; i < store.count(); ++i) {
            const std::optional<double> read = store.nextRunOf(i);
            ASSERT_TRUE(read.has_value()) << i;
            EXPECT_EQ(toSecond(*read), toSecond(moments().at(static_cast<std::size_t>(i)))) << i;
        }
        QStringList onDisk;
        ASSERT_TRUE(TaskFile::load(path, onDisk).ok());
        EXPECT_EQ(nextRunLines(onDisk), expectedLines(present));
        // The backup is in the same form, so copying it back still reads right.
        QStringList backup;
        ASSERT_TRUE(TaskFile::load(TaskFileStartup::backupPath(path), backup).ok());
        EXPECT_EQ(backup, onDisk);
        previous = present;
    }
}

// Without a remembered form the file is read in the present one, as before the form was kept;
// a file already in the present form is not written again.
TEST(RegionalChange, FileIsRewrittenOnlyWhenItsFormDiffers) {
    const RegionalFormat british{test::britishLocale()};
    const RegionalFormat sameNumbers{QLocale(QStringLiteral("en_GB")), british.shortDatePattern(),
                                     british.longTimePattern()};
    test::StoreOnDisk disk{british};
    const QStringList lines = fileWrittenIn(british);
    ASSERT_TRUE(disk.load(lines));
    EXPECT_EQ(nextRunLines(disk.store.fileLines()), expectedLines(british));

    for (const RegionalFormat* writtenIn :
         {static_cast<const RegionalFormat*>(nullptr), &sameNumbers}) {
        SCOPED_TRACE(writtenIn ? "same form remembered" : "no form remembered");
        ASSERT_TRUE(TaskFile::save(disk.path(), lines).ok());
        const QDateTime written = QFileInfo(disk.path()).lastModified();
        bool heard = false;
        QObject::connect(&disk.store, &ReminderStore::fileInFormat, [&heard] { heard = true; });
        ASSERT_TRUE(disk.store.loadAtStartup(writtenIn).ok());
        EXPECT_FALSE(heard);
        EXPECT_TRUE(disk.store.isFileInFormat());
        EXPECT_EQ(disk.fileOnDisk(), lines);
        EXPECT_EQ(QFileInfo(disk.path()).lastModified(), written);
    }
}

// The form is kept in the settings file in its own keys, quoted so any pattern reads back,
// and is read back as the same form.
TEST(RegionalChange, SettingsRememberTheFormOfTheFile) {
    for (const char* region : {"en_US", "de_DE", "es_ES", "C"}) {
        SCOPED_TRACE(region);
        const RegionalFormat present{QLocale(QString::fromLatin1(region))};
        Settings values;
        EXPECT_FALSE(taskFileForm(values).has_value());
        rememberTaskFileForm(values, present);

        ProfileFile file(QStringLiteral("unused"));
        WriteTaskFileForm(file, values);
        EXPECT_TRUE(file.text().contains(QStringLiteral("[TaskFile]")));
        ProfileFile reread(QStringLiteral("unused"));
        reread.loadFromText(file.text());
        const Settings read = ReadIni(reread, SettingsContext{}, present);
        const std::optional<RegionalFormat> form = taskFileForm(read);
        ASSERT_TRUE(form.has_value());
        EXPECT_TRUE(form->sameForm(present));
        EXPECT_EQ(form->formatDateTime(moments().front()),
                  present.formatDateTime(moments().front()));
    }
}
