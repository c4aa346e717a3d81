/*
 * Drives the main window's reminder list through a test harness, checking header-click sorting and
 * the column layout. Each test writes a task file, starts a form from it and, for restarts, starts
 * a second form on the same harness so saved settings carry over. Sorting is checked through the
 * shown cell texts, the header arrow per column, and the settings fields SortDescending and
 * LastColumnClicked. Layout tests compare column widths with ReminderRow::columnWidths for the
 * viewport width, not the window width.
 */
#include "shell/ReminderListHeader.h"
#include "shell/ReminderRow.h"
#include "ui/MainWindowHarness.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace varoziz;
using test::MainWindowHarness;

namespace {

// Builds a QStringList from UTF-8 literals so expected column texts can be written inline.
QStringList list(std::initializer_list<const char*> texts) {
    QStringList out;
    for (const char* t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

// Takes its argument by value, so the caller's list is left unreversed; a descending sort is
// checked as the ascending list reversed.
QStringList reversed(QStringList texts) {
    std::reverse(texts.begin(), texts.end());
    return texts;
}

// Four reminders whose order differs in every column.
void writeFourReminders(const MainWindowHarness& h) {
    // Records without a type or active argument show as "Daily" and "Yes" (see the Type and Active
    // cases below), so apple is Daily and active, while Apple and Zebra are switched off.
    QStringList lines;
    lines += test::record(QStringLiteral("banana"), h.nextRun(2015, 1, 31, 21, 30),
                          QStringLiteral("Weekly"), QStringLiteral("1|2"));
    lines += test::record(QStringLiteral("Apple"), h.nextRun(2015, 2, 1, 8, 0),
                          QStringLiteral("RunOnce"), QStringLiteral("1"), QStringLiteral("0"));
    lines += test::record(QStringLiteral("apple"), h.nextRun(2015, 1, 31, 10, 0));
    lines += test::record(QStringLiteral("Zebra"), h.nextRun(2014, 12, 31, 23, 59),
                          QStringLiteral("TodayOnly"), QStringLiteral("30"), QStringLiteral("0"));
    ASSERT_TRUE(h.writeTasks(lines));
}

// Clicks the middle of the section through the header's viewport, so the click goes through the
// real mouse path instead of a direct call to ListView1ColumnClick; sectionViewportPosition keeps
// the point right if the header is scrolled.
void clickHeader(TForm1& form, int column) {
    QHeaderView* header = form.ListView1Header;
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
               header->height() / 2));
}

// The arrow shows on the column alone, with the image for the direction of its next sort.
void expectArrowOn(const TForm1& form, int column, int image) {
    // Non-arrow columns must show no image and report NoImage, so a stale arrow left on a
    // previously sorted column fails here.
    for (int c = 0; c < ReminderRow::ColumnCount; ++c) {
        EXPECT_EQ(form.ListView1Header->showsImage(c), c == column) << "column " << c;
        EXPECT_EQ(form.ListView1Header->columnImage(c),
                  c == column ? image : int(ReminderListHeader::NoImage))
            << "column " << c;
    }
}

} // namespace

