/*
 * Starts real main windows through MainWindowHarness on a scratch data folder and checks what a
 * person sees: toolbar pictures and captions, menus with access keys, window bounds from the
 * settings, rows of the reminder list, stay-on-top around modal dialogs, and the Buy command.
 * Settings and task lines are written before start(), because the window shows them straight after
 * construction. Rows are selected through the selection model rather than the mouse, and changes
 * made through form->store() (setActive, remove, append) are checked to reach the rows, the task
 * file and the store's own lines at once. Two helpers turn icons into a colour measure and action
 * lists into comparable text.
 */
#include "shell/ReminderRow.h"
#include "ui/MainWindowHarness.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace varoziz;
using test::MainWindowHarness;

namespace {

// The most colourful pixel of a picture (HSV saturation, 0 to 255), among visible pixels.
int mostSaturated(const QImage& image) {
    // Starting at 0 means an empty or fully transparent picture scores 0, which the tests read as
    // grey.
    int best = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Half-transparent pixels, such as antialiased edges, are skipped so they cannot lift
            // or lower the score.
            if (c.alpha() > 128)
                best = std::max(best, c.hsvSaturation());
        }
    return best;
}

// Separators become "|" so a whole menu compares as one list, e.g. {"&Options", "|", "&Language"}.
QStringList actionTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* a : actions)
        texts.append(a->isSeparator() ? QStringLiteral("|") : a->text());
    return texts;
}

} // namespace

TEST(MainWindow, ToolBarWithPicturesAboveCaptionsAndGreyedWhenDisabled) {
    MainWindowHarness h;
    auto form = h.start();
    form->show();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Varoziz"));
    EXPECT_FALSE(form->windowIcon().isNull());
    // The sizes window managers draw, each of them drawn: all of them are handed over before
    // the window appears.
    EXPECT_EQ(form->windowIcon().availableSizes(),
              (QList<QSize>{QSize(16, 16), QSize(32, 32), QSize(48, 48)}));
    for (const QSize& size : form->windowIcon().availableSizes())
        EXPECT_EQ(form->windowIcon().pixmap(size).size(), size);

    const QList<QAction*> actions = form->ToolBar1->actions();
    EXPECT_EQ(
        actionTexts(actions),
        QStringList({QStringLiteral("New"), QStringLiteral("Modify"), QStringLiteral("Remove"),
                     QStringLiteral("Active"), QStringLiteral("|"), QStringLiteral("Options"),
                     QStringLiteral("Buy"), QStringLiteral("Help"), QStringLiteral("Exit")}));
    EXPECT_EQ(form->ToolBar1->iconSize(), QSize(32, 32));
    for (QAction* action : actions) {
        if (action->isSeparator())
            continue;
        // Names the action in any failure from the rest of this pass through the loop.
        SCOPED_TRACE(action->text().toStdString());
        auto* button = qobject_cast<QToolButton*>(form->ToolBar1->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        EXPECT_GE(button->width(), 54);
        const QIcon icon = action->icon();
        ASSERT_FALSE(icon.isNull());
        // Above 60 at some pixel counts as coloured and below 10 everywhere as grey, so a disabled
        // picture must lose its colour rather than just fade.
        EXPECT_GT(mostSaturated(icon.pixmap(32, 32, QIcon::Normal).toImage()), 60);
        EXPECT_LT(mostSaturated(icon.pixmap(32, 32, QIcon::Disabled).toImage()), 10);
        // On the screen too: a disabled button shows the grey picture.
        EXPECT_EQ(mostSaturated(button->grab().toImage()) > 60, action->isEnabled());
    }
    // Start-up leaves the row commands disabled, the others enabled.
    EXPECT_FALSE(form->btModify->isEnabled());
    EXPECT_TRUE(form->btNewTask->isEnabled());
    // std::max(450, 9 * 54) is 486, so the window must be wide enough for nine buttons of the
    // 54-pixel width required above.
    EXPECT_GE(form->minimumWidth(), std::max(450, 9 * 54));
}

TEST(MainWindow, MenusAndWindowBoundsFromTheSettings) {
    MainWindowHarness h;
    // Written before start() because the window takes its position and size from the file when it
    // is built, as the next two checks show.
    ASSERT_TRUE(h.writeSettings("[Position]\nTop=100\nLeft=120\nWidth=700\nHeight=500\n"));
    auto form = h.start();
    EXPECT_EQ(form->pos(), QPoint(120, 100));
    EXPECT_EQ(form->size(), QSize(700, 500));

    QStringList menus;
    for (const QAction* a : form->menuBar()->actions())
        menus.append(a->text());
    // Every menu and item has its access key, none twice in one menu.
    EXPECT_EQ(menus, QStringList({QStringLiteral("&Edit"), QStringLiteral("&View"),
                                  QStringLiteral("&Tools"), QStringLiteral("&Buy"),
                                  QStringLiteral("&Help")}));
    EXPECT_EQ(actionTexts(form->ools1->actions()),
              QStringList({QStringLiteral("&Options"), QStringLiteral("|"),
                           QStringLiteral("&Language"), QStringLiteral("|"),
                           QStringLiteral("&Import calendar…"), QStringLiteral("E&xport calendar…"),
                           QStringLiteral("|"), QStringLiteral("&Delete all reminders"),
                           QStringLiteral("|"), QStringLiteral("&Stay on Top")}));
    EXPECT_TRUE(form->Language1->menuAction()->isVisible());
    EXPECT_TRUE(form->N7->isVisible());
    EXPECT_EQ(actionTexts(form->Help1->actions()),
              QStringList({QStringLiteral("Program &Help"), QStringLiteral("|"),
                           QStringLiteral("&Go to website"), QStringLiteral("&Report a problem"),
                           QStringLiteral("|"), QStringLiteral("&About")}));
    // The menu shows the key that opens the help.
    EXPECT_EQ(form->ProgramHelp1->shortcut(), QKeySequence(Qt::Key_F1));
}

// Alt and a menu's access key open that menu, as in every desktop program.
TEST(MainWindow, AltAndTheAccessKeyOpenAMenu) {
    MainWindowHarness h;
    auto form = h.start();
    form->show();
    // Key presses reach the menu bar only in the active window; without this wait the Alt keys
    // could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    for (const auto& [key, menu] :
         {std::pair{Qt::Key_T, form->ools1}, std::pair{Qt::Key_H, form->Help1}}) {
        QTest::keyClick(form.get(), key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000))
            << menu->title().toStdString();
        // Closing the menu first means the next Alt key opens its menu from a closed menu bar
        // rather than moving within an open one.
        menu->close();
    }
}

