// Reads and writes task files for tests that drive the real program from outside.
//
//   task_file_tool read PATH    prints the stored lines, one per line; a next-run line is
//                               printed as "*" and the moment as yyyy-MM-ddTHH:mm:ss
//   task_file_tool write PATH   stores the lines read from standard input; a line "*" followed
//                               by yyyy-MM-ddTHH:mm[:ss] becomes the next-run text the program
//                               writes under the locale in force
//
// Exit code 0 on success, 1 when the file cannot be read or written, 2 on wrong use.
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "store/TaskFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>

using namespace varoziz;

namespace {

constexpr auto IsoFormat = "yyyy-MM-ddTHH:mm:ss";

bool isNextRun(const QString& line) {
    return line.size() > 1 && line.front() == QLatin1Char('*');
}

int readFile(const QString& path) {
    QStringList lines;
    const TaskFile::Result result = TaskFile::load(path, lines);
    QTextStream err(stderr);
    if (!result.ok()) {
        err << "cannot read " << path << ": " << result.error << "\n";
        return 1;
    }
    const RegionalFormat format;
    QTextStream out(stdout);
    for (const QString& line : lines) {
        if (isNextRun(line)) {
            if (const auto value = format.parseDateTime(QStringView(line).mid(1))) {
                const QDateTime moment(DateTimeValue::toDate(*value),
                                       DateTimeValue::toTime(*value));
                out << '*' << moment.toString(QString::fromLatin1(IsoFormat)) << '\n';
                continue;
            }
        }
        out << line << '\n';
    }
    return 0;
}

int writeFile(const QString& path) {
    const RegionalFormat format;
    QStringList lines;
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        if (isNextRun(line)) {
            QDateTime moment = QDateTime::fromString(line.mid(1), Qt::ISODate);
            if (moment.isValid()) {
                line = QLatin1Char('*') + format.formatDateTime(DateTimeValue::fromDateTime(
                                              moment.date(), moment.time()));
            }
        }
        lines.append(line);
    }
    const TaskFile::Result result = TaskFile::save(path, lines);
    if (!result.ok()) {
        QTextStream(stderr) << "cannot write " << path << ": " << result.error << "\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args.at(1) == QStringLiteral("read"))
        return readFile(args.at(2));
    if (args.size() == 3 && args.at(1) == QStringLiteral("write"))
        return writeFile(args.at(2));
    std::fputs("use: task_file_tool read|write PATH\n", stderr);
    return 2;
}
