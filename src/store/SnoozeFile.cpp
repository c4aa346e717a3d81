/*
 * Turns a map of snooze slots, keyed by reminder name, into tab-separated UTF-8 lines under a
 * comment header, and back again. It also loads and saves the file that sits beside the task file.
 * encode writes each entry as three moments, the count and then the name; decode passes over any
 * line it cannot read. load reads only a regular file of at most MaxBytes before decoding it. save
 * removes the file when the map is empty and otherwise replaces it atomically.
 */
#include "store/SnoozeFile.h"

#include "calendar/DateTimeValue.h"
#include "platform/core/AtomicSave.h"
#include "platform/core/SafeFileOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <optional>

namespace varoziz {
namespace {

// The header starts with '#', which decode skips, so it is never read back as a slot.
const QByteArray Header =
    "# Varoziz snoozes: postponed run, run replaced, snoozed to, times snoozed, name\n";
// Milliseconds are kept, so moments less than a second apart stay distinct in the file.
const QString TimePattern = QStringLiteral("HH:mm:ss.zzz");
// A snooze file holds a line per snoozed reminder; anything far larger is not one.
constexpr qint64 MaxBytes = qint64(16) * 1024 * 1024;

QString momentText(double value) {
    return DateTimeValue::toDate(value).toString(Qt::ISODate) + QLatin1Char(' ') +
           DateTimeValue::toTime(value).toString(TimePattern);
}

std::optional<double> momentOf(QStringView text) {
    // The first blank splits the text: an ISO date before it, an HH:mm:ss.zzz time after it.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(blank).toString(), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(blank + 1).toString(), TimePattern);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // A conversion that throws makes the moment unreadable, like an invalid date or time.
    try {
        return DateTimeValue::fromDateTime(date, time);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

QString SnoozeFile::pathBeside(const QString& taskFilePath) {
    return QFileInfo(taskFilePath).dir().filePath(QString::fromLatin1(FileName));
}

QByteArray SnoozeFile::encode(const QMap<QString, SnoozeSlot>& slots) {
    QByteArray bytes = Header;
    for (auto it = slots.cbegin(); it != slots.cend(); ++it) {
        // The name goes last because it may itself hold tabs.
        const QString line = momentText(it->slot) + QLatin1Char('\t') + momentText(it->before) +
                             QLatin1Char('\t') + momentText(it->snoozedTo) + QLatin1Char('\t') +
                             QString::number(it->count) + QLatin1Char('\t') + it.key();
        bytes += line.toUtf8() + '\n';
    }
    return bytes;
}

QMap<QString, SnoozeSlot> SnoozeFile::decode(const QByteArray& bytes) {
    QMap<QString, SnoozeSlot> slots;
    // The empty piece after the final line break has too few fields and is skipped.
    for (const QString& line : QString::fromUtf8(bytes).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')))
            continue;
        // The name comes last and may hold anything but a line break.
        const QList<QStringView> fields = QStringView(line).split(QLatin1Char('\t'));
        if (fields.size() < 5)
            continue;
        const std::optional<double> slot = momentOf(fields.at(0));
        const std::optional<double> before = momentOf(fields.at(1));
        const std::optional<double> snoozedTo = momentOf(fields.at(2));
        bool isNumber = false;
        const int count = fields.at(3).toInt(&isNumber);
        // The name starts after four tabs and the first four fields; fields of 23, 23, 23 and 1
        // characters put it at 4+70 = 74. Tabs inside the name are kept.
        qsizetype nameStart = 4;
        for (int k = 0; k < 4; ++k)
            nameStart += fields.at(k).size();
        const QString name = line.mid(nameStart);
        if (!slot || !before || !snoozedTo || !isNumber || count < 1 || name.isEmpty())
            continue;
        // When a name appears twice, insert keeps the later line.
        slots.insert(name, SnoozeSlot{*slot, *before, *snoozedTo, count});
    }
    return slots;
}

QMap<QString, SnoozeSlot> SnoozeFile::load(const QString& path) {
    // Only a regular file is read: a pipe or a device in its place must not hang the start.
    QByteArray bytes;
    // readRegularFile returns error text, so any refusal gives an empty map.
    if (!QFileInfo::exists(path) || !readRegularFile(path, MaxBytes, bytes).isEmpty())
        return {};
    return decode(bytes);
}

QString SnoozeFile::save(const QString& path, const QMap<QString, SnoozeSlot>& slots) {
    // With no slot left, the file is removed rather than rewritten as a bare header; a missing
    // file counts as success.
    if (slots.isEmpty()) {
        QFile file(path);
        if (file.exists() && !file.remove())
            return QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    return AtomicSave::replace(path, encode(slots));
}

} // namespace varoziz
