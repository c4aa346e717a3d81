// "Coming up": every run of the active reminders in the next seven days.
#include "shell/UpcomingWindow.h"
#include "EditorDriver.h"
#include "MainWindowHarness.h"
#include "shell/TrayIcon.h"
#include "support/ModalDialogs.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QTreeView>

using namespace varoziz;
using namespace varoziz::test;

namespace {

// Now is Thursday 1 January 2015, 08:00.
struct ComingUp {
    ComingUp() {
        form = h.start();
        form->show();
        addDaily(*form, QStringLiteral("Gym"), h.nextRun(2015, 1, 2, 9));
        add(QStringLiteral("Dentist"), Rule::RunOnce, QStringLiteral("1"),
            h.nextRun(2015, 1, 3, 10));
        add(QStringLiteral("Switched off"), Rule::RunOnce, QStringLiteral("1"),
            h.nextRun(2015, 1, 2, 8), false);
        add(QStringLiteral("Next month"), Rule::RunOnce, QStringLiteral("1"),
            h.nextRun(2015, 2, 1, 8));
    }

    void add(const QString& name, Rule rule, const QString& parameter, const QString& nextRun,
             bool active = true) {
        ASSERT_TRUE(form->store()
                        .append({.name = name,
                                 .rule = rule,
                                 .parameter = parameter,
                                 .nextRun = nextRun,
                                 .message = QStringLiteral("Note|"),
                                 .active = active,
                                 .sound = {}})
                        .ok());
    }

    UpcomingWindow& open() {
        form->ComingUp1->trigger();
        EXPECT_NE(form->upcomingWindow(), nullptr);
        return *form->upcomingWindow();
    }

    QStringList rows() const {
        QStringList texts;
        const UpcomingWindow& w = *form->upcomingWindow();
        for (int row = 0; row < w.runCount(); ++row)
            texts.append(w.whenText(row) + QStringLiteral(" ") + w.nameText(row));
        return texts;
    }

