#pragma once

#include <QString>
#include <QStringList>

namespace varoziz::test {

// The lists the save loop writes: record (or settings key) i always has the same content, so
// whatever file a kill leaves behind can be checked against the first n of them.
constexpr int GrowingBase = 300;
constexpr int GrowingLimit = 1000;

inline QStringList growingRecord(int i) {
    return {QStringLiteral("||"),
            QStringLiteral("Reminder %1").arg(i),
            QStringLiteral("1|%1|").arg(i % 28 + 1),
            QStringLiteral("*05/01/2015 09:30:00"),
            QStringLiteral("Monthly"),
            QStringLiteral("Message %1|with a second line|").arg(i),
            QStringLiteral("1"),
            QStringLiteral("/home/me/sounds/%1.wav|FALSE").arg(i)};
}

inline const QString& GrowingSection() {
    static const QString section = QStringLiteral("Growing");
    return section;
}
inline QString growingKey(int i) {
    return QStringLiteral("Key%1").arg(i);
}
inline QString growingValue(int i) {
    return QStringLiteral("value %1;").arg(i).repeated(16);
}
// The line the settings file holds for key i.
inline QString growingLine(int i) {
    return growingKey(i) + QLatin1Char('=') + growingValue(i);
}

// Number of keys a settings file of the growing list holds: its lines after the section
// header, every one of them checked to be the line of its key. -1 when the text is anything
// else. (Looking each key up would take time in the square of their number.)
inline int growingKeyCount(const QString& text) {
    if (text.isEmpty())
        return 0;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.takeLast() != QString() ||
        lines.value(0) != QLatin1Char('[') + GrowingSection() + QLatin1Char(']'))
        return -1;
    for (int i = 1; i < lines.size(); ++i)
        if (lines.at(i) != growingLine(i - 1))
            return -1;
    return static_cast<int>(lines.size()) - 1;
}

// The first run of the reminder the snooze loop snoozes and repeats: 5 January 2015, 09:00.
inline constexpr double SnoozeLoopStart = 42009.375;

} // namespace varoziz::test
