/*
 * Checks the calendar exchange in both directions. Export cases turn a reminder into events with
 * CalendarExchange::eventsOf and compose the text with CalendarFile. They then require libical's
 * expansion of that text to equal the runs the program's own NextRunComputation makes over about
 * five years. Import cases write .ics files into a temporary folder and pass them through
 * CalendarExchange::importInto into a ReminderStore. They check the records added, the events
 * skipped with their details, and that a refused file leaves the store and its file unchanged.
 * Every case fixes the process zone to one with summer time and uses a British regional format, so
 * stored times and text are fixed.
 */
#include "schedule/CalendarExchange.h"
#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "schedule/NextRunComputation.h"
#include "store/CalendarFile.h"
#include "store/ReminderStore.h"
#include "store/TaskFile.h"
#include "store/ical/IcalCalendarFormat.h"

#include "ScheduleTestSupport.h"
#include "support/TestRecords.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cctype>
#include <ctime>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace varoziz;
using test::at;

namespace {

// The machine's zone for one test: a zone with summer time, so that zone conversions show.
class MachineZone {
public:
    // Saves TZ and then sets it; tzset makes the C library's local-time functions reread TZ now
    // instead of keeping the zone loaded earlier.
    explicit MachineZone(const char* zone)
        : m_saved(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    // qgetenv gives a null array when TZ was unset, so the variable is unset again instead of
    // being left set to empty text.
    ~MachineZone() {
        if (m_saved.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_saved);
        tzset();
    }
    // Copying is deleted so that each saved zone is restored exactly once.
    MachineZone(const MachineZone&) = delete;
    MachineZone& operator=(const MachineZone&) = delete;

private:
    QByteArray m_saved;
};

// Zero-padded "YYYY-MM-DD hh:mm:ss" text sorts in time order, which lets the expansion below stop
// by comparing strings.
std::string stamp(int y, int mo, int d, int h, int mi, int s) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
    return text;
}

// Moments are day numbers, as the 2 / MSecsPerDay step and the 5 * 366 span show; each is turned
// into wall-clock fields so program runs and libical runs compare as text.
std::string stampOf(double moment) {
    const QDateTime t = DateTimeValue::toDateTime(moment);
    return stamp(t.date().year(), t.date().month(), t.date().day(), t.time().hour(),
                 t.time().minute(), t.time().second());
}

// Every run a calendar program makes of the file's events up to the end, as libical expands
// them, in the wall time of the machine's zone.
std::vector<std::string> expandedByLibical(const QByteArray& text, double end) {
    // The set drops duplicates and keeps the stamps sorted, so the result compares with the
    // program's time-ordered list whatever the event order.
    std::set<std::string> runs;
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    // A parse failure fails the test and gives no runs, instead of dereferencing null below.
    EXPECT_NE(calendar, nullptr);
    if (!calendar)
        return {};
    const std::string last = stampOf(end);
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        // An event without RRULE adds its start alone, with no check against the end.
        const icaltimetype start = icalcomponent_get_dtstart(event);
        icalproperty* rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        if (!rule) {
            runs.insert(
                stamp(start.year, start.month, start.day, start.hour, start.minute, start.second));
            continue;
        }
        // The iterator starts at DTSTART, and each run's own fields are read; these are Madrid
        // wall times because the exported events carry the zone the test sets, as the TZID
        // assertion in the test checks.
        icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(rule), start);
        for (icaltimetype run = icalrecur_iterator_next(it); !icaltime_is_null_time(run);
             run = icalrecur_iterator_next(it)) {
            const std::string shown =
                stamp(run.year, run.month, run.day, run.hour, run.minute, run.second);
            // Runs come out in increasing order, so the first one past the end stops the loop; a
            // rule with UNTIL ends earlier, at the null time.
            if (shown > last)
                break;
            runs.insert(shown);
        }
        icalrecur_iterator_free(it);
    }
    icalcomponent_free(calendar);
    return {runs.begin(), runs.end()};
}

