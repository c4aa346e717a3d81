#include "calendar/RegionalFormat.h"
#include "schedule/NextRunComputation.h"

#include "ScheduleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

using namespace varoziz;
using test::shown;
namespace chr = std::chrono;

namespace {

constexpr chr::sys_days Epoch = chr::sys_days(chr::year(1899) / 12 / 30);
constexpr double MsPerDay = 86400000.0;

struct Record {
    QString rule;
    QString parameter;
    int interval = 1; // as the rule reads it
    std::vector<int> days;
    std::int64_t storedDay = 0;
    std::int64_t storedMs = 0; // time of day
};

double momentOf(std::int64_t day, std::int64_t ms) {
    return static_cast<double>(day) + static_cast<double>(ms) / MsPerDay;
}

chr::year_month_day civilOf(std::int64_t day) {
    return chr::year_month_day(Epoch + chr::days(day));
}

int weekdayOf(std::int64_t day) {
    return static_cast<int>(chr::weekday(Epoch + chr::days(day)).c_encoding()) + 1;
}

unsigned lastDayOf(const chr::year_month_day& date) {
    return static_cast<unsigned>(
        chr::year_month_day_last(date.year() / date.month() / chr::last).day());
}

int monthIndexOf(const chr::year_month_day& date) {
    return static_cast<int>(date.year()) * 12 +
           static_cast<int>(static_cast<unsigned>(date.month()));
}

bool listed(const Record& r, int value) {
    return std::find(r.days.begin(), r.days.end(), value) != r.days.end();
}

// Whether a calendar day after the stored run's day carries an occurrence, straight from the
// rules as a person would state them, with the standard calendar: no stepping.
bool occursOn(const Record& r, std::int64_t day) {
    if (day <= r.storedDay)
        return false;
    const chr::year_month_day stored = civilOf(r.storedDay);
    const chr::year_month_day date = civilOf(day);
    if (r.rule == u"Daily")
        return (day - r.storedDay) % r.interval == 0;
    if (r.rule == u"Yearly") {
        const bool leapDay = stored.month() == chr::February && stored.day() == chr::day(29);
        const chr::day wanted = leapDay ? chr::day(28) : stored.day();
        return date.year() > stored.year() && date.month() == stored.month() &&
               date.day() == wanted;
    }
    if (r.rule == u"Weekly") {
        const std::int64_t storedWeek = r.storedDay - (weekdayOf(r.storedDay) - 1);
        const std::int64_t week = day - (weekdayOf(day) - 1);
        const std::int64_t weeks = (week - storedWeek) / 7;
        return listed(r, weekdayOf(day)) && (weeks == 0 || weeks % r.interval == 0);
    }
    // Monthly: a listed day, or the month's last day standing in for listed days beyond it.
    const int months = monthIndexOf(date) - monthIndexOf(stored);
    if (months != 0 && months % r.interval != 0)
        return false;
    const auto dayOfMonth = static_cast<int>(static_cast<unsigned>(date.day()));
    const auto last = static_cast<int>(lastDayOf(date));
    for (int d : r.days)
        if (std::min(d, last) == dayOfMonth)
            return true;
    return false;
}

// The first occurrence later than now (by more than a millisecond), found day by day.
double expectedNextRun(const Record& r, double now) {
    for (std::int64_t day = r.storedDay + 1;; ++day) {
        if (!occursOn(r, day))
            continue;
        const double candidate = momentOf(day, r.storedMs);
        if (candidate - now >= 1.0 / MsPerDay)
            return candidate;
    }
}

Record randomRecord(std::mt19937& rng) {
    Record r;
    const char* rules[] = {"Yearly", "Monthly", "Weekly", "Daily"};
    r.rule = QString::fromLatin1(rules[std::uniform_int_distribution<int>(0, 3)(rng)]);
    const int digit = std::uniform_int_distribution<int>(0, 9)(rng);
    r.interval = digit == 0 ? 1 : digit;
    // Stored runs from 1990 to 2040, at whole seconds as the next-run text keeps them.
    r.storedDay = std::uniform_int_distribution<std::int64_t>(32874, 51136)(rng);
    r.storedMs = std::uniform_int_distribution<std::int64_t>(0, 86399)(rng) * 1000;
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0)
        r.storedMs = 0;
    if (r.rule == u"Yearly") {
        r.parameter = QStringLiteral("1");
        if (std::uniform_int_distribution<int>(0, 4)(rng) == 0) // plenty of leap days
            r.storedDay = static_cast<std::int64_t>(
                DateMath::JoinDate(4 * std::uniform_int_distribution<int>(498, 509)(rng), 2, 29));
    } else if (r.rule == u"Daily") {
        r.parameter = QString::number(digit);
    } else {
        const int maxDay = r.rule == u"Monthly" ? 31 : 7;
        // Few days at a time, with the month's last days well represented.
        const int count = std::uniform_int_distribution<int>(1, r.rule == u"Monthly" ? 5 : 4)(rng);
        std::uniform_int_distribution<int> anyDay(1, maxDay);
        std::uniform_int_distribution<int> lateDay(27, 31);
        for (int i = 0; i < count; ++i) {
            const int d = maxDay == 31 && i % 2 == 0 ? lateDay(rng) : anyDay(rng);
            if (!listed(r, d))
                r.days.push_back(d);
        }
        std::sort(r.days.begin(), r.days.end());
        r.parameter = QString::number(digit);
        for (int d : r.days)
            r.parameter += QLatin1Char('|') + QString::number(d);
        if (std::uniform_int_distribution<int>(0, 1)(rng) == 0)
            r.parameter += QLatin1Char('|');
    }
    return r;
}

