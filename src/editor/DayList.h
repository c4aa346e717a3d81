#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace varoziz::DayList {

constexpr int LastMonthDay = 31;
constexpr int LastWeekDay = 7;

// The days of a day list text ("1|15", "2|6|"), in ascending order without repeats. Pieces
// that are not a day from 1 to lastDay are left out, so a damaged list can never place a
// reminder on a day that does not exist.
QList<int> parse(const QString& text, int lastDay);
// "1|15": the days in decimal joined by "|", no "|" at the end.
QString join(const QList<int>& days);

// Day of the week, 1 = Sunday to 7 = Saturday.
int weekDay(const QDate& date);
// The same day as Qt counts it, 1 = Monday to 7 = Sunday.
int qtDayOfWeek(int day);
// The seven days (1 = Sunday to 7 = Saturday) in the order of a week that begins on first.
QList<int> weekInOrder(Qt::DayOfWeek first);

// The first chosen day of the month on or after from; when none is left in from's month, the
// first chosen day of the next month. A chosen day beyond a month's length stands for its
// last day. days must not be empty.
QDate firstMonthDay(const QDate& from, const QList<int>& days);
// The first chosen day of the week on or after from. days must not be empty.
QDate firstWeekDay(const QDate& from, const QList<int>& days);

} // namespace varoziz::DayList