// The runs the program makes itself: the stored run, then each next run "Repeat" offers at
// the first check after the one before (two milliseconds late).
std::vector<std::string> programRuns(const ReminderRecord& record, const RegionalFormat& format,
                                     double end) {
    // Each check happens at run + 2 ms; dividing 2 by MSecsPerDay turns two milliseconds into a
    // fraction of a day.
    const NextRunComputation computation(format);
    std::vector<std::string> runs;
    std::optional<double> run = format.parseDateTime(record.nextRun);
    // A nextRun that does not parse gives an empty list; otherwise the loop stops past the end,
    // when the rule ends, or when no next run is offered.
    while (run && *run <= end) {
        runs.push_back(stampOf(*run));
        const DueVerdict verdict = computation.ProcessDate(record.rule, *run, record.parameter,
                                                           *run + 2 / DateTimeValue::MSecsPerDay);
        EXPECT_TRUE(verdict.shows()) << stampOf(*run);
        if (verdict.repeatEnds)
            break;
        run = verdict.nextRun;
    }
    return runs;
}

// The message stands for two lines, because "|" ends each line: on export it becomes
// DESCRIPTION:First line\nSecond line.
ReminderRecord reminder(const QString& name, Rule rule, const QString& parameter, double next,
                        const RegionalFormat& format) {
    ReminderRecord record;
    record.name = name;
    record.rule = rule;
    record.parameter = parameter;
    record.nextRun = format.formatDateTime(next);
    record.message = QStringLiteral("First line|Second line|");
    return record;
}

// The parameter's first field is the interval and the rest lists days: for Weekly, 1 is Sunday and
// 7 is Saturday ("2|1|7" exports as BYDAY=SU,SA); for Monthly, days of the month; for TodayOnly,
// the single field is minutes.
struct RuleCase {
    const char* name;
    Rule rule;
    const char* parameter;
    double next;
};

// Every rule, intervals up to 9, days past the 28th, next runs on days the rule does not
// list, 29 February, and today-only runs by minutes and by hours.
const RuleCase RuleCases[] = {
    {"yearly", Rule::Yearly, "1", at(2027, 3, 15, 9, 30)},
    {"yearly on 29 February", Rule::Yearly, "1", at(2028, 2, 29, 8, 0)},
    {"yearly on 28 February", Rule::Yearly, "1", at(2027, 2, 28, 7, 15)},
    {"monthly on the 1st and 15th", Rule::Monthly, "1|1|15", at(2027, 1, 15, 10, 0)},
    {"monthly on the 31st, every 2 months", Rule::Monthly, "2|31", at(2027, 1, 31, 9, 0)},
    {"monthly on the 30th", Rule::Monthly, "1|30", at(2027, 1, 30, 9, 0)},
    {"monthly on the 29th", Rule::Monthly, "1|29", at(2027, 1, 29, 9, 0)},
    {"monthly on the 29th, 30th and 31st", Rule::Monthly, "1|29|30|31", at(2027, 1, 29, 9, 0)},
    {"monthly on the 28th and 30th", Rule::Monthly, "1|28|30", at(2027, 1, 28, 9, 0)},
    {"monthly on 5, 28 and 30, every 3", Rule::Monthly, "3|5|28|30", at(2027, 2, 5, 12, 0)},
    {"monthly on 1, 15 and 31", Rule::Monthly, "1|1|15|31", at(2027, 4, 30, 6, 0)},
    {"monthly, run on a day not listed", Rule::Monthly, "1|10", at(2027, 1, 20, 9, 0)},
    {"monthly every 9 months, run not listed", Rule::Monthly, "9|2|30", at(2027, 3, 1, 9, 0)},
    {"monthly on the 31st, run on 30 April", Rule::Monthly, "1|31", at(2027, 4, 30, 9, 0)},
    {"weekly on Monday and Thursday", Rule::Weekly, "1|2|5", at(2027, 1, 4, 8, 0)},
    {"weekly on Sunday and Saturday, every 2", Rule::Weekly, "2|1|7", at(2027, 1, 3, 8, 0)},
    {"weekly on Sunday and Wednesday, every 3", Rule::Weekly, "3|1|4", at(2027, 1, 6, 18, 45)},
    {"weekly every 2 on Tuesday, run on a Friday", Rule::Weekly, "2|3", at(2027, 1, 8, 9, 0)},
    {"weekly every 9 on every day", Rule::Weekly, "9|1|2|3|4|5|6|7", at(2027, 1, 5, 9, 0)},
    {"daily", Rule::Daily, "1", at(2027, 1, 1, 7, 0)},
    {"every 3 days", Rule::Daily, "3", at(2027, 1, 1, 23, 59, 59)},
    {"every 9 days", Rule::Daily, "9", at(2027, 5, 2, 0, 0)},
    {"today only, every 45 minutes", Rule::TodayOnly, "45", at(2027, 1, 12, 9, 10)},
    {"today only, every 2 hours", Rule::TodayOnly, "120", at(2027, 1, 12, 8, 0)},
    {"today only, every 7 minutes late at night", Rule::TodayOnly, "7", at(2027, 1, 12, 23, 30)},
    {"once", Rule::RunOnce, "1", at(2027, 6, 1, 12, 0)},
};

