/*
 * Tests for the list's next-run text and for two list helpers. NextRunCell turns a moment, a
 * day-number double built by DateTimeValue, into text for a given locale and clock option, and
 * decodes such text back to the minute. ReminderRow gives the type names shown for stored keywords
 * and the column widths. ReminderRowOrder sorts column texts: text columns follow the locale's
 * case-sensitive order, and the next-run column orders by decoded moment, with texts it cannot
 * decode placed first and kept in their input order.
 */
#include "calendar/NextRunCell.h"
#include "calendar/DateTimeValue.h"
#include "shell/ReminderRow.h"
#include "shell/ReminderRowOrder.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace varoziz;

namespace {

// Builds the moment the cell and order work with from a date and a time, with the time defaulting
// to midnight.
double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTimeValue::fromDateTime(QDate(y, m, d), QTime(h, mi, s));
}

QLocale locale(const char* name) {
    return QLocale(QString::fromLatin1(name));
}

} // namespace

TEST(NextRunCell, Formats) {
    struct Case {
        const char* locale;
        double moment;
        bool clock24;
        bool padHour;
        const char16_t* expected;
    };
    // The pad flag makes no difference in these cases, for example 09:30 PM either way, and
    // seconds are dropped, so 09:05:59 shows 09:05. Midnight reads 12:00 AM and one minute past
    // noon reads 12:01 PM. Day and month names follow the locale, while "at" and AM/PM stay as
    // shown in every locale.
    const Case cases[] = {
        {"en_GB", at(2015, 1, 5, 21, 30), false, true, u"Mon, 05 Jan 2015 at 09:30 PM"},
        {"en_GB", at(2015, 1, 5, 21, 30), false, false, u"Mon, 05 Jan 2015 at 09:30 PM"},
        {"en_GB", at(2015, 1, 5, 21, 30), true, true, u"Mon, 05 Jan 2015 at 21:30"},
        {"en_GB", at(2015, 1, 5, 9, 5, 59), true, false, u"Mon, 05 Jan 2015 at 09:05"},
        {"en_GB", at(2015, 1, 5), false, true, u"Mon, 05 Jan 2015 at 12:00 AM"},
        {"en_GB", at(2015, 1, 5, 12, 1), false, true, u"Mon, 05 Jan 2015 at 12:01 PM"},
        {"en_GB", at(2016, 2, 29, 23, 59), false, true, u"Mon, 29 Feb 2016 at 11:59 PM"},
        // The 24-hour option wins over a 12-hour regional clock, in added and rewritten rows.
        {"en_US", at(2015, 1, 5, 21, 30), true, true, u"Mon, 05 Jan 2015 at 21:30"},
        {"en_US", at(2015, 1, 5, 14, 25), true, false, u"Mon, 05 Jan 2015 at 14:25"},
        {"en_US", at(2015, 1, 5, 21, 30), false, false, u"Mon, 05 Jan 2015 at 09:30 PM"},
        {"en_US", at(2015, 1, 5, 0, 30), true, true, u"Mon, 05 Jan 2015 at 00:30"},
        {"es_ES", at(2015, 1, 5, 9, 30), true, true, u"lun, 05 ene 2015 at 09:30"},
        {"es_ES", at(2015, 1, 5, 9, 30), true, false, u"lun, 05 ene 2015 at 09:30"},
        {"es_ES", at(2015, 1, 5, 21, 30), false, true, u"lun, 05 ene 2015 at 09:30 PM"},
        // A year below 1000 keeps four digits; regional digits stay regional.
        {"en_GB", at(999, 3, 7, 13, 5), true, true, u"Thu, 07 Mar 0999 at 13:05"},
        {"ar_EG", at(999, 3, 7, 13, 5), false, true,
         u"\u0627\u0644\u062e\u0645\u064a\u0633, \u0660\u0667 \u0645\u0627\u0631\u0633 "
         u"\u0660\u0669\u0669\u0669 at 01:05 PM"},
    };
    for (const Case& c : cases) {
        const NextRunCell cell(locale(c.locale));
        // The message names the locale and both flags, since several cases share a locale.
        EXPECT_EQ(cell.format(c.moment, c.clock24, c.padHour), QString::fromUtf16(c.expected))
            << c.locale << " clock24=" << c.clock24 << " pad=" << c.padHour;
    }
}

