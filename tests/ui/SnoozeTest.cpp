// Snoozing keeps the schedule: "Repeat" after one or more snoozes counts from the run the
// first snooze postponed, with the reminder's own time of day; the message window and the list
// say that a reminder is snoozed.
#include "schedule/NextRunComputation.h"
#include "shell/ReminderRow.h"
#include "ui/DueCheckDriver.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// Builds a moment in 2015, seconds defaulting to zero; the harness counts time in days, so an hour
// is 1.0 / 24.
double at(int m, int d, int h, int mi, int s = 0) {
    return MainWindowHarness::at(2015, m, d, h, mi, s);
}

// Answers the window with "Remind me again in" number unit (0 minutes, 1 hours, 2 tomorrow).
void snooze(TMsgForm1& w, int number, int unit = 0) {
    // Picks the snooze choice first, then sets the unit only when it differs. With unit 2
    // (tomorrow) the number box is switched off, so no number is typed. The close button commits
    // the answer.
    pick(w, TMsgForm1::RemindAgain);
    if (w.cboxHourMin->currentIndex() != unit)
        w.cboxHourMin->setCurrentIndex(unit);
    if (unit != 2)
        replaceText(w.cboxNum, QString::number(number));
    click(w.btClose);
}

// One snooze scenario. Each window opens two seconds after the moment it was due. The last
// postponed run's window opens at repeatAt, where Repeat is chosen.
struct Snoozes {
    const char* what;
    double due;
    // Each snooze: the moment its window opens and the minutes (or hours) it puts off.
    QList<std::pair<double, int>> snoozes;
    // Picks unit index 1 (hours) instead of 0 (minutes) for every snooze in the list.
    bool hours;
    double repeatAt;
};

// Due 9:00; its window opens at 9:00:02 and is put off 15 minutes to 9:15:02. That window opens at
// 9:15:04, where Repeat is chosen.
const Snoozes Once{"once", at(1, 5, 9, 0), {{at(1, 5, 9, 0, 2), 15}}, false, at(1, 5, 9, 15, 4)};
// The second snooze is answered in the window that the first one reopened, so the last window
// opens at 9:30:06.
const Snoozes Twice{"twice",
                    at(1, 5, 9, 0),
                    {{at(1, 5, 9, 0, 2), 15}, {at(1, 5, 9, 15, 4), 15}},
                    false,
                    at(1, 5, 9, 30, 6)};
// A 30-minute snooze from 23:50:02 lands at 00:20:02 the next day, so Repeat is chosen on a later
// date than the run it postponed.
const Snoozes Midnight{
    "across midnight", at(1, 5, 23, 50), {{at(1, 5, 23, 50, 2), 30}}, false, at(1, 6, 0, 20, 4)};
// One hour from 23:50:02 on 31 January crosses into February, reaching 00:50:02 on 1 February.
const Snoozes MonthEnd{
    "across a month end", at(1, 31, 23, 50), {{at(1, 31, 23, 50, 2), 1}}, true, at(2, 1, 0, 50, 4)};

} // namespace

