// A settings file that is no regular file (a pipe, a device) must neither hold start-up up nor
// be replaced: the defaults are used, the person is told, and the file stays as it was.
#include "support/Watchdog.h"
#include "ui/MainWindowHarness.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace varoziz;
using test::MainWindowHarness;

TEST(UnreadableSettingsFile, IsNeitherWaitedForNorReplaced) {
    struct Case {
        const char* what;
        std::function<bool(const QString&)> make;
    };
    const Case cases[] = {
        {"a named pipe",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p), 0600) == 0; }},
        {"a link to an endless device",
         [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowHarness h;
        ASSERT_TRUE(QDir().mkpath(h.folders.dataDir()));
        ASSERT_TRUE(c.make(h.settingsFile()));
        {
            const test::Watchdog watchdog(std::string("start-up with ") + c.what,
                                          std::chrono::seconds(10), 512);
            auto form = h.start();
            ASSERT_FALSE(h.messages.shown.isEmpty());
            EXPECT_TRUE(h.messages.shown.first().text.startsWith(
                QStringLiteral("The settings file could not be read")))
                << h.messages.shown.first().text.toStdString();
            EXPECT_EQ(form->settings().width, 430) << "the defaults";
            EXPECT_TRUE(form->WriteIni());
        }
        const QFileInfo after(h.settingsFile());
        EXPECT_TRUE(after.isSymLink() || !after.isFile()) << "the file was replaced";
    }
}
