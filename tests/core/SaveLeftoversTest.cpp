#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

// Files a save cut short leaves beside the task file and the settings file, and files that
// only look a little like them.
const QStringList Leftovers = {QStringLiteral("tasklist.dat.Ab12Cd"),
                               QStringLiteral("tasklist.dat.xDdEkw"),
                               QStringLiteral("Varoziz.ini.q1W2e3")};
const QStringList Kept = {
    QStringLiteral("tasklist.dat"),         QStringLiteral("Varoziz.ini"),
    QStringLiteral("tasklist.dat.damaged"), QStringLiteral("tasklist.dat.bak"),
    QStringLiteral("tasklist.dat.ab-12c"),  QStringLiteral("other.dat.Ab12Cd"),
    QStringLiteral("Varoziz.ini.1234567")};

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(SaveLeftovers, StartUpRemovesTemporaryFilesOfCutShortSavesOnly) {
    QTemporaryDir dir;
    for (const QString& name : Leftovers + Kept)
        touch(dir.filePath(name));
    ASSERT_TRUE(TaskFile::save(dir.filePath(QStringLiteral("tasklist.dat")),
                               test::record(QStringLiteral("Tea"), QStringLiteral("05/01/2015")))
                    .ok());
    const RegionalFormat format(QLocale(QStringLiteral("en_GB")));
    ReminderStore store(dir.filePath(QStringLiteral("tasklist.dat")), format);
    ASSERT_TRUE(store.loadAtStartup().ok());
    ProfileFile settings(dir.filePath(QStringLiteral("Varoziz.ini")));
    settings.load();

    QStringList expected = Kept;
    QStringList left = QDir(dir.path()).entryList(QDir::Files);
    expected.sort();
    left.sort();
    EXPECT_EQ(left.join(QLatin1Char(' ')).toStdString(),
              expected.join(QLatin1Char(' ')).toStdString());
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.at(0).name, QStringLiteral("Tea"));
}
