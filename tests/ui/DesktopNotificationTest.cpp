// The desktop notification that goes with a due reminder's message window, against a fake
// notification service on a bus of the test's own: what the notice says, what its actions do to
// the task file, that it is withdrawn once the window is answered, and that without a service
// the window alone works as before.
#include "notify/FreedesktopNotifier.h"
#include "support/FakeNotificationService.h"
#include "support/PrivateSessionBus.h"
#include "ui/DueCheckDriver.h"

#include <gtest/gtest.h>

using namespace varoziz;
using namespace varoziz::test;

namespace {

double at(int d, int h, int mi, int s = 0) {
    return MainWindowHarness::at(2015, 1, d, h, mi, s);
}

class DesktopNotification : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.isRunning()) << "dbus-daemon (Debian package dbus-daemon) is needed";
    }

    // A program of its own for each case, with the notifier of the fixture.
    std::unique_ptr<MainWindowHarness> harness() {
        auto h = std::make_unique<MainWindowHarness>();
        h->notifier = &notifier;
        h->clock.set(at(5, 9, 0, 2));
        return h;
    }

    // Registers the fake service with the given capabilities.
    FakeNotificationService& startService(QStringList capabilities = {QStringLiteral("actions"),
                                                                      QStringLiteral("body")}) {
        service = std::make_unique<FakeNotificationService>(bus.connect(QStringLiteral("service")),
                                                            std::move(capabilities));
        EXPECT_TRUE(service->registerOnBus());
        return *service;
    }

    // One tick whose window is handed to answer once the notice has reached the service.
    int tickWithNotice(TForm1& form, const std::function<void(TMsgForm1&)>& answer) {
        return tick(form, [&](TMsgForm1& window) {
            ASSERT_TRUE(waitFor([&] { return service->notices.size() == 1; }))
                << "no notice reached the service";
            answer(window);
        });
    }

    PrivateSessionBus bus;
    FreedesktopNotifier notifier{[this] { return bus.connect(QStringLiteral("program")); }};
    std::unique_ptr<FakeNotificationService> service;
};

} // namespace

