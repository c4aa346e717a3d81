/*
 * Parses the command line and runs the commands that need no window: help, version, calendar
 * export and import. parse walks the arguments, collecting --hidden and the file of --import or
 * --export, passing over Qt's own options, and stops at the first unknown one. runCommand starts a
 * QCoreApplication and reads the settings and task file as the window would. An import goes to a
 * running copy over the single-instance channel when one holds the lock, its report carried back
 * in ImportAnswer's line format; otherwise this process does the import itself.
 */
#include "shell/CommandLine.h"

#include "calendar/RegionalFormat.h"
#include "platform/core/DataFolders.h"
#include "platform/core/ProfileFile.h"
#include "platform/core/ProgramModule.h"
#include "platform/gui/SingleInstance.h"
#include "store/ModuleCalendarFormat.h"
#include "store/ReminderStore.h"
#include "store/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace varoziz {
namespace {

// --hidden is accepted by parse but acted on when the window starts; runCommand never sees it.
const char* const HelpText =
    "Usage: varoziz [OPTION]\n"
    "Reminds you of what you have to do. Without an option it opens its window.\n"
    "\n"
    "  --import FILE.ics  add the reminders of a calendar file (iCalendar); when Varoziz\n"
    "                     is running, the running copy adds them\n"
    "  --export FILE.ics  write every reminder to a calendar file\n"
    "  --hidden           start in the notification area (or minimised), as at login\n"
    "  --help             show this help and end\n"
    "  --version          show the version and end\n";

// Options of the window system that Qt reads itself; they start the window as before.
bool isWindowSystemOption(const QByteArray& option) {
    // Matched after the leading dashes and any "=value" are cut off, so "-display", "--display"
    // and "--display=:0" all match "display".
    static const char* const Known[] = {"platform",
                                        "platformpluginpath",
                                        "platformtheme",
                                        "plugin",
                                        "qwindowgeometry",
                                        "qwindowicon",
                                        "qwindowtitle",
                                        "reverse",
                                        "session",
                                        "display",
                                        "geometry",
                                        "style",
                                        "stylesheet",
                                        "widgetcount",
                                        "name",
                                        "title",
                                        "visual",
                                        "ncols",
                                        "cmap",
                                        "nograb",
                                        "dograb",
                                        "sync",
                                        "qmljsdebugger"};
    QByteArray bare = option;
    while (bare.startsWith('-'))
        bare.remove(0, 1);
    if (const qsizetype equals = bare.indexOf('='); equals >= 0)
        bare.truncate(equals);
    for (const char* known : Known)
        if (bare == known)
            return true;
    return false;
}

// Flushed at once, so the text is written before the process goes on or ends.
void printOut(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void printError(const QString& text) {
    // Every error line carries the program's name before it and a newline after it.
    std::fputs(("varoziz: " + text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// Unlike the window's version, this text is not translated, and the detail stays on the same line
// in parentheses.
QString problemText(const CalendarFileProblem& problem, const QString& file) {
    QString text = problem.text.arg(file);
    if (!problem.detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(problem.detail);
    return text;
}

// The settings and the data folder as the window reads them.
struct Data {
    // Members initialise in declaration order, so dataDir is set before the constructor body uses
    // it.
    QString dataDir = DataFolders::dataDir();
    RegionalFormat format;
    Settings settings;

    Data() {
        // Read as text: a save under way by a running copy must not be disturbed.
        ProfileFile file(DataFolders::settingsFilePath(dataDir));
        QFile stored(DataFolders::settingsFilePath(dataDir));
        // At most 1 MiB is read; a settings file that cannot be opened leaves the profile empty,
        // and ReadIni works from that.
        if (stored.open(QIODevice::ReadOnly))
            file.loadFromBytes(stored.read(1024 * 1024));
        SettingsContext context;
        context.dataDir = dataDir;
        settings = ReadIni(file, context, format);
    }
};

int exportTo(const QString& path, const CalendarFormat& calendar) {
    Data data;
    ReminderStore store(DataFolders::taskFilePath(data.dataDir), data.format);
    // nullptr when the settings remember no form for the task file.
    const std::optional<RegionalFormat> writtenIn = taskFileForm(data.settings);
    // Export only reads the store, so the task file on disk is left unchanged.
    if (const StoreResult read = store.loadForReading(writtenIn ? &*writtenIn : nullptr);
        !read.ok()) {
        printError(read.error);
        return 1;
    }
    if (const CalendarFileProblem problem = CalendarExchange::exportFrom(store, calendar, path);
        !problem.ok()) {
        printError(problemText(problem, path));
        return 1;
    }
    printOut(QStringLiteral("Exported %1 reminder(s) to %2.\n").arg(store.count()).arg(path));
    return 0;
}

// After the store rewrote the task file in this machine's regional form, the settings
// remember that form, as the window does.
void rememberFileForm(Data& data, const ReminderStore& store) {
    // Nothing to remember unless the store reports its file is now in this machine's form.
    if (!store.isFileInFormat())
        return;
    const std::optional<RegionalFormat> remembered = taskFileForm(data.settings);
    // The settings already hold the same form: nothing to write.
    if (remembered && remembered->sameForm(data.format))
        return;
    if (!remembered && !QFileInfo::exists(store.path()))
        return;
    ProfileFile file(DataFolders::settingsFilePath(data.dataDir));
    // A settings file that fails to load is left alone rather than overwritten with only this one
    // entry.
    if (!file.load().isEmpty())
        return;
    rememberTaskFileForm(data.settings, data.format);
    WriteTaskFileForm(file, data.settings);
    if (const QString error = file.save(); !error.isEmpty())
        printError(error);
}

CalendarExchange::ImportReport importHere(const QString& path, const CalendarFormat& calendar) {
    Data data;
    // When the data folder cannot be made, the report carries the problem and its detail, zero
    // imported and nothing skipped; no store is opened.
    if (const QString error = DataFolders::ensureDataDir(data.dataDir); !error.isEmpty())
        return {{QStringLiteral("The reminders of %1 could not be saved, so none was imported."),
                 error},
                0,
                {}};
    ReminderStore store(DataFolders::taskFilePath(data.dataDir), data.format);
    const std::optional<RegionalFormat> writtenIn = taskFileForm(data.settings);
    // A failed load is printed, but the import still goes ahead.
    if (const StoreResult loaded = store.loadAtStartup(writtenIn ? &*writtenIn : nullptr);
        !loaded.ok())
        printError(loaded.error);
    // Settles the remembered form before the import writes the task file.
    rememberFileForm(data, store);
    return CalendarExchange::importInto(store, calendar, path);
}

int printReport(const CalendarExchange::ImportReport& report, const QString& path) {
    if (!report.ok()) {
        printError(problemText(report.problem, path));
        return 1;
    }
    QString text =
        QStringLiteral("Imported %1 reminder(s) from %2.\n").arg(report.imported).arg(path);
    if (!report.skipped.empty()) {
        text += QStringLiteral("Skipped %1 event(s):\n").arg(report.skipped.size());
        for (const CalendarExchange::Skipped& skipped : report.skipped)
            text += QStringLiteral("  \"%1\": %2\n")
                        .arg(skipped.name, skipped.reason.arg(skipped.detail));
    }
    printOut(text);
    return 0;
}

int importFrom(const QString& file, const CalendarFormat& calendar) {
    // Made absolute because the running copy may work in another folder.
    const QString path = QFileInfo(file).absoluteFilePath();
    const DataFolders::RuntimeFolder runtime = DataFolders::runtimeDir();
    if (!runtime.error.isEmpty()) {
        printError(runtime.error);
        return 1;
    }
    // The running copy is the one writer of the task file: it imports, and its list shows the
    // new reminders at once. Without one, this copy holds the lock while it writes.
    SingleInstance instance(runtime.path, QStringLiteral("DadoderAvuve"));
    // The lock was free, so no other copy runs; this process imports while holding the lock.
    if (instance.tryBecomePrimary())
        return printReport(importHere(path, calendar), path);
    const std::optional<QByteArray> answer =
        instance.ask(ImportAnswer::Request, QFile::encodeName(path), 120000);
    const std::optional<CalendarExchange::ImportReport> report =
        answer ? ImportAnswer::decode(*answer) : std::nullopt;
    if (!report) {
        printError(QStringLiteral("Varoziz is running but did not answer the import of %1; "
                                  "nothing was imported.")
                       .arg(path));
        return 1;
    }
    return printReport(*report, path);
}

} // namespace

// A later --import or --export replaces an earlier one and keeps hidden; e.g. "--hidden --export
// a.ics --import b.ics" ends as Import of b.ics, hidden.
CommandLine CommandLine::parse(int argc, char** argv) {
    CommandLine command;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // Accepts "--import=FILE" or "--import FILE"; an empty file name, as in "--import=",
        // becomes an Error naming the argument.
        const auto withFile = [&](Kind kind, const char* option) {
            const QByteArray prefix = QByteArray(option) + '=';
            if (arg.startsWith(prefix)) {
                command = {kind, QFile::decodeName(arg.mid(prefix.size())), command.hidden};
            } else if (i + 1 < argc) {
                // The next argument is taken as the file even when it starts with a dash.
                command = {kind, QFile::decodeName(argv[++i]), command.hidden};
            } else {
                command = {Kind::Error, QString::fromLocal8Bit(arg)};
            }
            if (command.kind == kind && command.file.isEmpty())
                command = {Kind::Error, QString::fromLocal8Bit(arg)};
        };
        if (arg == "--help" || arg == "-h") {
            // Help and version return at once, and the arguments after them are not read.
            return {Kind::Help, {}};
        } else if (arg == "--version") {
            return {Kind::Version, {}};
        } else if (arg == "--hidden") {
            command.hidden = true;
        } else if (arg == "--export" || arg.startsWith("--export=")) {
            withFile(Kind::Export, "--export");
        } else if (arg == "--import" || arg.startsWith("--import=")) {
            withFile(Kind::Import, "--import");
        } else if (arg.startsWith('-') && isWindowSystemOption(arg)) {
            // Qt's own; its value, if any, follows and is Qt's too.
            if (!arg.contains('=') && i + 1 < argc && argv[i + 1][0] != '-')
                ++i;
        } else {
            // Anything else, a bare file name included, ends parsing with an Error naming it.
            return {Kind::Error, QString::fromLocal8Bit(arg)};
        }
        if (command.kind == Kind::Error)
            return command;
    }
    // With no command option, the result keeps its initial kind with only hidden set.
    return command;
}

QStringList calendarModuleFiles() {
    return ProgramModule::besideProgram(QCoreApplication::applicationDirPath(),
                                        QStringLiteral(VAROZIZ_CALENDAR_MODULE_FILE),
                                        QStringLiteral(VAROZIZ_MODULE_FROM_PROGRAM));
}

int runCommand(const CommandLine& command, int argc, char** argv) {
    switch (command.kind) {
    case CommandLine::Kind::Help:
        printOut(QString::fromLatin1(HelpText));
        return 0;
    case CommandLine::Kind::Version:
        printOut(QStringLiteral("Varoziz %1\n").arg(QStringLiteral(VAROZIZ_VERSION)));
        return 0;
    case CommandLine::Kind::Error:
        printError(QStringLiteral("unknown option or missing file: %1\nTry 'varoziz --help'.")
                       .arg(command.file));
        return 1;
    case CommandLine::Kind::Window:
        return 1;
    case CommandLine::Kind::Export:
    case CommandLine::Kind::Import:
        break;
    }
    // No window system: the commands work without a display.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Varoziz"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ruvidez-Uver"));
    // The calendar module is looked for beside the program, as the window does.
    const ModuleCalendarFormat calendar(calendarModuleFiles());
    return command.kind == CommandLine::Kind::Export ? exportTo(command.file, calendar)
                                                     : importFrom(command.file, calendar);
}

namespace ImportAnswer {
namespace {

QByteArray field(const QString& text) {
    // Percent-encoding leaves no space or newline inside a field, so decode can split lines on
    // '\n' and fields on ' '.
    return text.toUtf8().toPercentEncoding();
}

QString text(const QByteArray& field) {
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

} // namespace

// One line per item: "imported N", "skipped NAME REASON DETAIL", "problem TEXT DETAIL", and
// "end" last, so a cut answer is told from a whole one.
QByteArray encode(const CalendarExchange::ImportReport& report) {
    QByteArray answer;
    // Only a failing report writes a problem line.
    if (!report.ok())
        answer +=
            "problem " + field(report.problem.text) + ' ' + field(report.problem.detail) + '\n';
    answer += "imported " + QByteArray::number(report.imported) + '\n';
    for (const CalendarExchange::Skipped& skipped : report.skipped)
        answer += "skipped " + field(skipped.name) + ' ' + field(skipped.reason) + ' ' +
                  field(skipped.detail) + '\n';
    answer += "end\n";
    return answer;
}

std::optional<CalendarExchange::ImportReport> decode(const QByteArray& answer) {
    CalendarExchange::ImportReport report;
    bool ended = false;
    // Blank lines are skipped, including the one after the final newline.
    for (const QByteArray& line : answer.split('\n')) {
        if (line.isEmpty())
            continue;
        // Any line after "end" rejects the whole answer.
        if (ended)
            return std::nullopt;
        const QList<QByteArray> parts = line.split(' ');
        // E.g. "imported 3\nend\n" decodes to three imported, nothing skipped and the default
        // problem.
        if (parts[0] == "end" && parts.size() == 1) {
            ended = true;
        } else if (parts[0] == "imported" && parts.size() == 2) {
            bool ok = false;
            report.imported = parts[1].toInt(&ok);
            if (!ok)
                return std::nullopt;
        } else if (parts[0] == "skipped" && parts.size() == 4) {
            report.skipped.push_back({text(parts[1]), text(parts[2]), text(parts[3])});
        } else if (parts[0] == "problem" && parts.size() == 3 && !parts[1].isEmpty()) {
            report.problem = {text(parts[1]), text(parts[2])};
        } else {
            return std::nullopt;
        }
    }
    // An answer cut before "end" decodes to nothing, and importFrom then reports that nothing was
    // imported.
    if (!ended)
        return std::nullopt;
    return report;
}

} // namespace ImportAnswer
} // namespace varoziz