// gtest prints the case's name in failure messages instead of its raw bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class CalendarRules : public ::testing::TestWithParam<RuleCase> {};

// Rules that repeat must produce at least five runs, and a run-once rule at least one, so a rule
// that stops at once cannot pass by both sides being empty.
TEST_P(CalendarRules, ExpandOverFiveYearsToTheProgramsOwnRuns) {
    const MachineZone zone("Europe/Madrid");
    const RegionalFormat format(test::britishLocale());
    const RuleCase& c = GetParam();
    const ReminderRecord record = reminder(QString::fromLatin1(c.name), c.rule,
                                           QString::fromLatin1(c.parameter), c.next, format);
    // 5 * 366 days spans five whole years even when leap days fall inside.
    const double end = c.next + 5 * 366;
    const QByteArray text = CalendarFile::compose(CalendarExchange::eventsOf(record, format));
    // The zone name in the text shows times are written as local Madrid times, which is what makes
    // summer-time changes part of the comparison.
    ASSERT_TRUE(text.contains("TZID=Europe/Madrid")) << text.toStdString();

    const std::vector<std::string> expected = programRuns(record, format, end);
    EXPECT_GE(expected.size(), c.rule == Rule::RunOnce ? 1U : 5U);
    EXPECT_EQ(expandedByLibical(text, end), expected) << text.toStdString();
}

