// A long task file is read once the main window has appeared: the window says so until then,
// nothing can change the reminders meanwhile, and afterwards everything is as if the file had
// been read before.
#include "shell/DueCheck.h"
#include "shell/ReminderRow.h"
#include "support/TestRecords.h"
#include "ui/MainWindowHarness.h"

#include <QAbstractItemView>
#include <QTimer>
#include <QTreeView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace varoziz;
using test::MainWindowHarness;

namespace {

// Two reminders, the list sorted by name backwards, and every file read after showing.
void prepare(MainWindowHarness& h) {
    QStringList lines;
    lines += test::record(QStringLiteral("alpha"), h.nextRun(2015, 1, 9, 9, 0));
    lines += test::record(QStringLiteral("beta"), h.nextRun(2015, 1, 3, 14, 30));
    ASSERT_TRUE(h.writeTasks(lines));
    ASSERT_TRUE(h.writeSettings("[Startup]\nLastColumnClicked=0\nLVOrder=0,0,0,0\n"));
    h.readAfterShowingFrom = 0;
}

// Records what the list's first cell says each time the list is painted.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(const TForm1& form)
        : m_form(form) {}
    QStringList painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.append(test::cellIndex(m_form, 0).data().toString());
        return false;
    }

private:
    const TForm1& m_form;
};

} // namespace

TEST(ReadAfterShowing, TheWindowSaysItIsReadingThenShowsTheSortedList) {
    MainWindowHarness h;
    prepare(h);
    const QStringList onDisk = h.readTasks();
    auto form = h.start();

    // Made but not shown: nothing read, nothing due, and nothing may be written.
    EXPECT_EQ(test::rowTexts(*form, 0),
              (QStringList{ReminderRow::ReadingCaption, QString(), QString(), QString()}));
    EXPECT_TRUE(form->ListView1->isFirstColumnSpanned(0, {})) << "the text reads across the list";
    EXPECT_EQ(form->store().count(), 0);
    EXPECT_FALSE(form->dueCheck().Timer1->isActive());
    ReminderRecord early;
    early.name = QStringLiteral("early");
    early.rule = Rule::Daily;
    early.parameter = QStringLiteral("1");
    early.nextRun = h.nextRun(2015, 2, 1, 9, 0);
    const StoreResult refused = form->store().append(early);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(h.readTasks(), onDisk) << "a change before reading would lose the file's reminders";

    PaintWatch watch(*form);
    form->ListView1->viewport()->installEventFilter(&watch);
    form->showAtStart(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->store().count() == 2; }, 5000));
    QCoreApplication::processEvents();

    ASSERT_FALSE(watch.painted.isEmpty());
    EXPECT_EQ(watch.painted.first(), ReminderRow::ReadingCaption)
        << "the first drawing of the list tells the person the reminders are coming";
    EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder),
              (QStringList{QStringLiteral("beta"), QStringLiteral("alpha")}))
        << "the saved sort is applied to what was read";
    EXPECT_FALSE(form->ListView1->isFirstColumnSpanned(0, {}));
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
    EXPECT_TRUE(
        form->store().setActive(form->store().findNamed(QStringLiteral("alpha")), false).ok())
        << "changes are taken once the file has been read";
    EXPECT_EQ(form->store().count(), 2);
}

TEST(ReadAfterShowing, StartedHiddenReadsAtOnce) {
    MainWindowHarness h;
    prepare(h);
    auto form = h.start();
    form->showAtStart(true);
    EXPECT_EQ(form->store().count(), 2);
    EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder),
              (QStringList{QStringLiteral("beta"), QStringLiteral("alpha")}));
    EXPECT_TRUE(form->dueCheck().Timer1->isActive());
}

TEST(ReadAfterShowing, AShortFileIsReadBeforeTheWindowAppears) {
    MainWindowHarness h;
    prepare(h);
    h.readAfterShowingFrom = qint64(1) << 20;
    auto form = h.start();
    EXPECT_EQ(form->store().count(), 2);
    EXPECT_EQ(test::columnTexts(*form, ReminderRow::Reminder),
              (QStringList{QStringLiteral("beta"), QStringLiteral("alpha")}));
}