TEST(ReminderListSort, EveryColumnBothWaysWithItsArrow) {
    // The en_US locale fixes the Next run texts, such as "Wed, 31 Dec 2014 at 11:59 PM", that the
    // cases compare.
    MainWindowHarness h("en_US");
    writeFourReminders(h);
    auto form = h.start();
    form->resize(700, 400);
    form->show();

    // With no saved sort the list starts by next run, earliest first, the down arrow showing
    // that the next click sorts the other way.
    EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder),
              list({"Zebra", "apple", "banana", "Apple"}));
    // The list starts as Zebra, apple, banana, Apple because the next runs are 31 Dec 2014 23:59,
    // 31 Jan 2015 10:00, 31 Jan 2015 21:30 and 1 Feb 2015 08:00.
    expectArrowOn(*form, ReminderRow::NextRun, ReminderListHeader::DownArrow);

    // ascending holds the column's own texts in ascending order; a descending result is checked as
    // reversed(ascending).
    struct Case {
        int column;
        QStringList ascending; // texts of the column
    };
    const Case cases[] = {
        {ReminderRow::Reminder, list({"apple", "Apple", "banana", "Zebra"})},
        {ReminderRow::NextRun,
         list({"Wed, 31 Dec 2014 at 11:59 PM", "Sat, 31 Jan 2015 at 10:00 AM",
               "Sat, 31 Jan 2015 at 09:30 PM", "Sun, 01 Feb 2015 at 08:00 AM"})},
        {ReminderRow::Type, list({"Daily", "Run Once", "Today Only", "Weekly"})},
        {ReminderRow::Active, list({"No", "No", "Yes", "Yes"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // A column's click sorts it the way its flag says, then turns the flag; Next run,
        // sorted earliest first already, goes the other way first.
        for (int click = 0; click < 2; ++click) {
            // The flag is read before the click because the click both sorts by it and flips it.
            const bool descending =
                form->settings().SortDescending[static_cast<std::size_t>(c.column)];
            clickHeader(*form, c.column);
            EXPECT_EQ(test::columnTexts(*form, c.column),
                      descending ? reversed(c.ascending) : c.ascending);
            // A descending sort shows UpArrow, since the arrow points the way the next click will
            // sort.
            expectArrowOn(*form, c.column,
                          descending ? ReminderListHeader::UpArrow : ReminderListHeader::DownArrow);
            EXPECT_EQ(form->settings().SortDescending[static_cast<std::size_t>(c.column)],
                      !descending);
            EXPECT_EQ(form->settings().LastColumnClicked, c.column);
        }
    }
    // Rows keep their cells together through the sorts.
    EXPECT_EQ(test::rowOf(*form, QStringLiteral("Zebra")),
              list({"Zebra", "Wed, 31 Dec 2014 at 11:59 PM", "Today Only", "No"}));
}

// Selects banana, sorts by Reminder, and checks that the same reminder, not the same row index,
// stays selected.
TEST(ReminderListSort, SelectedRowStaysSelectedThroughASort) {
    MainWindowHarness h;
    writeFourReminders(h);
    auto form = h.start();
    ASSERT_TRUE(form->selectRowOfCaption(QStringLiteral("banana")));
    form->ListView1ColumnClick(ReminderRow::Reminder);
    EXPECT_EQ(form->store().find(form->selectedReminder())->name, QStringLiteral("banana"));
    // Ascending by name gives apple, Apple, banana, Zebra, so banana moves to zero-based row 2; a
    // descending sort would have put it at row 1.
    EXPECT_EQ(form->selectedRow(), 2);
    // The Modify button stays enabled, so the form still treats a reminder as selected after the
    // sort.
    EXPECT_TRUE(form->btModify->isEnabled());
}

TEST(ReminderListSort, RestoredAfterARestart) {
    struct Case {
        int column;
        int clicks;
    };
    // Reminder is clicked three times so the restored state is one an odd number of toggles away
    // from the default; NextRun with one and two clicks covers both directions.
    for (const Case c : {Case{ReminderRow::NextRun, 1}, Case{ReminderRow::NextRun, 2},
                         Case{ReminderRow::Type, 1}, Case{ReminderRow::Reminder, 3}}) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ", " << c.clicks << " clicks");
        MainWindowHarness h;
        writeFourReminders(h);
        QStringList before;
        std::array<bool, 4> flags{};
        int image = ReminderListHeader::NoImage;
        {
            // The first form lives only inside this block, so it is destroyed before the second
            // start reads the saved file.
            auto form = h.start();
            for (int i = 0; i < c.clicks; ++i)
                form->ListView1ColumnClick(c.column);
            before = test::columnTexts(*form, ReminderRow::Reminder);
            flags = form->settings().SortDescending;
            image = form->ListView1Header->columnImage(c.column);
            // WriteIni is called explicitly; the restart checks only what it wrote.
            ASSERT_TRUE(form->WriteIni());
        }
        auto form = h.start();
        EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder), before);
        EXPECT_EQ(form->settings().SortDescending, flags);
        EXPECT_EQ(form->settings().LastColumnClicked, c.column);
        expectArrowOn(*form, c.column, image);
    }
}

