/*
 * Parses and joins "|"-separated day lists, converts between Sunday-first day numbers and Qt's
 * Monday-first ones, and finds the first date on or after a start that falls on a chosen day.
 */
#include "editor/DayList.h"

#include <QStringList>

#include <algorithm>

namespace varoziz::DayList {

QList<int> parse(const QString& text, int lastDay) {
    QList<int> days;
    // Empty pieces are skipped, so "2|6|" gives 2 and 6.
    for (const QString& piece : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int day = piece.toInt(&ok);
        if (ok && day >= 1 && day <= lastDay && !days.contains(day))
            days.append(day);
    }
    std::sort(days.begin(), days.end());
    return days;
}

QString join(const QList<int>& days) {
    QStringList pieces;
    for (int day : days)
        pieces.append(QString::number(day));
    return pieces.join(QLatin1Char('|'));
}

int weekDay(const QDate& date) {
    // QDate counts Monday as 1 and Sunday as 7.
    return date.dayOfWeek() % 7 + 1;
}

int qtDayOfWeek(int day) {
    // Sunday, 1, gives (1 + 5) % 7 + 1 = 7; Monday, 2, gives 1.
    return (day + 5) % 7 + 1;
}

QList<int> weekInOrder(Qt::DayOfWeek first) {
    QList<int> days;
    for (int i = 0; i < 7; ++i)
        days.append((int(first) + i) % 7 + 1);
    return days;
}

QDate firstMonthDay(const QDate& from, const QList<int>& days) {
    // A chosen day beyond the month's length falls on its last day, as every later run does.
    const int last = from.daysInMonth();
    // The first match in list order wins, so an ascending list gives the earliest day.
    for (int day : days) {
        if (std::min(day, last) >= from.day())
            return QDate(from.year(), from.month(), std::min(day, last));
    }
    const QDate next = from.addMonths(1);
    return QDate(next.year(), next.month(), std::min(days.first(), next.daysInMonth()));
}

QDate firstWeekDay(const QDate& from, const QList<int>& days) {
    const int today = weekDay(from);
    int chosen = days.first();
    for (int day : days) {
        if (day >= today) {
            chosen = day;
            break;
        }
    }
    // From a Thursday (5) with days 2 and 4, no day is on or after 5, so Monday is taken, 7 - 5 +
    // 2 = 4 days on.
    const int offset = chosen >= today ? chosen - today : 7 - today + chosen;
    return from.addDays(offset);
}

} // namespace varoziz::DayList