TEST_F(DesktopNotification, NoticeCarriesTheReminderItsLinesAndItsActions) {
    struct Case {
        const char* what;
        QStringList capabilities;
        QString message;
        QString body;
        QStringList actionKeys;
    };
    const QStringList allKeys{QStringLiteral("default"), QStringLiteral("snooze"),
                              QStringLiteral("done")};
    const Case cases[] = {
        {"plain body",
         {QStringLiteral("actions"), QStringLiteral("body")},
         QStringLiteral("Bring the card|Floor 2, room <7>|"),
         QStringLiteral("Bring the card\nFloor 2, room <7>"),
         allKeys},
        // A service that reads markup must not take the message's "<" for a tag.
        {"markup body",
         {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("body-markup")},
         QStringLiteral("A & B|<7>"),
         QStringLiteral("A &amp; B\n&lt;7&gt;"),
         allKeys},
        {"a service without actions",
         {QStringLiteral("body")},
         QStringLiteral("Call home|"),
         QStringLiteral("Call home"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeNotificationService& fake = startService(c.capabilities);
        const auto harnessOfCase = harness();
        MainWindowHarness& h = *harnessOfCase;
        ASSERT_TRUE(h.writeTasks(record(QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 9, 0),
                                        QStringLiteral("Daily"), QStringLiteral("1"),
                                        QStringLiteral("1"), c.message)));
        auto form = startByHand(h);
        ASSERT_EQ(tickWithNotice(*form, [](TMsgForm1& w) { choose(w, TMsgForm1::Repeat); }), 1);
        ASSERT_EQ(fake.notices.size(), 1);
        const FakeNotificationService::Notice& n = fake.notices.first();
        EXPECT_EQ(n.appName, QStringLiteral("Varoziz"));
        EXPECT_EQ(n.appIcon, QStringLiteral("varoziz"));
        EXPECT_EQ(n.replacesId, 0u);
        EXPECT_EQ(n.summary, QStringLiteral("Dentist"));
        EXPECT_EQ(n.body, c.body);
        EXPECT_EQ(n.expireTimeout, 0);
        // Keys and labels alternate; every action has a label to show.
        QStringList keys;
        for (qsizetype i = 0; i + 1 < n.actions.size(); i += 2) {
            keys.append(n.actions.at(i));
            EXPECT_FALSE(n.actions.at(i + 1).isEmpty()) << qPrintable(n.actions.at(i));
        }
        EXPECT_EQ(keys, c.actionKeys);
        EXPECT_EQ(n.actions.size(), keys.size() * 2);
        // The urgency is a byte on the bus; critical keeps the notice until it is answered.
        const QVariant urgency = n.hints.value(QStringLiteral("urgency"));
        EXPECT_EQ(urgency.metaType(), QMetaType::fromType<uchar>());
        EXPECT_EQ(urgency.toInt(), 2);
        EXPECT_EQ(n.hints.value(QStringLiteral("desktop-entry")).toString(),
                  QStringLiteral("org.example.Varoziz"));
        exitProgram(*form);
        service.reset();
    }
}

TEST_F(DesktopNotification, EachActionAnswersTheReminderAsTheWindowWould) {
    struct Case {
        const char* what;
        const char* key;
        QString rule;
        // The next run and the active flag the task file holds afterwards.
        double nextRun;
        QString active;
    };
    const Case cases[] = {
        // Five minutes from now, the window's own first offer.
        {"snooze", "snooze", QStringLiteral("Daily"), at(5, 9, 5, 2), QStringLiteral("1")},
        {"done, repeating", "done", QStringLiteral("Daily"), at(6, 9, 0), QStringLiteral("1")},
        {"done, one-time", "done", QStringLiteral("RunOnce"), at(5, 9, 0), QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeNotificationService& fake = startService();
        const auto harnessOfCase = harness();
        MainWindowHarness& h = *harnessOfCase;
        ASSERT_TRUE(h.writeTasks(record(
            QStringLiteral("Dentist"), h.nextRun(2015, 1, 5, 9, 0), c.rule,
            c.rule == QStringLiteral("RunOnce") ? QStringLiteral("0") : QStringLiteral("1"))));
        auto form = startByHand(h);
        form->settings().LastSnooze = QStringLiteral("2h");
        bool closedByAction = false;
        ASSERT_EQ(tickWithNotice(*form,
                                 [&](TMsgForm1& w) {
                                     fake.invoke(fake.notices.first().id,
                                                 QString::fromLatin1(c.key));
                                     closedByAction = waitFor([&] { return !w.isVisible(); });
                                 }),
                  1);
        EXPECT_TRUE(closedByAction) << "the action must close the message window";
        const QStringList stored = recordInFile(h, QStringLiteral("Dentist"));
        EXPECT_EQ(stored.value(TaskList::NextRun),
                  QLatin1Char('*') + h.format.formatDateTime(c.nextRun));
        EXPECT_EQ(stored.value(TaskList::ActiveFlag), c.active);
        // The service closed the notice itself when the action was chosen.
        EXPECT_TRUE(fake.closed.isEmpty());
        // Snoozing from the notice is not a choice made in the window.
        EXPECT_EQ(form->settings().LastSnooze, QStringLiteral("2h"));
        exitProgram(*form);
        service.reset();
    }
}

TEST_F(DesktopNotification, AnswerInTheWindowWithdrawsTheNotice) {
    struct Case {
        const char* what;
        std::function<void(TMsgForm1&)> answer;
    };
    const Case cases[] = {
        {"a choice", [](TMsgForm1& w) { choose(w, TMsgForm1::Repeat); }},
        // The reminder comes back at the next check, with a notice of its own.
        {"closed without one", [](TMsgForm1& w) { w.reject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeNotificationService& fake = startService();
        const auto harnessOfCase = harness();
        ASSERT_TRUE(harnessOfCase->writeTasks(
            record(QStringLiteral("Dentist"), harnessOfCase->nextRun(2015, 1, 5, 9, 0))));
        auto form = startByHand(*harnessOfCase);
        ASSERT_EQ(tickWithNotice(*form, c.answer), 1);
        EXPECT_TRUE(waitFor([&] { return !fake.closed.isEmpty(); }));
        EXPECT_EQ(fake.closed, QList<uint>{fake.notices.first().id});
        exitProgram(*form);
        service.reset();
    }
}

TEST_F(DesktopNotification, ShowBringsTheWindowForwardAndAnswersNothing) {
    FakeNotificationService& fake = startService();
    const auto h = harness();
    ASSERT_TRUE(h->writeTasks(record(QStringLiteral("Dentist"), h->nextRun(2015, 1, 5, 9, 0))));
    auto form = startByHand(*h);
    const QStringList before = h->readTasks();
    bool stillOpen = false;
    ASSERT_EQ(tickWithNotice(*form,
                             [&](TMsgForm1& w) {
                                 fake.invoke(fake.notices.first().id, QStringLiteral("default"),
                                             QStringLiteral("token-1"));
                                 // Gives the action every chance to arrive and do its work.
                                 QTest::qWait(200);
                                 stillOpen = w.isVisible();
                                 choose(w, TMsgForm1::Deactivate);
                             }),
              1);
    EXPECT_TRUE(stillOpen) << "Show must leave the answer to the person";
    EXPECT_EQ(recordInFile(*h, QStringLiteral("Dentist")).value(TaskList::ActiveFlag),
              QStringLiteral("0"))
        << "the window's own answer is carried out afterwards";
    EXPECT_NE(h->readTasks(), before);
    // The service closed the notice when the person clicked it: nothing is left to withdraw.
    EXPECT_TRUE(fake.closed.isEmpty());
    exitProgram(*form);
}

TEST_F(DesktopNotification, WithoutANoticeTheWindowWorksAsBefore) {
    struct Case {
        const char* what;
        bool service;
        bool option;
    };
    const Case cases[] = {
        {"no notification service on the bus", false, true},
        {"the option switched off", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.service)
            startService();
        const auto h = harness();
        ASSERT_TRUE(h->writeTasks(record(QStringLiteral("Dentist"), h->nextRun(2015, 1, 5, 9, 0))));
        auto form = startByHand(*h);
        form->settings().desktopNotification = c.option;
        ASSERT_EQ(tick(*form,
                       [](TMsgForm1& w) {
                           // Time for a notice to be asked for, had one been sent.
                           QTest::qWait(200);
                           choose(w, TMsgForm1::Repeat);
                       }),
                  1);
        EXPECT_EQ(recordInFile(*h, QStringLiteral("Dentist")).value(TaskList::NextRun),
                  QLatin1Char('*') + h->nextRun(2015, 1, 6, 9, 0));
        if (service) {
            EXPECT_EQ(service->capabilityQueries, 0);
            EXPECT_TRUE(service->notices.isEmpty());
        }
        exitProgram(*form);
        service.reset();
    }
}

// A window answered before the service replied must not leave its notice behind.
TEST_F(DesktopNotification, NoticeWithdrawnBeforeTheServiceRepliedDoesNotStay) {
    FakeNotificationService& fake = startService();
    bool withdrawnAfterNotify = false;
    fake.onNotify = [&](const FakeNotificationService::Notice&) {
        notifier.withdraw();
        withdrawnAfterNotify = true;
    };
    notifier.show(DesktopNotice{.summary = QStringLiteral("Dentist")});
    ASSERT_TRUE(waitFor([&] { return withdrawnAfterNotify; }));
    EXPECT_TRUE(waitFor([&] { return fake.closed == QList<uint>{fake.notices.first().id}; }));

    // Withdrawn before the service was even asked: nothing is shown at all.
    notifier.show(DesktopNotice{.summary = QStringLiteral("Gym")});
    notifier.withdraw();
    ASSERT_TRUE(waitFor([&] { return fake.capabilityQueries == 2; }));
    QTest::qWait(100);
    EXPECT_EQ(fake.notices.size(), 1);
}
