/*
 * Builds the main window through MainWindowHarness from task and settings files written for each
 * case, then checks the list the way a person sees it. The checks cover the cell texts under each
 * locale and clock choice, and the placeholder row that stands alone when no reminder exists. They
 * also cover grey drawing of inactive rows, the list font and colour from the settings, how
 * choosing a row enables the commands and pauses the due check, and the Type cell's rule in words.
 * The helpers build record lines and expected rows and scan pixels grabbed from the list's
 * viewport, so the tests that look at drawn pixels or click rows resize or show the form first.
 */
#include "editor/NewTaskForm.h"
#include "shell/ReminderListHeader.h"
#include "shell/ReminderRow.h"
#include "support/ModalDialogs.h"
#include "ui/MainWindowHarness.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

using namespace varoziz;
using test::MainWindowHarness;

namespace {

// This is the row shown when the store holds no reminder: the text in the first cell and a dash in
// each of the other three.
const QStringList Placeholder{QStringLiteral("No reminders scheduled"), QStringLiteral("-"),
                              QStringLiteral("-"), QStringLiteral("-")};

// Joins the lines of several records, in order, into one task file's lines.
QStringList concat(std::initializer_list<QStringList> records) {
    QStringList lines;
    for (const QStringList& r : records)
        lines += r;
    return lines;
}

// Builds an expected row from four UTF-16 literals, keeping non-ASCII text exact.
QStringList cells(const char16_t* a, const char16_t* b, const char16_t* c, const char16_t* d) {
    return {QString::fromUtf16(a), QString::fromUtf16(b), QString::fromUtf16(c),
            QString::fromUtf16(d)};
}

// True only when all three row commands are enabled.
bool buttonsEnabled(const TForm1& form) {
    return form.btModify->isEnabled() && form.btRemove->isEnabled() && form.btActive->isEnabled();
}
// Neither helper is the other's negation: a mix of enabled and disabled buttons makes both false,
// so each test states which of the two it expects.
bool buttonsDisabled(const TForm1& form) {
    return !form.btModify->isEnabled() && !form.btRemove->isEnabled() &&
           !form.btActive->isEnabled();
}

QPoint rowCentre(const TForm1& form, int row) {
    return test::rowRect(form, row).center();
}

// A double click as a person makes it: press and release, then the second press.
void doubleClick(const TForm1& form, int row) {
    QTest::mouseClick(form.ListView1->viewport(), Qt::LeftButton, {}, rowCentre(form, row));
    QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, {}, rowCentre(form, row));
}

// The darkest grey level of the pixels of a row as drawn on the screen.
int darkestInRow(const TForm1& form, int row) {
    const QImage image = form.ListView1->viewport()->grab().toImage();
    const QRect rect = test::rowRect(form, row);
    int darkest = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// Whether some pixel of a row as drawn on the screen has about that colour.
bool rowShowsColour(const TForm1& form, int row, const QColor& colour) {
    const QImage image = form.ListView1->viewport()->grab().toImage();
    const QRect rect = test::rowRect(form, row);
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts when its summed red, green and blue differences stay below 60.
            // Against red (255, 0, 0), a pixel of (240, 10, 5) differs by 30 and matches, while
            // (230, 20, 20) differs by 65 and does not.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                60)
                return true;
        }
    return false;
}

} // namespace