TEST(NextRunCell, DecodesWhatItFormatsToTheMinute) {
    // A fixed seed gives the same moments on every run, so a failure can be repeated.
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> day(1, 80000); // 1900 to 2118
    std::uniform_int_distribution<int> second(0, 86399);
    for (const char* name : {"en_GB", "en_US", "es_ES", "de_DE", "fr_FR", "ko_KR", "zh_CN"}) {
        const NextRunCell cell(locale(name));
        for (int i = 0; i < 400; ++i) {
            // Every 25th moment lies in the hour after noon, noon plus (i % 60) minutes: i=25
            // gives 12:25. That hour is where a 12-hour clock has to read 12 PM. The other moments
            // take a random second of the day.
            const int s = i % 25 == 0 ? 12 * 3600 + 60 * (i % 60) : second(rng);
            const double moment = day(rng) + s / 86400.0;
            // The moment cut to its whole minute, which is all the text keeps. For s = 45059, that
            // is 12:30:59, s/60 gives 750, the minute 12:30.
            const double minute = std::floor(moment) + (s / 60) / 1440.0;
            for (bool clock24 : {false, true}) {
                for (bool pad : {false, true}) {
                    const QString text = cell.format(moment, clock24, pad);
                    const auto back = cell.decode(text);
                    // Each text must decode at all, for both clocks and both pad settings, before
                    // its value is compared.
                    ASSERT_TRUE(back.has_value()) << name << ": " << text.toStdString();
                    EXPECT_EQ(DateTimeValue::toDateTime(*back), DateTimeValue::toDateTime(minute))
                        << name << ": " << text.toStdString();
                }
            }
        }
    }
}

