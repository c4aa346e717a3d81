#include "store/ReminderRecord.h"

namespace varoziz {

QStringList ReminderRecord::messageLines() const {
    QStringList lines = message.split(QLatin1Char('|'));
    // Every line is followed by "|", so the text after the last one is not a line.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

namespace RecordLines {
namespace {

const QString NoSound = QStringLiteral("none");
const QString Looped = QStringLiteral("TRUE");

ReminderSound readSound(QStringView line) {
    if (line.isEmpty() || line == NoSound)
        return {};
    // The loop flag follows the last "|": a path may hold one itself.
    const qsizetype bar = line.lastIndexOf(QLatin1Char('|'));
    if (bar < 0)
        return {line.toString(), false};
    if (bar == 0)
        return {};
    return {line.left(bar).toString(), line.mid(bar + 1) == Looped};
}

QString writeSound(const ReminderSound& sound) {
    if (sound.isNone())
        return NoSound;
    return sound.path + (sound.loop ? QStringLiteral("|TRUE") : QStringLiteral("|FALSE"));
}

} // namespace

ReminderRecord read(const Lines& lines) {
    Views views;
    for (std::size_t k = 0; k < views.size(); ++k)
        views[k] = lines[k];
    return readViews(views);
}

ReminderRecord readViews(const Views& lines) {
    ReminderRecord record;
    record.name = lines[NameLine].toString();
    record.parameter = lines[ParameterLine].toString();
    // A next-run line always starts with "*"; without it the line is not a next run, and the
    // record is never due rather than due at a date read from the wrong text.
    const QStringView next = lines[NextRunLine];
    if (next.startsWith(QLatin1Char('*')))
        record.nextRun = next.mid(1).toString();
    record.rule = ruleFromKeyword(lines[RuleLine]);
    record.message = lines[MessageLine].toString();
    record.active = lines[ActiveLine] != u"0";
    record.sound = readSound(lines[SoundLine]);
    return record;
}

Lines write(const ReminderRecord& record) {
    return {Marker,
            record.name,
            record.parameter,
            nextRunLine(record.nextRun),
            keywordOf(record.rule),
            record.message,
            activeLine(record.active),
            writeSound(record.sound)};
}

QString nextRunLine(const QString& nextRun) {
    return QLatin1Char('*') + nextRun;
}

QString activeLine(bool active) {
    return active ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace RecordLines
} // namespace varoziz