TEST(ReminderListRows, BuiltFromTheTaskFileUnderEachClockAndLocale) {
    struct Case {
        const char* locale;
        std::optional<bool> clock24; // nothing: never chosen, the region's clock
        QStringList dentist, tea, birthday;
    };
    // In the es_ES case the day and month are written in Spanish, while 'at', the Type words and
    // Yes/No stay as in English.
    const Case cases[] = {
        {"en_GB", false, cells(u"Dentist", u"Mon, 05 Jan 2015 at 09:30 PM", u"Run Once", u"Yes"),
         cells(u"Tea", u"Mon, 05 Jan 2015 at 09:05 AM", u"Today Only", u"No"),
         cells(u"Birthday", u"Mon, 29 Feb 2016 at 12:00 AM", u"Yearly", u"Yes")},
        {"en_GB", true, cells(u"Dentist", u"Mon, 05 Jan 2015 at 21:30", u"Run Once", u"Yes"),
         cells(u"Tea", u"Mon, 05 Jan 2015 at 09:05", u"Today Only", u"No"),
         cells(u"Birthday", u"Mon, 29 Feb 2016 at 00:00", u"Yearly", u"Yes")},
        // The regional short time has a one-digit hour here: added rows get the "0".
        // The 24-hour option holds where the region keeps a 12-hour clock.
        {"en_US", true, cells(u"Dentist", u"Mon, 05 Jan 2015 at 21:30", u"Run Once", u"Yes"),
         cells(u"Tea", u"Mon, 05 Jan 2015 at 09:05", u"Today Only", u"No"),
         cells(u"Birthday", u"Mon, 29 Feb 2016 at 00:00", u"Yearly", u"Yes")},
        {"en_US", false, cells(u"Dentist", u"Mon, 05 Jan 2015 at 09:30 PM", u"Run Once", u"Yes"),
         cells(u"Tea", u"Mon, 05 Jan 2015 at 09:05 AM", u"Today Only", u"No"),
         cells(u"Birthday", u"Mon, 29 Feb 2016 at 12:00 AM", u"Yearly", u"Yes")},
        {"es_ES", true, cells(u"Dentist", u"lun, 05 ene 2015 at 21:30", u"Run Once", u"Yes"),
         cells(u"Tea", u"lun, 05 ene 2015 at 09:05", u"Today Only", u"No"),
         cells(u"Birthday", u"lun, 29 feb 2016 at 00:00", u"Yearly", u"Yes")},
        // Never chosen: the clock the region writes.
        {"en_GB", std::nullopt,
         cells(u"Dentist", u"Mon, 05 Jan 2015 at 21:30", u"Run Once", u"Yes"),
         cells(u"Tea", u"Mon, 05 Jan 2015 at 09:05", u"Today Only", u"No"),
         cells(u"Birthday", u"Mon, 29 Feb 2016 at 00:00", u"Yearly", u"Yes")},
        {"en_US", std::nullopt,
         cells(u"Dentist", u"Mon, 05 Jan 2015 at 09:30 PM", u"Run Once", u"Yes"),
         cells(u"Tea", u"Mon, 05 Jan 2015 at 09:05 AM", u"Today Only", u"No"),
         cells(u"Birthday", u"Mon, 29 Feb 2016 at 12:00 AM", u"Yearly", u"Yes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (!c.clock24   ? " regional"
                                              : *c.clock24 ? " 24-hour"
                                                           : " AM/PM"));
        MainWindowHarness h(c.locale);
        // No setting is written when the case leaves the clock unchosen, so the region's clock
        // decides; otherwise 24HourClock is written as 1 or 0.
        ASSERT_TRUE(h.writeSettings(!c.clock24   ? ""
                                    : *c.clock24 ? "[Options]\n24HourClock=1\n"
                                                 : "[Options]\n24HourClock=0\n"));
        // Tea is TodayOnly and switched off. Birthday falls on a leap day with no time given, so
        // its run shows as midnight: 12:00 AM or 00:00.
        ASSERT_TRUE(h.writeTasks(concat({
            test::record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 21, 30),
                         QStringLiteral("RunOnce")),
            test::record(QStringLiteral("Tea"), h.nextRun(2015, 1, 5, 9, 5),
                         QStringLiteral("TodayOnly"), QStringLiteral("15"), QStringLiteral("0")),
            test::record(QStringLiteral("Birthday"), h.nextRun(2016, 2, 29),
                         QStringLiteral("Yearly"), QStringLiteral("1"), QStringLiteral("1")),
        })));
        auto form = h.start();
        EXPECT_EQ(test::rowCount(*form), 3);
        EXPECT_EQ(test::rowOf(*form, QStringLiteral("Dentist")), c.dentist);
        EXPECT_EQ(test::rowOf(*form, QStringLiteral("Tea")), c.tea);
        EXPECT_EQ(test::rowOf(*form, QStringLiteral("Birthday")), c.birthday);
        EXPECT_TRUE(form->Deletealltasks1->isEnabled());
        // Reading a well-formed file shows no message.
        EXPECT_TRUE(h.messages.shown.isEmpty());
    }
}

