/*
 * Checks that start-up deletes the temporary files its own interrupted saves left behind, and no
 * other file. The fixture fills a temporary folder with files, most of them backdated two minutes.
 * A real task file is then saved, one leftover is held under an exclusive flock, and the store and
 * the profile are loaded. Afterwards the listing must hold exactly the person's files, the young,
 * locked and linked temporaries and the task file, and the store must still hold the saved
 * reminder.
 */
#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"
#include "support/TestRecords.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace varoziz;

namespace {

// Sorts its own copy, so two lists compare equal whatever order the directory listing or the
// expectation uses.
QString join(QStringList names) {
    names.sort();
    return names.join(QLatin1Char(' '));
}

class SaveLeftovers : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // A file last written two minutes ago, or now.
    void touch(const QString& name, bool old = true) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        ASSERT_TRUE(file.flush());
        // Backdating makes a leftover look abandoned; a file touched with old false keeps the
        // current time and stands for a save that may still be running.
        if (old) {
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-120),
                                         QFileDevice::FileModificationTime));
        }
    }
    QStringList files() const {
        // Hidden is needed because every temporary name starts with a dot: without it no leftover
        // would be listed, and the final comparison could not tell removed files from kept ones.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(SaveLeftovers, StartUpRemovesOnlyAbandonedTemporaryFilesOfItsOwnSaves) {
    const QStringList abandoned = {QStringLiteral(".tasklist.dat.varoziz-tmp-Ab12Cd"),
                                   QStringLiteral(".tasklist.dat.bak.varoziz-tmp-xY9zQ1"),
                                   QStringLiteral(".Varoziz.ini.varoziz-tmp-q1W2e3")};
    // The person's own files, however much they look like temporary ones, and temporary
    // files a save may still be writing: new ones, and one another process holds locked.
    const QStringList theirs = {QStringLiteral("tasklist.dat.backup"),
                                QStringLiteral("Varoziz.ini.backup"),
                                QStringLiteral("tasklist.dat.Ab12Cd"),
                                QStringLiteral("tasklist.dat.bak"),
                                QStringLiteral("tasklist.dat.damaged"),
                                QStringLiteral(".other.dat.varoziz-tmp-Ab12Cd"),
                                QStringLiteral(".tasklist.dat.varoziz-tmp-ab-12c"),
                                QStringLiteral(".tasklist.dat.varoziz-tmp-1234567")};
    const QString young = QStringLiteral(".tasklist.dat.varoziz-tmp-Young1");
    const QString locked = QStringLiteral(".tasklist.dat.varoziz-tmp-Locked");
    const QString link = QStringLiteral(".tasklist.dat.varoziz-tmp-Link12");
    for (const QString& name : abandoned + theirs + QStringList{locked})
        touch(name);
    touch(young, false);
    // A symbolic link with a temporary name, pointing at one of the person's files; both the link
    // and its target must survive start-up.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("tasklist.dat.backup")), path(link)));
    ASSERT_TRUE(TaskFile::save(path(QStringLiteral("tasklist.dat")),
                               test::record(QStringLiteral("Tea"), QStringLiteral("05/01/2015")))
                    .ok());
    // The exclusive lock is taken on a descriptor of its own and held through both loads, so the
    // leftover counts as held by another writer while start-up looks at it.
    const int holder = ::open(QFile::encodeName(path(locked)).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    const RegionalFormat format(QLocale(QStringLiteral("en_GB")));
    ReminderStore store(path(QStringLiteral("tasklist.dat")), format);
    ASSERT_TRUE(store.loadAtStartup().ok());
    ProfileFile settings(path(QStringLiteral("Varoziz.ini")));
    settings.load();
    ::close(holder);

    // The three abandoned names are the only ones gone, and the save of the task file above left
    // no temporary of its own behind.
    EXPECT_EQ(join(files()).toStdString(),
              join(theirs + QStringList{young, locked, link, QStringLiteral("tasklist.dat")})
                  .toStdString());
    ASSERT_EQ(store.count(), 1);
    EXPECT_EQ(store.at(0).name, QStringLiteral("Tea"));
}
