/*
 * Turns a locale's Qt date and time patterns into element lists of fields and literal texts, then
 * uses them both to write next-run texts and to read them back. build tokenizes both patterns,
 * drops any time-zone part, and rebuilds the patterns (with a four-digit year) that formatDate and
 * formatDateTime pass to QLocale. Reading goes first through parseFast, a step plan that planFast
 * prepares when the patterns are plain numbers and single separators and the digits are 0 to 9. It
 * falls back to parse, which walks the element lists with the name tables gathered in build. Both
 * readers finish with the same range checks, so a text either of them accepts yields the same
 * moment.
 */
#include "calendar/RegionalFormat.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"

#include <algorithm>
#include <array>

namespace varoziz {
namespace {

using Element = RegionalFormat::Element;
using Field = RegionalFormat::Field;

// Letters Qt gives a meaning in date/time patterns; any other character is literal text. 'P' is
// listed but only has a meaning straight after 'a' or 'A'.
bool isPatternLetter(QChar c) {
    static const QString letters = QStringLiteral("dMyhHmszaAtP");
    return letters.contains(c);
}

// Splits a Qt date/time pattern into fields and literal texts (quotes resolved).
std::vector<Element> tokenize(const QString& pattern) {
    // Example: "dd/MM/yyyy" becomes Day(2), "/", Month(2), "/", Year(4); "h:mm:ss AP" becomes
    // Hour12, ":", Minute, ":", Second, " ", AmPm("AP", 2).
    std::vector<Element> out;
    // Consecutive literal characters, quoted or not, merge into one Literal element, so "' de '"
    // between two fields yields a single " de ".
    auto addLiteral = [&out](QChar c) {
        if (out.empty() || out.back().field != Field::Literal)
            out.push_back({Field::Literal, {}, 0});
        out.back().literal.append(c);
    };
    // Decided once for the whole pattern: an 'h' counts as a 12-hour hour only when a designator
    // letter appears anywhere in the pattern.
    const bool twelveHour = pattern.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\'')) {
            // Two quotes outside a quoted run stand for one literal quote.
            if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                addLiteral(c);
                i += 2;
                continue;
            }
            ++i;
            // Inside quotes everything is literal up to the closing quote; a doubled quote inside,
            // as in "'o''clock'", adds one quote, giving "o'clock".
            while (i < pattern.size()) {
                if (pattern.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < pattern.size() && pattern.at(i + 1) == QLatin1Char('\'')) {
                        addLiteral(pattern.at(i));
                        i += 2;
                        continue;
                    }
                    break;
                }
                addLiteral(pattern.at(i));
                ++i;
            }
            // Steps over the closing quote; an unclosed quote just ends the pattern.
            ++i;
            continue;
        }
        if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            // "AP" or "ap" is one two-letter designator field; a lone 'a' or 'A' is one letter.
            const bool two =
                i + 1 < pattern.size() && pattern.at(i + 1).toLower() == QLatin1Char('p');
            out.push_back({Field::AmPm, pattern.mid(i, two ? 2 : 1), two ? 2 : 1});
            i += two ? 2 : 1;
            continue;
        }
        if (!isPatternLetter(c) || c == QLatin1Char('P')) {
            addLiteral(c);
            ++i;
            continue;
        }
        // A run of the same letter forms one field whose width is the run length, e.g. "yyyy" has
        // width 4 and "MMM" width 3.
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern.at(i + run) == c)
            ++run;
        const int width = static_cast<int>(run);
        Element e{Field::Literal, pattern.mid(i, run), width};
        switch (c.unicode()) {
        case 'd':
            // Three or more letters are names ("ddd", "MMMM"); one or two are numbers.
            e.field = width >= 3 ? Field::DayName : Field::Day;
            break;
        case 'M':
            e.field = width >= 3 ? Field::MonthName : Field::Month;
            break;
        case 'y':
            e.field = Field::Year;
            break;
        case 'h':
            e.field = twelveHour ? Field::Hour12 : Field::Hour24;
            break;
        case 'H':
            e.field = Field::Hour24;
            break;
        case 'm':
            e.field = Field::Minute;
            break;
        case 's':
            e.field = Field::Second;
            break;
        case 'z':
            e.field = Field::Millisecond;
            break;
        case 't':
            e.field = Field::TimeZone;
            break;
        default:
            break;
        }
        // Letters without a case here, such as 's' run handling for 'z' already mapped, keep
        // Field::Literal with their letters as text.
        out.push_back(e);
        i += run;
    }
    return out;
}

