// The line of next runs below the editor's rules: what the reminder will do if saved as it
// stands, before it is saved.
#include "EditorDriver.h"
#include "platform/gui/Translator.h"
#include "schedule/RuleWords.h"
#include "schedule/UpcomingRuns.h"
#include "support/TestRecords.h"

#include <QLabel>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// The line as read: it is broken between runs, and a run is kept whole by non-breaking spaces.
QString preview(const TNewTaskForm& editor) {
    // Both the non-breaking spaces inside a run and the breaks between runs become plain spaces,
    // so the expectations read as one line.
    QString text = editor.lbNextRuns->text();
    return text.replace(QChar::Nbsp, QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The line fits its room: nothing of it is cut off.
::testing::AssertionResult fits(const TNewTaskForm& editor) {
    // The line fits only if its size hint is within its actual size in both width and height; a
    // failure reports both sizes.
    const QSize needs = editor.lbNextRuns->sizeHint();
    const QSize has = editor.lbNextRuns->size();
    if (needs.width() <= has.width() && needs.height() <= has.height())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the line needs " << needs.width() << "x" << needs.height() << " and has "
           << has.width() << "x" << has.height();
}

// The runs of the reminder Save stored last, in the preview's words: what the due check will
// go through from now on.
QString savedRuns(EditorFixture& host, bool clock24) {
    // Asks for at most five runs of the last stored reminder, from the fixed clock's now up to the
    // end of 9999, and words each as the preview does, joined by ", ".
    const double now = host.clockValue.now();
    const std::vector<double> runs = UpcomingRuns(host.format)
                                         .runs(host.store.at(host.store.count() - 1), now,
                                               DateTimeValue::fromParts(9999, 12, 31, 0), 5);
    const RuleWords words({}, host.format, clock24);
    QStringList texts;
    for (double run : runs)
        texts.append(words.run(run, now, false));
    return texts.join(QStringLiteral(", "));
}

struct PreviewCase {
    const char* what;
    int rule;
    QDate start;
    QTime time;
    bool clock24;
    // Sets the rule's interval or days.
    std::function<void(TNewTaskForm&)> details;
    const char* expected;
};

// Now is Monday 5 January 2015, 09:30.
TEST(EditorPreview, ShowsTheRunsTheSavedReminderWillHave) {
    // Worked series: every 2 weeks on Monday and Thursday from Monday 5 January gives 5 and 8,
    // skips a week, then 19, 22 and 2 February; the 31st falls on 28 February and 30 April; the
    // year is named from 2016 on.
    const std::vector<PreviewCase> cases = {
        {"every 2 weeks on Monday and Thursday", TNewTaskForm::Weekly, QDate(2015, 1, 5),
         QTime(10, 0), true,
         [](TNewTaskForm& e) {
             replaceText(e.cbWeeks, QStringLiteral("2"));
             chooseDays(e, {2, 5});
         },
         "Next runs: Mon 5 Jan 10:00, Thu 8 Jan 10:00, Mon 19 Jan 10:00, Thu 22 Jan 10:00, "
         "Mon 2 Feb 10:00, …"},
        {"the 31st of every month, or its last day", TNewTaskForm::Monthly, QDate(2015, 1, 5),
         QTime(8, 0), true, [](TNewTaskForm& e) { chooseDays(e, {31}); },
         "Next runs: Sat 31 Jan 08:00, Sat 28 Feb 08:00, Tue 31 Mar 08:00, Thu 30 Apr 08:00, "
         "Sun 31 May 08:00, …"},
        {"every year, the year named when it is not this one", TNewTaskForm::Yearly,
         QDate(2015, 1, 5), QTime(10, 0), true, [](TNewTaskForm&) {},
         "Next runs: Mon 5 Jan 10:00, 5 Jan 2016 10:00, 5 Jan 2017 10:00, 5 Jan 2018 10:00, "
         "5 Jan 2019 10:00, …"},
        {"every 7 days on the 12-hour clock", TNewTaskForm::Daily, QDate(2015, 1, 5), QTime(22, 15),
         false, [](TNewTaskForm& e) { replaceText(e.cbDays, QStringLiteral("7")); },
         "Next runs: Mon 5 Jan 10:15 PM, Mon 12 Jan 10:15 PM, Mon 19 Jan 10:15 PM, "
         "Mon 26 Jan 10:15 PM, Mon 2 Feb 10:15 PM, …"},
        {"today only: the runs left in the day", TNewTaskForm::TodayOnly, QDate(2015, 1, 5),
         QTime(14, 0), true,
         [](TNewTaskForm& e) {
             // Repeating every 5 hours from 14:00 gives 19:00; the next, at midnight, would no
             // longer be in the day.
             click(e.cboxDayHrs);
             replaceText(e.cbDayHrs, QStringLiteral("5"));
         },
         "Next runs: Mon 5 Jan 14:00, Mon 5 Jan 19:00"},
        {"one time only", TNewTaskForm::RunOnce, QDate(2015, 1, 9), QTime(7, 5), true,
         [](TNewTaskForm&) {}, "Next runs: Fri 9 Jan 07:05"},
    };
    for (const PreviewCase& c : cases) {
        SCOPED_TRACE(c.what);
        EditorFixture host;
        TNewTaskForm& e = host.create(c.clock24);
        fillBasics(e, c.rule);
        movePickerTo(e, c.start);
        // The 24-hour time is entered on the 12-hour dial: 22 gives (22 + 11) % 12 + 1 = 10, 0
        // gives 12 and 12 stays 12.
        const int hour = c.clock24 ? c.time.hour() : (c.time.hour() + 11) % 12 + 1;
        replaceText(e.cbHour, QStringLiteral("%1").arg(hour, 2, 10, QLatin1Char('0')));
        replaceText(e.cbHrMinutes,
                    QStringLiteral("%1").arg(c.time.minute(), 2, 10, QLatin1Char('0')));
        if (!c.clock24)
            click(c.time.hour() < 12 ? e.rbAM : e.rbPM);
        c.details(e);
        EXPECT_EQ(preview(e), QString::fromUtf8(c.expected));
        EXPECT_TRUE(fits(e));

        // The preview is taken before Save and compared with the series read from the stored
        // reminder; the comparison uses startsWith because the preview ends with an ellipsis.
        const QString shown = preview(e);
        click(e.btSave);
        ASSERT_TRUE(host.messageBoxes.shown.isEmpty());
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Next runs: ") + savedRuns(host, c.clock24)))
            << "the preview is the saved reminder's series";
    }
}

// Every entry Save reads moves the preview at once, and it says what is missing while the
// entries would not make a reminder.
TEST(EditorPreview, FollowsEveryChange) {
    EditorFixture host;
    TNewTaskForm& e = host.create(true);
    // A new editor has no rule yet, so the preview says what it waits for.
    EXPECT_EQ(preview(e), QStringLiteral("Next runs: shown once the rule is complete"));
    EXPECT_EQ(e.lbNextRuns->accessibleName(), QStringLiteral("Next runs"));

    fillBasics(e, TNewTaskForm::Daily);
    replaceText(e.cbHour, QStringLiteral("10"));
    replaceText(e.cbHrMinutes, QStringLiteral("00"));
    EXPECT_TRUE(
        preview(e).startsWith(QStringLiteral("Next runs: Mon 5 Jan 10:00, Tue 6 Jan 10:00")));
    replaceText(e.cbDays, QStringLiteral("2"));
    EXPECT_TRUE(
        preview(e).startsWith(QStringLiteral("Next runs: Mon 5 Jan 10:00, Wed 7 Jan 10:00")));
    replaceText(e.cbHrMinutes, QStringLiteral("45"));
    EXPECT_TRUE(
        preview(e).startsWith(QStringLiteral("Next runs: Mon 5 Jan 10:45, Wed 7 Jan 10:45")));
    // The up arrow moves the start one day on, to Tuesday 6 January, and the two-day series moves
    // with it.
    QTest::mouseClick(e.SpinButton1->upButton(), Qt::LeftButton);
    EXPECT_TRUE(
        preview(e).startsWith(QStringLiteral("Next runs: Tue 6 Jan 10:45, Thu 8 Jan 10:45")));

    replaceText(e.cbDays, QString());
    EXPECT_EQ(preview(e), QStringLiteral("Next runs: shown once the rule is complete"))
        << "an interval of none is refused by Save";
    replaceText(e.cbDays, QStringLiteral("1"));
    // Back on 5 January at 09:00, half an hour before the fixed now of 09:30, so the start lies in
    // the past.
    QTest::mouseClick(e.SpinButton1->downButton(), Qt::LeftButton);
    replaceText(e.cbHour, QStringLiteral("09"));
    replaceText(e.cbHrMinutes, QStringLiteral("00"));
    EXPECT_EQ(preview(e), QStringLiteral("Next runs: the start is in the past"));

    clickRule(e, TNewTaskForm::Weekly);
    EXPECT_EQ(preview(e), QStringLiteral("Next runs: shown once the rule is complete"))
        << "no day chosen yet";
    replaceText(e.cbHour, QStringLiteral("11"));
    // Day 1 is Sunday: from Monday 5 January the first Sunday at 11:00 is 11 January.
    chooseDays(e, {1});
    EXPECT_TRUE(
        preview(e).startsWith(QStringLiteral("Next runs: Sun 11 Jan 11:00, Sun 18 Jan 11:00")));
}

// A reminder that keeps its days is placed on them again from a date moved by hand, as Save
// places it; the preview shows that placement before Save.
TEST(EditorPreview, ModifiedReminderIsPlacedOnItsDaysFromTheMovedDate) {
    EditorFixture host;
    // Stored on the 15th with days 1 and 15; moving the date to the 16th places the first run on 1
    // February.
    TNewTaskForm& e = host.modify(record(QStringLiteral("Rent"),
                                         host.nextRunText(QDate(2015, 1, 15), QTime(9, 0)),
                                         QStringLiteral("Monthly"), QStringLiteral("1|1|15")),
                                  true);
    EXPECT_TRUE(
        preview(e).startsWith(QStringLiteral("Next runs: Thu 15 Jan 09:00, Sun 1 Feb 09:00")));
    QTest::mouseClick(e.SpinButton1->upButton(), Qt::LeftButton);
    EXPECT_EQ(e.DTPicker1->date(), QDate(2015, 1, 16));
    EXPECT_TRUE(
        preview(e).startsWith(QStringLiteral("Next runs: Sun 1 Feb 09:00, Sun 15 Feb 09:00")));
    const QString shown = preview(e);
    click(e.btSave);
    ASSERT_TRUE(host.messageBoxes.shown.isEmpty());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Next runs: ") + savedRuns(host, true)));
}

// The words come from the window's language.
TEST(EditorPreview, InTheWindowsLanguage) {
    EditorFixture host;
    // The translations are looked up by the English text, with the week days and the months each
    // given as one '|'-separated list.
    host.translations.insert(QStringLiteral("Next runs: %1"),
                             QStringLiteral("Próximos avisos: %1"));
    host.translations.insert(QStringLiteral("Sun|Mon|Tue|Wed|Thu|Fri|Sat"),
                             QStringLiteral("dom|lun|mar|mié|jue|vie|sáb"));
    host.translations.insert(QStringLiteral("Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec"),
                             QStringLiteral("ene|feb|mar|abr|may|jun|jul|ago|sept|oct|nov|dic"));
    TNewTaskForm& e = host.create(true);
    fillBasics(e, TNewTaskForm::RunOnce);
    replaceText(e.cbHour, QStringLiteral("10"));
    replaceText(e.cbHrMinutes, QStringLiteral("00"));
    // A single run on the fixed date of Monday 5 January at 10:00 is named in Spanish throughout.
    EXPECT_EQ(preview(e), QStringLiteral("Próximos avisos: lun 5 ene 10:00"));
}

} // namespace

namespace {

// The longest runs there are, in the longer language: the line names fewer runs rather than
// being cut off.
TEST(EditorPreview, NeverCutOff) {
    Translator translator(QStringLiteral(VAROZIZ_TEST_LOCALE_DIR));
    translator.UseLanguage(QStringLiteral("es"));
    {
        EditorFixture host;
        EditorContext context = host.context();
        // Every text is taken from the catalogue rather than from the fixture's map.
        context.translate = [](const QString& text) { return _(text); };
        host.settingsValues.Clock24 = false;
        TNewTaskForm e(context, 0);
        translator.TranslateComponent(&e);
        e.show();
        fillBasics(e, TNewTaskForm::Yearly);
        // A yearly reminder late in the year gives long runs that name their year, on the 12-hour
        // clock with PM.
        movePickerTo(e, QDate(2015, 12, 29));
        replaceText(e.cbHour, QStringLiteral("10"));
        replaceText(e.cbHrMinutes, QStringLiteral("00"));
        click(e.rbPM);
        const QString shown = preview(e);
        // Only the first three runs are checked, since the line may name fewer runs to keep within
        // its room.
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Próximos avisos: mar 29 dic 10:00 PM, 29 dic "
                                                    "2016 10:00 PM, 29 dic 2017 10:00 PM")))
            << shown.toStdString();
        EXPECT_TRUE(fits(e));
    }
    translator.UseLanguage(QStringLiteral("en"));
}

} // namespace