TEST(ReminderListRows, PlaceholderExactlyWhenThereIsNoReminder) {
    {
        SCOPED_TRACE("no task file");
        MainWindowHarness h;
        auto form = h.start();
        form->show();
        ASSERT_EQ(test::rowCount(*form), 1);
        EXPECT_EQ(test::rowTexts(*form, 0), Placeholder);
        EXPECT_FALSE(form->Deletealltasks1->isEnabled());
        EXPECT_TRUE(buttonsDisabled(*form));
        // The due check runs even when there is nothing to check.
        EXPECT_TRUE(form->dueCheck().Timer1->isActive());

        QSignalSpy modify(form->btModify, &QAction::triggered);
        // The placeholder can be selected like a row, but it never enables the commands, and
        // double-clicking it does not trigger Modify.
        QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, rowCentre(*form, 0));
        EXPECT_TRUE(test::isRowSelected(*form, 0));
        EXPECT_TRUE(buttonsDisabled(*form));
        doubleClick(*form, 0);
        EXPECT_EQ(modify.count(), 0);
    }
    {
        SCOPED_TRACE("lines but no complete record");
        MainWindowHarness h;
        // Only the first seven lines of a record are written, too few for a whole one, so nothing
        // is read and the placeholder stays.
        ASSERT_TRUE(
            h.writeTasks(test::record(QStringLiteral("Half"), h.nextRun(2015, 1, 5)).mid(0, 7)));
        auto form = h.start();
        ASSERT_EQ(test::rowCount(*form), 1);
        EXPECT_EQ(test::rowTexts(*form, 0), Placeholder);
        EXPECT_FALSE(form->Deletealltasks1->isEnabled());
    }
    {
        SCOPED_TRACE("the first reminder replaces the placeholder");
        MainWindowHarness h;
        auto form = h.start();
        ASSERT_TRUE(form->isPlaceholderRow(0));
        // The first append turns the placeholder row into the reminder's row, so the count stays
        // at one.
        ASSERT_TRUE(form->store()
                        .append(ReminderRecord{.name = QStringLiteral("Call"),
                                               .rule = Rule::Daily,
                                               .parameter = QStringLiteral("1"),
                                               .nextRun = h.nextRun(2015, 1, 5, 9, 30),
                                               .message = QStringLiteral("Home|"),
                                               .active = true,
                                               .sound = {}})
                        .ok());
        ASSERT_EQ(test::rowCount(*form), 1);
        EXPECT_FALSE(form->isPlaceholderRow(0));
        EXPECT_EQ(test::rowTexts(*form, 0).value(0), QStringLiteral("Call"));
        EXPECT_TRUE(form->Deletealltasks1->isEnabled());
    }
}