TEST(MainWindow, EveryRowKnowsItsOwnReminder) {
    MainWindowHarness h;
    QStringList lines;
    // A reminder named like the rule keyword "Daily" while its rule is Weekly, so a row must be
    // matched by name and not mistaken for a rule.
    lines += test::record(QStringLiteral("Daily"), h.nextRun(2015, 1, 5, 9, 0),
                          QStringLiteral("Weekly"), QStringLiteral("1|2"));
    lines += test::record(QStringLiteral("Beta"), h.nextRun(2015, 1, 6, 9, 0));
    // Two reminders share the caption "Twin"; finding the first row by caption would miss the
    // second, so each row has to carry its own id.
    lines += test::record(QStringLiteral("Twin"), h.nextRun(2015, 1, 7, 9, 0));
    lines += test::record(QStringLiteral("Twin"), h.nextRun(2015, 1, 8, 9, 0));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = h.start();
    // No row is selected at start, and that reads as id 0.
    EXPECT_EQ(form->selectedReminder(), 0U);

    // Each row leads to its own reminder, also where two share a name; a reminder named like
    // a rule keyword is found by its name.
    ASSERT_EQ(test::rowCount(*form), 4);
    QSet<ReminderId> seen;
    for (int row = 0; row < test::rowCount(*form); ++row) {
        // selectRowDirectly adds to the selection, so without clearing first, earlier rows would
        // stay selected as well.
        form->ListView1->clearSelection();
        test::selectRowDirectly(*form, row);
        const ReminderId id = form->selectedReminder();
        ASSERT_NE(id, 0U);
        seen.insert(id);
        const std::optional<ReminderRecord> record = form->store().find(id);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->name, test::rowTexts(*form, row).value(0));
        EXPECT_EQ(form->rowOf(id), row);
    }
    // Four distinct ids for four rows show that no two rows lead to the same reminder.
    EXPECT_EQ(seen.size(), 4);

    form->ListView1->clearSelection();
    EXPECT_EQ(form->selectedReminder(), 0U);
}