// Now: before the stored run, just after it, or anything up to four years later, often at
// the stored run's time of day so that it lands on occurrences exactly.
double randomNow(std::mt19937& rng, const Record& r) {
    const double stored = momentOf(r.storedDay, r.storedMs);
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 0:
        return stored - std::uniform_real_distribution<double>(0.0, 30.0)(rng);
    case 1:
        return stored + std::uniform_int_distribution<int>(0, 3)(rng) / (2.0 * MsPerDay);
    case 2: {
        const auto day = r.storedDay + std::uniform_int_distribution<int>(0, 1500)(rng);
        const int shift = std::uniform_int_distribution<int>(-1, 1)(rng);
        return momentOf(day, r.storedMs) + shift / MsPerDay;
    }
    default:
        return stored + std::uniform_real_distribution<double>(0.0, 1500.0)(rng);
    }
}

} // namespace

// For many random records and clock readings: a due answer offers the first occurrence of
// the rule later than now, on a listed day at the stored run's time; a reminder not yet
// reached is not due.
TEST(NextRunProperty, DueAnswerIsTheFirstOccurrenceAfterNow) {
    RegionalFormat format{test::britishLocale()};
    const NextRunComputation computation{format};
    std::mt19937 rng(20150105);
    int due = 0;
    for (int i = 0; i < 6000; ++i) {
        const Record r = randomRecord(rng);
        const double stored = momentOf(r.storedDay, r.storedMs);
        const double now = randomNow(rng, r);
        const std::string what = r.rule.toStdString() + " " + r.parameter.toStdString() +
                                 " stored " + shown(stored) + ", now " + shown(now);
        const DueVerdict verdict = computation.ProcessDate(
            ruleFromKeyword(r.rule), format.formatDateTime(stored), r.parameter, now);
        // Repeating rules are never shown for the last time and never expire.
        ASSERT_TRUE(verdict.kind == DueVerdict::Kind::Due ||
                    verdict.kind == DueVerdict::Kind::NotDue)
            << what;
        const bool answer = verdict.kind == DueVerdict::Kind::Due;
        ASSERT_EQ(answer, now - stored >= 1.0 / MsPerDay) << what;
        if (!answer) {
            ASSERT_FALSE(verdict.nextRun.has_value()) << what;
            continue;
        }
        ++due;
        ASSERT_TRUE(verdict.nextRun.has_value()) << what;
        const double next = *verdict.nextRun;
        ASSERT_EQ(DateMath::CompareDateTime(next, now), 1) << what;
        const auto parts = DateTimeValue::split(next);
        ASSERT_EQ(parts.msecs, r.storedMs) << what << ": next " << shown(next);
        ASSERT_TRUE(occursOn(r, parts.days)) << what << ": next " << shown(next);
        ASSERT_EQ(shown(next), shown(expectedNextRun(r, now))) << what;
        const auto lateMs = std::llround((now - stored) * MsPerDay);
        ASSERT_EQ(verdict.overdue, lateMs >= 25 * 3600000LL) << what;
    }
    EXPECT_GT(due, 3000); // the draw must exercise the due path
}
