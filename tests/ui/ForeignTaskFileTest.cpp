// A task file written under other regional settings: the records whose next run cannot be
// read are listed without one, never fall due and are never changed or lost.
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