bool isTimeZoneMark(const Element& e) {
    return e.field == Field::TimeZone;
}

void trimLiteral(Element& e, bool front, bool back) {
    // Blanks, brackets, the no-break space and the narrow no-break space are what surround a
    // time-zone mark in regional patterns.
    static const QString strip = QStringLiteral(" ()[]\u00a0\u202f");
    QString& s = e.literal;
    if (back)
        while (!s.isEmpty() && strip.contains(s.back()))
            s.chop(1);
    if (front)
        while (!s.isEmpty() && strip.contains(s.front()))
            s.remove(0, 1);
}

// Drops the time-zone field with the blanks and brackets around it.
std::vector<Element> withoutTimeZone(std::vector<Element> elements) {
    // No increment after an erase: the element that moves into slot i is examined next.
    for (std::size_t i = 0; i < elements.size();) {
        if (!isTimeZoneMark(elements[i])) {
            ++i;
            continue;
        }
        // Example: "HH:mm:ss (t)" has literals " (" before and ")" after the mark; trimming the
        // back of the first and the front of the second leaves both empty, and the erase below
        // removes them.
        if (i > 0 && elements[i - 1].field == Field::Literal)
            trimLiteral(elements[i - 1], false, true);
        if (i + 1 < elements.size() && elements[i + 1].field == Field::Literal)
            trimLiteral(elements[i + 1], true, false);
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
    }
    std::erase_if(elements, [](const Element& e) {
        return e.field == Field::Literal && e.literal.isEmpty();
    });
    // The pattern's own outer ends are trimmed too, so a removed mark at either end leaves no
    // dangling blank or bracket.
    if (!elements.empty() && elements.front().field == Field::Literal)
        trimLiteral(elements.front(), true, false);
    if (!elements.empty() && elements.back().field == Field::Literal)
        trimLiteral(elements.back(), false, true);
    std::erase_if(elements, [](const Element& e) {
        return e.field == Field::Literal && e.literal.isEmpty();
    });
    return elements;
}

QString toPattern(const std::vector<Element>& elements) {
    QString out;
    for (const Element& e : elements) {
        // Every year is written with four digits, whatever width the region uses, so "dd/MM/yy"
        // becomes "dd/MM/yyyy".
        if (e.field == Field::Year) {
            out += QStringLiteral("yyyy");
        } else if (e.field != Field::Literal) {
            out += e.literal;
        } else {
            // Literals with letters or quotes are quoted again so QLocale::toString does not read
            // them as fields; "de" goes out as "'de'", and a quote inside is doubled.
            bool needsQuotes = false;
            for (QChar c : e.literal)
                needsQuotes = needsQuotes || c.isLetter() || c == QLatin1Char('\'');
            if (!needsQuotes) {
                out += e.literal;
            } else {
                QString quoted = e.literal;
                quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
                out += QLatin1Char('\'') + quoted + QLatin1Char('\'');
            }
        }
    }
    return out;
}

bool isNumeric(Field f) {
    return f == Field::Day || f == Field::Month || f == Field::Year || f == Field::Hour12 ||
           f == Field::Hour24 || f == Field::Minute || f == Field::Second ||
           f == Field::Millisecond;
}

// Digits a field may take: its own width when the next element is another number with no
// separator in between, otherwise as many as there are.
int maxDigitsAt(const std::vector<Element>& elements, std::size_t i) {
    // Example: "yyyyMMdd" gives Year 4 and Month 2 digits, and Day (last) up to 9, so "20150105"
    // reads as 2015, 01, 05; a field followed by a separator or a name reads every digit there is.
    if (i + 1 < elements.size() && isNumeric(elements[i + 1].field))
        return elements[i].field == Field::Year ? 4 : std::max(elements[i].width, 2);
    return 9;
}

void skipSpaces(QStringView text, qsizetype& pos) {
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
}

bool matchLiteral(QStringView text, qsizetype& pos, const QString& literal) {
    for (QChar c : literal) {
        // Any blank in the pattern matches a run of zero or more blanks in the text.
        if (c.isSpace()) {
            skipSpaces(text, pos);
            continue;
        }
        if (pos >= text.size() || text.at(pos) != c)
            return false;
        ++pos;
    }
    return true;
}

