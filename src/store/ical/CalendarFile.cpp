/*
 * Reads iCalendar text into CalendarEvent values and writes them back through libical. Reading
 * screens the raw bytes first (size, UTF-8, the outer BEGIN and END lines, balanced nesting) and
 * only then parses. Each VEVENT or VTODO then becomes an event: its start is converted to the
 * program's local moment, and whatever the program cannot hold is listed in unkeepable. Writing
 * builds one VCALENDAR, adds the machine's zone description when libical knows that zone, adds one
 * VEVENT per event with a display alarm at its start, and saves through QSaveFile. Each root
 * component is owned by the Component unique_ptr.
 */
#include "store/CalendarFile.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTimeZone>
#include <QUuid>

#include <libical/ical.h>

#include <cmath>
#include <memory>

namespace varoziz {
namespace {

// PRODID written into every composed calendar; the version macro joins the text by literal
// concatenation at compile time.
const char* const ProductId = "-//Ruvidez-Uver//Varoziz " VAROZIZ_VERSION "//EN";

// icalcomponent_free also frees the properties and child components added to a component, so one
// Component releases a whole tree.
struct ComponentDeleter {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// A null text becomes a null QString instead of reaching fromUtf8.
QString textOf(const char* text) {
    return text ? QString::fromUtf8(text) : QString();
}

QByteArray utf8(const QString& text) {
    return text.toUtf8();
}

// ---- Times -------------------------------------------------------------------------------

// A moment of the program (local time) as a date and time of the system's zone.
QDateTime localDateTime(double moment) {
    const QDateTime local = DateTimeValue::toDateTime(moment);
    // Rebuilding from the date and clock time ties the value to the system's local zone and keeps
    // the clock fields unchanged.
    return QDateTime(local.date(), local.time(), Qt::LocalTime);
}

// Fields are copied to whole seconds, so milliseconds are dropped. With utc the moment is
// converted first and tagged with libical's UTC zone; otherwise the clock time carries no zone,
// and startProperty adds the TZID parameter.
icaltimetype icalTimeOf(const QDateTime& moment, bool utc) {
    const QDateTime at = utc ? moment.toUTC() : moment;
    icaltimetype time = icaltime_null_time();
    time.year = at.date().year();
    time.month = at.date().month();
    time.day = at.date().day();
    time.hour = at.time().hour();
    time.minute = at.time().minute();
    time.second = at.time().second();
    time.is_date = 0;
    if (utc)
        time.zone = icaltimezone_get_utc_timezone();
    return time;
}

// Only the date and clock fields are used, so the zone of local is ignored; callers pass a time
// already turned to local time.
double momentOf(const QDateTime& local) {
    return DateTimeValue::fromDateTime(local.date(), local.time());
}

// A time of the file in the program's local time. Nothing, with problem set, when it cannot
// be placed: a time zone the file names but does not describe, or a date outside the
// calendar.
std::optional<double> localMomentOf(icaltimetype time, const char* zoneName, QStringList& problems,
                                    int* dayShift = nullptr) {
    // An absent time is not a problem: the caller gets nothing and problems stays unchanged.
    if (icaltime_is_null_time(time))
        return std::nullopt;
    try {
        // A date alone becomes midnight of that day, with no zone conversion.
        if (time.is_date)
            return DateTimeValue::fromParts(time.year, time.month, time.day, 0);
        // A TZID was given but libical attached no zone to the time, so the moment cannot be
        // placed; the TZID text is recorded as the problem.
        if (!icaltime_is_utc(time) && !time.zone && zoneName) {
            problems.append(QStringLiteral("TZID=%1").arg(QString::fromUtf8(zoneName)));
            return std::nullopt;
        }
        // The last argument is milliseconds after midnight: 09:30:15 gives ((9 × 60 + 30) × 60 +
        // 15) × 1000 = 34215000.
        if (!icaltime_is_utc(time) && !time.zone) {
            // A floating time: the same clock time wherever the person is.
            return DateTimeValue::fromParts(time.year, time.month, time.day,
                                            ((time.hour * 60 + time.minute) * 60 + time.second) *
                                                1000);
        }
        // Zoned and UTC times pass through UTC and then through Qt into the system zone, so the
        // result follows the machine's daylight rules for that date.
        const icaltimetype utc = icaltime_convert_to_zone(time, icaltimezone_get_utc_timezone());
        const QDateTime at(QDate(utc.year, utc.month, utc.day),
                           QTime(utc.hour, utc.minute, utc.second), Qt::UTC);
        // Fields that QDate or QTime reject make at invalid; that case is handled like a date
        // DateTimeValue refuses.
        if (!at.isValid())
            throw DateMath::InvalidDate();
        const double local = momentOf(at.toLocalTime());
        // dayShift compares the floor of the local moment with JoinDate of the date written in the
        // file. For example, 23:30 UTC on the 1st, read where the zone is UTC+2, becomes 01:30 on
        // the 2nd, a shift of 1.
        if (dayShift)
            *dayShift = static_cast<int>(std::floor(local) -
                                         DateMath::JoinDate(time.year, time.month, time.day));
        return local;
    } catch (const DateMath::InvalidDate&) {
        // The time is recorded in its iCalendar text form.
        problems.append(QString::fromUtf8(icaltime_as_ical_string(time)));
        return std::nullopt;
    }
}

// The zone named in a property's TZID parameter, if it has one.
const char* zoneNameOf(icalproperty* property) {
    if (!property)
        return nullptr;
    icalparameter* zone = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return zone ? icalparameter_get_tzid(zone) : nullptr;
}

// ---- Rules ---------------------------------------------------------------------------------

const char* frequencyName(CalendarRule::Frequency frequency) {
    switch (frequency) {
    case CalendarRule::Frequency::Yearly:
        return "YEARLY";
    case CalendarRule::Frequency::Monthly:
        return "MONTHLY";
    case CalendarRule::Frequency::Weekly:
        return "WEEKLY";
    case CalendarRule::Frequency::Daily:
        return "DAILY";
    case CalendarRule::Frequency::Hourly:
        return "HOURLY";
    case CalendarRule::Frequency::Minutely:
        return "MINUTELY";
    }
    // A value not matched above is written as daily.
    return "DAILY";
}

// Indexed by (day - 1) % 7, so day 1 is SU and day 7 is SA, the numbering libical uses for
// weekdays.
const char* const WeekdayNames[] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};

QString joined(const QList<int>& numbers) {
    QStringList items;
    for (int n : numbers)
        items.append(QString::number(n));
    return items.join(QLatin1Char(','));
}

// Builds the RRULE text that eventComponent hands back to libical, listing only the parts the rule
// sets; an INTERVAL of 1 is left out. Example: FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE.
QString ruleText(const CalendarRule& rule) {
    QString text = QStringLiteral("FREQ=%1").arg(QLatin1String(frequencyName(rule.frequency)));
    // UNTIL is written in UTC with a trailing Z, so reading it back needs no zone lookup.
    if (rule.until)
        text += QStringLiteral(";UNTIL=%1")
                    .arg(QString::fromUtf8(
                        icaltime_as_ical_string(icalTimeOf(localDateTime(*rule.until), true))));
    if (rule.interval > 1)
        text += QStringLiteral(";INTERVAL=%1").arg(rule.interval);
    if (!rule.byMonth.isEmpty())
        text += QStringLiteral(";BYMONTH=%1").arg(joined(rule.byMonth));
    if (!rule.byMonthDay.isEmpty())
        text += QStringLiteral(";BYMONTHDAY=%1").arg(joined(rule.byMonthDay));
    if (!rule.byDay.isEmpty()) {
        QStringList days;
        for (int day : rule.byDay)
            days.append(QLatin1String(WeekdayNames[(day - 1) % 7]));
        text += QStringLiteral(";BYDAY=%1").arg(days.join(QLatin1Char(',')));
    }
    if (!rule.bySetPosition.isEmpty())
        text += QStringLiteral(";BYSETPOS=%1").arg(joined(rule.bySetPosition));
    if (rule.weekStartsSunday)
        text += QStringLiteral(";WKST=SU");
    return text;
}

// The part of a rule's text that starts with name ("BYDAY=2TU"), as the file writes it.
QString rulePart(const QString& rule, QLatin1String name) {
    // Matches by prefix, ignoring case, so asking for BYDAY finds BYDAY=2TU. When no part matches,
    // the bare name comes back, so the caller can still record which part was dropped.
    for (const QString& part : rule.split(QLatin1Char(';')))
        if (part.startsWith(name, Qt::CaseInsensitive))
            return part;
    return name;
}

// libical ends each BY array with ICAL_RECURRENCE_ARRAY_MAX; values are taken up to that end
// marker or the array's size, whichever comes first.
template <std::size_t N> QList<int> numbersOf(const short (&values)[N]) {
    QList<int> numbers;
    for (std::size_t i = 0; i < N && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        numbers.append(values[i]);
    return numbers;
}

// Only the first slot is checked, since an empty array starts with the end marker.
template <std::size_t N> bool hasAny(const short (&values)[N]) {
    return values[0] != ICAL_RECURRENCE_ARRAY_MAX;
}

CalendarRule readRule(icalproperty* property) {
    const icalrecurrencetype recurrence = icalproperty_get_rrule(property);
    // The rule's text is used only to quote dropped parts in unkeepable.
    const QString text = textOf(icalproperty_get_value_as_string(property));
    CalendarRule rule;
    switch (recurrence.freq) {
    case ICAL_YEARLY_RECURRENCE:
        rule.frequency = CalendarRule::Frequency::Yearly;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        rule.frequency = CalendarRule::Frequency::Monthly;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        rule.frequency = CalendarRule::Frequency::Weekly;
        break;
    case ICAL_DAILY_RECURRENCE:
        rule.frequency = CalendarRule::Frequency::Daily;
        break;
    case ICAL_HOURLY_RECURRENCE:
        rule.frequency = CalendarRule::Frequency::Hourly;
        break;
    case ICAL_MINUTELY_RECURRENCE:
        rule.frequency = CalendarRule::Frequency::Minutely;
        break;
    default:
        rule.unkeepable.append(rulePart(text, QLatin1String("FREQ")));
        break;
    }
    // Anything below 1 is read as 1, so a missing or zero INTERVAL means every period.
    rule.interval = recurrence.interval < 1 ? 1 : recurrence.interval;
    // CalendarRule has no count, so any COUNT is listed as unkeepable.
    if (recurrence.count != 0)
        rule.unkeepable.append(rulePart(text, QLatin1String("COUNT")));
    if (!icaltime_is_null_time(recurrence.until)) {
        QStringList untilProblems;
        icaltimetype until = recurrence.until;
        // A date alone ends the rule with that whole day.
        if (until.is_date) {
            until.is_date = 0;
            until.hour = 23;
            until.minute = 59;
            until.second = 59;
        }
        // No zone name is passed, so an UNTIL without a resolved zone is taken as floating.
        // untilProblems is discarded because the whole UNTIL part is quoted instead.
        rule.until = localMomentOf(until, nullptr, untilProblems);
        if (!rule.until)
            rule.unkeepable.append(rulePart(text, QLatin1String("UNTIL")));
    }
    if (hasAny(recurrence.by_second))
        rule.unkeepable.append(rulePart(text, QLatin1String("BYSECOND")));
    if (hasAny(recurrence.by_minute))
        rule.unkeepable.append(rulePart(text, QLatin1String("BYMINUTE")));
    if (hasAny(recurrence.by_hour))
        rule.unkeepable.append(rulePart(text, QLatin1String("BYHOUR")));
    if (hasAny(recurrence.by_year_day))
        rule.unkeepable.append(rulePart(text, QLatin1String("BYYEARDAY")));
    if (hasAny(recurrence.by_week_no))
        rule.unkeepable.append(rulePart(text, QLatin1String("BYWEEKNO")));
    // Weekdays with an ordinal, like 2TU or -1FR, cannot be held. The first such value lists BYDAY
    // and stops the loop, and the plain weekdays met before it stay in byDay.
    for (int value : numbersOf(recurrence.by_day)) {
        if (icalrecurrencetype_day_position(static_cast<short>(value)) != 0) {
            rule.unkeepable.append(rulePart(text, QLatin1String("BYDAY")));
            break;
        }
        // This is libical's weekday number, Sunday 1 to Saturday 7, which ruleText maps back
        // through WeekdayNames.
        rule.byDay.append(
            static_cast<int>(icalrecurrencetype_day_day_of_week(static_cast<short>(value))));
    }
    rule.byMonthDay = numbersOf(recurrence.by_month_day);
    rule.byMonth = numbersOf(recurrence.by_month);
    rule.bySetPosition = numbersOf(recurrence.by_set_pos);
    // Only a Sunday week start is kept; any other WKST is read as false, which ruleText writes as
    // no WKST at all.
    rule.weekStartsSunday = recurrence.week_start == ICAL_SUNDAY_WEEKDAY;
    return rule;
}

// ---- Reading -------------------------------------------------------------------------------

// The first error the library noted while reading the component, if any.
QString readingError(icalcomponent* component) {
    // libical notes what it could not parse as X-LIC-ERROR properties inside the component instead
    // of failing the whole parse.
    icalproperty* error = icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
    return error ? textOf(icalproperty_get_xlicerror(error)) : QString();
}

CalendarEvent readEvent(icalcomponent* component) {
    CalendarEvent event;
    // A VTODO's due time serves as its start, so tasks and events reach the program in the same
    // shape.
    const bool task = icalcomponent_isa(component) == ICAL_VTODO_COMPONENT;
    event.uid = textOf(icalcomponent_get_uid(component));
    event.summary = textOf(icalcomponent_get_summary(component));
    event.description = textOf(icalcomponent_get_description(component));
    if (const QString error = readingError(component); !error.isEmpty())
        event.unkeepable.append(error);

    // The property is fetched besides the value because the TZID parameter sits on the property.
    icalproperty* startProperty = icalcomponent_get_first_property(
        component, task ? ICAL_DUE_PROPERTY : ICAL_DTSTART_PROPERTY);
    if (startProperty) {
        const icaltimetype start =
            task ? icalcomponent_get_due(component) : icalcomponent_get_dtstart(component);
        event.start =
            localMomentOf(start, zoneNameOf(startProperty), event.unkeepable, &event.startDayShift);
        // UTC times carry no TZID, so they are named UTC here; a floating time gives an empty
        // zone.
        event.startZone =
            icaltime_is_utc(start) ? QStringLiteral("UTC") : textOf(zoneNameOf(startProperty));
    }

    // Only the first RRULE is read; each further one adds another RRULE entry to unkeepable.
    int rules = 0;
    for (icalproperty* property = icalcomponent_get_first_property(component, ICAL_ANY_PROPERTY);
         property; property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY)) {
        switch (icalproperty_isa(property)) {
        case ICAL_RRULE_PROPERTY:
            if (++rules == 1)
                event.rule = readRule(property);
            else
                event.unkeepable.append(QStringLiteral("RRULE"));
            break;
        case ICAL_RDATE_PROPERTY:
        case ICAL_EXDATE_PROPERTY:
        case ICAL_EXRULE_PROPERTY:
        // Extra dates, exclusions and overrides cannot be held; each kind is listed once, however
        // often it appears.
        case ICAL_RECURRENCEID_PROPERTY: {
            const QString name = textOf(icalproperty_kind_to_string(icalproperty_isa(property)));
            if (!event.unkeepable.contains(name))
                event.unkeepable.append(name);
            break;
        }
        case ICAL_STATUS_PROPERTY:
            // A later STATUS overrides an earlier one, and any status other than CANCELLED clears
            // the flag.
            event.cancelled = icalproperty_get_status(property) == ICAL_STATUS_CANCELLED;
            break;
        case ICAL_X_PROPERTY: {
            const QString name = textOf(icalproperty_get_x_name(property));
            // Only the program's own X-VAROZIZ- properties are kept. They are keyed in upper case,
            // so a name differing only in letter case lands on the same key and the last value
            // read wins.
            if (name.startsWith(QLatin1String("X-VAROZIZ-"), Qt::CaseInsensitive))
                event.own.insert(name.toUpper(), textOf(icalproperty_get_x(property)));
            break;
        }
        default:
            break;
        }
    }
    return event;
}

void readEventsOf(icalcomponent* calendar, std::vector<CalendarEvent>& events) {
    // Only direct children are visited, so a VALARM inside an event is not read as an event, and
    // VTIMEZONE and other kinds are skipped.
    for (icalcomponent* component = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT);
         component; component = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(component);
        if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTODO_COMPONENT)
            events.push_back(readEvent(component));
    }
}

