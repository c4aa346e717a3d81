/*
 * Plays the freedesktop notification server on a given D-Bus connection. registerOnBus exports
 * every public slot at the service's object path and then claims the well-known name; the
 * destructor gives both back. Calls to Notify, CloseNotification and GetCapabilities are answered
 * from the public fields, which the test reads directly. invoke and CloseNotification send the
 * signals a real server would, from the same path and interface. Ids count up from 1 for each
 * object.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace varoziz::test {

// The desktop's notification service as the tests play it: it records every call and invokes
// actions when told, the way a person's click would.
class FakeNotificationService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // One Notify call as received; the fields follow Notify's parameter order, so the aggregate
    // initialisation in Notify fills them in order.
    struct Notice {
        uint id = 0;
        QString appName;
        uint replacesId = 0;
        QString appIcon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = -1;
    };

    // capabilities is what GetCapabilities answers; a test passes another list to play a server
    // without actions or body text.
    explicit FakeNotificationService(QDBusConnection bus,
                                     QStringList capabilities = {QStringLiteral("actions"),
                                                                 QStringLiteral("body")})
        : m_bus(std::move(bus))
        , m_capabilities(std::move(capabilities)) {}
    ~FakeNotificationService() override {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        m_bus.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
    FakeNotificationService(const FakeNotificationService&) = delete;
    FakeNotificationService& operator=(const FakeNotificationService&) = delete;

    // Takes the service's name on the bus; false when that failed.
    bool registerOnBus() {
        // The object is exported before the name is taken, so a client that finds the name finds
        // the slots too; if exporting fails, the && stops and the name is never claimed.
        return m_bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                    QDBusConnection::ExportAllSlots) &&
               m_bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    // As a person's click on an action: the token the compositor gave, the action, and the
    // notice closes (reason 2: dismissed by the person).
    void invoke(uint id, const QString& key, const QString& token = {}) {
        // The token goes out before ActionInvoked, so a client has it when it handles the action.
        if (!token.isEmpty())
            emitSignal(QStringLiteral("ActivationToken"), {id, token});
        emitSignal(QStringLiteral("ActionInvoked"), {id, key});
        emitSignal(QStringLiteral("NotificationClosed"), {id, 2u});
    }

    QList<Notice> notices;
    QList<uint> closed;
    // Counts GetCapabilities calls, so a test can check whether the program asked before it
    // notified.
    int capabilityQueries = 0;
    // Called after each notice is recorded.
    std::function<void(const Notice&)> onNotify;

public Q_SLOTS:
    QStringList GetCapabilities() {
        ++capabilityQueries;
        return m_capabilities;
    }
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int expireTimeout) {
        // Pre-increment makes the first notice id 1; replacesId is only recorded, so a replacing
        // notice still gets a fresh id.
        const Notice notice{++m_lastId, appName, replacesId, appIcon,      summary,
                            body,       actions, hints,      expireTimeout};
        notices.append(notice);
        if (onNotify)
            onNotify(notice);
        return notice.id;
    }
    void CloseNotification(uint id) {
        closed.append(id);
        // Reason 3 is the specification's code for a notice closed by a call to CloseNotification.
        emitSignal(QStringLiteral("NotificationClosed"), {id, 3u});
    }
    // QtDBus sends the out parameters after the return value, so the reply reads name, vendor,
    // version, spec version.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("test");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("fake");
    }

private:
    // Sent with no destination, as a broadcast from the service's path that any listener on the
    // bus can match.
    void emitSignal(const QString& name, const QVariantList& arguments) {
        QDBusMessage signal =
            QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                       QStringLiteral("org.freedesktop.Notifications"), name);
        signal.setArguments(arguments);
        m_bus.send(signal);
    }

    QDBusConnection m_bus;
    QStringList m_capabilities;
    uint m_lastId = 0;
};

} // namespace varoziz::test
