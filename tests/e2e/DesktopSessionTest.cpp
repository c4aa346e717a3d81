// The real program on a Wayland compositor and on an X server, both headless, with a reminder
// due at start: the desktop's notification service (played by a fake on a bus of the test's own)
// gets the reminder's notice, and the program says nothing on its error output.
#include "e2e/ProgramHome.h"
#include "store/TaskFile.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRecords.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>

using namespace varoziz;
using test::ProgramHome;

namespace {

// Stops a helper process the test started, whatever state it is in.
void stop(QProcess& process) {
    // Nothing to do for a process that never started or already ended.
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // Five seconds to end after terminate, then it is killed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

// Waits until check holds, for at most timeoutMs.
bool waitUntil(const std::function<bool()>& check, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // check runs at least once even with a zero timeout, and is polled every 50 ms after that.
    while (!check()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The display server a session runs on: how to start it and what the program is told.
struct DisplayServer {
    QProcess process;
    // What the program's environment gets for this display, with the other display's variable set
    // to an empty text.
    QMap<QString, QString> variables;
};

// Runs the program with a reminder due at start on the display server start() made, and checks
// the notice and the error output.
void runDueReminder(ProgramHome& home,
                    const std::function<bool(ProgramHome&, DisplayServer&)>& start) {
    test::PrivateSessionBus bus;
    // The notices go over a session bus of the test's own, so the desktop's real notification
    // service never sees them.
    ASSERT_TRUE(bus.isRunning()) << "dbus-daemon (Debian package dbus-daemon) is needed";

    home.useBritishFormat();
    const QDateTime now = QDateTime::currentDateTime();
    // The next run lies two minutes in the past, so the reminder is due as soon as the program
    // starts. The notes field "Bring the card|Floor 2|" is expected back as two lines in the
    // notice body, with no empty third line.
    home.writeTaskFile(TaskFile::scramble(TaskFile::encodePlain(test::record(
        QStringLiteral("Dentist"), home.nextRunText(now.addSecs(-120)), QStringLiteral("Daily"),
        QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Bring the card|Floor 2|")))));

    // The log lies outside the data folder, so the program's own files and the notices stay apart.
    const QString log = home.dataDir() + QStringLiteral("/../notices.log");
    QProcess service;
    QProcessEnvironment serviceEnvironment = home.environment();
    serviceEnvironment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    service.setProcessEnvironment(serviceEnvironment);
    service.start(QStringLiteral(VAROZIZ_FAKE_NOTIFICATIONS), {log});
    // The fake writes "ready" once it serves on the bus, which must happen before the program
    // sends any notice.
    ASSERT_TRUE(service.waitForReadyRead(10000)) << "the fake notification service did not start";
    ASSERT_EQ(service.readLine().trimmed(), QByteArray("ready"));

    DisplayServer display;
    ASSERT_TRUE(start(home, display)) << "the display server did not start";

    home.setVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    for (auto it = display.variables.cbegin(); it != display.variables.cend(); ++it)
        home.setVariable(it.key(), it.value());
    QProcess program;
    program.setProcessEnvironment(home.environment());
    // No arguments: the normal start with its window and due check, not one of the command
    // options.
    program.start(QStringLiteral(VAROZIZ_EXECUTABLE), {});
    ASSERT_TRUE(program.waitForStarted(10000));

    QJsonObject notice;
    const bool notified = waitUntil(
        [&] {
            // The fake writes each notice as one JSON line, so the first non-empty line is the
            // first notice.
            const QList<QByteArray> lines = home.read(log).split('\n');
            if (lines.isEmpty() || lines.first().isEmpty())
                return false;
            notice = QJsonDocument::fromJson(lines.first()).object();
            return true;
        },
        20000);
    EXPECT_TRUE(notified) << "no notice reached the notification service";
    // The program must still be running after the notice, not have ended on a display error.
    EXPECT_EQ(program.state(), QProcess::Running);
    // Every process is stopped before the checks, because an ASSERT below returns early and would
    // otherwise leave them running.
    test::terminate(program);
    stop(display.process);
    stop(service);

    if (notified) {
        EXPECT_EQ(notice.value(QStringLiteral("summary")).toString(), QStringLiteral("Dentist"));
        EXPECT_EQ(notice.value(QStringLiteral("body")).toString(),
                  QStringLiteral("Bring the card\nFloor 2"));
        EXPECT_EQ(notice.value(QStringLiteral("app_name")).toString(), QStringLiteral("Varoziz"));
        EXPECT_EQ(notice.value(QStringLiteral("app_icon")).toString(), QStringLiteral("varoziz"));
        EXPECT_EQ(notice.value(QStringLiteral("desktop_entry")).toString(),
                  QStringLiteral("org.example.Varoziz"));
        EXPECT_EQ(notice.value(QStringLiteral("urgency")).toInt(), 2);
        EXPECT_TRUE(notice.value(QStringLiteral("urgency_is_byte")).toBool());
        // The default of -1 makes a missing key fail instead of passing as 0; 0 asks that the
        // notice never expire by itself.
        EXPECT_EQ(notice.value(QStringLiteral("expire_timeout")).toInt(-1), 0);
        const QJsonArray actions = notice.value(QStringLiteral("actions")).toArray();
        // Notification actions come as key and label pairs, so six entries are three actions with
        // their keys at the even places.
        ASSERT_EQ(actions.size(), 6);
        EXPECT_EQ(actions.at(0).toString(), QStringLiteral("default"));
        EXPECT_EQ(actions.at(2).toString(), QStringLiteral("snooze"));
        EXPECT_EQ(actions.at(4).toString(), QStringLiteral("done"));
    }
    // Read after the program has ended, so everything it printed up to its exit is included.
    const QByteArray errors = program.readAllStandardError();
    EXPECT_TRUE(errors.isEmpty()) << "the program printed:\n" << errors.toStdString();
}

bool startWeston(ProgramHome& home, DisplayServer& display) {
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    // The process id in the socket name keeps test runs that happen at the same moment from
    // sharing one compositor.
    const QString socket =
        QStringLiteral("wayland-varoziz-%1").arg(QCoreApplication::applicationPid());
    display.process.setProcessEnvironment(home.environment());
    display.process.start(weston, {QStringLiteral("--backend=headless-backend.so"),
                                   QStringLiteral("--socket=") + socket,
                                   QStringLiteral("--idle-time=0"), QStringLiteral("--no-config")});
    const QString runtime = home.environment().value(QStringLiteral("XDG_RUNTIME_DIR"));
    // Weston is ready once its socket file exists in the runtime folder of the program's home.
    if (!display.process.waitForStarted(10000) ||
        !waitUntil([&] { return QFile::exists(runtime + QLatin1Char('/') + socket); }, 10000))
        return false;
    display.variables = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland")},
                         {QStringLiteral("WAYLAND_DISPLAY"), socket},
                         {QStringLiteral("DISPLAY"), QString()}};
    return true;
}

bool startXvfb(ProgramHome& home, DisplayServer& display) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    display.process.setProcessEnvironment(home.environment());
    // Xvfb picks a free display and names it on the descriptor it is given.
    display.process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp")});
    if (!display.process.waitForStarted(10000) ||
        !waitUntil(
            [&] { return display.process.canReadLine() || display.process.waitForReadyRead(100); },
            10000))
        return false;
    const QString number = QString::fromLatin1(display.process.readLine()).trimmed();
    display.variables = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                         {QStringLiteral("DISPLAY"), QLatin1Char(':') + number},
                         {QStringLiteral("WAYLAND_DISPLAY"), QString()}};
    // An empty line means no display was named, and the start counts as failed.
    return !number.isEmpty();
}

} // namespace

TEST(DesktopSession, DueReminderIsNotifiedOnWaylandWithoutWarnings) {
    // Skipped rather than failed where the display server is not installed.
    if (QStandardPaths::findExecutable(QStringLiteral("weston")).isEmpty())
        GTEST_SKIP() << "weston (Debian package weston) is not installed";
    ProgramHome home;
    runDueReminder(home, startWeston);
}

TEST(DesktopSession, DueReminderIsNotifiedOnX11WithoutWarnings) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb (Debian package xvfb) is not installed";
    ProgramHome home;
    runDueReminder(home, startXvfb);
}