    MainWindowHarness h;
    std::unique_ptr<TForm1> form;
};

TEST(ComingUp, EveryRunOfTheNextSevenDaysInTimeOrder) {
    ComingUp s;
    UpcomingWindow& w = s.open();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(s.rows(),
              QStringList({"Fri 2 Jan 09:00 Gym", "Sat 3 Jan 09:00 Gym", "Sat 3 Jan 10:00 Dentist",
                           "Sun 4 Jan 09:00 Gym", "Mon 5 Jan 09:00 Gym", "Tue 6 Jan 09:00 Gym",
                           "Wed 7 Jan 09:00 Gym"}));
    EXPECT_TRUE(w.lvUpcoming->isVisible());
    EXPECT_FALSE(w.lbNothing->isVisible());
}

// The list follows the store: a reminder added, changed or removed anywhere shows at once.
TEST(ComingUp, FollowsTheChangesOfTheReminders) {
    ComingUp s;
    UpcomingWindow& w = s.open();
    s.add(QStringLiteral("Call"), Rule::RunOnce, QStringLiteral("1"), s.h.nextRun(2015, 1, 1, 12));
    EXPECT_EVENTUALLY(s.rows().value(0) == QStringLiteral("Thu 1 Jan 12:00 Call"));

    const ReminderId dentist = s.form->store().findNamed(QStringLiteral("Dentist"));
    ASSERT_TRUE(s.form->store().setActive(dentist, false).ok());
    EXPECT_EVENTUALLY(!s.rows().join(QLatin1Char('|')).contains(QStringLiteral("Dentist")));

    const ReminderId gym = s.form->store().findNamed(QStringLiteral("Gym"));
    ASSERT_TRUE(s.form->store().remove(gym).ok());
    EXPECT_EVENTUALLY(s.rows() == QStringList({"Thu 1 Jan 12:00 Call"}));

    ASSERT_TRUE(s.form->store().remove(s.form->store().findNamed(QStringLiteral("Call"))).ok());
    EXPECT_EVENTUALLY(w.runCount() == 0);
    EXPECT_TRUE(w.lbNothing->isVisible());
    EXPECT_FALSE(w.lvUpcoming->isVisible());
}

// Choosing a run opens its reminder in the editor, as Modify does from the list.
TEST(ComingUp, ChoosingARunOpensItsReminder) {
    ComingUp s;
    UpcomingWindow& w = s.open();
    ASSERT_EQ(w.nameText(2), QStringLiteral("Dentist"));
    QString opened;
    whenModalOpens<TNewTaskForm>([&](TNewTaskForm& editor) {
        opened = editor.edTaskName->text();
        click(editor.btCancel);
    });
    const QRect rect = w.lvUpcoming->visualRect(w.lvUpcoming->model()->index(2, 1));
    // A double click as a person makes it: press and release, then the second press.
    QTest::mouseClick(w.lvUpcoming->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(w.lvUpcoming->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(opened, QStringLiteral("Dentist"));
}

// Both ways in: the View menu, with its access key, and the tray icon's menu.
TEST(ComingUp, FromTheViewMenuAndTheTray) {
    ComingUp s;
    const QList<QAction*> menus = s.form->menuBar()->actions();
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus.at(1), s.form->View1->menuAction());
    EXPECT_EQ(s.form->View1->title(), QStringLiteral("&View"));
    EXPECT_EQ(s.form->View1->actions(), QList<QAction*>{s.form->ComingUp1});
    EXPECT_EQ(s.form->ComingUp1->text(), QStringLiteral("&Coming up"));

    EXPECT_EQ(s.form->upcomingWindow(), nullptr);
    s.form->tray().miComingUp->trigger();
    ASSERT_NE(s.form->upcomingWindow(), nullptr);
    EXPECT_TRUE(s.form->upcomingWindow()->isVisible());
    s.form->upcomingWindow()->close();
    s.form->ComingUp1->trigger();
    EXPECT_TRUE(s.form->upcomingWindow()->isVisible()) << "the same window opens again";
}

// Seven days from now, not from midnight: a run a minute past the seventh day is left out,
// and the days move on while the window stays open.
TEST(ComingUp, SevenDaysFromNowMovingOn) {
    ComingUp s;
    UpcomingWindow& w = s.open();
    EXPECT_EQ(s.rows().last(), QStringLiteral("Wed 7 Jan 09:00 Gym"));
    EXPECT_TRUE(w.MinuteTimer->isActive());
    EXPECT_LE(w.MinuteTimer->interval(), 60 * 1000);
    s.h.clock.set(MainWindowHarness::at(2015, 1, 1, 9, 1));
    w.refresh();
    EXPECT_EQ(s.rows().last(), QStringLiteral("Thu 8 Jan 09:00 Gym"));
}

} // namespace

namespace {

// In Spanish the window, its columns and its times all speak Spanish, also when the language
// is switched while it is open.
TEST(ComingUp, InTheLanguageChosen) {
    ComingUp s;
    s.h.localeDir = QStringLiteral(VAROZIZ_TEST_LOCALE_DIR);
    s.form = s.h.start();
    s.form->show();
    UpcomingWindow& w = s.open();
    s.form->Spanish1->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Próximos"));
    EXPECT_EQ(s.form->View1->title(), QStringLiteral("&Ver"));
    EXPECT_EQ(s.form->ComingUp1->text(), QStringLiteral("&Próximos"));
    EXPECT_EQ(w.lvUpcoming->model()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Cuándo"));
    EXPECT_EQ(w.lvUpcoming->model()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Recordatorio"));
    EXPECT_EQ(s.rows().value(0), QStringLiteral("vie 2 ene 09:00 Gym"));
    s.form->English1->trigger();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Coming up"));
    EXPECT_EQ(s.rows().value(0), QStringLiteral("Fri 2 Jan 09:00 Gym"));
    s.form->settings().ShowExitForm = false;
}

} // namespace

namespace {

// A closed window neither ticks nor works: it catches up with the changes when it is opened
// again.
TEST(ComingUp, ClosedWindowCatchesUpWhenOpenedAgain) {
    ComingUp s;
    UpcomingWindow& w = s.open();
    w.close();
    EXPECT_FALSE(w.MinuteTimer->isActive());
    s.add(QStringLiteral("Call"), Rule::RunOnce, QStringLiteral("1"), s.h.nextRun(2015, 1, 1, 12));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.runCount(), 7) << "worked out while closed";
    s.form->ComingUp1->trigger();
    EXPECT_EQ(s.rows().value(0), QStringLiteral("Thu 1 Jan 12:00 Call"));
    EXPECT_TRUE(w.MinuteTimer->isActive());
}

} // namespace