// parse and read leave the %1 in these problem texts unfilled.
const QString NotCalendarText =
    QStringLiteral("%1 is not a calendar file: it does not start as an iCalendar file does.");
const QString CutShortText =
    QStringLiteral("%1 is incomplete: the calendar in it is cut short. Nothing was imported.");

// The lines of the text that are not empty, first and last.
std::pair<QByteArray, QByteArray> outerLines(const QByteArray& text) {
    // Splitting on LF and trimming each line handles CR LF endings too, since the CR is trimmed
    // away.
    QByteArray first;
    QByteArray last;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (first.isEmpty())
            first = trimmed;
        last = trimmed;
    }
    // Both lines are upper-cased, so BEGIN:vcalendar still matches.
    return {first.toUpper(), last.toUpper()};
}

// Whether every BEGIN line has its END: a file cut short inside an event still may end with a
// line the library accepts.
bool balanced(const QByteArray& text) {
    // An END before its BEGIN drives depth below zero and fails at once; an unclosed BEGIN leaves
    // depth above zero. For example, BEGIN:VCALENDAR, BEGIN:VEVENT, END:VCALENDAR ends at depth 1,
    // so the file counts as cut short.
    qsizetype depth = 0;
    for (const QByteArray& line : text.split('\n')) {
        const QByteArray upper = line.trimmed().toUpper();
        if (upper.startsWith("BEGIN:"))
            ++depth;
        else if (upper.startsWith("END:") && --depth < 0)
            return false;
    }
    return depth == 0;
}