// Longest case-insensitive match among the candidates; returns its index or -1.
int matchOneOf(QStringView text, qsizetype& pos, const std::vector<QString>& candidates) {
    // Example: with "Mar" and "March" both present, "March 5" takes "March"; on equal lengths the
    // earlier candidate stays, since later ones must be strictly longer.
    int best = -1;
    qsizetype bestLength = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const QString& c = candidates[i];
        // Empty names are skipped, so a locale with no designator or name text never matches
        // everything.
        if (c.isEmpty() || c.size() <= bestLength)
            continue;
        if (text.mid(pos).startsWith(c, Qt::CaseInsensitive)) {
            best = static_cast<int>(i);
            bestLength = c.size();
        }
    }
    if (best >= 0)
        pos += bestLength;
    return best;
}

} // namespace

RegionalFormat::RegionalFormat(const QLocale& locale)
    : m_locale(locale)
    , m_zeroDigit(locale.zeroDigit()) {
    // The region's short date and long time patterns; the long time carries the seconds and any
    // time zone, which build removes.
    build(locale.dateFormat(QLocale::ShortFormat), locale.timeFormat(QLocale::LongFormat));
}

RegionalFormat::RegionalFormat(const QLocale& locale, const QString& datePattern,
                               const QString& timePattern)
    : m_locale(locale)
    , m_zeroDigit(locale.zeroDigit()) {
    build(datePattern, timePattern);
}

bool RegionalFormat::sameForm(const RegionalFormat& other) const {
    // The names and digits follow from the locale, so the same locale name and the same rebuilt
    // patterns mean the same written texts.
    return m_locale.name() == other.m_locale.name() && m_datePattern == other.m_datePattern &&
           m_timePattern == other.m_timePattern;
}

void RegionalFormat::build(const QString& datePattern, const QString& timePattern) {
    const QLocale& locale = m_locale;
    // Both lists lose their time-zone parts before the patterns are rebuilt from them, so the
    // texts written never hold a zone and the readers never expect one.
    m_dateElements = withoutTimeZone(tokenize(datePattern));
    m_timeElements = withoutTimeZone(tokenize(timePattern));
    m_datePattern = toPattern(m_dateElements);
    m_timePattern = toPattern(m_timeElements);
    // Other digits than 0 to 9 are read by the general reader.
    if (m_zeroDigit == QStringLiteral("0"))
        m_fast = planFast(m_dateElements, m_timeElements);
    // The names are gathered once: the due check parses every reminder's next run on each
    // tick, and asking the locale each time would allocate for every line.
    m_amPmNames = {locale.amText(), locale.pmText(), QStringLiteral("AM"), QStringLiteral("PM")};
    // Four entries per month in this order: long, standalone long, short, standalone short;
    // readMonthName maps an index back with "/ 4 + 1".
    for (int m = 1; m <= 12; ++m)
        for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            m_monthNames.push_back(locale.monthName(m, format));
            m_monthNames.push_back(locale.standaloneMonthName(m, format));
        }
    for (int d = 1; d <= 7; ++d)
        for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
            m_dayNames.push_back(locale.dayName(d, format));
            m_dayNames.push_back(locale.standaloneDayName(d, format));
        }
}

QString RegionalFormat::formatDate(double value) const {
    return m_locale.toString(DateTimeValue::toDate(value), m_datePattern);
}

QString RegionalFormat::formatDateTime(double value) const {
    const auto parts = DateTimeValue::split(value);
    QString text = formatDate(value);
    // Midnight gives no time part; parse reads a date with nothing after it as midnight, as
    // TimeOfDay starts at zero.
    if (parts.msecs != 0) {
        text += QLatin1Char(' ');
        text += m_locale.toString(QTime::fromMSecsSinceStartOfDay(static_cast<int>(parts.msecs)),
                                  m_timePattern);
    }
    return text;
}

std::optional<double> RegionalFormat::parseDateTime(QStringView text) const {
    if (const std::optional<double> fast = parseFast(text, true))
        return fast;
    return parse(text, true);
}

std::optional<double> RegionalFormat::parseDate(QStringView text) const {
    if (const std::optional<double> fast = parseFast(text, false))
        return fast;
    return parse(text, false);
}

std::optional<double> RegionalFormat::parseDateTimeByPattern(QStringView text) const {
    return parse(text, true);
}