TEST(ReminderListRows, InactiveRowsAreDrawnGrey) {
    MainWindowHarness h;
    ASSERT_TRUE(h.writeTasks(concat({
        test::record(QStringLiteral("On"), h.nextRun(2015, 1, 5, 9, 30)),
        test::record(QStringLiteral("Off"), h.nextRun(2015, 1, 6, 9, 30), QStringLiteral("Daily"),
                     QStringLiteral("1"), QStringLiteral("0")),
    })));
    auto form = h.start();
    form->resize(700, 400);
    form->show();
    const int on = form->rowOfCaption(QStringLiteral("On"));
    const int off = form->rowOfCaption(QStringLiteral("Off"));
    // This is the colour the list's draw hook picks for a row, given the list's text colour.
    auto colour = [&](int row) {
        return TForm1::ListView1AdvancedCustomDrawItem(
            form->ListView1->model()->index(row, ReminderRow::Reminder),
            form->ListView1->palette().color(QPalette::Text));
    };
    EXPECT_EQ(colour(on), QColor(Qt::black));
    EXPECT_EQ(colour(off), QColor(128, 128, 128));
    // What reaches the screen: black text in the active row, nothing darker than the grey
    // in the inactive one.
    EXPECT_LT(darkestInRow(*form, on), 60);
    EXPECT_GE(darkestInRow(*form, off), 110);

    // Switched in the store, the rows change colour with it.
    const ReminderId offId = form->store().findNamed(QStringLiteral("Off"));
    const ReminderId onId = form->store().findNamed(QStringLiteral("On"));
    // A store change recolours the rows without reading the file again.
    ASSERT_TRUE(form->store().setActive(offId, true).ok());
    EXPECT_EQ(colour(off), QColor(Qt::black));
    EXPECT_LT(darkestInRow(*form, off), 60);
    ASSERT_TRUE(form->store().setActive(onId, false).ok());
    EXPECT_EQ(colour(on), QColor(128, 128, 128));
}

TEST(ReminderListRows, UnreadableNextRunLeavesOnlyThatCellEmpty) {
    MainWindowHarness h;
    ASSERT_TRUE(h.chooseTwelveHourClock());
    // Broken's next run is text that cannot be read as a time. Its rule, parameter and active flag
    // are still taken, so only its Next run cell is blank.
    ASSERT_TRUE(h.writeTasks(concat({
        test::record(QStringLiteral("Good"), h.nextRun(2015, 1, 5, 9, 30)),
        test::record(QStringLiteral("Broken"), QStringLiteral("next Tuesday"),
                     QStringLiteral("Weekly"), QStringLiteral("1|3"), QStringLiteral("0")),
        test::record(QStringLiteral("Later"), h.nextRun(2015, 3, 1, 7, 0)),
    })));
    auto form = h.start();
    ASSERT_EQ(test::rowCount(*form), 3);
    EXPECT_EQ(test::rowOf(*form, QStringLiteral("Broken")),
              cells(u"Broken", u"", u"Weekly", u"No"));
    // Later uses the record helper's defaults, which the expected cells show as Daily and active.
    EXPECT_EQ(test::rowOf(*form, QStringLiteral("Later")),
              cells(u"Later", u"Sun, 01 Mar 2015 at 07:00 AM", u"Daily", u"Yes"));
    // The steps after the list still ran: the saved sort and the due check.
    EXPECT_TRUE(form->ListView1Header->showsImage(ReminderRow::NextRun));
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_TRUE(h.messages.shown.isEmpty());

    // A reminder changed to an unreadable next run keeps its row, with that cell empty.
    const int good = form->rowOfCaption(QStringLiteral("Good"));
    // The row is chosen first so the test can see that the change below clears the selection.
    test::selectRowDirectly(*form, good);
    const ReminderId id = form->store().findNamed(QStringLiteral("Good"));
    ReminderRecord renamed = *form->store().find(id);
    renamed.name = QStringLiteral("Renamed");
    renamed.nextRun = QStringLiteral("garbage");
    renamed.rule = Rule::RunOnce;
    renamed.active = false;
    ASSERT_TRUE(form->store().replace(id, renamed).ok());
    // The row stays at the same position with its new name, rule and state, and an empty Next run
    // cell.
    EXPECT_EQ(test::rowTexts(*form, good), cells(u"Renamed", u"", u"Run Once", u"No"));
    EXPECT_TRUE(test::noRowSelected(*form));
}

