#include "store/TaskFileStartup.h"

#include "platform/core/AtomicSave.h"
#include "platform/core/SafeFileOpen.h"
#include "store/TaskFile.h"
#include "store/TaskFileCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace varoziz::TaskFileStartup {
namespace {

QString damagedPrefix(const QString& path) {
    return path + QStringLiteral(".damaged-");
}

// The last change of the damaged file, to the second, names its copy: it tells the person
// when the list was last written, and the same damaged file found again gets the same name.
QString stampOf(const QString& path) {
    return QFileInfo(path).lastModified().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// Keeps stored under the first free name; returns that name, or an empty text and error.
QString setAside(const QString& path, const QByteArray& stored, QString& error) {
    const QString base = damagedPrefix(path) + stampOf(path);
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? base : base + QStringLiteral("-%1").arg(n);
        switch (AtomicSave::createNew(name, stored, &error)) {
        case AtomicSave::Created::Yes:
            return name;
        case AtomicSave::Created::Failed:
            return {};
        case AtomicSave::Created::NameTaken: {
            // Already kept at an earlier start, when the file could not be rewritten.
            QByteArray kept;
            if (readRegularFile(name, TaskFile::MaxFileBytes, kept).isEmpty() && kept == stored)
                return name;
            break;
        }
        }
    }
    error = QStringLiteral("%1: no free name").arg(base);
    return {};
}

// Refreshes the backup when the file differs from it. A failure costs nothing but the
// backup, so it is not reported.
void keepBackup(const QString& path, const QByteArray& stored) {
    QByteArray previous;
    if (readRegularFile(backupPath(path), TaskFile::MaxFileBytes, previous).isEmpty() &&
        previous == stored)
        return;
    AtomicSave::replace(backupPath(path), stored);
}

QString reminders(int count) {
    return count == 1 ? QStringLiteral("1 reminder") : QStringLiteral("%1 reminders").arg(count);
}

QString damageReport(const TaskFileCheck::TextReading& reading) {
    QString text = QStringLiteral("The reminder file is damaged. ");
    if (reading.lostRecords == 0)
        text += QStringLiteral("The %1 in it could all be read.").arg(reminders(reading.records));
    else
        text += QStringLiteral("%1 could be read and %2; %3%4 could not be read.")
                    .arg(reminders(reading.records),
                         reading.records == 1 ? QStringLiteral("is listed")
                                              : QStringLiteral("are listed"),
                         reading.perhapsMore ? QStringLiteral("at least ") : QString(),
                         QString::number(reading.lostRecords));
    return text;
}

QString backupNote(const QString& path) {
    if (!QFileInfo::exists(backupPath(path)))
        return {};
    return QStringLiteral("\n\nThe reminder file as it was at the last start that read it whole "
                          "is kept as\n%1")
        .arg(QDir::toNativeSeparators(backupPath(path)));
}

} // namespace

QString backupPath(const QString& path) {
    return path + QStringLiteral(".bak");
}

QString newestDamagedCopy(const QString& path) {
    const QFileInfo info(path);
    const QString prefix = info.fileName() + QStringLiteral(".damaged-");
    QString newest;
    std::pair<QString, int> newestKey;
    const QStringList names = info.dir().entryList({prefix + QStringLiteral("*")},
                                                   QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        // yyyyMMdd-HHmmss, then -n for the second and later copies of one moment.
        const QString stamp = name.mid(prefix.size(), 15);
        const QString rest = name.mid(prefix.size() + 15);
        bool numbered = rest.isEmpty();
        const int n = numbered ? 1 : rest.mid(1).toInt(&numbered);
        if (!numbered || (!rest.isEmpty() && !rest.startsWith(QLatin1Char('-'))))
            continue;
        const std::pair<QString, int> key{stamp, n};
        if (newest.isEmpty() || key > newestKey) {
            newest = info.dir().filePath(name);
            newestKey = key;
        }
    }
    return newest;
}

Outcome open(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    QByteArray stored;
    if (const TaskFile::Result read = TaskFile::readStored(path, stored); !read.ok())
        return {{},
                0,
                QStringLiteral("The reminder file could not be read, so it is left untouched and "
                               "no change will be saved until the program is restarted.\n%1")
                    .arg(read.error),
                false};

    TaskFileCheck::TextReading reading = TaskFileCheck::readText(stored);
    if (!reading.damaged) {
        // The file of an emptied list holds no line: it goes, as a missing file gives the
        // same empty list.
        if (reading.text.isEmpty())
            QFile::remove(path);
        else
            keepBackup(path, stored);
        return {std::move(reading.text), reading.records, {}, true};
    }

    QString error;
    const QString copy = setAside(path, stored, error);
    QString message = damageReport(reading);
    if (copy.isEmpty())
        return {std::move(reading.text), reading.records,
                message +
                    QStringLiteral("\n\nThe damaged file could not be copied, so it is left "
                                   "untouched and no change will be saved until the "
                                   "program is restarted.\n%1")
                        .arg(error) +
                    backupNote(path),
                false};
    message += QStringLiteral("\n\nThe damaged file is kept unchanged as\n%1")
                   .arg(QDir::toNativeSeparators(copy)) +
               backupNote(path);
    // The list on disk becomes what is shown, so the next start finds a sound file.
    const TaskFile::Result rewritten =
        TaskFile::savePlain(path, TaskFile::encodeText(reading.text));
    if (!rewritten.ok())
        message += QStringLiteral("\n\nThe reminders that could be read were not saved yet:\n%1")
                       .arg(rewritten.error);
    return {std::move(reading.text), reading.records, message, true};
}

} // namespace varoziz::TaskFileStartup
