// What the real program leaves for other users of the machine to see: nothing of the person's
// settings, and no lock that another user's copy could hold or block.
#include "e2e/ProgramHome.h"
#include "support/UmaskGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varoziz;
using test::ProgramHome;
using test::terminate;

namespace {

mode_t modeOf(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

bool waitForFile(const QString& path, int timeoutMs = 20000) {
    for (int waited = 0; waited < timeoutMs; waited += 50) {
        if (QFileInfo::exists(path))
            return true;
        QThread::msleep(50);
    }
    return false;
}

// The environment of a home without XDG_RUNTIME_DIR, its temporary folder inside the home.
QProcessEnvironment withoutRuntimeFolder(const ProgramHome& home, const QString& tmp) {
    QProcessEnvironment env = home.environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), tmp);
    return env;
}

void startIn(QProcess& program, const QProcessEnvironment& env) {
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VAROZIZ_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));
}

} // namespace

TEST(ProgramPrivacy, DataFolderAndSettingsAreTheOwnersAloneWhateverTheUmask) {
    const test::UmaskGuard umask(022);
    ProgramHome home;
    QProcess program;
    home.start(program);
    ASSERT_TRUE(home.waitUntilListening());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(modeOf(home.dataDir()), 0700u);
    EXPECT_EQ(modeOf(home.dataDir() + QStringLiteral("/sounds")), 0700u);
    EXPECT_EQ(modeOf(home.settingsFile()), 0600u);
}

TEST(ProgramPrivacy, WithoutRuntimeFolderTheLockIsInAFolderOfTheUsersOwn) {
    const test::UmaskGuard umask(022);
    ProgramHome home;
    const QString tmp = QFileInfo(home.dataDir()).dir().absoluteFilePath(QStringLiteral("../tmp"));
    ASSERT_TRUE(QDir().mkpath(tmp));
    const QString own = QDir::cleanPath(tmp + QStringLiteral("/varoziz-%1").arg(::getuid()));
    const QProcessEnvironment env = withoutRuntimeFolder(home, tmp);

    QProcess first;
    startIn(first, env);
    ASSERT_TRUE(waitForFile(own + QStringLiteral("/DadoderAvuve.socket")));
    EXPECT_TRUE(QFileInfo(own).isDir());
    EXPECT_EQ(modeOf(own), 0700u);
    EXPECT_TRUE(QFileInfo::exists(own + QStringLiteral("/DadoderAvuve.lock")));
    EXPECT_FALSE(QFileInfo::exists(tmp + QStringLiteral("/DadoderAvuve.lock")));

    // A second copy finds the first there and hands over.
    QProcess second;
    startIn(second, env);
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    terminate(first);
}

// Another user's folder under the name this copy would take: the program says why it cannot
// start (here the box is closed by a termination signal, which leaves its text on standard
// error) and leaves the folder alone.
TEST(ProgramPrivacy, LockFolderOfAnotherUserIsRefusedWithAMessage) {
    if (::getuid() != 0)
        GTEST_SKIP() << "making a folder owned by another user needs root";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ProgramHome home;
    const QString tmp = QFileInfo(home.dataDir()).dir().absoluteFilePath(QStringLiteral("../tmp"));
    const QString own = QDir::cleanPath(tmp + QStringLiteral("/varoziz-%1").arg(::getuid()));
    ASSERT_TRUE(QDir().mkpath(own));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), nobody->pw_uid, nobody->pw_gid), 0);

    QProcess program;
    startIn(program, withoutRuntimeFolder(home, tmp));
    EXPECT_FALSE(program.waitForFinished(1500)) << "the program ended without a word";
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(5000));
    EXPECT_EQ(program.exitCode(), 1);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(errors.contains(QStringLiteral("Varoziz: Error: Varoziz keeps its single-instance "
                                               "lock in %1, but that folder belongs to another "
                                               "user")
                                    .arg(own)))
        << errors.toStdString();
    EXPECT_TRUE(QDir(own).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home.dataDir())) << "the program went on starting";
    ::chown(QFile::encodeName(own).constData(), 0, 0);
}