TEST(ReminderListRows, ListFontComesFromTheSettings) {
    struct Case {
        const char* what;
        QByteArray ini;
        QString family;
        int points;
        bool bold, italic;
        QColor colour;
    };
    // The application palette's text colour is taken before the loop, as the expectation for the
    // system-colour case.
    const QColor windowText = QApplication::palette().color(QPalette::Text);
    // Color=255 gives red and 0xFF0000 gives blue: the colour value carries red in its lowest
    // byte, and hexadecimal is accepted. Font settings left out fall back to Verdana at 9 points.
    const Case cases[] = {
        {"defaults", "", QStringLiteral("Verdana"), 9, false, false, QColor(Qt::black)},
        {"red bold italic", "[Font]\nName=DejaVu Serif\nColor=255\nSize=12\nBold=1\nItalic=1\n",
         QStringLiteral("DejaVu Serif"), 12, true, true, QColor(255, 0, 0)},
        {"blue in hexadecimal", "[Font]\nColor=0xFF0000\nSize=7\n", QStringLiteral("Verdana"), 7,
         false, false, QColor(0, 0, 255)},
        {"system colour", "[Font]\nColor=-16777208\n", QStringLiteral("Verdana"), 9, false, false,
         windowText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainWindowHarness h;
        ASSERT_TRUE(h.writeSettings(c.ini));
        ASSERT_TRUE(h.writeTasks(concat({
            test::record(QStringLiteral("On"), h.nextRun(2015, 1, 5, 9, 30)),
            test::record(QStringLiteral("Off"), h.nextRun(2015, 1, 6, 9, 30),
                         QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("0")),
        })));
        auto form = h.start();
        const QFont font = form->ListView1->font();
        EXPECT_EQ(font.family(), c.family);
        EXPECT_EQ(font.pointSize(), c.points);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(font.italic(), c.italic);
        EXPECT_EQ(form->ListView1->palette().color(QPalette::Text), c.colour);
        // The chosen font is the list's alone: menus, tool bar and filter keep the desktop's.
        EXPECT_EQ(form->font(), QApplication::font());
        EXPECT_EQ(form->menuBar()->font(), QApplication::font(form->menuBar()));
        // The colour is read on the Active column, so the check covers more than the name cell.
        auto colour = [&](const char* caption) {
            return TForm1::ListView1AdvancedCustomDrawItem(
                form->ListView1->model()->index(form->rowOfCaption(QString::fromLatin1(caption)),
                                                ReminderRow::Active),
                form->ListView1->palette().color(QPalette::Text));
        };
        EXPECT_EQ(colour("On"), c.colour);
        // Inactive rows stay grey whatever colour the settings choose.
        EXPECT_EQ(colour("Off"), QColor(128, 128, 128));
        // The form is resized and shown so the grabbed pixels exist. The active row must show the
        // chosen colour, and the inactive one must not.
        form->resize(600, 300);
        form->show();
        EXPECT_TRUE(rowShowsColour(*form, form->rowOfCaption(QStringLiteral("On")), c.colour));
        EXPECT_FALSE(rowShowsColour(*form, form->rowOfCaption(QStringLiteral("Off")), c.colour));
    }
}

TEST(ReminderListRows, SelectionRuleAndTheFiveSecondPause) {
    MainWindowHarness h;
    ASSERT_TRUE(h.writeTasks(concat({
        test::record(QStringLiteral("A"), h.nextRun(2015, 1, 5, 9, 30)),
        test::record(QStringLiteral("B"), h.nextRun(2015, 1, 6, 9, 30)),
    })));
    auto form = h.start();
    form->resize(600, 400);
    form->show();
    EXPECT_TRUE(buttonsDisabled(*form));
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    // Before any click, only the regular check runs.
    EXPECT_FALSE(form->dueCheck().Timer5Sec->isActive());

    // Choosing a row pauses the due check: Timer1 stops and Timer5Sec starts for 5000 ms, and
    // Timer1 itself runs every 2000 ms.
    QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, rowCentre(*form, 1));
    EXPECT_TRUE(test::isRowSelected(*form, 1));
    EXPECT_TRUE(buttonsEnabled(*form));
    EXPECT_FALSE(form->dueCheck().Timer1->isActive());
    EXPECT_TRUE(form->dueCheck().Timer5Sec->isActive());
    EXPECT_EQ(form->dueCheck().Timer5Sec->interval(), 5000);
    EXPECT_EQ(form->dueCheck().Timer1->interval(), 2000);

    // The pause ends by the timer's own signal.
    QMetaObject::invokeMethod(form->dueCheck().Timer5Sec, "timeout");
    // Emitting timeout directly ends the pause at once, and Timer1 must be running again.
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_FALSE(form->dueCheck().Timer5Sec->isActive());

    form->ListView1->clearSelection();
    EXPECT_TRUE(buttonsDisabled(*form));
    // Setting the current index selects the row too, and that alone enables the commands.
    form->ListView1->setCurrentIndex(test::cellIndex(*form, 0));
    EXPECT_TRUE(buttonsEnabled(*form));
    // A change of a reminder leaves nothing selected.
    ASSERT_TRUE(form->store().setActive(form->store().findNamed(QStringLiteral("A")), true).ok());
    // A was already active, so even a change that alters nothing leaves the commands disabled.
    EXPECT_TRUE(buttonsDisabled(*form));

    // A due check that was switched off stays off after a click.
    form->dueCheck().stop();
    // With the check stopped, a click still enables the commands but starts neither timer.
    QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, {}, rowCentre(*form, 0));
    EXPECT_TRUE(buttonsEnabled(*form));
    EXPECT_FALSE(form->dueCheck().Timer1->isActive());
    EXPECT_FALSE(form->dueCheck().Timer5Sec->isActive());

    // A double click on a reminder row performs Modify: the editor opens on that reminder.
    QSignalSpy modify(form->btModify, &QAction::triggered);
    QString edited;
    test::whenModalOpens<TNewTaskForm>(
        [&](TNewTaskForm& editor) { edited = editor.edTaskName->text(); });
    // The handler only reads the name the editor opened with, and the spy shows Modify ran exactly
    // once.
    doubleClick(*form, 1);
    EXPECT_EQ(modify.count(), 1);
    EXPECT_EQ(edited, test::rowTexts(*form, 1).value(0));
}

