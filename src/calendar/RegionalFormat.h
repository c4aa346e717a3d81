#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace varoziz {

// The regional date and time texts of the locale in force. The next-run line of every
// reminder is written and read here, so both directions must agree exactly.
class RegionalFormat final {
public:
    explicit RegionalFormat(const QLocale& locale = QLocale::system());
    // The names and digits of locale with the given patterns: the form a file was written in
    // under other regional settings, as remembered beside it.
    RegionalFormat(const QLocale& locale, const QString& datePattern, const QString& timePattern);

    // Writes the same texts as other: the same patterns, names and digits.
    bool sameForm(const RegionalFormat& other) const;

    const QLocale& locale() const { return m_locale; }
    // The short date pattern with a four-digit year (a two-digit year would read back in
    // the wrong century).
    const QString& shortDatePattern() const { return m_datePattern; }
    // The long time pattern without its time-zone part.
    const QString& longTimePattern() const { return m_timePattern; }
    // True when the regional time has no AM/PM designator: the region reads the clock from 0
    // to 23.
    bool usesTwentyFourHourClock() const;

    // Short date, then, unless the time is exactly midnight, a blank and the long time.
    QString formatDateTime(double value) const;
    QString formatDate(double value) const;

    // Reads what formatDateTime writes. Everything before the first digit is skipped, the time
    // may be missing (midnight) or lack its seconds, and the regional or the English AM/PM
    // designator is accepted after the time.
    std::optional<double> parseDateTime(QStringView text) const;
    // Reads a date alone; a time after it is refused.
    std::optional<double> parseDate(QStringView text) const;
    // The same as parseDateTime, always through the general reader of the patterns: texts as
    // formatDateTime writes them are read by a shorter way where the patterns allow one, and
    // both ways must agree.
    std::optional<double> parseDateTimeByPattern(QStringView text) const;

    enum class Field {
        Literal,
        Day,
        DayName,
        Month,
        MonthName,
        Year,
        Hour12,
        Hour24,
        Minute,
        Second,
        Millisecond,
        AmPm,
        TimeZone
    };
    struct Element {
        Field field = Field::Literal;
        QString literal;
        int width = 0;
    };

private:
    void build(const QString& datePattern, const QString& timePattern);

    // The short way of reading a text exactly as formatDateTime writes it, for patterns of
    // numbers and single separators (most regions): each step reads a number into one of the
    // parts or matches one character.
    struct FastStep {
        enum class Kind : unsigned char { Number, Char } kind = Kind::Char;
        // Year, month, day, hour, minute, second.
        unsigned char part = 0;
        char16_t c = 0;
    };
    struct FastPlan {
        std::vector<FastStep> date;
        std::vector<FastStep> time;
        // The time may end with a blank and the AM/PM designator.
        bool amPm = false;
    };
    static std::optional<FastPlan> planFast(const std::vector<Element>& date,
                                            const std::vector<Element>& time);
    // Nothing when the text is not in that exact form: the general reader then decides.
    std::optional<double> parseFast(QStringView text, bool allowTime) const;

    struct TimeOfDay {
        int hour = 0, minute = 0, second = 0, msec = 0;
        int ampm = -1; // -1 none, 0 am, 1 pm
    };
    std::optional<double> parse(QStringView text, bool allowTime) const;
    bool parseDatePart(QStringView text, qsizetype& pos, int& year, int& month, int& day) const;
    bool parseTimePart(QStringView text, qsizetype& pos, TimeOfDay& time) const;
    bool readNumber(QStringView text, qsizetype& pos, int maxDigits, int& value) const;
    bool readAmPm(QStringView text, qsizetype& pos, int& ampm) const;
    bool readMonthName(QStringView text, qsizetype& pos, int& month) const;
    bool readDayName(QStringView text, qsizetype& pos) const;
    int digitValue(QChar c) const;

    QLocale m_locale;
    QString m_datePattern;
    QString m_timePattern;
    std::vector<Element> m_dateElements;
    std::vector<Element> m_timeElements;
    QString m_zeroDigit;
    // Candidates for the AM/PM designator (regional first, then English), month names (four
    // forms per month) and day names, in the order the readers index them.
    std::vector<QString> m_amPmNames;
    std::vector<QString> m_monthNames;
    std::vector<QString> m_dayNames;
    std::optional<FastPlan> m_fast;
};

} // namespace varoziz