TEST(NextRunCell, DecodingEdgesAndTextsThatAreNoCell) {
    const NextRunCell gb(locale("en_GB"));
    struct Case {
        const char16_t* text;
        std::optional<double> expected;
    };
    // 12:30 PM is half past noon and 12:15 AM is a quarter past midnight. A one-digit hour and a
    // 24-hour time are both read by the same cell. An empty or dash text is rejected, as are a
    // lowercase or unknown month, an impossible date, a missing or wordy time, 13 with PM, 24:00,
    // 75 minutes and a day that is not a number.
    const Case cases[] = {
        {u"Mon, 05 Jan 2015 at 12:30 PM", at(2015, 1, 5, 12, 30)},
        {u"Mon, 05 Jan 2015 at 12:15 AM", at(2015, 1, 5, 0, 15)},
        {u"Mon, 05 Jan 2015 at 9:30 PM", at(2015, 1, 5, 21, 30)},
        {u"Mon, 05 Jan 2015 at 21:30", at(2015, 1, 5, 21, 30)},
        // Without a comma the day name is not looked for.
        {u"05 Jan 2015 at 07:00", at(2015, 1, 5, 7, 0)},
        {u"-", std::nullopt},
        {u"", std::nullopt},
        {u"Mon,", std::nullopt},
        {u"Mon, 05 jan 2015 at 09:30 PM", std::nullopt}, // month names are case-sensitive
        {u"Mon, 05 Foo 2015 at 09:30 PM", std::nullopt},
        {u"Mon, 31 Feb 2015 at 09:30 PM", std::nullopt},
        {u"Mon, 05 Jan 2015", std::nullopt},
        {u"Mon, 05 Jan 2015 at later", std::nullopt},
        {u"Mon, 05 Jan 2015 at 13:30 PM", std::nullopt},
        {u"Mon, 05 Jan 2015 at 24:00", std::nullopt},
        {u"Mon, 05 Jan 2015 at 09:75 AM", std::nullopt},
        {u"Mon, xx Jan 2015 at 09:30 AM", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gb.decode(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(ReminderRow, TypeNamesAndColumnWidths) {
    // The type shown for a stored keyword: two are written as words, the others as they are.
    const auto shown = [](const char* keyword) {
        // Builds an eight-line record whose fifth line is the keyword; only the type name derived
        // from it is compared.
        return ReminderRow::typeDisplayName(
            RecordLines::read({QStringLiteral("||"), QStringLiteral("x"), QStringLiteral("1"),
                               QStringLiteral("*"), QString::fromLatin1(keyword),
                               QStringLiteral("|"), QStringLiteral("1"), QStringLiteral("none")}));
    };
    EXPECT_EQ(shown("RunOnce"), QStringLiteral("Run Once"));
    EXPECT_EQ(shown("TodayOnly"), QStringLiteral("Today Only"));
    for (const char* kept : {"Yearly", "Monthly", "Weekly", "Daily"})
        EXPECT_EQ(shown(kept), QString::fromLatin1(kept));

    using W = std::array<int, ReminderRow::ColumnCount>;
    // The first two columns get a third of the width and the last two a sixth, each by integer
    // division: 605 gives 201 and 100, and 601 gives 200 and 100, so the sum can fall short of the
    // width. 5 gives 1,1,0,0, and a negative width gives zeros.
    EXPECT_EQ(ReminderRow::columnWidths(600), (W{200, 200, 100, 100}));
    EXPECT_EQ(ReminderRow::columnWidths(601), (W{200, 200, 100, 100}));
    EXPECT_EQ(ReminderRow::columnWidths(605), (W{201, 201, 100, 100}));
    EXPECT_EQ(ReminderRow::columnWidths(5), (W{1, 1, 0, 0}));
    EXPECT_EQ(ReminderRow::columnWidths(-20), (W{0, 0, 0, 0}));
}

TEST(ReminderRowOrder, TextColumnsFollowTheRegionalCaseSensitiveOrder) {
    const ReminderRowOrder order(locale("en_GB"));
    const QStringList names{QStringLiteral("banana"), QStringLiteral("Apple"),
                            QStringLiteral("Äpfel"),  QStringLiteral("apple"),
                            QStringLiteral("Zebra"),  QStringLiteral("apfel")};
    // Maps the row indices returned by the sort back to their texts.
    auto texts = [&](const std::vector<int>& rows) {
        QStringList out;
        for (int r : rows)
            out.append(names.at(r));
        return out;
    };
    // Letters compare first and case only breaks a tie, with lowercase before uppercase: apple
    // then Apple. Äpfel falls among the a-words, after apfel.
    const QStringList ascending{QStringLiteral("apfel"),  QStringLiteral("Äpfel"),
                                QStringLiteral("apple"),  QStringLiteral("Apple"),
                                QStringLiteral("banana"), QStringLiteral("Zebra")};
    EXPECT_EQ(texts(order.sorted(ReminderRow::Reminder, names, false)), ascending);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    // The Type column sorts texts the same way, and descending is the exact reverse here because
    // no two names tie.
    EXPECT_EQ(texts(order.sorted(ReminderRow::Type, names, true)), descending);
    // "No" sorts before "Yes" in the Active column.
    EXPECT_LT(order.compare(ReminderRow::Active, QStringLiteral("No"), QStringLiteral("Yes")), 0);
    EXPECT_EQ(order.compare(ReminderRow::Reminder, QStringLiteral("a"), QStringLiteral("a")), 0);
}

// A long list is sorted by sort keys made once per text, a short one by comparing texts: both
// give the same order, ties in their first order in both directions.
TEST(ReminderRowOrder, LongListsSortAsShortOnes) {
    const ReminderRowOrder order(locale("en_GB"));
    const QStringList bases{QStringLiteral("banana"), QStringLiteral("Apple"),
                            QStringLiteral("Äpfel"),  QStringLiteral("apple"),
                            QStringLiteral("Zebra"),  QStringLiteral("apfel")};
    QStringList names;
    // 30000 names built from 6 bases and a number below 97, which gives many exact duplicates to
    // test ties.
    for (int i = 0; i < 30000; ++i)
        names.append(bases.at(i % bases.size()) + QString::number(i % 97));
    for (const bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        const std::vector<int> sorted = order.sortedTexts(names, descending);
        ASSERT_EQ(sorted.size(), static_cast<std::size_t>(names.size()));
        // Marks each index once, so the result must be a permutation of the rows with none lost or
        // repeated.
        std::vector<bool> seen(sorted.size());
        for (std::size_t k = 0; k < sorted.size(); ++k) {
            ASSERT_FALSE(seen[static_cast<std::size_t>(sorted[k])]);
            seen[static_cast<std::size_t>(sorted[k])] = true;
            if (k == 0)
                continue;
            const int comparison =
                order.compare(ReminderRow::Reminder, names.at(sorted[k - 1]), names.at(sorted[k]));
            // Each neighbouring pair must be in order, with the comparison flipped when the sort
            // is descending.
            ASSERT_LE(descending ? -comparison : comparison, 0) << k;
            if (comparison == 0) {
                // Equal texts keep their input order, and the check runs in both directions.
                ASSERT_LT(sorted[k - 1], sorted[k]) << "a tie keeps its order";
            }
        }
    }
}

TEST(ReminderRowOrder, NextRunColumnOrdersByMomentUnderAnyDateOrder) {
    for (const char* name : {"en_GB", "en_US", "de_DE"}) {
        const NextRunCell cell(locale(name));
        const ReminderRowOrder order(locale(name));
        for (bool clock24 : {false, true}) {
            // Input order differs from time order on purpose; the texts alone would mislead.
            const QStringList cells{
                cell.format(at(2015, 2, 1, 8, 0), clock24, true),
                cell.format(at(2015, 1, 31, 21, 30), clock24, true),
                QStringLiteral("-"),
                cell.format(at(2015, 1, 31, 10, 0), clock24, true),
                cell.format(at(2014, 12, 31, 23, 59), clock24, true),
                cell.format(at(2015, 1, 31, 12, 30), clock24, true),
                QString(),
            };
            // The two texts that do not decode, "-" at index 2 and the empty text at 6, come first
            // in input order. The moments follow from earliest to latest: 31 Dec 2014, then 31 Jan
            // at 10:00, 12:30 and 21:30, then 1 Feb.
            const std::vector<int> ascending{2, 6, 4, 3, 5, 1, 0};
            EXPECT_EQ(order.sorted(ReminderRow::NextRun, cells, false), ascending)
                << name << " clock24=" << clock24;
            // Descending reverses the moments; the two unreadable cells tie and keep their
            // order.
            const std::vector<int> descending{0, 1, 5, 3, 4, 2, 6};
            EXPECT_EQ(order.sorted(ReminderRow::NextRun, cells, true), descending)
                << name << " clock24=" << clock24;
            // Two texts that do not decode compare equal, which is why they keep their input order
            // in both directions.
            EXPECT_EQ(order.compare(ReminderRow::NextRun, QStringLiteral("-"), QString()), 0);
        }
    }
}
