// The reminder list as a screen reader reads it: a table with the list's column headers, one
// row per reminder and the cells as shown, the chosen row reported as selected.
#include "support/FocusChain.h"
#include "ui/MainWindowHarness.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// Every row of the table as "cell;cell;cell;cell".
QStringList tableRows(QAccessibleTableInterface& table) {
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c) {
            QAccessibleInterface* cell = table.cellAt(r, c);
            cells.append(cell ? cell->text(QAccessible::Name) : QStringLiteral("?"));
        }
        rows.append(cells.join(QLatin1Char(';')));
    }
    return rows;
}

QStringList headers(QAccessibleTableInterface& table) {
    QStringList names;
    for (int c = 0; c < table.columnCount(); ++c)
        names.append(table.columnDescription(c));
    return names;
}

TEST(ReminderListAccessible, ReadsAsATableOfTheRows) {
    struct Case {
        const char* what;
        QStringList records;
        QStringList rows;
    };
    MainWindowHarness times;
    const Case cases[] = {
        {"no reminder", {}, {"No reminders scheduled;-;-;-"}},
        {"an active and an inactive reminder",
         record(QStringLiteral("Dentist"), times.nextRun(2015, 1, 5, 21, 30),
                QStringLiteral("RunOnce")) +
             record(QStringLiteral("Tea"), times.nextRun(2015, 1, 6, 9, 5),
                    QStringLiteral("Weekly"), QStringLiteral("1|3"), QStringLiteral("0")),
         {"Dentist;Mon, 05 Jan 2015 at 09:30 PM;Run Once;Yes",
          "Tea;Tue, 06 Jan 2015 at 09:05 AM;Weekly;No"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowHarness h;
        ASSERT_TRUE(h.chooseTwelveHourClock());
        ASSERT_TRUE(h.writeTasks(c.records));
        auto form = h.start();
        form->show();
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->ListView1);
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->role() == QAccessible::Tree || list->role() == QAccessible::Table)
            << list->role();
        EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Reminders"));
        QAccessibleTableInterface* table = list->tableInterface();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(headers(*table),
                  QStringList({QStringLiteral("Reminder"), QStringLiteral("Next run"),
                               QStringLiteral("Type"), QStringLiteral("Active")}));
        EXPECT_EQ(table->rowCount(), c.rows.size());
        // In the list's own order (the saved sort decides it), with the texts shown.
        QStringList read = tableRows(*table);
        for (int r = 0; r < read.size(); ++r)
            EXPECT_EQ(read.at(r), rowTexts(*form, r).join(QLatin1Char(';'))) << r;
        read.sort();
        EXPECT_EQ(read.join(QLatin1Char('\n')).toStdString(),
                  c.rows.join(QLatin1Char('\n')).toStdString());
    }
}

// The row chosen with the keyboard is the table's selected row, and a row rewritten by a
// command reads with its new cells.
TEST(ReminderListAccessible, FollowsTheSelectionAndChanges) {
    MainWindowHarness h;
    ASSERT_TRUE(h.writeTasks(
        record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 21, 30), QStringLiteral("Daily")) +
        record(QStringLiteral("Tea"), h.nextRun(2015, 1, 6, 9, 5), QStringLiteral("Daily"))));
    auto form = h.start();
    form->show();
    ASSERT_TRUE(activate(*form));
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(form->ListView1)->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->selectedRowCount(), 0);

    QTest::keyClick(form->ListView1, Qt::Key_Home);
    QTest::keyClick(form->ListView1, Qt::Key_Down);
    const int row = form->ListView1->currentIndex().row();
    EXPECT_EQ(table->selectedRows(), QList<int>{row});
    EXPECT_TRUE(table->cellAt(row, 0)->state().selected);
    const QString name = table->cellAt(row, 0)->text(QAccessible::Name);

    // Active switches the chosen reminder off; its row says so.
    form->btActive->trigger();
    EXPECT_EQ(table->cellAt(form->rowOfCaption(name), 3)->text(QAccessible::Name),
              QStringLiteral("No"));
}

} // namespace