// one, two and four share the 1 Mar 2015 09:00 run, two and four are Weekly and switched off, and
// three is Daily, active and a month earlier.
TEST(ReminderListSort, RestoredSortKeepsTiedRowsInTheirFileOrder) {
    // Two types and two states, each shared by two rows; the names tell the file order.
    MainWindowHarness h;
    QStringList lines;
    lines += test::record(QStringLiteral("one"), h.nextRun(2015, 3, 1, 9, 0));
    lines += test::record(QStringLiteral("two"), h.nextRun(2015, 3, 1, 9, 0),
                          QStringLiteral("Weekly"), QStringLiteral("1|2"), QStringLiteral("0"));
    lines += test::record(QStringLiteral("three"), h.nextRun(2015, 2, 1, 9, 0));
    lines += test::record(QStringLiteral("four"), h.nextRun(2015, 3, 1, 9, 0),
                          QStringLiteral("Weekly"), QStringLiteral("1|2"), QStringLiteral("0"));
    ASSERT_TRUE(h.writeTasks(lines));
    // storedFlags is written verbatim as the LVOrder value, one entry per column in column order.
    struct Case {
        int column;
        const char* storedFlags;
        QStringList names;
    };
    // The list ends sorted against the stored flag of its column (the second of the two
    // clicks), and rows that compare equal stay in the order of the file.
    const Case cases[] = {
        {ReminderRow::Type, "0,0,0,0", list({"two", "four", "one", "three"})},
        {ReminderRow::Type, "0,0,-1,0", list({"one", "three", "two", "four"})},
        {ReminderRow::Active, "0,0,0,0", list({"one", "three", "two", "four"})},
        {ReminderRow::Active, "0,0,0,-1", list({"two", "four", "one", "three"})},
        {ReminderRow::NextRun, "0,0,0,0", list({"one", "two", "four", "three"})},
        {ReminderRow::NextRun, "0,-1,0,0", list({"three", "one", "two", "four"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "column " << c.column << ", flags " << c.storedFlags);
        // Each case overwrites the settings file and starts a fresh form on the same task file.
        ASSERT_TRUE(h.writeSettings(QByteArray("[Startup]\nLastColumnClicked=") +
                                    QByteArray::number(c.column) + "\nLVOrder=" + c.storedFlags +
                                    "\n"));
        auto form = h.start();
        // With Type and all flags "0", the list ends Weekly first (two, four, one, three); the
        // tied pairs keep file order even in this descending result, so ties are not reversed.
        EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder), c.names);
    }
}

TEST(ReminderListSort, SavedColumnOutOfRangeFallsBackToTheFirst) {
    // "4" is one past the last column index, so with -1 and 7 it covers both ends of the range.
    for (const char* value : {"7", "-1", "4"}) {
        SCOPED_TRACE(value);
        MainWindowHarness h;
        writeFourReminders(h);
        ASSERT_TRUE(h.writeSettings(QByteArray("[Startup]\nLastColumnClicked=") + value +
                                    "\nLVOrder=-1,-1,-1,-1\n"));
        auto form = h.start();
        // Every out-of-range value resets LastColumnClicked to column 0, the Reminder column.
        EXPECT_EQ(form->settings().LastColumnClicked, 0);
        expectArrowOn(*form, ReminderRow::Reminder, ReminderListHeader::DownArrow);
        EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder),
                  list({"apple", "Apple", "banana", "Zebra"}));
        // The due-check timer still runs, so a bad saved column does not stop startup.
        EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    }
}

TEST(ReminderListLayout, ColumnWidthsFollowTheListWidth) {
    MainWindowHarness h;
    writeFourReminders(h);
    auto form = h.start();
    form->show();
    QWidget* viewport = form->ListView1->viewport();
    // Reads the view's actual widths into an array comparable with what columnWidths returns.
    auto widths = [&] {
        std::array<int, ReminderRow::ColumnCount> w{};
        for (int c = 0; c < ReminderRow::ColumnCount; ++c)
            w[static_cast<std::size_t>(c)] = form->ListView1->columnWidth(c);
        return w;
    };
    // The expected widths come from the list width, the default shares and the width the Next run
    // cell needs, so this test follows any change to that formula.
    const auto expected = [&](int listWidth) {
        return ReminderRow::columnWidths(listWidth, ReminderRow::DefaultShares,
                                         form->nextRunCellNeeds());
    };
    // 601 is odd, so it checks that the widths from an uneven split still match the formula.
    for (int listWidth : {600, 601, 750}) {
        SCOPED_TRACE(listWidth);
        // Adds the difference between the target and the current viewport width, so the viewport,
        // not the window, reaches listWidth.
        form->resize(form->width() + listWidth - viewport->width(), 400);
        QTRY_COMPARE(viewport->width(), listWidth);
        EXPECT_EQ(widths(), expected(listWidth));
    }

    // When a scroll bar takes part of the list, the columns still fit what is left.
    for (int i = 0; i < 60; ++i)
        test::addDaily(*form, QStringLiteral("More %1").arg(i), h.nextRun(2015, 5, 5));
    // Sixty extra daily reminders are enough rows to need a vertical scroll bar.
    QTRY_VERIFY(form->ListView1->verticalScrollBar()->isVisible());
    QTRY_VERIFY(viewport->width() < 750);
    // The widths follow the narrowed viewport rather than the 750 the window was sized for.
    EXPECT_EQ(widths(), expected(viewport->width()));
}