TEST(Snooze, RepeatAfterSnoozesCountsFromThePostponedRun) {
    struct Case {
        const char* rule;
        const char* parameter;
        const Snoozes& snoozes;
        std::optional<double> stored; // none: Repeat switched the reminder off
    };
    // Daily with Midnight gives 6 January 23:50, not 7 January, keeping the reminder's own time.
    // TodayOnly with Once gives 9:15:04 plus 30 minutes, 9:45:04. Midnight and MonthEnd reach
    // Repeat after the postponed run's day, so TodayOnly is switched off.
    const Case cases[] = {
        {"Daily", "1", Once, at(1, 6, 9, 0)},
        {"Daily", "1", Twice, at(1, 6, 9, 0)},
        {"Daily", "1", Midnight, at(1, 6, 23, 50)},
        {"Daily", "1", MonthEnd, at(2, 1, 23, 50)},
        // Monday, Thursday and Saturday.
        {"Weekly", "1|2|5|7", Once, at(1, 8, 9, 0)},
        {"Weekly", "1|2|5|7", Twice, at(1, 8, 9, 0)},
        {"Weekly", "1|2|5|7", Midnight, at(1, 8, 23, 50)},
        {"Weekly", "1|2|5|7", MonthEnd, at(2, 2, 23, 50)},
        {"Monthly", "1|5|31", Once, at(1, 31, 9, 0)},
        {"Monthly", "1|5|31", Twice, at(1, 31, 9, 0)},
        {"Monthly", "1|5|31", Midnight, at(1, 31, 23, 50)},
        {"Monthly", "1|5|31", MonthEnd, at(2, 5, 23, 50)},
        {"Yearly", "1", Once, MainWindowHarness::at(2016, 1, 5, 9, 0)},
        {"Yearly", "1", Twice, MainWindowHarness::at(2016, 1, 5, 9, 0)},
        {"Yearly", "1", Midnight, MainWindowHarness::at(2016, 1, 5, 23, 50)},
        {"Yearly", "1", MonthEnd, MainWindowHarness::at(2016, 1, 31, 23, 50)},
        // Today only: counted from now, but never past the postponed run's day.
        {"TodayOnly", "30", Once, at(1, 5, 9, 45, 4)},
        {"TodayOnly", "30", Twice, at(1, 5, 10, 0, 6)},
        {"TodayOnly", "30", Midnight, std::nullopt},
        {"TodayOnly", "30", MonthEnd, std::nullopt},
    };
    for (const Case& c : cases) {
        const Snoozes& s = c.snoozes;
        SCOPED_TRACE(std::string(c.rule) + ", snoozed " + s.what);
        MainWindowHarness h;
        // Starts one hour before the run is due, so the first tick must wait for the clock to
        // move.
        h.clock.set(s.due - 1.0 / 24);
        ASSERT_TRUE(
            h.writeTasks(record(QStringLiteral("Call"), h.format.formatDateTime(s.due),
                                QString::fromLatin1(c.rule), QString::fromLatin1(c.parameter))));
        auto form = startByHand(h);
        for (const auto& [moment, amount] : s.snoozes) {
            h.clock.set(moment);
            // Exactly one window must open at each snooze moment. Otherwise the following steps
            // would answer the wrong run.
            ASSERT_EQ(tick(*form, [&](TMsgForm1& w) { snooze(w, amount, s.hours ? 1 : 0); }), 1);
        }
        h.clock.set(s.repeatAt);
        // The title is read inside the callback because the window is gone once tick returns.
        QString caption;
        ASSERT_EQ(tick(*form,
                       [&](TMsgForm1& w) {
                           caption = w.windowTitle();
                           choose(w, TMsgForm1::Repeat);
                       }),
                  1);
        // The window names the run that was due, and how often it was put off.
        EXPECT_EQ(caption, TMsgForm1::captionFor(QStringLiteral("Call"), s.due, h.format) +
                               (s.snoozes.size() == 1 ? QStringLiteral(" (snoozed once)")
                                                      : QStringLiteral(" (snoozed 2 times)")));
        const QStringList call = recordInFile(h, QStringLiteral("Call"));
        // For an expected switch-off, only the active flag is checked. The stored run is left
        // unchecked.
        if (!c.stored) {
            EXPECT_EQ(call.at(TaskList::ActiveFlag), QStringLiteral("0"));
            continue;
        }
        // Each stored run in these tests is written with a leading asterisk before the formatted
        // time.
        EXPECT_EQ(call.at(TaskList::NextRun),
                  QLatin1Char('*') + h.format.formatDateTime(*c.stored));
        EXPECT_EQ(call.at(TaskList::ActiveFlag), QStringLiteral("1"));
        // What an unsnoozed reminder due at the same run would be given at that moment.
        const DueVerdict unsnoozed = NextRunComputation(h.format).ProcessDate(
            ruleFromKeyword(QString::fromLatin1(c.rule)), s.due, QString::fromLatin1(c.parameter),
            s.repeatAt);
        ASSERT_TRUE(unsnoozed.nextRun);
        // Both runs are compared as formatted text, the same form in which the file holds them.
        EXPECT_EQ(h.format.formatDateTime(*unsnoozed.nextRun), h.format.formatDateTime(*c.stored));
        // Repeat leaves no snooze recorded for the reminder at row 0.
        EXPECT_EQ(form->store().snoozeOf(0), std::nullopt);
    }
}