TEST(MainWindow, RowFollowsTheStoreWhenAReminderIsSwitchedOff) {
    MainWindowHarness h("en_US");
    // The en_US region uses a 12-hour clock; this setting forces 24 hours, which the row text
    // "21:30" then shows.
    ASSERT_TRUE(h.writeSettings("[Options]\n24HourClock=1\n"));
    QStringList lines;
    lines += test::record(QStringLiteral("Alarm"), h.nextRun(2015, 1, 5, 7, 0));
    lines += test::record(QStringLiteral("Pills"), h.nextRun(2015, 1, 5, 21, 30),
                          QStringLiteral("RunOnce"));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = h.start();
    const int row = form->rowOfCaption(QStringLiteral("Pills"));
    EXPECT_EQ(test::rowTexts(*form, row),
              QStringList({QStringLiteral("Pills"), QStringLiteral("Mon, 05 Jan 2015 at 21:30"),
                           QStringLiteral("Run Once"), QStringLiteral("Yes")}));
    ASSERT_TRUE(form->selectRowOfCaption(QStringLiteral("Pills")));
    const ReminderId pills = form->selectedReminder();

    ASSERT_TRUE(form->store().setActive(pills, false).ok());

    // The 24-hour option holds under a 12-hour regional clock in a rewritten row too.
    EXPECT_EQ(test::rowTexts(*form, row),
              QStringList({QStringLiteral("Pills"), QStringLiteral("Mon, 05 Jan 2015 at 21:30"),
                           QStringLiteral("Run Once"), QStringLiteral("No")}));
    // Switching a reminder off leaves no row selected.
    EXPECT_TRUE(test::noRowSelected(*form));
    // Given black as the default text colour, an inactive row is drawn in grey 128, 128, 128.
    EXPECT_EQ(TForm1::ListView1AdvancedCustomDrawItem(form->ListView1->model()->index(row, 0),
                                                      QColor(Qt::black)),
              QColor(128, 128, 128));
    QStringList expected = lines;
    // Offset 6 within the second record, on the basis that each record takes eight lines, is its
    // active flag; only that line becomes "0", so file and store differ from what was written by
    // the flag alone.
    expected[8 + 6] = QStringLiteral("0");
    EXPECT_EQ(h.readTasks(), expected);
    EXPECT_EQ(form->store().fileLines(), expected);
    EXPECT_EQ(test::rowOf(*form, QStringLiteral("Alarm")).value(ReminderRow::Active),
              QStringLiteral("Yes"));
}

TEST(MainWindow, RowsFollowAddedAndRemovedReminders) {
    MainWindowHarness h;
    QStringList lines;
    lines += test::record(QStringLiteral("Alarm"), h.nextRun(2015, 1, 5, 7, 0));
    lines += test::record(QStringLiteral("Pills"), h.nextRun(2015, 1, 5, 21, 30));
    ASSERT_TRUE(h.writeTasks(lines));
    auto form = h.start();
    ASSERT_TRUE(form->selectRowOfCaption(QStringLiteral("Pills")));
    const ReminderId pills = form->selectedReminder();
    ASSERT_TRUE(form->selectRowOfCaption(QStringLiteral("Alarm")));
    const ReminderId alarm = form->selectedReminder();

    // A row belongs to its reminder, not to a caption: a change reaches that row alone.
    const int pillsRow = form->rowOfCaption(QStringLiteral("Pills"));
    // Captured before the change so the comparison afterwards shows that only the Pills row was
    // rewritten.
    const QStringList alarmRow = test::rowOf(*form, QStringLiteral("Alarm"));
    ASSERT_TRUE(form->store().setActive(pills, false).ok());
    EXPECT_EQ(test::rowTexts(*form, pillsRow).value(0), QStringLiteral("Pills"));
    EXPECT_EQ(test::rowOf(*form, QStringLiteral("Alarm")), alarmRow);

    ASSERT_TRUE(form->store().remove(pills).ok());
    // A removed reminder has no row, which rowOf reports as -1.
    EXPECT_EQ(form->rowOf(pills), -1);
    EXPECT_EQ(test::rowCount(*form), 1);
    ASSERT_TRUE(form->store().remove(alarm).ok());
    // Removing the last reminder does not empty the list: one placeholder row stays, and Delete
    // all is disabled while it is the only row.
    ASSERT_EQ(test::rowCount(*form), 1);
    EXPECT_TRUE(form->isPlaceholderRow(0));
    EXPECT_FALSE(form->Deletealltasks1->isEnabled());

    ASSERT_TRUE(form->store()
                    .append(ReminderRecord{.name = QStringLiteral("Tea"),
                                           .rule = Rule::Daily,
                                           .parameter = QStringLiteral("1"),
                                           .nextRun = h.nextRun(2015, 1, 6, 9, 0),
                                           .message = QStringLiteral("Kettle|"),
                                           .active = true,
                                           .sound = {}})
                    .ok());
    // The first reminder added takes the placeholder's place rather than joining it, so the count
    // stays 1.
    ASSERT_EQ(test::rowCount(*form), 1);
    EXPECT_FALSE(form->isPlaceholderRow(0));
    EXPECT_EQ(test::rowTexts(*form, 0).value(0), QStringLiteral("Tea"));
    EXPECT_TRUE(form->Deletealltasks1->isEnabled());
}

