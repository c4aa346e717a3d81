// A reminder's rule in words and its runs in short, in English and, through the catalogue, in
// Spanish.
#include "schedule/RuleWords.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "platform/gui/Translator.h"
#include "store/TaskFile.h"
#include "support/QtPrinters.h"
#include "support/TestRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace varoziz;

namespace {

// Builds a date-time value from calendar parts plus milliseconds since midnight; 09:00 gives (9 *
// 60 + 0) * 60 * 1000 = 32,400,000.
double at(int y, int m, int d, int h = 0, int mi = 0) {
    return DateTimeValue::fromParts(y, m, d, (h * 60 + mi) * 60 * 1000);
}

// The catalogue of a language for one test, and English again after it.
class Language {
public:
    // Switches the shared translator to the given language for the lifetime of this object.
    explicit Language(const char* code) { m_translator.UseLanguage(QString::fromLatin1(code)); }
    // Switches back to English on destruction so later tests see English text whatever the scope
    // did.
    ~Language() { m_translator.UseLanguage(QStringLiteral("en")); }
    // A static wrapper so RuleWords can take a plain function pointer to the translation call.
    static QString translate(const QString& text) { return _(text); }

private:
    Translator m_translator{QStringLiteral(VAROZIZ_TEST_LOCALE_DIR)};
};

// One rule with its parameter text and anchor time, and the sentence expected in each language.
struct WordsCase {
    Rule rule;
    const char* parameter;
    double anchor;
    const char* english;
    const char* spanish;
};

// Thursday 17 December 2026 at 09:00 unless said otherwise.
const double Thursday = at(2026, 12, 17, 9);

// The parameter is the interval followed by day numbers; weekly days count from 1 for Sunday, so
// "1|1|4|7" reads Sunday, Wednesday and Saturday, and a monthly day above 28 adds "(or the last
// day)".
const std::vector<WordsCase> WordsCases = {
    {Rule::Weekly, "2|2|5", Thursday, "Every 2 weeks on Monday and Thursday at 09:00",
     "Cada 2 semanas el lunes y el jueves a las 09:00"},
    {Rule::Weekly, "1|4", Thursday, "Every week on Wednesday at 09:00",
     "Cada semana el miércoles a las 09:00"},
    {Rule::Weekly, "1|1|4|7", Thursday, "Every week on Sunday, Wednesday and Saturday at 09:00",
     "Cada semana el domingo, el miércoles y el sábado a las 09:00"},
    {Rule::Monthly, "1|31", Thursday, "Every month on the 31st (or the last day) at 09:00",
     "Cada mes el día 31 (o el último día) a las 09:00"},
    {Rule::Monthly, "1|1|15|30", Thursday,
     "Every month on the 1st, 15th and 30th (or the last day) at 09:00",
     "Cada mes los días 1, 15 y 30 (o el último día) a las 09:00"},
    {Rule::Monthly, "3|2|22|23|28", Thursday,
     "Every 3 months on the 2nd, 22nd, 23rd and 28th at 09:00",
     "Cada 3 meses los días 2, 22, 23 y 28 a las 09:00"},
    {Rule::Monthly, "2|11", Thursday, "Every 2 months on the 11th at 09:00",
     "Cada 2 meses el día 11 a las 09:00"},
    {Rule::Yearly, "1", Thursday, "Every year on 17 December at 09:00",
     "Cada año el 17 de diciembre a las 09:00"},
    {Rule::Yearly, "1", at(2028, 2, 29, 7, 45),
     "Every year on 29 February until a common year, then on 28 February, at 07:45",
     "Cada año el 29 de febrero hasta un año no bisiesto, y desde entonces el 28 de febrero, a "
     "las 07:45"},
    {Rule::Daily, "1", Thursday, "Every day at 09:00", "Cada día a las 09:00"},
    {Rule::Daily, "3", Thursday, "Every 3 days at 09:00", "Cada 3 días a las 09:00"},
    {Rule::TodayOnly, "1", Thursday, "Every minute from 09:00 until the day ends",
     "Cada minuto desde las 09:00 hasta que acabe el día"},
    {Rule::TodayOnly, "45", Thursday, "Every 45 minutes from 09:00 until the day ends",
     "Cada 45 minutos desde las 09:00 hasta que acabe el día"},
    {Rule::TodayOnly, "60", Thursday, "Every hour from 09:00 until the day ends",
     "Cada hora desde las 09:00 hasta que acabe el día"},
    {Rule::TodayOnly, "180", Thursday, "Every 3 hours from 09:00 until the day ends",
     "Cada 3 horas desde las 09:00 hasta que acabe el día"},
    {Rule::RunOnce, "1", Thursday, "Once, on Thu 17 Dec 2026 09:00",
     "Una vez, el jue 17 dic 2026 09:00"},
    // A damaged record says so instead of inventing a rule.
    {Rule::Weekly, "1|", Thursday, "Its rule cannot be read, so it never comes",
     "Su regla no se puede leer, así que nunca llega"},
    {Rule::Monthly, "1|32", Thursday, "Its rule cannot be read, so it never comes",
     "Su regla no se puede leer, así que nunca llega"},
    {Rule::None, "1", Thursday, "Its rule cannot be read, so it never comes",
     "Su regla no se puede leer, así que nunca llega"},
};

TEST(RuleWords, EveryRuleInBothLanguages) {
    // The regional format stays en_GB in both languages, so only the translated words change
    // between the passes.
    const RegionalFormat format(QLocale(QStringLiteral("en_GB")));
    for (const char* code : {"en", "es"}) {
        const Language language(code);
        const RuleWords words(&Language::translate, format, true);
        for (const WordsCase& c : WordsCases) {
            SCOPED_TRACE(c.english);
            // code is a const char*, so it is compared through std::string to compare the text,
            // not the pointer.
            EXPECT_EQ(words.rule(c.rule, QString::fromLatin1(c.parameter), c.anchor),
                      QString::fromUtf8(code == std::string("en") ? c.english : c.spanish));
        }
    }
}

TEST(RuleWords, TimesFollowTheChosenClock) {
    const RegionalFormat format(QLocale(QStringLiteral("en_GB")));
    // An empty translation function leaves the English source text; false selects the 12-hour
    // clock.
    const RuleWords twelve({}, format, false);
    EXPECT_EQ(twelve.rule(Rule::Daily, u"1", at(2026, 12, 17, 21, 5)), "Every day at 09:05 PM");
    // Midnight hour shows as 12 AM and noon as 12 PM, and hours keep a leading zero, as in 09:05
    // PM.
    EXPECT_EQ(twelve.rule(Rule::Daily, u"1", at(2026, 12, 17, 0, 30)), "Every day at 12:30 AM");
    EXPECT_EQ(twelve.rule(Rule::Daily, u"1", at(2026, 12, 17, 12, 0)), "Every day at 12:00 PM");
    const RuleWords twentyFour({}, format, true);
    EXPECT_EQ(twentyFour.rule(Rule::Daily, u"1", at(2026, 12, 17, 21, 5)), "Every day at 21:05");
}

// A run names its year only when it is not this year's, and puts the day and the month in
// the regional order.
TEST(RuleWords, RunsInShort) {
    // now is 1 Dec 2026, so a 2026 run omits the year and a 2027 run prints it.
    const double now = at(2026, 12, 1, 8);
    const RuleWords british({}, RegionalFormat(QLocale(QStringLiteral("en_GB"))), true);
    EXPECT_EQ(british.run(at(2026, 12, 17, 9), now), "Thu 17 Dec 09:00");
    EXPECT_EQ(british.run(at(2027, 1, 3, 18, 30), now), "Sun 3 Jan 2027 18:30");
    // Passing false drops the day's name when the year is printed.
    EXPECT_EQ(british.run(at(2027, 1, 3, 18, 30), now, false), "3 Jan 2027 18:30");
    // In the same year false keeps the day's name, because it is dropped only together with a
    // printed year.
    EXPECT_EQ(british.run(at(2026, 1, 3, 18, 30), at(2026, 1, 1), false), "Sat 3 Jan 18:30")
        << "the day's name goes only with the year";
    // runList formats each run as run() does and joins them with ", ".
    EXPECT_EQ(british.runList({at(2026, 12, 17, 9), at(2026, 12, 28, 9)}, now),
              "Thu 17 Dec 09:00, Mon 28 Dec 09:00");
    const RegionalFormat american(QLocale(QStringLiteral("en_US")));
    // The en_US format puts the month before the day and, on the 12-hour clock, adds AM.
    EXPECT_EQ(RuleWords({}, american, false).run(at(2026, 12, 17, 9), now), "Thu Dec 17 09:00 AM");

    // The Spanish catalogue translates the day and month abbreviations while the layout stays
    // en_GB.
    const Language spanish("es");
    EXPECT_EQ(
        RuleWords(&Language::translate, RegionalFormat(QLocale(QStringLiteral("en_GB"))), true)
            .run(at(2026, 5, 6, 9), now),
        QStringLiteral("mié 6 may 09:00"));
}

// What the list's Type cell tells: the rule in words and the next three runs, read from the
// store as the due check reads it.
TEST(RuleWords, SummaryOfAStoredReminder) {
    const RegionalFormat format(QLocale(QStringLiteral("en_GB")));
    QTemporaryDir dir;
    // The store reads a task file inside a temporary directory, so each run starts from an empty
    // file.
    ReminderStore store(dir.filePath(QStringLiteral("tasklist.dat")), format);
    QStringList lines =
        test::record(QStringLiteral("Gym"), format.formatDateTime(Thursday),
                     QStringLiteral("Weekly"), QStringLiteral("2|2|5")) +
        test::record(QStringLiteral("Off"), format.formatDateTime(Thursday),
                     QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("0")) +
        test::record(QStringLiteral("Pills"), format.formatDateTime(Thursday),
                     QStringLiteral("Daily"), QStringLiteral("1"));
    // The records go to disk first and are loaded as at startup, so the summary reads the stored
    // form.
    ASSERT_TRUE(TaskFile::save(store.path(), lines).ok());
    ASSERT_TRUE(store.loadAtStartup().ok());
    const double now = at(2026, 12, 16, 12);

    const Language english("en");
    const RuleWords words(&Language::translate, format, true);
    // From Wednesday 16 Dec the next runs are Thu 17 Dec, then, skipping the following week, Mon
    // 28 and Thu 31 Dec.
    EXPECT_EQ(words.summary(store, 0, now),
              "Every 2 weeks on Monday and Thursday at 09:00\n"
              "Next: Thu 17 Dec 09:00, Mon 28 Dec 09:00, Thu 31 Dec 09:00");
    // Summarising the record directly gives the same text as summarising it by index.
    EXPECT_EQ(words.summary(store.at(0), now), words.summary(store, 0, now));
    // The record stored with active "0" names its rule but says it will not come, listing no runs.
    EXPECT_EQ(words.summary(store, 1, now),
              "Every day at 09:00\nSwitched off, so it does not come");

    // Snoozed to 09:20, the reminder comes then and keeps its 09:00 schedule after.
    ASSERT_TRUE(store.snooze(store.idAt(2), at(2026, 12, 17, 9, 20)).ok());
    // At 09:05 the snoozed 09:20 run comes first, followed by the regular 09:00 runs on the next
    // days.
    EXPECT_EQ(words.summary(store, 2, at(2026, 12, 17, 9, 5)),
              "Every day at 09:00\nNext: Thu 17 Dec 09:20, Fri 18 Dec 09:00, Sat 19 Dec 09:00");
}

} // namespace
