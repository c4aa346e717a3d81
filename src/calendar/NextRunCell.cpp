#include "calendar/NextRunCell.h"

#include "calendar/DateTimeValue.h"

namespace varoziz {
namespace {

const QString At = QStringLiteral(" at ");

// The next blank-separated word of text from pos; pos moves past it and its blank.
QStringView nextWord(QStringView text, qsizetype& pos) {
    const qsizetype blank = text.indexOf(u' ', pos);
    const qsizetype end = blank < 0 ? text.size() : blank;
    const QStringView word = text.mid(pos, end - pos);
    pos = blank < 0 ? text.size() : blank + 1;
    return word;
}

// A run of one or two digits at pos; pos moves past it.
std::optional<int> readSmallNumber(QStringView text, qsizetype& pos) {
    int value = 0;
    int digits = 0;
    while (pos < text.size() && digits < 2 && text.at(pos).isDigit()) {
        value = value * 10 + text.at(pos).digitValue();
        ++digits;
        ++pos;
    }
    return digits > 0 ? std::optional<int>(value) : std::nullopt;
}

} // namespace

NextRunCell::NextRunCell(const QLocale& locale)
    : m_locale(locale) {
    for (int d = 1; d <= 7; ++d)
        m_dayNames[static_cast<std::size_t>(d - 1)] = locale.dayName(d, QLocale::ShortFormat);
    for (int d = 1; d <= 31; ++d)
        m_dayTexts[static_cast<std::size_t>(d - 1)] =
            locale.toString(QDate(2000, 1, d), QStringLiteral("dd"));
    for (int m = 1; m <= 12; ++m)
        m_monthNames[static_cast<std::size_t>(m - 1)] = locale.monthName(m, QLocale::ShortFormat);
}

const QString& NextRunCell::yearText(const QDate& date) const {
    if (date.year() != m_lastYear) {
        m_lastYear = date.year();
        m_lastYearText = m_locale.toString(date, QStringLiteral("yyyy"));
    }
    return m_lastYearText;
}

QString NextRunCell::format(double moment, bool clock24, bool padHour) const {
    const QDate date = DateTimeValue::toDate(moment);
    const QTime time = DateTimeValue::toTime(moment);
    QString timeText;
    if (clock24) {
        // The person asked for the 24-hour clock: the regional short time would bring back
        // "2:25 PM" where the region keeps a 12-hour one.
        timeText = m_locale.toString(time, QStringLiteral("HH:mm"));
    } else {
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        const char16_t digits[] = {static_cast<char16_t>(u'0' + hour12 / 10),
                                   static_cast<char16_t>(u'0' + hour12 % 10),
                                   u':',
                                   static_cast<char16_t>(u'0' + time.minute() / 10),
                                   static_cast<char16_t>(u'0' + time.minute() % 10),
                                   u' '};
        timeText = QString::fromUtf16(digits, std::size(digits)) +
                   (time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    if (padHour && timeText.indexOf(QLatin1Char(':')) == 1)
        timeText.prepend(QLatin1Char('0'));
    // A moment beyond the calendar has no date: its parts are the locale's texts for that.
    if (!date.isValid())
        return m_locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + QStringLiteral(", ") +
               m_locale.toString(date, QStringLiteral("dd")) + QLatin1Char(' ') +
               m_locale.monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
               m_locale.toString(date, QStringLiteral("yyyy")) + At + timeText;
    QString cell;
    cell.reserve(32);
    cell += m_dayNames[static_cast<std::size_t>(date.dayOfWeek() - 1)];
    cell += QStringLiteral(", ");
    cell += m_dayTexts[static_cast<std::size_t>(date.day() - 1)];
    cell += QLatin1Char(' ');
    cell += m_monthNames[static_cast<std::size_t>(date.month() - 1)];
    cell += QLatin1Char(' ');
    cell += yearText(date);
    cell += At;
    cell += timeText;
    return cell;
}

std::optional<double> NextRunCell::decode(QStringView cell) const {
    QStringView text = cell;
    // The day name and the blank after it come before the first comma.
    if (const qsizetype comma = text.indexOf(u','); comma >= 0)
        text = comma + 2 <= text.size() ? text.mid(comma + 2) : QStringView();

    qsizetype pos = 0;
    const QStringView dayText = nextWord(text, pos);
    const QStringView monthText = nextWord(text, pos);
    const QStringView yearText = nextWord(text, pos);

    bool dayOk = false;
    bool yearOk = false;
    const int day = m_locale.toInt(dayText, &dayOk);
    const int year = m_locale.toInt(yearText, &yearOk);
    int month = 0;
    for (int m = 1; m <= 12 && month == 0; ++m)
        if (monthText == m_locale.monthName(m, QLocale::ShortFormat))
            month = m;
    // Date-time values cover years 1 to 9999 only.
    if (!dayOk || !yearOk || month == 0 || year < 1 || year > 9999 ||
        !QDate::isValid(year, month, day))
        return std::nullopt;

    const qsizetype at = text.indexOf(At);
    if (at < 0)
        return std::nullopt;
    const std::optional<QTime> time = decodeTime(text.mid(at + At.size()));
    if (!time)
        return std::nullopt;
    return DateTimeValue::fromDateTime(QDate(year, month, day), *time);
}

// Hours and minutes are the first two numbers; a trailing "PM" (or the regional afternoon
// designator) moves a 12-hour time to the afternoon, and "12 AM" is midnight. Reading the
// designator for every cell, not only for "hh:mm AM/PM" ones, keeps "12:30 PM" in a regional
// 12-hour pattern from sorting as half past midnight of the next day.
std::optional<QTime> NextRunCell::decodeTime(QStringView text) const {
    qsizetype pos = 0;
    while (pos < text.size() && !text.at(pos).isDigit())
        ++pos;
    const std::optional<int> hour = readSmallNumber(text, pos);
    if (!hour || pos >= text.size() || text.at(pos).isDigit())
        return std::nullopt;
    ++pos;
    const std::optional<int> minute = readSmallNumber(text, pos);
    if (!minute || *minute > 59)
        return std::nullopt;

    const QString trimmed = text.trimmed().toString();
    auto hasDesignator = [&](const QString& english, const QString& regional) {
        return trimmed.endsWith(english, Qt::CaseInsensitive) ||
               (!regional.isEmpty() && trimmed.contains(regional));
    };
    const bool pm = hasDesignator(QStringLiteral("PM"), m_locale.pmText());
    const bool am = !pm && hasDesignator(QStringLiteral("AM"), m_locale.amText());
    int h = *hour;
    if (pm || am) {
        if (h < 1 || h > 12)
            return std::nullopt;
        h = h % 12 + (pm ? 12 : 0);
    }
    if (h > 23)
        return std::nullopt;
    return QTime(h, *minute);
}

} // namespace varoziz