// ---- Writing -------------------------------------------------------------------------------

// The machine's time zone as the library knows it; none when the machine runs on UTC or the
// library has no description of the zone, and times are then written in UTC.
icaltimezone* machineZone() {
    // These identifiers are the common spellings of UTC. Any other identifier is looked up among
    // libical's built-in zones, which yields null for one it does not know.
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty() || id == "UTC" || id == "GMT" || id == "Etc/UTC" || id == "Etc/GMT")
        return nullptr;
    return icaltimezone_get_builtin_timezone(id.constData());
}

// The description of the zone, named by its plain identifier so that other programs find it
// in their own zone tables too.
icalcomponent* zoneComponent(icaltimezone* zone, const char* id) {
    // The zone's own component stays with the zone, so a clone is made; the clone becomes the
    // calendar's child and is freed with it.
    icalcomponent* component = icalcomponent_new_clone(icaltimezone_get_component(zone));
    icalproperty* tzid = icalcomponent_get_first_property(component, ICAL_TZID_PROPERTY);
    // Renaming makes the VTIMEZONE's TZID equal to the TZID parameter startProperty writes, since
    // compose passes both the same systemTimeZoneId text.
    if (tzid)
        icalproperty_set_tzid(tzid, id);
    return component;
}

icalproperty* startProperty(double moment, const char* zoneId) {
    const QDateTime local = localDateTime(moment);
    // Without a zone, the start is written in UTC with a Z; with one, as the local clock time plus
    // a TZID parameter.
    icalproperty* property = icalproperty_new_dtstart(icalTimeOf(local, zoneId == nullptr));
    if (zoneId)
        icalproperty_add_parameter(property, icalparameter_new_tzid(zoneId));
    return property;
}