// At the size the window opens in, a Next run cell is read whole.
TEST(ReminderListLayout, NextRunFitsAtTheDefaultSize) {
    // The en_US clock gives the 12-hour "12:05 AM" text, one of the longer Next run cells.
    MainWindowHarness h("en_US");
    ASSERT_TRUE(h.writeTasks(
        test::record(QStringLiteral("Midnight"),
                     h.format.formatDateTime(MainWindowHarness::at(2026, 12, 13, 0, 5)))));
    auto form = h.start();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_EQ(test::rowOf(*form, QStringLiteral("Midnight")).value(ReminderRow::NextRun),
              QStringLiteral("Sun, 13 Dec 2026 at 12:05 AM"));
    const QAbstractItemView* view = form->ListView1;
    // The column is at least as wide as the view's size hint for its contents, so the cell is not
    // elided.
    EXPECT_GE(form->ListView1->columnWidth(ReminderRow::NextRun),
              view->sizeHintForColumn(ReminderRow::NextRun))
        << "list " << form->ListView1->viewport()->width();
}

// Columns resized by hand keep their widths until the window is resized, then keep their
// proportions, also after a restart.
TEST(ReminderListLayout, HandResizedColumnsKeepTheirShare) {
    MainWindowHarness h;
    writeFourReminders(h);
    std::array<int, ReminderRow::ColumnCount> left{};
    int leftList = 0;
    {
        auto form = h.start();
        form->show();
        QWidget* viewport = form->ListView1->viewport();
        // Sets the viewport to exactly 600 pixels so the hand-set widths below have a known total.
        form->resize(form->width() + 600 - viewport->width(), 400);
        QTRY_COMPARE(viewport->width(), 600);
        // As a drag on the header does it.
        form->ListView1Header->resizeSection(ReminderRow::Reminder, 150);
        form->ListView1Header->resizeSection(ReminderRow::Type, 150);
        const int nextRun = form->ListView1->columnWidth(ReminderRow::NextRun);
        // A header click sorts by Type but must not recompute the widths the user set.
        clickHeader(*form, ReminderRow::Type);
        EXPECT_EQ(form->ListView1->columnWidth(ReminderRow::Reminder), 150);
        EXPECT_EQ(form->ListView1->columnWidth(ReminderRow::Type), 150);
        EXPECT_EQ(form->ListView1->columnWidth(ReminderRow::NextRun), nextRun);

        // A wider window widens every column in the same proportion.
        form->resize(form->width() + 900 - viewport->width(), 400);
        QTRY_COMPARE(viewport->width(), 900);
        // At 900 pixels the 150-pixel columns scale to 150 * 900 / 600 = 225, allowing 3 pixels
        // for rounding.
        EXPECT_NEAR(form->ListView1->columnWidth(ReminderRow::Reminder), 150 * 900 / 600, 3);
        EXPECT_NEAR(form->ListView1->columnWidth(ReminderRow::Type), 150 * 900 / 600, 3);
        for (int c = 0; c < ReminderRow::ColumnCount; ++c)
            left[static_cast<std::size_t>(c)] = form->ListView1->columnWidth(c);
        leftList = viewport->width();
        // No WriteIni is called here, so the restart below depends on close() to carry the widths
        // over.
        form->settings().ShowExitForm = false;
        form->close();
    }
    auto again = h.start();
    again->show();
    QWidget* viewport = again->ListView1->viewport();
    // The restarted window is brought to the same viewport width before the widths are compared.
    again->resize(again->width() + leftList - viewport->width(), 400);
    QTRY_COMPARE(viewport->width(), leftList);
    for (int c = 0; c < ReminderRow::ColumnCount; ++c)
        EXPECT_NEAR(again->ListView1->columnWidth(c), left[static_cast<std::size_t>(c)], 3) << c;
}
