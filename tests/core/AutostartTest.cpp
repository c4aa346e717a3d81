/*
 * Tests the autostart writer, which keeps one desktop entry file per program name in a given
 * folder. Registering writes the file, creating the folder when needed, and registering again
 * replaces it. Unregistering removes only that program's file and reports which case applied. Each
 * test works in a fresh temporary folder and reads entries back as text. Where the
 * desktop-file-validate tool is on the PATH, it checks each entry too. Failure cases block the
 * entry, or its folder, with a directory or a plain file, so the outcome does not depend on who
 * runs the test.
 */
#include "platform/core/AutostartXdg.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

// Returns the whole file as UTF-8 text, or an empty string when it cannot be opened, so a missing
// entry shows up as a plain mismatch.
QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Runs the desktop-file-utils validator when it is installed; empty text means valid.
QString validatorComplaints(const QString& path) {
    // Without the tool the check returns empty text and passes, so the validity assertions only
    // bite on machines that have it installed.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {path});
    // Waits at most 30 seconds; a hang becomes non-empty text and so fails the caller's comparison
    // with an empty string.
    if (!process.waitForFinished(30000))
        return QStringLiteral("validator did not finish");
    const QString output = QString::fromUtf8(process.readAllStandardOutput()) +
                           QString::fromUtf8(process.readAllStandardError());
    // A failed run with no output still yields text, which keeps the rule that only empty text
    // means valid.
    if (process.exitCode() != 0)
        return output.isEmpty() ? QStringLiteral("validator failed") : output;
    // Hints are advice; errors and warnings make the entry wrong.
    QStringList problems;
    // Standard output and standard error are read as one text; only lines holding "error:" or
    // "warning:" are kept, joined by newlines, so output made up only of hints gives empty text.
    for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.contains(QStringLiteral("error:")) || line.contains(QStringLiteral("warning:")))
            problems.append(line);
    return problems.join(QLatin1Char('\n'));
}

} // namespace

// The folder does not exist beforehand, so registerProgram must create the nested config/autostart
// path; the exact text also fixes the key order and the final newline.
TEST(Autostart, RegisterCreatesTheFolderAndAValidEntry) {
    QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/config/autostart");
    XdgAutostart autostart(dir);
    ASSERT_TRUE(autostart.registerProgram(QStringLiteral("Varoziz"),
                                          QStringLiteral("/opt/varoziz/bin/varoziz")));
    const QString path = dir + QStringLiteral("/Varoziz.desktop");
    EXPECT_EQ(autostart.entryPath(QStringLiteral("Varoziz")), path);
    EXPECT_EQ(readFile(path), QStringLiteral("[Desktop Entry]\n"
                                             "Type=Application\n"
                                             "Name=Varoziz\n"
                                             "Exec=/opt/varoziz/bin/varoziz\n"
                                             "Icon=varoziz\n"
                                             "Terminal=false\n"
                                             "X-GNOME-Autostart-enabled=true\n"));
    EXPECT_EQ(validatorComplaints(path), QString());
    // No temporary file is left beside the entry.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("Varoziz.desktop")});
}

// The login session passes the arguments on exactly, also after a path that needs quotes.
TEST(Autostart, EntryStartsTheProgramWithItsArguments) {
    // Each case pairs a program path and its arguments with the Exec line the entry must contain.
    struct Case {
        const char* path;
        QStringList arguments;
        const char* exec;
    };
    // A plain path stays bare; a path with a blank is quoted while "--hidden" stays bare; an
    // argument with a blank is quoted and a percent sign is doubled, because a single percent
    // starts a field code in an Exec value.
    const Case cases[] = {
        {"/usr/bin/varoziz", {QStringLiteral("--hidden")}, "Exec=/usr/bin/varoziz --hidden\n"},
        {"/opt/Varoziz Apps/bin/varoziz",
         {QStringLiteral("--hidden")},
         "Exec=\"/opt/Varoziz Apps/bin/varoziz\" --hidden\n"},
        {"/usr/bin/varoziz",
         {QStringLiteral("a b"), QStringLiteral("50%")},
         "Exec=/usr/bin/varoziz \"a b\" 50%%\n"},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case, so an entry left by the previous case cannot satisfy this
        // case's check.
        QTemporaryDir root;
        XdgAutostart autostart(root.path());
        ASSERT_TRUE(autostart.registerProgram(QStringLiteral("Varoziz"), QString::fromUtf8(c.path),
                                              c.arguments));
        const QString path = autostart.entryPath(QStringLiteral("Varoziz"));
        // Only the Exec line differs between cases, so containment is enough; the whole file is
        // printed on failure.
        EXPECT_TRUE(readFile(path).contains(QString::fromUtf8(c.exec)))
            << readFile(path).toStdString();
        EXPECT_EQ(validatorComplaints(path), QString()) << c.path;
    }
}

// Two registrations under one name must leave a single entry whose Exec names only the second
// path.
TEST(Autostart, RegisterReplacesAnOlderEntry) {
    QTemporaryDir root;
    XdgAutostart autostart(root.path());
    ASSERT_TRUE(autostart.registerProgram(QStringLiteral("Varoziz"), QStringLiteral("/old/path")));
    ASSERT_TRUE(autostart.registerProgram(QStringLiteral("Varoziz"), QStringLiteral("/new/path")));
    const QString text = readFile(autostart.entryPath(QStringLiteral("Varoziz")));
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=/new/path\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("/old/path")));
}

