// The folders the program makes for itself: private to the person whatever the umask, and a
// lock folder it uses only when nobody else owns or may change it.
#include "platform/core/DataFolders.h"
#include "support/UmaskGuard.h"
#include "support/VariableGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varoziz;

namespace {

// Uses lstat so a link is reported as a link, not as what it points to. A failed call is reported
// with the path and returns a zeroed stat.
struct stat statOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

} // namespace

TEST(DataFolders, DataFolderIsCreatedPrivateWhateverTheUmask) {
    // With umask 022 a plain mkdir would give 0755. Every folder created, the missing parent
    // "share" included, must still be 0700.
    const test::UmaskGuard umask(022);
    QTemporaryDir dir;
    const QString dataDir = dir.filePath(QStringLiteral("share/Ruvidez-Uver"));
    ASSERT_EQ(DataFolders::ensureDataDir(dataDir), QString());
    for (const QString& created :
         {dir.filePath(QStringLiteral("share")), dataDir, DataFolders::soundsDir(dataDir)}) {
        SCOPED_TRACE(created.toStdString());
        EXPECT_TRUE(S_ISDIR(statOf(created).st_mode));
        EXPECT_EQ(statOf(created).st_mode & 0777, 0700u);
    }
    // A folder that was there already is the person's to set up: it is left as it was.
    ASSERT_TRUE(QFile::setPermissions(dataDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                   QFileDevice::ExeGroup));
    ASSERT_EQ(DataFolders::ensureDataDir(dataDir), QString());
    EXPECT_EQ(statOf(dataDir).st_mode & 0777, 0750u);

    // Where a file stands in the way, there is a message to show.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    // "file" is an ordinary file, so the folder under it cannot be made. The message names the
    // full path that was asked for.
    EXPECT_EQ(DataFolders::ensureDataDir(dir.filePath(QStringLiteral("file/Ruvidez-Uver"))),
              QStringLiteral("Unable to create the folder %1")
                  .arg(dir.filePath(QStringLiteral("file/Ruvidez-Uver"))));
}

// Without XDG_RUNTIME_DIR the lock goes to a folder of this user's own in the temporary
// folder, never to a name every user shares.
TEST(DataFolders, RuntimeFolderWithoutTheVariableIsPerUserAndPrivate) {
    const test::UmaskGuard umask(022);
    QTemporaryDir tmp;
    // XDG_RUNTIME_DIR is set to an empty value and TMPDIR to a fresh folder. The lock folder is
    // then expected as varoziz-<uid> inside that folder.
    const test::VariableGuard runtime("XDG_RUNTIME_DIR", QByteArray());
    const test::VariableGuard tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    const QString expected = tmp.filePath(QStringLiteral("varoziz-%1").arg(::getuid()));
    // Runs twice: the first call creates the folder, and the second must accept and reuse it with
    // the same mode and owner.
    for (const char* when : {"first start: created", "later starts: reused"}) {
        SCOPED_TRACE(when);
        const DataFolders::RuntimeFolder folder = DataFolders::runtimeDir();
        EXPECT_EQ(folder.error, QString());
        EXPECT_EQ(folder.path, expected);
        const struct stat info = statOf(expected);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::getuid());
    }

    // Once the variable names a folder, that folder is used as it is.
    const test::VariableGuard usable("XDG_RUNTIME_DIR", QFile::encodeName(tmp.path()));
    EXPECT_EQ(DataFolders::runtimeDir().path, tmp.path());
}

TEST(DataFolders, FolderOthersCouldChangeIsRefused) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("varoziz-lock"));
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* problem; // nullptr: accepted
    };
    const auto makeDir = [&](mode_t mode) {
        QDir().mkdir(path);
        ::chmod(QFile::encodeName(path).constData(), mode);
    };
    // Only folders that others may at most read and enter are accepted: 0700 and 0755. Group or
    // world write is refused even with the sticky bit set. A file and a link give the same
    // message.
    const Case cases[] = {
        {"a private folder", [&] { makeDir(0700); }, nullptr},
        {"a private folder others may list", [&] { makeDir(0755); }, nullptr},
        {"writable by the group", [&] { makeDir(0770); }, "may be changed by other users"},
        {"writable by everybody, even sticky", [&] { makeDir(01777); },
         "may be changed by other users"},
        {"a file",
         [&] {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
         },
         "is not a folder (it is a file or a link)"},
        {"a link to a private folder",
         [&] {
             QDir().mkdir(dir.filePath(QStringLiteral("elsewhere")));
             QFile::link(dir.filePath(QStringLiteral("elsewhere")), path);
         },
         "is not a folder (it is a file or a link)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        const QString error = DataFolders::ensurePrivateFolder(path);
        if (c.problem)
            EXPECT_EQ(error, QStringLiteral("Varoziz keeps its single-instance lock in %1, but "
                                            "that folder %2, so Varoziz does not start. Remove "
                                            "it, or set XDG_RUNTIME_DIR to a folder of your own, "
                                            "and start Varoziz again.")
                                 .arg(path, QString::fromLatin1(c.problem)));
        else
            EXPECT_EQ(error, QString());
        ::chmod(QFile::encodeName(path).constData(), 0700);
        QDir(path).removeRecursively();
        QFile::remove(path);
    }
}

// Another user's folder under the name this user's copy would take: only root can make one.
TEST(DataFolders, FolderOfAnotherUserIsRefused) {
    // Giving a folder to another user needs chown, which only root can do for another user's uid.
    if (::getuid() != 0)
        GTEST_SKIP() << "making a folder owned by another user needs root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    QTemporaryDir dir;
    // The name is the one uid 0's copy would use, but the folder is owned by "nobody" with mode
    // 0700. Ownership alone must cause the refusal.
    const QString path = dir.filePath(QStringLiteral("varoziz-0"));
    ASSERT_TRUE(QDir().mkdir(path));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    EXPECT_TRUE(DataFolders::ensurePrivateFolder(path).contains(
        QStringLiteral("that folder belongs to another user")));
    // Ownership goes back to root before the temporary folder is cleaned up.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 0, 0), 0);
}