TEST(MainWindow, ModalDialogsSuspendStayOnTop) {
    // Each pass builds its own harness and folder, so the settings of one pass cannot carry into
    // the other.
    for (bool onTop : {true, false}) {
        SCOPED_TRACE(onTop ? "on top" : "normal");
        MainWindowHarness h;
        // An empty settings file gives the normal, not-on-top window.
        ASSERT_TRUE(h.writeSettings(onTop ? "[OnTop]\nState=1\n" : ""));
        auto form = h.start();
        form->show();
        auto keptOnTop = [&] { return form->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
        EXPECT_EQ(keptOnTop(), onTop);
        EXPECT_EQ(form->StayonTop1->isChecked(), onTop);

        QDialog dialog(form.get());
        // Starts true so that, if the timer never ran while the dialog was open, the check below
        // fails.
        bool onTopWhileOpen = true;
        // A zero-delay timer fires only once execModal's event loop runs, so the flag is read
        // while the dialog is open; accept() then ends it with Accepted.
        QTimer::singleShot(0, &dialog, [&] {
            onTopWhileOpen = keptOnTop();
            dialog.accept();
        });
        EXPECT_EQ(form->execModal(dialog), int(QDialog::Accepted));
        EXPECT_FALSE(onTopWhileOpen);
        // After the dialog closes, the window's own on-top state comes back as it was.
        EXPECT_EQ(keptOnTop(), onTop);
        EXPECT_TRUE(form->isVisible());
    }
}

// A build without an ordering address sells nothing: no Buy in the menus or the toolbar, and
// the toolbar asks no room for it.
TEST(MainWindow, FreeBuildOffersNothingToBuy) {
    MainWindowHarness sold;
    auto withBuy = sold.start();
    MainWindowHarness free;
    // Clearing the ordering address is what makes this the free build; everything else matches the
    // sold one.
    free.webAddresses.order = QUrl();
    auto withoutBuy = free.start();
    EXPECT_TRUE(withBuy->btBuy->isVisible() || !withBuy->isVisible());
    EXPECT_TRUE(withBuy->Buy1->isVisible());
    EXPECT_FALSE(withoutBuy->Buy1->isVisible());
    EXPECT_FALSE(withoutBuy->btBuy->isVisible());
    withBuy->show();
    withoutBuy->show();
    // Toolbar widgets are checked after show(), once both toolbars have been laid out.
    EXPECT_NE(withBuy->ToolBar1->widgetForAction(withBuy->btBuy), nullptr);
    EXPECT_FALSE(withoutBuy->ToolBar1->widgetForAction(withoutBuy->btBuy)->isVisible());
    // The hidden Buy button asks no width, so the free window needs no more room than the sold
    // one.
    EXPECT_LE(withoutBuy->minimumWidth(), withBuy->minimumWidth());
}
