/*
 * Puts a reminder's rule and its coming runs into words for display. Every sentence goes through
 * tr, so a catalogue can replace it, and each name list is a single '|'-separated text split on
 * demand. The constructor settles once whether dates show the month before the day and caches the
 * short day and month names; rule builds the rule sentence with the anchor's time of day; the
 * summary overloads read the stored run, ask UpcomingRuns for at most SummaryRuns runs, and
 * summaryOf adds a second line saying what comes next.
 */
#include "schedule/RuleWords.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "schedule/RuleParameter.h"
#include "schedule/UpcomingRuns.h"

#include <QDate>
#include <QTime>

namespace varoziz {
namespace {

// Each list is one text of the catalogue, so a language can give a name the article or the
// form its sentences need.
constexpr const char* WeekdayNames = "Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday";
constexpr const char* ShortWeekdayNames = "Sun|Mon|Tue|Wed|Thu|Fri|Sat";
constexpr const char* MonthNames =
    "January|February|March|April|May|June|July|August|September|October|November|December";
constexpr const char* ShortMonthNames = "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec";
constexpr const char* DayOrdinals =
    "1st|2nd|3rd|4th|5th|6th|7th|8th|9th|10th|11th|12th|13th|14th|15th|16th|17th|18th|19th|"
    "20th|21st|22nd|23rd|24th|25th|26th|27th|28th|29th|30th|31st";

// Every month has 28 days; a listed day beyond that falls on the last day of a shorter month.
constexpr int DaysEveryMonthHas = 28;

// Ascending order, so the last entry is the largest listed day.
QList<int> listedDays(const DayListRule& rule, int maxDay) {
    QList<int> days;
    for (int day = 1; day <= maxDay; ++day)
        if (rule.lists(day))
            days.append(day);
    return days;
}

} // namespace

RuleWords::RuleWords(const Translate& translate, const RegionalFormat& format, bool clock24)
    : m_translate(translate)
    , m_format(format)
    , m_clock24(clock24) {
    const QString pattern = format.shortDatePattern();
    // The first 'M' before the first 'd' in the short date pattern: "MM/dd/yyyy" gives month
    // first, "dd.MM.yyyy" day first.
    m_monthFirst = pattern.indexOf(QLatin1Char('M')) < pattern.indexOf(QLatin1Char('d'));
    // Built once here, so runText indexes the lists instead of splitting a catalogue text for
    // every run.
    for (int i = 0; i < 7; ++i)
        m_shortDays.append(names(ShortWeekdayNames, 7, i));
    for (int i = 0; i < 12; ++i)
        m_shortMonths.append(names(ShortMonthNames, 12, i));
}

QString RuleWords::tr(const char* text) const {
    const QString designed = QString::fromUtf8(text);
    return m_translate ? m_translate(designed) : designed;
}

// A catalogue that lacks the list, or gives it with another number of names, leaves the
// English names.
QString RuleWords::names(const char* list, int count, int index) const {
    QStringList translated = tr(list).split(QLatin1Char('|'));
    // E.g. a weekday list translated into six names falls back to all seven English ones, so index
    // stays within range.
    if (translated.size() != count)
        translated = QString::fromUtf8(list).split(QLatin1Char('|'));
    return translated.at(index);
}

QString RuleWords::timeOfDay(double moment) const {
    const QTime time = DateTimeValue::toTime(moment);
    if (m_clock24)
        return time.toString(QStringLiteral("HH:mm"));
    // Hours 0 and 12 read as 12: 00:30 becomes 12:30 AM and 13:05 becomes 01:05 PM, the hour
    // padded to two digits.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString RuleWords::run(double moment, double now, bool dayNameWithYear) const {
    // The year is named only when the run falls in another year than now; a run in this year
    // always gets its day name, one in another year only when dayNameWithYear asks for it.
    const bool withYear = DateTimeValue::toDate(moment).year() != DateMath::SplitDate(now).year;
    return runText(moment, withYear, !withYear || dayNameWithYear);
}

QString RuleWords::runText(double moment, bool withYear, bool dayName) const {
    const QDate date = DateTimeValue::toDate(moment);
    // A moment that gives no valid date yields an empty text.
    if (!date.isValid())
        return {};
    const QString day = QString::number(date.day());
    const QString& month = m_shortMonths.at(date.month() - 1);
    QString text = m_monthFirst ? month + QLatin1Char(' ') + day : day + QLatin1Char(' ') + month;
    // QDate counts Monday 1 to Sunday 7; % 7 turns Sunday into 0, the first short name.
    if (dayName)
        text.prepend(m_shortDays.at(date.dayOfWeek() % 7) + QLatin1Char(' '));
    if (withYear)
        text += QLatin1Char(' ') + QString::number(date.year());
    return text + QLatin1Char(' ') + timeOfDay(moment);
}

QString RuleWords::runList(const std::vector<double>& runs, double now) const {
    QStringList texts;
    for (double moment : runs)
        texts.append(run(moment, now));
    return texts.join(QStringLiteral(", "));
}

// "Monday and Thursday", "1st, 15th and 31st (or the last day)": the sentence around the list
// joins its last name, so the words before it are given here separated by commas.
QString RuleWords::dayList(const QList<int>& days, bool weekly) const {
    if (days.isEmpty())
        return {};
    QStringList texts;
    for (int day : days)
        texts.append(weekly ? names(WeekdayNames, 7, day - 1) : names(DayOrdinals, 31, day - 1));
    // Only the last name gets the remark: days are ascending, so if any listed day is past the
    // 28th, the last one is.
    if (!weekly && days.last() > DaysEveryMonthHas)
        texts.last() = tr("%1 (or the last day)").arg(texts.last());
    return texts.join(QStringLiteral(", "));
}

QString RuleWords::rule(Rule rule, QStringView parameter, double anchor) const {
    const QString at = timeOfDay(anchor);
    const QString unreadable = tr("Its rule cannot be read, so it never comes");
    switch (rule) {
    case Rule::Yearly: {
        const QDate date = DateTimeValue::toDate(anchor);
        if (!date.isValid())
            return unreadable;
        // Only an anchor that is itself 29 February gets this sentence; once the run has moved to
        // 28 February the ordinary one is used.
        if (date.month() == 2 && date.day() == 29)
            return tr("Every year on 29 February until a common year, then on 28 February, at %1")
                .arg(at);
        // The day fills %1 as a number; the month name and the time fill %2 and %3.
        return tr("Every year on %1 %2 at %3")
            .arg(date.day())
            .arg(names(MonthNames, 12, date.month() - 1), at);
    }
    case Rule::Monthly:
    case Rule::Weekly: {
        const bool weekly = rule == Rule::Weekly;
        const std::optional<DayListRule> listed =
            RuleParameter::dayList(parameter, weekly ? 7 : 31);
        if (!listed)
            return unreadable;
        const QList<int> days = listedDays(*listed, weekly ? 7 : 31);
        const QString all = dayList(days, weekly);
        // With one listed day this is empty and unused; dayList refuses a list without days, so
        // days.first and days.last never see an empty list.
        const QString allButLast = dayList(days.first(days.size() - 1), weekly);
        const QString last = dayList(days.last(1), weekly);
        const bool one = days.size() == 1;
        // An interval of 1 is worded without a count: "1|1|15" gives "Every month on the 1st and
        // 15th", while "2|1|15" gives "Every 2 months on the 1st and 15th".
        if (listed->interval == 1) {
            if (weekly)
                return one ? tr("Every week on %1 at %2").arg(all, at)
                           : tr("Every week on %1 and %2 at %3").arg(allButLast, last, at);
            return one ? tr("Every month on the %1 at %2").arg(all, at)
                       : tr("Every month on the %1 and %2 at %3").arg(allButLast, last, at);
        }
        const QString n = QString::number(listed->interval);
        if (weekly)
            return one ? tr("Every %1 weeks on %2 at %3").arg(n, all, at)
                       : tr("Every %1 weeks on %2 and %3 at %4").arg(n, allButLast, last, at);
        return one ? tr("Every %1 months on the %2 at %3").arg(n, all, at)
                   : tr("Every %1 months on the %2 and %3 at %4").arg(n, allButLast, last, at);
    }
    case Rule::Daily: {
        const std::optional<int> interval = RuleParameter::dayInterval(parameter);
        if (!interval)
            return unreadable;
        return *interval == 1 ? tr("Every day at %1").arg(at)
                              : tr("Every %1 days at %2").arg(QString::number(*interval), at);
    }
    case Rule::TodayOnly: {
        const std::optional<int> minutes = RuleParameter::minuteInterval(parameter);
        if (!minutes)
            return unreadable;
        // Whole hours are worded as hours: 120 gives "Every 2 hours", 60 "Every hour", 90 stays
        // "Every 90 minutes".
        if (*minutes % 60 == 0) {
            const int hours = *minutes / 60;
            return hours == 1 ? tr("Every hour from %1 until the day ends").arg(at)
                              : tr("Every %1 hours from %2 until the day ends")
                                    .arg(QString::number(hours), at);
        }
        return *minutes == 1 ? tr("Every minute from %1 until the day ends").arg(at)
                             : tr("Every %1 minutes from %2 until the day ends")
                                   .arg(QString::number(*minutes), at);
    }
    case Rule::RunOnce:
        // A single run is no series: its year is always named.
        return tr("Once, on %1").arg(runText(anchor, true));
    case Rule::None:
        break;
    }
    return unreadable;
}

QString RuleWords::summaryOf(const ReminderRecord& record, double anchor,
                             const std::vector<double>& runs, double now) const {
    const QString words = rule(record.rule, computationParameter(record), anchor);
    // A switched-off reminder shows its rule but never its runs, whatever runs holds.
    if (!record.active)
        return words + QLatin1Char('\n') + tr("Switched off, so it does not come");
    if (runs.empty())
        return words + QLatin1Char('\n') + tr("Nothing more to come");
    return words + QLatin1Char('\n') + tr("Next: %1").arg(runList(runs, now));
}

QString RuleWords::summary(const ReminderRecord& record, double now) const {
    // A stored run that cannot be read gives the unreadable sentence, whatever the rule; otherwise
    // it is the anchor.
    const std::optional<double> stored = m_format.parseDateTime(record.nextRun);
    if (!stored)
        return rule(Rule::None, {}, now);
    // Runs are looked for up to 31 December 9999, at most SummaryRuns of them.
    const std::vector<double> runs = UpcomingRuns(m_format).runs(
        record, now, DateTimeValue::fromParts(9999, 12, 31, 0), SummaryRuns);
    return summaryOf(record, *stored, runs, now);
}

QString RuleWords::summary(const ReminderStore& store, int index, double now) const {
    const std::optional<double> stored = store.nextRunOf(index);
    const ReminderRecord record = store.at(index);
    if (!stored)
        return rule(Rule::None, {}, now);
    const std::optional<SnoozeSlot>& snooze = store.snoozeOf(index);
    // A snoozed reminder is described from the run its snooze postponed, so its time of day and
    // its Once date stay those of the schedule, not of the snooze.
    const double anchor = snooze ? snooze->slot : *stored;
    std::vector<double> runs;
    // Runs are only computed for an active reminder; the store's own format reads them, and the
    // snooze slot lets them be counted from the postponed run.
    if (record.active)
        runs = UpcomingRuns(store.format())
                   .runs(record.rule, computationParameter(record), *stored, now,
                         DateTimeValue::fromParts(9999, 12, 31, 0), SummaryRuns,
                         snooze ? std::optional(snooze->slot) : std::nullopt);
    return summaryOf(record, anchor, runs, now);
}

} // namespace varoziz