// gtest case names may hold only letters, digits and underscores, so everything else is dropped:
// "every 3 days" becomes "every3days"; the names must stay distinct afterwards.
std::string caseName(const ::testing::TestParamInfo<RuleCase>& param) {
    std::string name;
    for (const char* c = param.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryRule, CalendarRules, ::testing::ValuesIn(RuleCases), caseName);

// An inactive reminder exports as STATUS:CANCELLED, weekly "2|1|7" gives INTERVAL=2 on Sunday and
// Saturday with weeks starting on Sunday, the alarm fires at the start, and the zone's VTIMEZONE
// is included.
TEST(CalendarExport, WritesWhatCalendarProgramsShowAndRemindOf) {
    const MachineZone zone("Europe/Madrid");
    const RegionalFormat format(test::britishLocale());
    ReminderRecord weekly = reminder(QStringLiteral("Gym"), Rule::Weekly, QStringLiteral("2|1|7"),
                                     at(2027, 1, 3, 8, 0), format);
    weekly.active = false;
    const QByteArray text = CalendarFile::compose(CalendarExchange::eventsOf(weekly, format));
    // Folded lines are joined first, because CRLF followed by a space marks a continuation; only
    // then do the other CRLFs become LF. The other order would leave the space in the text.
    const QByteArray unfolded = QByteArray(text).replace("\r\n ", "").replace("\r\n", "\n");
    for (const char* expected :
         {"SUMMARY:Gym\n", "DESCRIPTION:First line\\nSecond line\n",
          "DTSTART;TZID=Europe/Madrid:20270103T080000\n",
          "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,SA;WKST=SU\n", "STATUS:CANCELLED\n",
          "BEGIN:VALARM\nACTION:DISPLAY\nTRIGGER:PT0S\n", "BEGIN:VTIMEZONE\nTZID:Europe/Madrid\n"})
        EXPECT_TRUE(unfolded.contains(expected)) << expected << "\n" << unfolded.toStdString();
    // A today-only reminder ends with its day, 23:59:59 in Madrid being 22:59:59 UTC in winter.
    const ReminderRecord today = reminder(QStringLiteral("Tea"), Rule::TodayOnly,
                                          QStringLiteral("30"), at(2027, 1, 12, 9, 10), format);
    // A today-only parameter of 30 becomes a minutely rule with INTERVAL=30 that ends with the
    // reminder's day.
    EXPECT_TRUE(CalendarFile::compose(CalendarExchange::eventsOf(today, format))
                    .contains("RRULE:FREQ=MINUTELY;UNTIL=20270112T225959Z;INTERVAL=30"));
}

// ---- Import ------------------------------------------------------------------------------

class CalendarImport : public ::testing::Test {
protected:
    // Members are built in declaration order, so the zone is set before anything else exists and
    // is restored only after the folder is removed.
    const MachineZone zone{"Europe/Madrid"};
    const RegionalFormat format{test::britishLocale()};
    QTemporaryDir dir;

    // The QFile closes as it goes out of scope, so the bytes are on disk before the returned path
    // is used.
    QString writeFile(const QString& name, const QByteArray& text) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
};

// Every rule case is stored, with fields varied across them: inactive, sounds with punctuation and
// either flag, tabs and backslashes in a message, a name with punctuation and non-ASCII, an empty
// message, and a nextRun that is not a date. Export followed by import must give equal records and
// an equal saved file.
TEST_F(CalendarImport, ExportedRemindersComeBackAsTheSameRecords) {
    ReminderStore original(dir.filePath(QStringLiteral("a/tasklist.dat")), format);
    // The folder has to exist before appendAll writes the store's file.
    QDir().mkpath(dir.filePath(QStringLiteral("a")));
    std::vector<ReminderRecord> records;
    for (const RuleCase& c : RuleCases)
        records.push_back(reminder(QString::fromLatin1(c.name), c.rule,
                                   QString::fromLatin1(c.parameter), c.next, format));
    records[1].active = false;
    records[2].sound = {QStringLiteral("/home/me/sounds/bell, loud; \"long\".wav"), true};
    records[3].sound = {QStringLiteral("/home/me/sounds/ding.mp3"), false};
    records[4].message = QStringLiteral("Tabs\there, commas, semicolons; back\\slash|");
    records[5].name = QStringLiteral("Name, with; punctuation \\ and ñ");
    records[6].message.clear();
    records[7].nextRun = QStringLiteral("not a date");
    ASSERT_TRUE(original.appendAll(records).ok());

    const QString file = dir.filePath(QStringLiteral("all.ics"));
    ASSERT_TRUE(CalendarExchange::exportFrom(original, IcalCalendarFormat(), file).ok());

    QDir().mkpath(dir.filePath(QStringLiteral("b")));
    ReminderStore restored(dir.filePath(QStringLiteral("b/tasklist.dat")), format);
    // The new folder holds no file, so the loaded store starts empty and imported records can be
    // compared with the originals by position.
    ASSERT_TRUE(restored.loadAtStartup().ok());
    const CalendarExchange::ImportReport report =
        CalendarExchange::importInto(restored, IcalCalendarFormat(), file);
    ASSERT_TRUE(report.ok()) << report.problem.text.toStdString();
    EXPECT_TRUE(report.skipped.empty());
    EXPECT_EQ(report.imported, static_cast<int>(records.size()));
    ASSERT_EQ(restored.count(), original.count());
    for (int i = 0; i < original.count(); ++i)
        EXPECT_EQ(restored.at(i), original.at(i));
    // Comparing the saved lines as well catches a field that compares equal but is written
    // differently.
    QStringList lines;
    ASSERT_TRUE(TaskFile::load(restored.path(), lines).ok());
    EXPECT_EQ(lines, original.fileLines());
}

// A calendar as another program writes it: its own time zone, escaped text over two lines,
// folded lines, events with rules the program keeps and rules it cannot keep, and a task.
const QByteArray ForeignCalendar = "BEGIN:VCALENDAR\r\n"
                                   "VERSION:2.0\r\n"
                                   "PRODID:-//Example//Another Calendar//EN\r\n"
                                   "BEGIN:VTIMEZONE\r\n"
                                   "TZID:America/New_York\r\n"
                                   "BEGIN:STANDARD\r\n"
                                   "DTSTART:19701101T020000\r\n"
                                   "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\n"
                                   "TZOFFSETFROM:-0400\r\n"
                                   "TZOFFSETTO:-0500\r\n"
                                   "END:STANDARD\r\n"
                                   "BEGIN:DAYLIGHT\r\n"
                                   "DTSTART:19700308T020000\r\n"
                                   "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU\r\n"
                                   "TZOFFSETFROM:-0500\r\n"
                                   "TZOFFSETTO:-0400\r\n"
                                   "END:DAYLIGHT\r\n"
                                   "END:VTIMEZONE\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:1@example\r\n"
                                   "SUMMARY:Dentist\r\n"
                                   "DESCRIPTION:Bring the card\\, and the\\nform from last time\r\n"
                                   "DTSTART;TZID=America/New_York:20270310T150000\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:2@example\r\n"
                                   "SUMMARY:Team meeting\r\n"
                                   "DTSTART:20270104T080000Z\r\n"
                                   "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;WKST=SU\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:3@example\r\n"
                                   "SUMMARY:Rent\r\n"
                                   "DTSTART;TZID=America/New_York:20270601T090000\r\n"
                                   "RRULE:FREQ=MONTHLY;BYMONTHDAY=1\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:4@example\r\n"
                                   "SUMMARY:Ana's birthday\r\n"
                                   "DTSTART;VALUE=DATE:20270923\r\n"
                                   "RRULE:FREQ=YEARLY\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:5@example\r\n"
                                   "SUMMARY:Water the pl\r\n"
                                   " ants\r\n"
                                   "DTSTART:20270105T190000\r\n"
                                   "RRULE:FREQ=DAILY;INTERVAL=2\r\n"
                                   "STATUS:CANCELLED\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:6@example\r\n"
                                   "SUMMARY:Board meeting\r\n"
                                   "DTSTART:20270112T100000Z\r\n"
                                   "RRULE:FREQ=MONTHLY;BYDAY=2TU\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:7@example\r\n"
                                   "SUMMARY:Course\r\n"
                                   "DTSTART:20270112T100000Z\r\n"
                                   "RRULE:FREQ=WEEKLY;COUNT=10\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:8@example\r\n"
                                   "SUMMARY:Yoga\r\n"
                                   "DTSTART:20270112T100000Z\r\n"
                                   "RRULE:FREQ=WEEKLY\r\n"
                                   "EXDATE:20270119T100000Z\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VEVENT\r\n"
                                   "UID:9@example\r\n"
                                   "SUMMARY:Payday\r\n"
                                   "DTSTART:20270131T090000\r\n"
                                   "RRULE:FREQ=MONTHLY\r\n"
                                   "END:VEVENT\r\n"
                                   "BEGIN:VTODO\r\n"
                                   "UID:10@example\r\n"
                                   "SUMMARY:File the taxes\r\n"
                                   "DUE:20270630T120000Z\r\n"
                                   "END:VTODO\r\n"
                                   "END:VCALENDAR\r\n";

// The store already holds "Rent", so the same name imported again becomes "Rent (2)" and the old
// record stays first. Imported records follow file order: a task counts as a run-once reminder at
// its due time, CANCELLED gives an inactive record, and a date-only start gives midnight. UTC
// times move one hour ahead in winter, so 08:00Z is 09:00. The weekly BYDAY=MO,WE rule becomes
// "2|2|4" because Sunday is day 1.
TEST_F(CalendarImport, AnotherProgramsCalendarGivesTheRemindersItCanKeepAndNamesTheRest) {
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    ReminderStore store(dir.filePath(QStringLiteral("data/tasklist.dat")), format);
    ASSERT_TRUE(store.loadAtStartup().ok());
    ReminderRecord rent = reminder(QStringLiteral("Rent"), Rule::RunOnce, QStringLiteral("1"),
                                   at(2027, 1, 1, 9, 0), format);
    ASSERT_TRUE(store.append(rent).ok());

    const CalendarExchange::ImportReport report = CalendarExchange::importInto(
        store, IcalCalendarFormat(), writeFile(QStringLiteral("other.ics"), ForeignCalendar));
    ASSERT_TRUE(report.ok()) << report.problem.text.toStdString();

    const auto record = [&](const char* name, Rule rule, const char* parameter, double next,
                            const char* message, bool active = true) {
        ReminderRecord r;
        r.name = QString::fromUtf8(name);
        r.rule = rule;
        r.parameter = QString::fromLatin1(parameter);
        r.nextRun = format.formatDateTime(next);
        r.message = QString::fromUtf8(message);
        r.active = active;
        return r;
    };
    const std::vector<ReminderRecord> expected = {
        rent,
        // 15:00 in New York, before its summer time starts, is 21:00 in Madrid.
        record("Dentist", Rule::RunOnce, "1", at(2027, 3, 10, 21, 0),
               "Bring the card, and the|form from last time|"),
        record("Team meeting", Rule::Weekly, "2|2|4", at(2027, 1, 4, 9, 0), ""),
        // 09:00 in New York in summer is 15:00 in Madrid; the name is taken already.
        record("Rent (2)", Rule::Monthly, "1|1", at(2027, 6, 1, 15, 0), ""),
        record("Ana's birthday", Rule::Yearly, "1", at(2027, 9, 23), ""),
        record("Water the plants", Rule::Daily, "2", at(2027, 1, 5, 19, 0), "", false),
        record("File the taxes", Rule::RunOnce, "1", at(2027, 6, 30, 14, 0), ""),
    };
    ASSERT_EQ(store.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < store.count(); ++i)
        EXPECT_EQ(store.at(i), expected[static_cast<std::size_t>(i)]);
    // Five events plus the task make six; the existing record is not counted.
    EXPECT_EQ(report.imported, 6);

    // Skipped events are listed in file order; each detail names what could not be kept: an
    // nth-weekday BYDAY, a COUNT, an EXDATE, or day 31 for a plain monthly rule starting on the
    // 31st.
    std::vector<std::pair<QString, QString>> skipped;
    for (const CalendarExchange::Skipped& s : report.skipped)
        skipped.emplace_back(s.name, s.detail);
    const std::vector<std::pair<QString, QString>> expectedSkipped = {
        {QStringLiteral("Board meeting"), QStringLiteral("BYDAY=2TU")},
        {QStringLiteral("Course"), QStringLiteral("COUNT=10")},
        {QStringLiteral("Yoga"), QStringLiteral("EXDATE")},
        {QStringLiteral("Payday"), QStringLiteral("31")},
    };
    EXPECT_EQ(skipped, expectedSkipped);
    // Each reason is a template with a %1 slot for the detail, not finished text.
    for (const CalendarExchange::Skipped& s : report.skipped)
        EXPECT_TRUE(s.reason.contains(QStringLiteral("%1"))) << s.reason.toStdString();
}

TEST_F(CalendarImport, DaysOfTheMonthEndFormAndOtherSetPositionsAreToldApart) {
    // Parses the text straight with CalendarFile::parse and converts it with recordsOf, so no
    // store or file is involved.
    const auto importRule = [&](const char* rule) {
        const QByteArray text = QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n"
                                           "UID:x\r\nSUMMARY:Bills\r\n"
                                           "DTSTART:20270101T090000\r\nRRULE:") +
                                rule + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        return CalendarExchange::recordsOf(CalendarFile::parse(text).events, format);
    };
    struct Case {
        const char* rule;
        const char* parameter; // empty when the event is skipped
    };
    // BYMONTHDAY=-1, the last day, is stored as 31, so "1,-1" gives "1|1|31". With 28,29,30,31 and
    // BYSETPOS=2,-1, the second day present is always 29 and the last is the month's end, giving
    // "1|29|31". Weekly with interval 2 is kept only with WKST=SU, since the default week start is
    // Monday. Hourly and minutely rules are kept only with an UNTIL and become minutes:
    // HOURLY;INTERVAL=3 gives 180.
    const Case cases[] = {
        {"FREQ=MONTHLY;BYMONTHDAY=1,-1", "1|1|31"},
        {"FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=1,15,28,29,30;BYSETPOS=1,2,-1", "2|1|15|30"},
        {"FREQ=MONTHLY;BYMONTHDAY=28,29,30,31;BYSETPOS=2,-1", "1|29|31"},
        {"FREQ=MONTHLY;BYMONTHDAY=1,15,28,29,30;BYSETPOS=1,-1", ""},
        {"FREQ=MONTHLY;BYMONTHDAY=-2", ""},
        {"FREQ=MONTHLY;INTERVAL=12;BYMONTHDAY=1", ""},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,MO", ""},
        {"FREQ=WEEKLY;INTERVAL=2;BYDAY=SU,MO;WKST=SU", "2|1|2"},
        {"FREQ=DAILY;UNTIL=20270301T000000Z", ""},
        {"FREQ=MINUTELY;INTERVAL=20;UNTIL=20270101T225959Z", "20"},
        {"FREQ=HOURLY;INTERVAL=3;UNTIL=20270101T225959Z", "180"},
        {"FREQ=HOURLY;INTERVAL=3", ""},
    };
    for (const Case& c : cases) {
        const CalendarExchange::Conversion conversion = importRule(c.rule);
        // A non-empty parameter means the event must become exactly one record; an empty one means
        // it must go into the skipped list instead.
        if (*c.parameter) {
            ASSERT_EQ(conversion.records.size(), 1U) << c.rule;
            EXPECT_EQ(conversion.records[0].parameter, QString::fromLatin1(c.parameter)) << c.rule;
        } else {
            EXPECT_TRUE(conversion.records.empty()) << c.rule;
            EXPECT_EQ(conversion.skipped.size(), 1U) << c.rule;
        }
    }
}

