#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace varoziz {

// The "Next run" cell of the reminder list, e.g. "Mon, 05 Jan 2015 at 09:30 PM": the regional
// short day name, the date as two-digit day, regional short month name and four-digit year,
// " at ", and the time. Sorting reads the moment back from the cell, so both directions live
// here.
class NextRunCell final {
public:
    explicit NextRunCell(const QLocale& locale);

    // With clock24 the time is "HH:mm" in the regional digits, otherwise "hh:mm AM/PM".
    // padHour puts a "0" in front of a time whose first ":" is its second character: rows
    // added to the list get it, rows rewritten later show the time as formatted.
    QString format(double moment, bool clock24, bool padHour) const;

    // The moment a cell shows, to the minute, whatever the regional date order and whichever
    // clock the cell was written with. Nothing for a text that is not such a cell (the
    // placeholder's "-", an unknown month name, a time that cannot be read).
    std::optional<double> decode(QStringView cell) const;

private:
    std::optional<QTime> decodeTime(QStringView text) const;
    const QString& yearText(const QDate& date) const;

    QLocale m_locale;
    // The regional texts a cell is made of, looked up once: the list writes a cell for every
    // reminder at start-up.
    std::array<QString, 7> m_dayNames;  // Monday first
    std::array<QString, 31> m_dayTexts; // "01" to "31" in the regional digits
    std::array<QString, 12> m_monthNames;
    mutable int m_lastYear = 0;
    mutable QString m_lastYearText;
};

} // namespace varoziz