std::optional<RegionalFormat::FastPlan> RegionalFormat::planFast(const std::vector<Element>& date,
                                                                 const std::vector<Element>& time) {
    FastPlan plan;
    // amPm is null for the date list, so a designator is allowed only at the end of the time list.
    const auto add = [](const std::vector<Element>& elements, bool isTime,
                        std::vector<FastStep>& steps, bool* amPm) {
        for (std::size_t i = 0; i < elements.size(); ++i) {
            const Element& e = elements[i];
            unsigned char part = 0;
            switch (e.field) {
            case Field::Literal:
                // A single blank before a closing designator; otherwise separators that are
                // neither blanks nor digits, each matched as it is.
                if (isTime && amPm && e.literal == QStringLiteral(" ") &&
                    i + 2 == elements.size() && elements[i + 1].field == Field::AmPm) {
                    *amPm = true;
                    return true;
                }
                for (const QChar c : e.literal) {
                    // A blank would need the general reader's blank runs, and a digit could join a
                    // number, so either sends the pattern to the general reader.
                    if (c.isSpace() || c.isDigit())
                        return false;
                    steps.push_back({FastStep::Kind::Char, 0, c.unicode()});
                }
                continue;
            case Field::Year:
                part = 0;
                break;
            case Field::Month:
                part = 1;
                break;
            case Field::Day:
                part = 2;
                break;
            case Field::Hour12:
            case Field::Hour24:
                part = 3;
                break;
            case Field::Minute:
                part = 4;
                break;
            case Field::Second:
                part = 5;
                break;
            // Names, milliseconds and a designator anywhere but the end make the pattern
            // unsuitable.
            default:
                return false;
            }
            // Numbers must be parted by a separator, and each reads into a part of its kind.
            if (isTime != (part >= 3) ||
                (!steps.empty() && steps.back().kind == FastStep::Kind::Number))
                return false;
            steps.push_back({FastStep::Kind::Number, part, 0});
        }
        return true;
    };
    if (!add(date, false, plan.date, nullptr) || !add(time, true, plan.time, &plan.amPm))
        return std::nullopt;
    const auto reads = [](const std::vector<FastStep>& steps, unsigned char part) {
        return std::any_of(steps.begin(), steps.end(), [part](const FastStep& s) {
            return s.kind == FastStep::Kind::Number && s.part == part;
        });
    };
    // Both start with a number, as the general reader expects, and name what it requires.
    if (plan.date.empty() || plan.date.front().kind != FastStep::Kind::Number ||
        plan.time.empty() || plan.time.front().kind != FastStep::Kind::Number ||
        !reads(plan.date, 0) || !reads(plan.date, 1) || !reads(plan.date, 2) ||
        !reads(plan.time, 3) || !reads(plan.time, 4))
        return std::nullopt;
    return plan;
}

