// A task file written under other regional settings: the records whose next run cannot be
// read are listed without one, never fall due and are never changed or lost.
#include "calendar/NextRunCell.h"
#include "platform/core/ProfileFile.h"
#include "shell/DueCheck.h"
#include "shell/ReminderRow.h"
#include "ui/MainWindowHarness.h"

#include <QDialog>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

TEST(ForeignTaskFile, RecordsWrittenUnderOtherRegionalSettingsAreKeptAndNeverDue) {
    MainWindowHarness h("de_DE");
    const RegionalFormat american(QLocale(QStringLiteral("en_US")));
    auto us = [&american](int d, int hour, int minute) {
        return american.formatDateTime(MainWindowHarness::at(2015, 1, d, hour, minute));
    };
    QStringList lines;
    // Each of these would change the file if its next run were read: a today-only reminder
    // of a past day is switched off, a one-time one too, a daily one would be shown.
    lines += record(QStringLiteral("Tea"), us(4, 23, 50), QStringLiteral("TodayOnly"),
                    QStringLiteral("60"));
    lines += record(QStringLiteral("Call"), us(5, 9, 30), QStringLiteral("RunOnce"));
    lines += record(QStringLiteral("Pills"), us(5, 21, 0));
    lines += record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 20, 8, 0));
    ASSERT_TRUE(h.writeTasks(lines));
    const QByteArray before = [&h] {
        QFile f(h.taskFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    h.clock.set(MainWindowHarness::at(2015, 1, 10, 12, 0));

    auto form = h.start();
    for (const char* name : {"Tea", "Call", "Pills"})
        EXPECT_EQ(rowOf(*form, QString::fromLatin1(name)).value(ReminderRow::NextRun), QString())
            << name;
    EXPECT_FALSE(rowOf(*form, QStringLiteral("Dentist")).value(ReminderRow::NextRun).isEmpty());

    int windows = 0;
    QObject::connect(&form->dueCheck(), &DueCheck::messageWindowShown, [&windows](QDialog* w) {
        ++windows;
        QTimer::singleShot(0, w, &QDialog::reject);
    });
    for (int tick = 0; tick < 3; ++tick) {
        h.clock.advanceSeconds(2);
        form->dueCheck().Timer1Timer();
    }
    EXPECT_EQ(windows, 0);
    EXPECT_TRUE(h.messages.shown.isEmpty());
    QFile file(h.taskFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);

    // Another change rewrites the file with those records exactly as they were.
    EXPECT_TRUE(form->store().removeNamed(QStringLiteral("Dentist")).ok());
    EXPECT_EQ(h.readTasks(), lines.mid(0, 24));
}

// The regional settings change between two starts: the file is read in the form the settings
// file remembers for it, rewritten once in the new form, and the list shows every reminder on
// its own day.
TEST(ForeignTaskFile, RegionalChangeBetweenStartsMovesNoReminder) {
    MainWindowHarness h("en_GB");
    const double fifthOfJanuary = MainWindowHarness::at(2027, 1, 5, 14, 25);
    const double thirteenthOfMay = MainWindowHarness::at(2027, 5, 13, 9, 5);
    ASSERT_TRUE(
        h.writeTasks(record(QStringLiteral("Rent"), h.format.formatDateTime(fifthOfJanuary)) +
                     record(QStringLiteral("Dentist"), h.format.formatDateTime(thirteenthOfMay))));
    // The first start remembers the form the file is in.
    h.start().reset();
    EXPECT_TRUE(h.messages.shown.isEmpty()) << h.messages.texts().join(' ').toStdString();

    h.format = RegionalFormat(QLocale(QStringLiteral("en_US")));
    auto form = h.start();
    EXPECT_TRUE(h.messages.shown.isEmpty()) << h.messages.texts().join(' ').toStdString();
    const NextRunCell cell(h.format.locale());
    EXPECT_EQ(rowOf(*form, QStringLiteral("Rent")).value(ReminderRow::NextRun),
              cell.format(fifthOfJanuary, false, true));
    EXPECT_EQ(rowOf(*form, QStringLiteral("Dentist")).value(ReminderRow::NextRun),
              cell.format(thirteenthOfMay, false, true));
    const QStringList lines = h.readTasks();
    ASSERT_EQ(lines.size(), 16);
    EXPECT_EQ(lines.at(3), QLatin1Char('*') + h.format.formatDateTime(fifthOfJanuary));
    EXPECT_EQ(lines.at(11), QLatin1Char('*') + h.format.formatDateTime(thirteenthOfMay));

    // The settings file now names the new form, before any shutdown writes it.
    ProfileFile ini(h.settingsFile());
    ini.load();
    EXPECT_EQ(ini.readString(QStringLiteral("TaskFile"), QStringLiteral("Locale"), {}),
              QStringLiteral("en_US"));
    EXPECT_EQ(ini.readString(QStringLiteral("TaskFile"), QStringLiteral("DatePattern"), {}),
              h.format.shortDatePattern());
}
