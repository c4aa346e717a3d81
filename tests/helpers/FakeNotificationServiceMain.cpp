// Plays the desktop's notification service on the session bus for tests that run the real
// program:
//
//   fake_notification_service LOG
//
// Takes the name org.freedesktop.Notifications, offers actions, and appends one line of JSON
// to LOG for every call it gets. Prints "ready" once the name is its own. Exit code 1 when the
// bus or the name cannot be had, 2 on wrong use.
#include "support/FakeNotificationService.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

using varoziz::test::FakeNotificationService;

namespace {

void append(const QString& path, const QJsonObject& entry) {
    QFile log(path);
    if (log.open(QIODevice::Append))
        log.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fputs("usage: fake_notification_service LOG\n", stderr);
        return 2;
    }
    const QString logPath = arguments.at(1);
    FakeNotificationService service(QDBusConnection::sessionBus());
    service.onNotify = [&logPath](const FakeNotificationService::Notice& n) {
        const QVariant urgency = n.hints.value(QStringLiteral("urgency"));
        append(logPath, QJsonObject{
                            {QStringLiteral("method"), QStringLiteral("Notify")},
                            {QStringLiteral("app_name"), n.appName},
                            {QStringLiteral("app_icon"), n.appIcon},
                            {QStringLiteral("summary"), n.summary},
                            {QStringLiteral("body"), n.body},
                            {QStringLiteral("actions"), QJsonArray::fromStringList(n.actions)},
                            {QStringLiteral("urgency"), urgency.toInt()},
                            {QStringLiteral("urgency_is_byte"),
                             urgency.metaType() == QMetaType::fromType<uchar>()},
                            {QStringLiteral("desktop_entry"),
                             n.hints.value(QStringLiteral("desktop-entry")).toString()},
                            {QStringLiteral("expire_timeout"), n.expireTimeout},
                        });
    };
    if (!service.registerOnBus()) {
        std::fputs("cannot take org.freedesktop.Notifications on the session bus\n", stderr);
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