// The Type cell keeps its keyword and tells the rule in words with the next runs, in the
// window's language, to the eye (tooltip) and to a screen reader (description).
TEST(ReminderListRows, TypeCellSaysTheRuleInWords) {
    struct Case {
        const char* language;
        const char* words;
    };
    const Case cases[] = {
        {"en", "Every 2 weeks on Monday and Thursday at 09:00\nNext: "},
        {"es", "Cada 2 semanas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        MainWindowHarness h;
        // The harness clock is fixed so the next runs in the tooltip come out the same on every
        // run.
        h.clock.set(MainWindowHarness::at(2026, 12, 16, 12, 0));
        h.localeDir = QStringLiteral(VAROZIZ_TEST_LOCALE_DIR);
        // The 24-hour clock makes the run time read 09:00 in both languages.
        ASSERT_TRUE(h.writeSettings(QByteArray("[Lang]\nName=") + c.language +
                                    "\n[Options]\n24HourClock=1\n"));
        ASSERT_TRUE(
            h.writeTasks(test::record(QStringLiteral("Meeting"), h.nextRun(2026, 12, 17, 9, 0),
                                      QStringLiteral("Weekly"), QStringLiteral("2|2|5"))));
        auto form = h.start();
        const QModelIndex type = form->ListView1->model()->index(
            form->rowOfCaption(QStringLiteral("Meeting")), ReminderRow::Type);
        const QString tip = type.data(Qt::ToolTipRole).toString();
        // Only the start of the tip is compared, since the runs listed after it follow from the
        // fixed clock; the time 09:00 is checked separately.
        EXPECT_TRUE(tip.startsWith(QString::fromUtf8(c.words))) << tip.toStdString();
        EXPECT_TRUE(tip.contains(QStringLiteral("09:00"))) << tip.toStdString();
        // A screen reader gets exactly the tooltip's words.
        EXPECT_EQ(type.data(Qt::AccessibleDescriptionRole).toString(), tip);
        EXPECT_NE(type.data(Qt::DisplayRole).toString(), tip) << "the cell keeps its keyword";
    }
}