TEST(Snooze, ListMarksASnoozedReminderUntilItIsAnswered) {
    MainWindowHarness h;
    // The twelve-hour clock makes the list show AM/PM in the expected text.
    ASSERT_TRUE(h.chooseTwelveHourClock());
    h.clock.set(at(1, 5, 9, 0, 2));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Call"), h.nextRun(2015, 1, 5, 9, 0))));
    auto form = startByHand(h);
    // Looks the row up on each call, so it still works on the new form after the restart below.
    const auto cell = [&](int role) {
        return test::cellIndex(*form, form->rowOfCaption(QStringLiteral("Call")),
                               ReminderRow::NextRun)
            .data(role);
    };
    tick(*form, [](TMsgForm1& w) { snooze(w, 15); });
    EXPECT_EQ(rowOf(*form, QStringLiteral("Call")).at(ReminderRow::NextRun),
              QStringLiteral("Mon, 05 Jan 2015 at 09:15 AM"));
    // A snoozed reminder gets an icon in the NextRun cell, and its accessible text ends with ",
    // snoozed".
    EXPECT_FALSE(cell(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(cell(Qt::AccessibleTextRole).toString(),
              QStringLiteral("Mon, 05 Jan 2015 at 09:15 AM, snoozed"));
    // Read again at the next start, the mark is still there.
    exitProgram(*form);
    // The old form is destroyed before a new one starts on the same files.
    form.reset();
    form = startByHand(h);
    EXPECT_FALSE(cell(Qt::DecorationRole).value<QIcon>().isNull());
    h.clock.set(at(1, 5, 9, 15, 4));
    tick(*form, [](TMsgForm1& w) { choose(w, TMsgForm1::Repeat); });
    // After Repeat, both roles go back to holding no value.
    EXPECT_FALSE(cell(Qt::DecorationRole).isValid());
    EXPECT_FALSE(cell(Qt::AccessibleTextRole).isValid());
}

TEST(Snooze, TomorrowAtTheSameTimeAndTheLastChoiceIsOfferedFirst) {
    MainWindowHarness h;
    h.clock.set(at(1, 5, 9, 0, 2));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Call"), h.nextRun(2015, 1, 5, 9, 0))));
    auto form = startByHand(h);
    tick(*form, [](TMsgForm1& w) {
        EXPECT_EQ(comboItems(w.cboxHourMin), QStringList({"Minutes", "Hours", "Tomorrow"}));
        pick(w, TMsgForm1::RemindAgain);
        w.cboxHourMin->setCurrentIndex(2);
        EXPECT_FALSE(w.cboxNum->isEnabled());
        click(w.btClose);
    });
    // Tomorrow keeps the run's own 9:00. It does not count from the 9:00:02 moment at which the
    // window opened.
    EXPECT_EQ(recordInFile(h, QStringLiteral("Call")).at(TaskList::NextRun),
              QLatin1Char('*') + h.nextRun(2015, 1, 6, 9, 0));
    EXPECT_EQ(form->settings().LastSnooze, QStringLiteral("tomorrow"));

    // The next window offers the same, and the hours reach a whole day.
    h.clock.set(at(1, 6, 9, 0, 2));
    tick(*form, [](TMsgForm1& w) {
        EXPECT_EQ(w.cboxHourMin->currentIndex(), 2);
        snooze(w, 24, 1);
    });
    // Twenty-four hours count from the window's moment, giving 9:00:02 on 7 January.
    EXPECT_EQ(recordInFile(h, QStringLiteral("Call")).at(TaskList::NextRun),
              QLatin1Char('*') + h.format.formatDateTime(at(1, 7, 9, 0, 2)));
    EXPECT_EQ(form->settings().LastSnooze, QStringLiteral("24h"));
    exitProgram(*form);
    form.reset();
    auto again = startByHand(h);
    // The last choice survives a restart because it is read back from the settings.
    EXPECT_EQ(again->settings().LastSnooze, QStringLiteral("24h"));
    h.clock.set(at(1, 7, 9, 0, 4));
    tick(*again, [&](TMsgForm1& w) {
        EXPECT_EQ(w.cboxHourMin->currentIndex(), 1);
        EXPECT_EQ(w.cboxNum->currentText(), QStringLiteral("24"));
        // Still the run it was due at first, snoozed twice.
        EXPECT_EQ(w.windowTitle(),
                  TMsgForm1::captionFor(QStringLiteral("Call"), at(1, 5, 9, 0), h.format) +
                      QStringLiteral(" (snoozed 2 times)"));
        choose(w, TMsgForm1::Repeat);
    });
    // Repeat at 9:00:04 on 7 January gives the next daily 9:00, which is 8 January.
    EXPECT_EQ(recordInFile(h, QStringLiteral("Call")).at(TaskList::NextRun),
              QLatin1Char('*') + h.nextRun(2015, 1, 8, 9, 0));
}

TEST(Snooze, ModifiedAfterASnoozeKeepsTheTimeSetInTheEditor) {
    MainWindowHarness h;
    h.clock.set(at(1, 5, 9, 0, 2));
    ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Call"), h.nextRun(2015, 1, 5, 9, 0))));
    auto form = startByHand(h);
    tick(*form, [](TMsgForm1& w) { snooze(w, 15); });
    h.clock.set(at(1, 5, 9, 15, 4));
    tick(*form, [&](TMsgForm1& w) {
        // The handler is registered first because ModifyReminder opens the editor modally inside
        // choose.
        whenModalOpens<TNewTaskForm>([](TNewTaskForm& editor) {
            replaceText(editor.cbHour, QStringLiteral("11"));
            replaceText(editor.cbHrMinutes, QStringLiteral("00"));
            click(editor.btSave);
        });
        choose(w, TMsgForm1::ModifyReminder);
    });
    // Saving from the editor clears the snooze and stores the editor's 11:00.
    EXPECT_EQ(form->store().snoozeOf(0), std::nullopt);
    EXPECT_EQ(recordInFile(h, QStringLiteral("Call")).at(TaskList::NextRun),
              QLatin1Char('*') + h.nextRun(2015, 1, 5, 11, 0));
    h.clock.set(at(1, 5, 11, 0, 2));
    tick(*form, [](TMsgForm1& w) { choose(w, TMsgForm1::Repeat); });
    // Repeat then counts from the edited 11:00 time, not from the original 9:00.
    EXPECT_EQ(recordInFile(h, QStringLiteral("Call")).at(TaskList::NextRun),
              QLatin1Char('*') + h.nextRun(2015, 1, 6, 11, 0));
}
