/*
 * ModuleCalendarFormat reads and writes calendar files through a module it loads from a list of
 * candidate paths, but only on first use. The first test shows that a missing first candidate
 * falls through to the real module, that a write loads it, that a weekly event survives a write
 * and read, and that the module's own messages are passed on. The second test tries lists of
 * unusable candidates. For each, reading and writing both fail with the same detail, no file is
 * created and nothing stays loaded.
 */
#include "store/ModuleCalendarFormat.h"
#include "support/ModuleFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

// A weekly event with a description over two lines, as an export writes one.
CalendarEvent weeklyEvent() {
    // Both tests call this again wherever they need the original values to compare with.
    CalendarEvent event;
    event.uid = QStringLiteral("weekly@varoziz");
    event.summary = QStringLiteral("Piano lesson");
    event.description = QStringLiteral("Bring the book\nand the pencil");
    // Tuesday 5 January 2027, 16:30 local time.
    event.start = 46392 + 16.5 / 24;
    CalendarRule rule;
    rule.frequency = CalendarRule::Frequency::Weekly;
    rule.interval = 2;
    rule.byDay = {3};
    event.rule = rule;
    return event;
}

} // namespace

TEST(ModuleCalendarFormat, TheModuleWritesAndReadsCalendarFilesOnFirstUse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lessons.ics"));
    // The first candidate does not exist, so loading has to move on to the module path given by
    // the build macro.
    const ModuleCalendarFormat calendar(
        {dir.filePath(QStringLiteral("missing.so")), QStringLiteral(VAROZIZ_CALENDAR_MODULE)});
    // Constructing the object loads nothing; loading waits for the first read or write.
    EXPECT_FALSE(calendar.loaded());

    ASSERT_TRUE(calendar.write(path, {weeklyEvent()}).ok());
    EXPECT_TRUE(calendar.loaded());
    const CalendarReading reading = calendar.read(path);
    ASSERT_TRUE(reading.ok()) << reading.problem.text.toStdString();
    ASSERT_EQ(reading.events.size(), 1u);
    const CalendarEvent& event = reading.events.front();
    EXPECT_EQ(event.summary, QStringLiteral("Piano lesson"));
    EXPECT_EQ(event.description, QStringLiteral("Bring the book\nand the pencil"));
    ASSERT_TRUE(event.start.has_value());
    // The tolerance is half a second, expressed in days, because start is a fraction of a day.
    EXPECT_NEAR(*event.start, *weeklyEvent().start, 0.5 / 86400);
    ASSERT_TRUE(event.rule.has_value());
    EXPECT_EQ(event.rule->frequency, CalendarRule::Frequency::Weekly);
    EXPECT_EQ(event.rule->interval, 2);
    EXPECT_EQ(event.rule->byDay, QList<int>{3});

    // The module's own refusals come through as they are.
    const CalendarReading missing = calendar.read(dir.filePath(QStringLiteral("none.ics")));
    // The expected text still holds the %1 placeholder, exactly as the module returned it.
    EXPECT_EQ(missing.problem.text, QStringLiteral("The calendar file %1 could not be opened."));
}

TEST(ModuleCalendarFormat, WithoutAUsableModuleEveryCalendarFileIsRefusedWithTheReason) {
    QTemporaryDir dir;
    // An empty result means the helper could not create the file, so the cases below would test
    // nothing.
    const QString notALibrary =
        test::textNamedLikeAModule(dir, QStringLiteral("varoziz_calendar_ical.so"));
    ASSERT_FALSE(notALibrary.isEmpty());
    // The path of the Qt Core library already loaded into this process: a real library that lacks
    // the calendar entry points.
    const QString qtCore = test::loadedQtCore();
    ASSERT_FALSE(qtCore.isEmpty());
    // A file that would read well, had the module been there.
    const QString existing = dir.filePath(QStringLiteral("good.ics"));
    {
        // Written in its own scope with the real module, so the loaded instance is gone before the
        // failing cases run.
        const ModuleCalendarFormat real({QStringLiteral(VAROZIZ_CALENDAR_MODULE)});
        ASSERT_TRUE(real.write(existing, {weeklyEvent()}).ok());
    }

    struct Case {
        const char* what;
        QStringList candidates;
        const char* reason;
    };
    // Each reason is a substring expected in the problem detail, not the whole text.
    const Case cases[] = {
        {"no file there",
         {dir.filePath(QStringLiteral("missing/varoziz_calendar_ical.so"))},
         "no calendar module in"},
        {"no place to look", {}, "no calendar module"},
        {"a file that is no library", {notALibrary}, "varoziz_calendar_ical.so"},
        {"a library without the entry points", {qtCore}, "is not a calendar module"},
        {"a module of another kind",
         {QStringLiteral(VAROZIZ_FOREIGN_SOUND_MODULE)},
         "is not a calendar module"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleCalendarFormat calendar(c.candidates);
        const CalendarReading reading = calendar.read(existing);
        EXPECT_FALSE(reading.ok());
        EXPECT_TRUE(reading.events.empty());
        EXPECT_EQ(reading.problem.text,
                  QStringLiteral("The calendar file %1 could not be opened."));
        EXPECT_TRUE(reading.problem.detail.contains(QLatin1String(c.reason)))
            << reading.problem.detail.toStdString();

        const QString out = dir.filePath(QStringLiteral("out.ics"));
        const CalendarFileProblem written = calendar.write(out, {weeklyEvent()});
        EXPECT_EQ(written.text, QStringLiteral("The calendar file %1 could not be written."));
        // Write reports the same detail as read, so a failure to load gives one reason whichever
        // call triggered it.
        EXPECT_EQ(written.detail, reading.problem.detail);
        // A refused write must not create even an empty output file.
        EXPECT_FALSE(QFile::exists(out));
        EXPECT_FALSE(calendar.loaded());
    }
}