// Writes back the X-VAROZIZ- values that readEvent collected, under their upper-case names.
void addOwn(icalcomponent* component, const QString& name, const QString& value) {
    icalproperty* property = icalproperty_new_x(utf8(value).constData());
    icalproperty_set_x_name(property, utf8(name).constData());
    icalcomponent_add_property(component, property);
}

icalcomponent* eventComponent(const CalendarEvent& event, const char* zoneId,
                              const icaltimetype& stamp) {
    // Every event is written as a VEVENT, including one that was read from a VTODO.
    icalcomponent* component = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // An event without a UID gets a fresh random one, a braceless UUID followed by @varoziz.
    const QString uid = event.uid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) +
                                                  QStringLiteral("@varoziz")
                                            : event.uid;
    icalcomponent_add_property(component, icalproperty_new_uid(utf8(uid).constData()));
    // All events of one file share the single DTSTAMP that compose took.
    icalcomponent_add_property(component, icalproperty_new_dtstamp(stamp));
    if (event.start)
        icalcomponent_add_property(component, startProperty(*event.start, zoneId));
    if (event.rule) {
        // The rule travels as text and is parsed back by libical, so ruleText must produce valid
        // RRULE syntax.
        const icalrecurrencetype recurrence =
            icalrecurrencetype_from_string(utf8(ruleText(*event.rule)).constData());
        icalcomponent_add_property(component, icalproperty_new_rrule(recurrence));
    }
    // SUMMARY is always written, empty when the event has none; DESCRIPTION only when it has text.
    icalcomponent_add_property(component,
                               icalproperty_new_summary(utf8(event.summary).constData()));
    if (!event.description.isEmpty())
        icalcomponent_add_property(
            component, icalproperty_new_description(utf8(event.description).constData()));
    if (event.cancelled)
        icalcomponent_add_property(component, icalproperty_new_status(ICAL_STATUS_CANCELLED));
    for (auto it = event.own.cbegin(); it != event.own.cend(); ++it)
        addOwn(component, it.key(), it.value());
    // A display alarm with a zero trigger fires at the start itself and shows the summary. An
    // event without a start gets no alarm.
    if (event.start) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_null_duration();
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_property(alarm,
                                   icalproperty_new_description(utf8(event.summary).constData()));
        icalcomponent_add_component(component, alarm);
    }
    return component;
}

} // namespace