// ---- Files that cannot be imported -----------------------------------------------------

TEST_F(CalendarImport, ABadFileIsRefusedWholeWithAClearMessage) {
    QDir().mkpath(dir.filePath(QStringLiteral("data")));
    ReminderStore store(dir.filePath(QStringLiteral("data/tasklist.dat")), format);
    ASSERT_TRUE(store.loadAtStartup().ok());
    ASSERT_TRUE(store
                    .append(reminder(QStringLiteral("Keep me"), Rule::Daily, QStringLiteral("1"),
                                     at(2027, 1, 1, 9, 0), format))
                    .ok());
    // The file's lines before any import, to show at the end that no refused file wrote anything.
    QStringList before;
    ASSERT_TRUE(TaskFile::load(store.path(), before).ok());

    QByteArray invalidUtf8 = ForeignCalendar;
    // The two inserted bytes make the file invalid UTF-8 while everything else about it stays a
    // valid calendar.
    invalidUtf8.replace("Dentist", "Dent\xff\xfeist");
    const QString large = dir.filePath(QStringLiteral("large.ics"));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("BEGIN:VCALENDAR\r\n");
        // Resizing pads the file to 50 MiB without writing the bytes; the enclosing block closes
        // it before any import reads it.
        ASSERT_TRUE(file.resize(50LL * 1024 * 1024));
    }
    struct Case {
        const char* what;
        QString path;
        const char* says;
    };
    // Cutting after 1500 bytes or dropping one END:VEVENT both leave the file incomplete; plain
    // notes and an empty file are not calendars; a path that does not exist cannot be opened.
    const Case cases[] = {
        {"cut short", writeFile(QStringLiteral("cut.ics"), ForeignCalendar.left(1500)),
         "is incomplete"},
        {"cut inside an event",
         writeFile(QStringLiteral("cut2.ics"),
                   QByteArray(ForeignCalendar)
                       .replace("END:VEVENT\r\nBEGIN:VEVENT\r\nUID:3", "BEGIN:VEVENT\r\nUID:3")),
         "is incomplete"},
        {"not a calendar", writeFile(QStringLiteral("notes.ics"), "Shopping list\nmilk\n"),
         "is not a calendar file"},
        {"empty", writeFile(QStringLiteral("empty.ics"), ""), "is not a calendar file"},
        {"50 MB", large, "is too large"},
        {"invalid UTF-8", writeFile(QStringLiteral("latin1.ics"), invalidUtf8), "not UTF-8 text"},
        {"missing", dir.filePath(QStringLiteral("missing.ics")), "could not be opened"},
    };
    // Every refused file must report failure with its phrase and a %1 slot, import nothing, and
    // leave the one existing record.
    for (const Case& c : cases) {
        const CalendarExchange::ImportReport report =
            CalendarExchange::importInto(store, IcalCalendarFormat(), c.path);
        EXPECT_FALSE(report.ok()) << c.what;
        EXPECT_TRUE(report.problem.text.contains(QLatin1String(c.says)))
            << c.what << ": " << report.problem.text.toStdString();
        EXPECT_TRUE(report.problem.text.contains(QStringLiteral("%1"))) << c.what;
        EXPECT_EQ(report.imported, 0) << c.what;
        EXPECT_EQ(store.count(), 1) << c.what;
    }
    QStringList after;
    ASSERT_TRUE(TaskFile::load(store.path(), after).ok());
    EXPECT_EQ(after, before);
}

TEST_F(CalendarImport, AnUnwritableExportFileIsReportedAndLeavesNothingBehind) {
    // Writing into a folder that does not exist must fail with a detail and must not create any
    // part of the missing path.
    const CalendarFileProblem problem =
        CalendarFile::write(dir.filePath(QStringLiteral("no/such/folder/out.ics")), {});
    EXPECT_FALSE(problem.ok());
    EXPECT_FALSE(problem.detail.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("no"))));
}

} // namespace
