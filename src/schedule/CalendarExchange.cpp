#include "schedule/CalendarExchange.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "schedule/NextOccurrence.h"
#include "schedule/RuleParameter.h"
#include "store/ReminderStore.h"

#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cmath>

namespace varoziz::CalendarExchange {
namespace {

// The record's own fields, kept beside what a calendar program reads.
const QString OwnName = QStringLiteral("X-VAROZIZ-NAME");
const QString OwnRule = QStringLiteral("X-VAROZIZ-RULE");
const QString OwnParameter = QStringLiteral("X-VAROZIZ-PARAMETER");
const QString OwnNextRun = QStringLiteral("X-VAROZIZ-NEXT-RUN");
const QString OwnMessage = QStringLiteral("X-VAROZIZ-MESSAGE");
const QString OwnActive = QStringLiteral("X-VAROZIZ-ACTIVE");
const QString OwnSound = QStringLiteral("X-VAROZIZ-SOUND");
const QString OwnSoundLoop = QStringLiteral("X-VAROZIZ-SOUND-LOOP");
// On the second event of a reminder: the identifier of the first, which holds the record.
const QString OwnContinues = QStringLiteral("X-VAROZIZ-CONTINUES");

using Frequency = CalendarRule::Frequency;

// ---- Export ------------------------------------------------------------------------------

// The days a monthly rule runs on in a month of length days: the listed ones it has, and its
// last day for those beyond it.
QList<int> monthlyDaysIn(const DayListRule& rule, int length) {
    QList<int> days;
    bool beyond = false;
    for (int day = 1; day <= 31; ++day) {
        if (!rule.lists(day))
            continue;
        if (day <= length)
            days.append(day);
        else
            beyond = true;
    }
    if (beyond && !days.contains(length))
        days.append(length);
    return days;
}

// A monthly rule as calendar programs expand it. A listed day above 28 falls on the last day
// of a shorter month: the days from 28 up to the largest listed are all offered, and the
// set positions pick the listed days among them and, last, whichever of them the month ends
// on. Only a listed 31st alone above 28 is simply the last day (-1).
void monthlyRule(const DayListRule& days, CalendarRule& rule) {
    QList<int> small;
    QList<int> large;
    for (int day = 1; day <= 31; ++day)
        if (days.lists(day))
            (day <= 28 ? small : large).append(day);
    if (large.isEmpty()) {
        rule.byMonthDay = small;
        return;
    }
    if (large == QList<int>{31}) {
        rule.byMonthDay = small;
        rule.byMonthDay.append(-1);
        return;
    }
    QList<int> offered = small;
    for (int day = 28; day <= large.back(); ++day)
        if (!offered.contains(day))
            offered.append(day);
    for (int position = 1; position <= small.size(); ++position)
        rule.bySetPosition.append(position);
    for (int day : large.mid(0, large.size() - 1))
        rule.bySetPosition.append(static_cast<int>(offered.indexOf(day)) + 1);
    rule.bySetPosition.append(-1);
    rule.byMonthDay = offered;
}

struct ExportedRule {
    CalendarRule rule;
    // Whether the next run is one of the rule's own runs; when not, it is an event of its own.
    bool startsOnRule = true;
};

std::optional<ExportedRule> exportedRule(const ReminderRecord& record, double start) {
    ExportedRule out;
    CalendarRule& rule = out.rule;
    const DateMath::CivilDate date = DateMath::SplitDate(start);
    switch (record.rule) {
    case Rule::Yearly:
        rule.frequency = Frequency::Yearly;
        // 29 February moves to the 28th for good in the first common year: the rule starts
        // there.
        out.startsOnRule = !(date.month == 2 && date.day == 29);
        return out;
    case Rule::Monthly: {
        const auto days = RuleParameter::dayList(record.parameter, 31);
        if (!days)
            return std::nullopt;
        rule.frequency = Frequency::Monthly;
        rule.interval = days->interval;
        monthlyRule(*days, rule);
        out.startsOnRule =
            monthlyDaysIn(*days, DateMath::DaysInMonth(date.year, date.month)).contains(date.day);
        return out;
    }
    case Rule::Weekly: {
        const auto days = RuleParameter::dayList(record.parameter, 7);
        if (!days)
            return std::nullopt;
        rule.frequency = Frequency::Weekly;
        rule.interval = days->interval;
        rule.weekStartsSunday = true;
        for (int day = 1; day <= 7; ++day)
            if (days->lists(day))
                rule.byDay.append(day);
        out.startsOnRule = days->lists(DateMath::DayOfWeek(start));
        return out;
    }
    case Rule::Daily: {
        const auto interval = RuleParameter::dayInterval(record.parameter);
        if (!interval)
            return std::nullopt;
        rule.frequency = Frequency::Daily;
        rule.interval = *interval;
        return out;
    }
    case Rule::TodayOnly: {
        const auto minutes = RuleParameter::minuteInterval(record.parameter);
        if (!minutes)
            return std::nullopt;
        if (*minutes % 60 == 0) {
            rule.frequency = Frequency::Hourly;
            rule.interval = *minutes / 60;
        } else {
            rule.frequency = Frequency::Minutely;
            rule.interval = *minutes;
        }
        // The runs end with the reminder's day.
        rule.until = std::floor(start) + (86400.0 - 1.0) / 86400.0;
        return out;
    }
    case Rule::RunOnce:
    case Rule::None:
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- Import --------------------------------------------------------------------------------

bool breaksLine(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') ||
           c == QLatin1Char('\f') || c == QChar(0x85) || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

// A line of the task file holds no control character: it would end the line.
QString oneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (QChar c : text)
        line.append(c.category() == QChar::Other_Control || breaksLine(c) ? QLatin1Char(' ') : c);
    return line;
}

// A text with line breaks as the message field: every line followed by "|".
QString messageField(const QString& text) {
    QString field;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (breaksLine(c)) {
            field += line + QLatin1Char('|');
            line.clear();
        } else {
            line.append(c == QLatin1Char('\t') || c.category() != QChar::Other_Control
                            ? c
                            : QLatin1Char(' '));
        }
    }
    if (!line.isEmpty())
        field += line + QLatin1Char('|');
    return field;
}

QString withoutControls(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c != QLatin1Char('\t') && (c.category() == QChar::Other_Control || breaksLine(c)))
            c = QLatin1Char(' ');
    return out;
}

// Moments as the program shows and compares them, to the millisecond.
bool sameMoment(double a, double b) {
    const DateTimeValue::Parts x = DateTimeValue::split(a);
    const DateTimeValue::Parts y = DateTimeValue::split(b);
    return x.days == y.days && x.msecs == y.msecs;
}

// The record an exported event keeps in its own properties.
ReminderRecord ownRecord(const CalendarEvent& event, const RegionalFormat& format) {
    ReminderRecord record;
    record.name = oneLine(event.own.value(OwnName, event.summary));
    record.rule = ruleFromKeyword(event.own.value(OwnRule));
    record.parameter = oneLine(event.own.value(OwnParameter));
    record.message = withoutControls(event.own.value(OwnMessage));
    record.active = event.own.value(OwnActive) != QStringLiteral("0");
    record.sound = {oneLine(event.own.value(OwnSound)),
                    event.own.value(OwnSoundLoop) == QStringLiteral("1")};
    // The next run as it was written, as long as it still reads as the event's start here;
    // otherwise the start in this machine's regional form.
    const QString stored = oneLine(event.own.value(OwnNextRun));
    const std::optional<double> read = format.parseDateTime(stored);
    if (event.start && !(read && sameMoment(*read, *event.start)))
        record.nextRun = format.formatDateTime(*event.start);
    else
        record.nextRun = stored;
    return record;
}

// Why an event cannot be kept; an empty reason when it can.
struct Verdict {
    QString reason;
    QString detail;
};

const QString RuleCannotBeKept = QStringLiteral("its repetition (%1) is one Varoziz cannot keep");

Verdict cannot(const QString& reason, const QString& detail = {}) {
    return {reason, detail};
}

Verdict fromRule(const CalendarEvent& event, double start, ReminderRecord& record) {
    const CalendarRule& rule = *event.rule;
    if (!rule.unkeepable.isEmpty())
        return cannot(RuleCannotBeKept, rule.unkeepable.join(QLatin1Char(';')));
    const DateMath::CivilDate date = DateMath::SplitDate(start);
    const bool byParts = !rule.byDay.isEmpty() || !rule.byMonthDay.isEmpty() ||
                         !rule.byMonth.isEmpty() || !rule.bySetPosition.isEmpty();
    const bool today = rule.frequency == Frequency::Hourly || rule.frequency == Frequency::Minutely;
    if (rule.until && !today)
        return cannot(RuleCannotBeKept, QStringLiteral("UNTIL"));
    if (rule.interval > 9 && !today)
        return cannot(QStringLiteral("it repeats at an interval of %1; Varoziz counts up to 9"),
                      QString::number(rule.interval));
    // Days named in the file's time zone are other days here when the start moved over
    // midnight.
    if (event.startDayShift != 0 && (!rule.byDay.isEmpty() || !rule.byMonthDay.isEmpty()))
        return cannot(QStringLiteral("its days are those of another time zone (%1)"),
                      event.startZone);
    const QString interval = QString::number(rule.interval);
    switch (rule.frequency) {
    case Frequency::Yearly: {
        if (rule.interval != 1)
            return cannot(RuleCannotBeKept, QStringLiteral("INTERVAL=%1").arg(rule.interval));
        const bool ownDay = rule.byDay.isEmpty() && rule.bySetPosition.isEmpty() &&
                            std::all_of(rule.byMonth.begin(), rule.byMonth.end(),
                                        [&](int m) { return m == date.month; }) &&
                            std::all_of(rule.byMonthDay.begin(), rule.byMonthDay.end(),
                                        [&](int d) { return d == date.day; });
        if (!ownDay)
            return cannot(RuleCannotBeKept, QStringLiteral("FREQ=YEARLY;BY…"));
        // A calendar leaves it out of common years; Varoziz would move it to the 28th.
        if (date.month == 2 && date.day == 29)
            return cannot(QStringLiteral("it repeats every year on %1, a day only leap years have"),
                          QStringLiteral("29 February"));
        record.rule = Rule::Yearly;
        record.parameter = QStringLiteral("1");
        return {};
    }
    case Frequency::Monthly: {
        if (!rule.byDay.isEmpty() || !rule.byMonth.isEmpty())
            return cannot(RuleCannotBeKept, rule.byDay.isEmpty() ? QStringLiteral("BYMONTH")
                                                                 : QStringLiteral("BYDAY"));
        QList<int> listed;
        if (!rule.bySetPosition.isEmpty()) {
            // Only the month-end form the program writes itself: read the days it picks in a
            // month of 31 days, and see whether writing those gives the same rule.
            QList<int> offered;
            for (int day : rule.byMonthDay)
                if (day >= 1 && day <= 31 && !offered.contains(day))
                    offered.append(day);
            std::sort(offered.begin(), offered.end());
            for (int position : rule.bySetPosition) {
                const qsizetype at = position > 0 ? position - 1 : offered.size() + position;
                if (at >= 0 && at < offered.size() && !listed.contains(offered.at(at)))
                    listed.append(offered.at(at));
            }
            DayListRule days;
            for (int day : listed)
                days.days |= 1U << day;
            CalendarRule again;
            if (days.days != 0)
                monthlyRule(days, again);
            QList<int> sortedPositions = rule.bySetPosition;
            std::sort(sortedPositions.begin(), sortedPositions.end());
            QList<int> againPositions = again.bySetPosition;
            std::sort(againPositions.begin(), againPositions.end());
            QList<int> againOffered = again.byMonthDay;
            std::sort(againOffered.begin(), againOffered.end());
            if (days.days == 0 || againOffered != offered || againPositions != sortedPositions)
                return cannot(RuleCannotBeKept, QStringLiteral("BYSETPOS"));
        } else {
            const QList<int> days =
                rule.byMonthDay.isEmpty() ? QList<int>{date.day} : rule.byMonthDay;
            for (int day : days) {
                if (day == -1) {
                    // The last day of the month is the 31st falling short.
                    listed.append(31);
                } else if (day >= 1 && day <= 28) {
                    listed.append(day);
                } else if (day >= 29 && day <= 31) {
                    return cannot(QStringLiteral("it repeats on day %1 of the month, which some "
                                                 "months lack; Varoziz would use their last day"),
                                  QString::number(day));
                } else {
                    return cannot(RuleCannotBeKept, QStringLiteral("BYMONTHDAY=%1").arg(day));
                }
            }
        }
        std::sort(listed.begin(), listed.end());
        listed.erase(std::unique(listed.begin(), listed.end()), listed.end());
        QStringList items{interval};
        for (int day : listed)
            items.append(QString::number(day));
        record.rule = Rule::Monthly;
        record.parameter = items.join(QLatin1Char('|'));
        return {};
    }
    case Frequency::Weekly: {
        if (!rule.byMonthDay.isEmpty() || !rule.byMonth.isEmpty() || !rule.bySetPosition.isEmpty())
            return cannot(RuleCannotBeKept, QStringLiteral("BYMONTHDAY/BYMONTH/BYSETPOS"));
        QList<int> days =
            rule.byDay.isEmpty() ? QList<int>{DateMath::DayOfWeek(start)} : rule.byDay;
        std::sort(days.begin(), days.end());
        days.erase(std::unique(days.begin(), days.end()), days.end());
        // Varoziz's weeks run Sunday to Saturday: with Monday-to-Sunday weeks, a Sunday
        // belongs to another group of weeks than the other days.
        if (rule.interval > 1 && !rule.weekStartsSunday && days.contains(1) && days.size() > 1)
            return cannot(QStringLiteral("its weeks start on another day than Sunday (%1)"),
                          QStringLiteral("WKST"));
        QStringList items{interval};
        for (int day : days)
            items.append(QString::number(day));
        record.rule = Rule::Weekly;
        record.parameter = items.join(QLatin1Char('|'));
        return {};
    }
    case Frequency::Daily:
        if (byParts)
            return cannot(RuleCannotBeKept, QStringLiteral("FREQ=DAILY;BY…"));
        record.rule = Rule::Daily;
        record.parameter = interval;
        return {};
    case Frequency::Hourly:
    case Frequency::Minutely: {
        if (byParts)
            return cannot(RuleCannotBeKept, QStringLiteral("BY…"));
        // Repetitions within a day are today-only reminders, which end with their day.
        if (!rule.until || std::floor(*rule.until) != std::floor(start))
            return cannot(QStringLiteral("it repeats within the day past the end of its day (%1)"),
                          rule.until ? QStringLiteral("UNTIL") : QStringLiteral("no UNTIL"));
        const long long minutes =
            rule.frequency == Frequency::Hourly ? rule.interval * 60LL : rule.interval;
        if (minutes > 24 * 60)
            return cannot(RuleCannotBeKept, QStringLiteral("INTERVAL=%1").arg(rule.interval));
        record.rule = Rule::TodayOnly;
        record.parameter = QString::number(minutes);
        return {};
    }
    }
    return cannot(RuleCannotBeKept, QStringLiteral("FREQ"));
}

Verdict fromEvent(const CalendarEvent& event, const RegionalFormat& format,
                  ReminderRecord& record) {
    if (!event.unkeepable.isEmpty())
        return cannot(QStringLiteral("it holds what Varoziz cannot keep (%1)"),
                      event.unkeepable.join(QStringLiteral(", ")));
    record.name = oneLine(event.summary).trimmed();
    if (record.name.isEmpty())
        return cannot(QStringLiteral("it has no title"));
    if (!event.start)
        return cannot(QStringLiteral("it has no start or due time"));
    record.nextRun = format.formatDateTime(*event.start);
    record.message = messageField(event.description);
    record.active = !event.cancelled;
    if (!event.rule) {
        record.rule = Rule::RunOnce;
        record.parameter = QStringLiteral("1");
        return {};
    }
    return fromRule(event, *event.start, record);
}

} // namespace

std::vector<CalendarEvent> eventsOf(const ReminderRecord& record, const RegionalFormat& format) {
    CalendarEvent event;
    event.summary = record.name;
    event.description = record.messageLines().join(QLatin1Char('\n'));
    event.cancelled = !record.active;
    event.own = {{OwnName, record.name},
                 {OwnRule, keywordOf(record.rule)},
                 {OwnParameter, record.parameter},
                 {OwnNextRun, record.nextRun},
                 {OwnMessage, record.message},
                 {OwnActive, record.active ? QStringLiteral("1") : QStringLiteral("0")}};
    if (!record.sound.isNone()) {
        event.own.insert(OwnSound, record.sound.path);
        event.own.insert(OwnSoundLoop,
                         record.sound.loop ? QStringLiteral("1") : QStringLiteral("0"));
    }
    event.start = format.parseDateTime(record.nextRun);
    // A next run that cannot be read gives an event that only carries the record.
    if (!event.start)
        return {event};
    const std::optional<ExportedRule> rule = exportedRule(record, *event.start);
    if (!rule)
        return {event};
    if (rule->startsOnRule) {
        event.rule = rule->rule;
        return {event};
    }
    // The next run on a day of its own; the rule from the run after it.
    const std::optional<double> after =
        nextOccurrence(record.rule, record.parameter, *event.start, *event.start);
    if (!after)
        return {event};
    event.uid = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@varoziz");
    CalendarEvent rest;
    rest.summary = event.summary;
    rest.description = event.description;
    rest.cancelled = event.cancelled;
    rest.start = after;
    rest.rule = rule->rule;
    rest.own.insert(OwnContinues, event.uid);
    return {event, rest};
}

Conversion recordsOf(const std::vector<CalendarEvent>& events, const RegionalFormat& format) {
    Conversion conversion;
    for (const CalendarEvent& event : events) {
        // The second event of an exported reminder: the first holds the whole record.
        if (event.own.contains(OwnContinues))
            continue;
        if (event.own.contains(OwnRule)) {
            ReminderRecord record = ownRecord(event, format);
            if (record.rule == Rule::None)
                conversion.skipped.push_back({record.name,
                                              QStringLiteral("it has no rule Varoziz knows (%1)"),
                                              event.own.value(OwnRule)});
            else
                conversion.records.push_back(std::move(record));
            continue;
        }
        ReminderRecord record;
        const Verdict verdict = fromEvent(event, format, record);
        if (verdict.reason.isEmpty())
            conversion.records.push_back(std::move(record));
        else
            conversion.skipped.push_back(
                {oneLine(event.summary).trimmed(), verdict.reason, verdict.detail});
    }
    return conversion;
}

void giveUniqueNames(std::vector<ReminderRecord>& records, const ReminderStore& store) {
    QSet<QString> taken;
    for (int index = 0; index < store.count(); ++index)
        taken.insert(store.at(index).name);
    for (ReminderRecord& record : records) {
        QString name = record.name;
        for (int n = 2; taken.contains(name); ++n)
            name = QStringLiteral("%1 (%2)").arg(record.name).arg(n);
        record.name = name;
        taken.insert(name);
    }
}

ImportReport importInto(ReminderStore& store, const CalendarFormat& calendar, const QString& path) {
    ImportReport report;
    const CalendarReading reading = calendar.read(path);
    if (!reading.ok()) {
        report.problem = reading.problem;
        return report;
    }
    Conversion conversion = recordsOf(reading.events, store.format());
    giveUniqueNames(conversion.records, store);
    if (!conversion.records.empty()) {
        const StoreResult added = store.appendAll(conversion.records);
        if (!added.ok()) {
            report.problem = {QStringLiteral("The reminders of %1 could not be saved, so none "
                                             "was imported."),
                              added.error};
            return report;
        }
    }
    report.imported = static_cast<int>(conversion.records.size());
    report.skipped = std::move(conversion.skipped);
    return report;
}

CalendarFileProblem exportFrom(const ReminderStore& store, const CalendarFormat& calendar,
                               const QString& path) {
    std::vector<CalendarEvent> events;
    for (int index = 0; index < store.count(); ++index)
        for (CalendarEvent& event : eventsOf(store.at(index), store.format()))
            events.push_back(std::move(event));
    return calendar.write(path, events);
}

} // namespace varoziz::CalendarExchange