namespace CalendarFile {

// Only a failure to open, a size over the limit or a read error stops here; every other verdict
// comes from parse.
CalendarReading read(const QString& path) {
    CalendarReading reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.problem = {QStringLiteral("The calendar file %1 could not be opened."),
                           file.errorString()};
        return reading;
    }
    if (file.size() > MaxFileSize) {
        reading.problem = {QStringLiteral("%1 is too large to be a calendar of reminders "
                                          "(more than 16 MB). Nothing was imported."),
                           {}};
        return reading;
    }
    // The read is capped at MaxFileSize + 1 bytes, so a file that grows after the size check is
    // still caught by parse's own size test.
    const QByteArray text = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        reading.problem = {QStringLiteral("The calendar file %1 could not be read."),
                           file.errorString()};
        return reading;
    }
    return parse(text);
}

// Screens the bytes before handing them to libical: size, UTF-8 validity, outer lines, nesting.
// Each failure returns with only problem set and no events.
CalendarReading parse(const QByteArray& original) {
    CalendarReading reading;
    if (original.size() > MaxFileSize) {
        reading.problem = {QStringLiteral("%1 is too large to be a calendar of reminders "
                                          "(more than 16 MB). Nothing was imported."),
                           {}};
        return reading;
    }
    QByteArray text = original;
    // A leading byte order mark is dropped so the first line can match BEGIN:VCALENDAR.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // The whole text is decoded only to learn whether it is valid UTF-8; the decoded string is
    // thrown away.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder.decode(text));
    // icalparser_parse_string takes a C string, so a NUL byte would end the text early.
    if (decoder.hasError() || text.contains('\0')) {
        reading.problem = {QStringLiteral("%1 is not a calendar file: it is not UTF-8 text."), {}};
        return reading;
    }
    const auto [first, last] = outerLines(text);
    if (first != "BEGIN:VCALENDAR") {
        reading.problem = {NotCalendarText, {}};
        return reading;
    }
    // A cut-off file may still parse, so the last line and the nesting are checked before libical
    // sees the text.
    if (last != "END:VCALENDAR" || !balanced(text)) {
        reading.problem = {CutShortText, {}};
        return reading;
    }
    // The parsed tree is freed when parse returns; by then the events hold their own Qt copies of
    // the values.
    const Component root(icalparser_parse_string(text.constData()));
    if (!root) {
        // Text that starts as a calendar but that libical still cannot turn into a component is
        // reported as not a calendar.
        reading.problem = {NotCalendarText, {}};
        return reading;
    }
    // A single calendar parses to a VCALENDAR root; otherwise each VCALENDAR child is read in
    // turn, all appending to one list of events.
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        readEventsOf(root.get(), reading.events);
    } else {
        // Several calendars in one file come inside a root of the library's own.
        for (icalcomponent* calendar =
                 icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT);
             calendar;
             calendar = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            readEventsOf(calendar, reading.events);
    }
    return reading;
}