std::optional<double> RegionalFormat::parseFast(QStringView text, bool allowTime) const {
    if (!m_fast)
        return std::nullopt;
    const auto digit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    const qsizetype n = text.size();
    qsizetype pos = 0;
    // Like parse, anything before the first ASCII digit is skipped.
    while (pos < n && !digit(text.at(pos)))
        ++pos;
    int parts[6] = {0, 0, 0, 0, 0, 0};
    const auto run = [&](const std::vector<FastStep>& steps) {
        for (const FastStep& step : steps) {
            if (step.kind == FastStep::Kind::Char) {
                if (pos >= n || text.at(pos).unicode() != step.c)
                    return false;
                ++pos;
                continue;
            }
            int digits = 0;
            int value = 0;
            // A number takes up to nine digits; the range checks below refuse the values that do
            // not fit.
            while (pos < n && digits < 9 && digit(text.at(pos))) {
                value = value * 10 + (text.at(pos).unicode() - u'0');
                ++digits;
                ++pos;
            }
            if (digits == 0)
                return false;
            // Parts no step reads stay 0, so a time without seconds reads them as 0.
            parts[step.part] = value;
        }
        return true;
    };
    if (!run(m_fast->date))
        return std::nullopt;
    int ampm = -1;
    if (pos < n) {
        // The date and time are joined by exactly one blank, as formatDateTime writes them;
        // parseDate, with allowTime false, refuses any text after the date.
        if (!allowTime || text.at(pos) != QLatin1Char(' '))
            return std::nullopt;
        ++pos;
        if (!run(m_fast->time))
            return std::nullopt;
        if (pos < n) {
            if (!m_fast->amPm || text.at(pos) != QLatin1Char(' '))
                return std::nullopt;
            // What the general reader takes: the first designator the rest is, in any case.
            const QStringView rest = text.mid(pos + 1);
            // Names of another length cannot match, and the text as written matches exactly.
            for (std::size_t k = 0; k < m_amPmNames.size() && ampm < 0; ++k) {
                const QString& name = m_amPmNames[k];
                // The rest must be the whole designator: "PM" matches "pm" but "PM." has another
                // length and is refused here, leaving it to the general reader.
                if (!name.isEmpty() && rest.size() == name.size() &&
                    (rest == name || rest.compare(name, Qt::CaseInsensitive) == 0))
                    ampm = static_cast<int>(k % 2);
            }
            if (ampm < 0)
                return std::nullopt;
        }
    }
    const int year = parts[0];
    const int month = parts[1];
    const int day = parts[2];
    int hour = parts[3];
    const int minute = parts[4];
    const int second = parts[5];
    // Only the date list is checked against the calendar; a month outside 1 to 12 is left to
    // DateMath::DaysInMonth.
    if (year < 1 || year > 9999 || day < 1 || day > DateMath::DaysInMonth(year, month))
        return std::nullopt;
    if (ampm >= 0) {
        if (hour > 12)
            return std::nullopt;
        // Example: 9 PM gives 9 % 12 + 12 = 21, 12 AM gives 0, and 12 PM gives 12.
        hour = hour % 12 + (ampm == 1 ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    return DateTimeValue::fromParts(year, month, day, ((hour * 60 + minute) * 60 + second) * 1000);
}

int RegionalFormat::digitValue(QChar c) const {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    // Regions with other digits are read by offset from their zero digit, e.g. with zero digit
    // U+0660, U+0665 reads as 5; this needs the zero digit to be one character.
    if (m_zeroDigit.size() == 1) {
        const int d = c.unicode() - m_zeroDigit.at(0).unicode();
        if (d >= 0 && d <= 9)
            return d;
    }
    return -1;
}

bool RegionalFormat::readNumber(QStringView text, qsizetype& pos, int maxDigits, int& value) const {
    // value is reset even when no digit is read, and false then means the field was missing.
    int digits = 0;
    value = 0;
    while (pos < text.size() && digits < maxDigits) {
        const int d = digitValue(text.at(pos));
        if (d < 0)
            break;
        value = value * 10 + d;
        ++digits;
        ++pos;
    }
    return digits > 0;
}

bool RegionalFormat::usesTwentyFourHourClock() const {
    return std::none_of(m_timeElements.begin(), m_timeElements.end(),
                        [](const Element& e) { return e.field == Field::AmPm; });
}

bool RegionalFormat::readAmPm(QStringView text, qsizetype& pos, int& ampm) const {
    // Example: with amText "vorm." and pmText "nachm.", "nachm." gives index 1 and "pm" gives
    // index 3; both give 1, afternoon.
    const int found = matchOneOf(text, pos, m_amPmNames);
    if (found < 0)
        return false;
    ampm = found % 2;
    return true;
}

bool RegionalFormat::readMonthName(QStringView text, qsizetype& pos, int& month) const {
    const int found = matchOneOf(text, pos, m_monthNames);
    if (found < 0)
        return false;
    // Example: index 9 is the standalone short name of the third month, so month 3.
    month = found / 4 + 1;
    return true;
}

bool RegionalFormat::readDayName(QStringView text, qsizetype& pos) const {
    return matchOneOf(text, pos, m_dayNames) >= 0;
}

bool RegionalFormat::parseDatePart(QStringView text, qsizetype& pos, int& year, int& month,
                                   int& day) const {
    // -1 marks a field the pattern never read; the check at the end then refuses a missing year or
    // day.
    year = month = day = -1;
    for (std::size_t i = 0; i < m_dateElements.size(); ++i) {
        const Element& e = m_dateElements[i];
        bool ok = true;
        switch (e.field) {
        case Field::Literal:
            ok = matchLiteral(text, pos, e.literal);
            break;
        case Field::Day:
            ok = readNumber(text, pos, maxDigitsAt(m_dateElements, i), day);
            break;
        case Field::Month:
            ok = readNumber(text, pos, maxDigitsAt(m_dateElements, i), month);
            break;
        case Field::Year:
            ok = readNumber(text, pos, maxDigitsAt(m_dateElements, i), year);
            break;
        case Field::MonthName:
            ok = readMonthName(text, pos, month);
            break;
        case Field::DayName:
            // Day names are checked only for being there; the weekday they name is not compared
            // with the date.
            ok = readDayName(text, pos);
            break;
        default:
            break;
        }
        if (!ok)
            return false;
    }
    return year >= 1 && year <= 9999 && day >= 1 && day <= DateMath::DaysInMonth(year, month);
}

bool RegionalFormat::parseTimePart(QStringView text, qsizetype& pos, TimeOfDay& time) const {
    bool haveHour = false, haveMinute = false;
    auto atEnd = [&] {
        qsizetype p = pos;
        skipSpaces(text, p);
        return p >= text.size();
    };
    for (std::size_t i = 0; i < m_timeElements.size(); ++i) {
        const Element& e = m_timeElements[i];
        // Seconds and a designator may be left out once hours and minutes are read.
        if (haveMinute && atEnd())
            break;
        bool ok = true;
        const int maxDigits = maxDigitsAt(m_timeElements, i);
        switch (e.field) {
        case Field::Literal:
            ok = matchLiteral(text, pos, e.literal);
            break;
        case Field::Hour12:
        case Field::Hour24:
            ok = readNumber(text, pos, maxDigits, time.hour);
            haveHour = ok;
            break;
        case Field::Minute:
            ok = readNumber(text, pos, maxDigits, time.minute);
            haveMinute = ok;
            break;
        case Field::Second:
            ok = readNumber(text, pos, maxDigits, time.second);
            break;
        case Field::Millisecond:
            ok = readNumber(text, pos, 3, time.msec);
            break;
        case Field::AmPm: {
            // A missing designator means the time was written on the 24-hour clock.
            qsizetype p = pos;
            skipSpaces(text, p);
            if (readAmPm(text, p, time.ampm))
                pos = p;
            break;
        }
        default:
            break;
        }
        if (!ok)
            return false;
    }
    if (!haveHour || !haveMinute)
        return false;
    // An English or regional designator after the time is taken even when the pattern has none, so
    // "09:30 PM" reads under a 24-hour pattern as 21:30.
    if (time.ampm < 0) {
        qsizetype p = pos;
        skipSpaces(text, p);
        if (p < text.size() && readAmPm(text, p, time.ampm))
            pos = p;
    }
    return true;
}

std::optional<double> RegionalFormat::parse(QStringView text, bool allowTime) const {
    qsizetype pos = 0;
    // Skips to the first digit the region uses, which suits patterns that open with a number.
    while (pos < text.size() && digitValue(text.at(pos)) < 0)
        ++pos;
    // A pattern that opens with a name (a month or day name) cannot start at the first digit.
    if (!m_dateElements.empty() && (m_dateElements.front().field == Field::MonthName ||
                                    m_dateElements.front().field == Field::DayName ||
                                    m_dateElements.front().field == Field::Literal)) {
        // For a pattern that opens with a name or a literal, reading restarts at the text's
        // beginning, skipping only asterisks and blanks.
        pos = 0;
        while (pos < text.size() && (text.at(pos) == QLatin1Char('*') || text.at(pos).isSpace()))
            ++pos;
    }
    if (pos >= text.size())
        return std::nullopt;

    int year = 0, month = 0, day = 0;
    if (!parseDatePart(text, pos, year, month, day))
        return std::nullopt;

    TimeOfDay time;
    skipSpaces(text, pos);
    if (pos < text.size()) {
        if (!allowTime || !parseTimePart(text, pos, time))
            return std::nullopt;
        skipSpaces(text, pos);
        // Anything left after the time makes the whole text unreadable, not just its time.
        if (pos < text.size())
            return std::nullopt;
    }
    if (time.ampm >= 0) {
        // Example: "12:05 AM" becomes 0:05, and "13:00 PM" is refused; a missing designator keeps
        // the hour as written.
        if (time.hour > 12)
            return std::nullopt;
        time.hour = time.hour % 12 + (time.ampm == 1 ? 12 : 0);
    }
    if (time.hour > 23 || time.minute > 59 || time.second > 59 || time.msec > 999)
        return std::nullopt;
    return DateTimeValue::fromParts(
        year, month, day, ((time.hour * 60 + time.minute) * 60 + time.second) * 1000 + time.msec);
}

} // namespace varoziz