// Shows two levels of escaping inside quotes: a dollar, double quote or backslash first gets a
// backslash, then every backslash is doubled again for the desktop-file string. For example, a$b
// ends up as a\\$b in the file, which is "a\\\\$b" in this C++ source. A percent sign is doubled
// without quoting, and an apostrophe forces quotes but is not escaped.
TEST(Autostart, ExecValueQuotesAndEscapesPaths) {
    struct Case {
        const char* path;
        const char* exec;
    };
    const Case cases[] = {
        {"/usr/bin/varoziz", "/usr/bin/varoziz"},
        {"/home/ann/My Programs/varoziz", "\"/home/ann/My Programs/varoziz\""},
        {"/home/ann/a$b/varoziz", "\"/home/ann/a\\\\$b/varoziz\""},
        {"/home/ann/say \"hi\"/varoziz", "\"/home/ann/say \\\\\"hi\\\\\"/varoziz\""},
        {"/home/ann/back\\slash/varoziz", "\"/home/ann/back\\\\\\\\slash/varoziz\""},
        {"/home/ann/100%/varoziz", "/home/ann/100%%/varoziz"},
        {"/home/ann/it's/varoziz", "\"/home/ann/it's/varoziz\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XdgAutostart::execValue(QString::fromUtf8(c.path)), QString::fromUtf8(c.exec))
            << c.path;
}

// The path has both a blank and a literal $HOME, so quoting and escaping both apply; the validator
// must accept the Exec line this gives.
TEST(Autostart, EntryForAPathWithBlanksIsValid) {
    QTemporaryDir root;
    XdgAutostart autostart(root.path());
    ASSERT_TRUE(autostart.registerProgram(QStringLiteral("Varoziz"),
                                          QStringLiteral("/home/ann/My Programs/$HOME/varoziz")));
    EXPECT_EQ(validatorComplaints(autostart.entryPath(QStringLiteral("Varoziz"))), QString());
}

// Outcomes in order: KeyNotFound while the folder itself is missing, NotFound once it exists but
// holds no entry, Removed for an existing entry, and NotFound again after removal.
TEST(Autostart, UnregisterReportsEachOutcome) {
    QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/autostart");
    XdgAutostart autostart(dir);
    EXPECT_EQ(autostart.unregisterProgram(QStringLiteral("Varoziz")),
              Autostart::RemoveResult::KeyNotFound);
    // Creating the folder is the only change between the first two calls, and it turns KeyNotFound
    // into NotFound.
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_EQ(autostart.unregisterProgram(QStringLiteral("Varoziz")),
              Autostart::RemoveResult::NotFound);
    ASSERT_TRUE(autostart.registerProgram(QStringLiteral("Varoziz"), QStringLiteral("/bin/true")));
    ASSERT_TRUE(autostart.registerProgram(QStringLiteral("Other"), QStringLiteral("/bin/true")));
    EXPECT_EQ(autostart.unregisterProgram(QStringLiteral("Varoziz")),
              Autostart::RemoveResult::Removed);
    EXPECT_FALSE(QFileInfo::exists(autostart.entryPath(QStringLiteral("Varoziz"))));
    // Only the program's own entry goes.
    EXPECT_TRUE(QFileInfo::exists(autostart.entryPath(QStringLiteral("Other"))));
    EXPECT_EQ(autostart.unregisterProgram(QStringLiteral("Varoziz")),
              Autostart::RemoveResult::NotFound);
}

TEST(Autostart, FailuresAreReportedNotHidden) {
    QTemporaryDir root;
    // A folder where the entry should be cannot be replaced or removed as a file, whoever
    // runs the test.
    XdgAutostart blocked(root.path());
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Varoziz.desktop")));
    // The directory sitting at the entry path makes both calls report failure, instead of claiming
    // success.
    EXPECT_FALSE(blocked.registerProgram(QStringLiteral("Varoziz"), QStringLiteral("/bin/true")));
    EXPECT_EQ(blocked.unregisterProgram(QStringLiteral("Varoziz")),
              Autostart::RemoveResult::Failed);

    // The autostart folder cannot be created below a plain file.
    QFile file(root.path() + QStringLiteral("/plain"));
    // Opening for writing creates the empty file that the next folder path has to pass through.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // The autostart path runs through a plain file, so the folder cannot be made and registration
    // must return false.
    XdgAutostart impossible(root.path() + QStringLiteral("/plain/autostart"));
    EXPECT_FALSE(
        impossible.registerProgram(QStringLiteral("Varoziz"), QStringLiteral("/bin/true")));
}

// defaultDir is read after the variable is set and must be the variable's value followed by
// "/autostart".
TEST(Autostart, DefaultFolderFollowsXdgConfigHome) {
    QTemporaryDir root;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", root.path().toUtf8());
    EXPECT_EQ(XdgAutostart::defaultDir(), root.path() + QStringLiteral("/autostart"));
    // EXPECT_EQ, not ASSERT, above keeps this restore reachable when the check fails, so later
    // tests see the old value.
    qputenv("XDG_CONFIG_HOME", saved);
}