QByteArray compose(const std::vector<CalendarEvent>& events) {
    const Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(ProductId));
    // zoneId is held for the whole function because its constData is used both in the VTIMEZONE
    // and in every start's TZID parameter.
    const QByteArray zoneId = QTimeZone::systemTimeZoneId();
    icaltimezone* zone = machineZone();
    // The VTIMEZONE is added before any event that refers to it by TZID.
    if (zone)
        icalcomponent_add_component(calendar.get(), zoneComponent(zone, zoneId.constData()));
    // The stamp is taken once, in UTC and to whole seconds, for every event in the file.
    const icaltimetype stamp = icalTimeOf(QDateTime::currentDateTimeUtc(), true);
    for (const CalendarEvent& event : events)
        icalcomponent_add_component(
            calendar.get(), eventComponent(event, zone ? zoneId.constData() : nullptr, stamp));
    // The library's text belongs to its ring buffer of temporary texts.
    return QByteArray(icalcomponent_as_ical_string(calendar.get()));
}

// QSaveFile writes to a temporary file and replaces path only on commit, so a failed write leaves
// any earlier file whole.
CalendarFileProblem write(const QString& path, const std::vector<CalendarEvent>& events) {
    const QByteArray text = compose(events);
    QSaveFile file(path);
    // The first failing step stops the chain, and errorString then describes that step.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return {QStringLiteral("The calendar file %1 could not be written."), file.errorString()};
    return {};
}

} // namespace CalendarFile
} // namespace varoziz
