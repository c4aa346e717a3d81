/*
 * Tests RegionalFormat, which writes and reads next-run date-times in a region's short date and
 * long time patterns, and DateTimeValue, the day-count number those texts stand for. Values are
 * doubles counting days from 30 December 1899, with the time of day as the fraction.
 * formatDateTime turns a value into text, and parseDateTime and parseDate turn text back into a
 * value. parseDateTimeByPattern is a second reader whose answers are checked against
 * parseDateTime. The randomized round trips use fixed seeds, so any failure repeats with the same
 * values.
 */
#include "calendar/RegionalFormat.h"
#include "calendar/DateTimeValue.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace varoziz;

namespace {

// Converts a calendar date and time to the day-count value, defaulting to midnight.
double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTimeValue::fromDateTime(QDate(y, m, d), QTime(h, mi, s));
}

} // namespace

TEST(DateTimeValue, CountsDaysFromTheEndOf1899) {
    EXPECT_EQ(at(1899, 12, 30), 0.0);
    EXPECT_EQ(at(1900, 1, 1, 12), 2.5);
    // For dates before day 0 the fraction still counts the time of day forward: 29 December 1899
    // at 06:00 is day -1 with a quarter day, written -1.25.
    EXPECT_EQ(at(1899, 12, 29, 6), -1.25);
    EXPECT_EQ(DateTimeValue::toDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    // 42009 days after day 0 is 5 January 2015, and the added .5 is noon.
    EXPECT_EQ(DateTimeValue::toDateTime(42009.0 + 0.5), QDateTime(QDate(2015, 1, 5), QTime(12, 0)));
    // A value a hair below midnight rounds to the next day, not to 23:59:59.999x.
    EXPECT_EQ(DateTimeValue::toDateTime(1.0 - 1e-12), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
}

TEST(RegionalFormat, PatternsHaveFourDigitYearsAndNoTimeZone) {
    struct Case {
        const char* locale;
        const char* date;
        const char* time;
    };
    // Every region's date pattern is expected with yyyy, and only en_US keeps a 12-hour clock with
    // the AP marker.
    const Case cases[] = {
        {"en_GB", "dd/MM/yyyy", "HH:mm:ss"}, {"en_US", "M/d/yyyy", "h:mm:ss AP"},
        {"es_ES", "d/M/yyyy", "H:mm:ss"},    {"de_DE", "dd.MM.yyyy", "HH:mm:ss"},
        {"zh_CN", "yyyy/M/d", "HH:mm:ss"},
    };
    for (const Case& c : cases) {
        RegionalFormat f{QLocale(QString::fromLatin1(c.locale))};
        EXPECT_EQ(f.shortDatePattern(), QString::fromLatin1(c.date)) << c.locale;
        EXPECT_EQ(f.longTimePattern(), QString::fromLatin1(c.time)) << c.locale;
    }
}

TEST(RegionalFormat, ReferenceExampleUnderBritishSettings) {
    RegionalFormat f{QLocale(QStringLiteral("en_GB"))};
    EXPECT_EQ(f.formatDateTime(at(2015, 1, 5, 9, 30)), QStringLiteral("05/01/2015 09:30:00"));
    // A midnight value is formatted as the date alone. The parser accepts the leading asterisk
    // that marks a next run.
    EXPECT_EQ(f.formatDateTime(at(2015, 1, 5)), QStringLiteral("05/01/2015"));
    EXPECT_EQ(f.parseDateTime(u"*05/01/2015 09:30:00"), at(2015, 1, 5, 9, 30));
    EXPECT_EQ(f.parseDateTime(u"*05/01/2015"), at(2015, 1, 5));
}

TEST(RegionalFormat, ParserLeniencies) {
    RegionalFormat gb{QLocale(QStringLiteral("en_GB"))};
    RegionalFormat us{QLocale(QStringLiteral("en_US"))};
    struct Case {
        const RegionalFormat* format;
        const char16_t* text;
        std::optional<double> expected;
    };
    // Accepted: leading spaces and text before the asterisk, missing seconds, AM/PM even in a
    // 24-hour region (12:10 am is 00:10), and a 24-hour time in en_US. Rejected with nullopt:
    // empty text, a lone asterisk, an impossible date, hour 25, 13 with PM, trailing words, other
    // separators, and month 13 in the US order.
    const Case cases[] = {
        {&gb, u"  x*05/01/2015 09:30:00", at(2015, 1, 5, 9, 30)},
        {&gb, u"05/01/2015 09:30", at(2015, 1, 5, 9, 30)},
        {&gb, u"05/01/2015 09:30:00 PM", at(2015, 1, 5, 21, 30)},
        {&gb, u"05/01/2015 12:10:00 am", at(2015, 1, 5, 0, 10)},
        {&us, u"1/5/2015 9:30:00 PM", at(2015, 1, 5, 21, 30)},
        {&us, u"1/5/2015 12:00:00 PM", at(2015, 1, 5, 12)},
        {&us, u"1/5/2015 21:30:00", at(2015, 1, 5, 21, 30)},
        {&us, u"1/5/2015", at(2015, 1, 5)},
        {&gb, u"", std::nullopt},
        {&gb, u"*", std::nullopt},
        {&gb, u"31/02/2015", std::nullopt},
        {&gb, u"05/01/2015 25:00:00", std::nullopt},
        {&gb, u"05/01/2015 13:00:00 PM", std::nullopt},
        {&gb, u"05/01/2015 09:30:00 junk", std::nullopt},
        {&gb, u"05-01-2015", std::nullopt},
        {&us, u"13/5/2015", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format->parseDateTime(c.text), c.expected)
            << QString::fromUtf16(c.text).toStdString();
    // parseDate takes a date only, and it refuses the same date when a time follows it.
    EXPECT_EQ(gb.parseDate(u"05/01/2015"), at(2015, 1, 5));
    EXPECT_EQ(gb.parseDate(u"05/01/2015 09:30:00"), std::nullopt);
}

TEST(RegionalFormat, RoundTripsExactlyInEveryLocale) {
    std::mt19937 rng(2026);
    // The day range spans years 1 to 9999 in day-count values, and negative days fall before 1899.
    std::uniform_int_distribution<int> day(-693593 + 1, 2958465); // years 1 to 9999
    std::uniform_int_distribution<int> second(0, 86399);
    for (const char* name : {"en_US", "en_GB", "es_ES", "de_DE", "C", "fr_FR", "ja_JP", "ko_KR",
                             "fi_FI", "zh_CN", "ar_EG", "nl_NL"}) {
        RegionalFormat f{QLocale(QString::fromLatin1(name))};
        for (int i = 0; i < 2000; ++i) {
            const int d = day(rng);
            // Every tenth value is a midnight, which is written without a time.
            const int s = i % 10 == 0 ? 0 : second(rng);
            // For negative days the time is subtracted, matching the rule that the fraction counts
            // forward from the start of the day. For example, day -1 with 21600 seconds gives
            // -1.25.
            const double value = d >= 0 ? d + s / 86400.0 : d - s / 86400.0;
            const QString text = f.formatDateTime(value);
            const auto back = f.parseDateTime(QLatin1Char('*') + text);
            ASSERT_TRUE(back.has_value()) << name << ": " << text.toStdString();
            // Values are compared as QDateTime rather than as doubles, so floating-point error
            // smaller than a millisecond does not fail the test.
            EXPECT_EQ(DateTimeValue::toDateTime(*back), DateTimeValue::toDateTime(value))
                << name << ": " << text.toStdString();
            if (s == 0) {
                // parseDate is checked only for midnights, since only those texts carry no time.
                EXPECT_EQ(f.parseDate(text), value) << name << ": " << text.toStdString();
            }
        }
    }
}

// Next runs as the program writes them are read by a short way where the region's patterns
// allow one; on every text, written or changed by hand, both ways give the same answer.
TEST(RegionalFormat, TheShortWayReadsAsTheGeneralReader) {
    std::mt19937 rng(13);
    std::uniform_int_distribution<int> day(-693593 + 1, 2958465);
    std::uniform_int_distribution<int> second(0, 86399);
    // Changes a written text as a person editing the file might.
    const std::vector<std::function<QString(const QString&)>> edits = {
        [](const QString& t) { return t; },
        [](const QString& t) { return t.toLower(); },
        [](const QString& t) { return t + QStringLiteral("  "); },
        [](const QString& t) { return QString(t).replace(QLatin1Char(' '), QStringLiteral("  ")); },
        [](const QString& t) { return t + QStringLiteral(" PM"); },
        [](const QString& t) { return t + QStringLiteral(" x"); },
        [](const QString& t) { return t.left(t.lastIndexOf(QLatin1Char(':'))); },
        [](const QString& t) { return QString(t).replace(QLatin1Char('1'), QStringLiteral("12")); },
        [](const QString& t) { return QString(t).replace(QLatin1Char('2'), QStringLiteral("9")); },
        [](const QString& t) { return t.chopped(1); },
        [](const QString& t) { return QStringLiteral("0") + t; },
    };
    for (const char* name : {"en_US", "en_GB", "es_ES", "de_DE", "C", "fr_FR", "ja_JP", "ko_KR",
                             "fi_FI", "zh_CN", "ar_EG", "nl_NL", "en_CA", "hi_IN", "pt_BR"}) {
        const RegionalFormat f{QLocale(QString::fromLatin1(name))};
        for (int i = 0; i < 400; ++i) {
            const int d = day(rng);
            const int s = i % 10 == 0 ? 0 : second(rng);
            const QString written =
                QLatin1Char('*') + f.formatDateTime(d >= 0 ? d + s / 86400.0 : d - s / 86400.0);
            // Each edit makes a text the short reader might wrongly accept or refuse: changed
            // case, extra or doubled spaces, an added PM or word, dropped seconds, changed digits,
            // a cut last character or a leading zero.
            for (const auto& edit : edits) {
                const QString text = edit(written);
                // Both readers must agree, including when both return no value. ASSERT stops the
                // test at the first disagreement, and the offending text is reported.
                ASSERT_EQ(f.parseDateTime(text), f.parseDateTimeByPattern(text))
                    << name << ": " << text.toStdString();
            }
        }
    }
}

// The designator decides, not a letter that happens to be quoted inside the pattern.
TEST(RegionalFormat, TellsWhetherTheRegionUsesTheTwentyFourHourClock) {
    struct Case {
        const char* locale;
        const char* timePattern; // empty: the locale's own
        bool twentyFourHour;
    };
    const Case cases[] = {
        {"en_US", "", false},
        {"en_GB", "", true},
        {"es_ES", "", true},
        {"de_DE", "", true},
        {"en_US", "HH:mm:ss", true},
        {"en_GB", "h:mm:ss AP", false},
        {"es_ES", "H:mm 'a' 'h'", true},
    };
    for (const Case& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        // An empty pattern selects the locale's own patterns. Otherwise the three-argument
        // constructor sets the date and time patterns explicitly.
        const RegionalFormat f = *c.timePattern
                                     ? RegionalFormat(locale, QStringLiteral("dd/MM/yyyy"),
                                                      QString::fromLatin1(c.timePattern))
                                     : RegionalFormat(locale);
        // The last case quotes a and h as literal text, which must not be taken as the AM/PM
        // marker or a 12-hour field.
        EXPECT_EQ(f.usesTwentyFourHourClock(), c.twentyFourHour)
            << c.locale << " " << c.timePattern;
    }
}
