#pragma once

#include "notify/DesktopNotifier.h"

#include <QDBusConnection>
#include <QHash>

#include <functional>
#include <optional>

class QDBusPendingCallWatcher;

namespace varoziz {

// Desktop notifications through the freedesktop notification service on the session bus,
// which GNOME, KDE and the notification daemons of the smaller desktops all offer.
//
// The bus is reached only when the first notice is shown, so a start of the program never
// waits for it. Every call is asynchronous: a notification service that is slow, missing or
// broken delays nothing, and the notice is then simply not shown.
class FreedesktopNotifier final : public DesktopNotifier {
    Q_OBJECT
public:
    static inline const QString Service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString Path = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString Interface = QStringLiteral("org.freedesktop.Notifications");
    // The names the desktop knows the program by: its name, its icon and its launcher.
    static inline const QString AppName = QStringLiteral("Varoziz");
    static inline const QString AppIcon = QStringLiteral("varoziz");
    static inline const QString DesktopEntry = QStringLiteral("org.example.Varoziz");

    // connect gives the bus to use; by default the session bus.
    using Connector = std::function<QDBusConnection()>;
    explicit FreedesktopNotifier(Connector connect = {}, QObject* parent = nullptr);
    ~FreedesktopNotifier() override;

    void show(const DesktopNotice& notice) override;
    void withdraw() override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& key);
    void onActivationToken(uint id, const QString& token);
    void onClosed(uint id, uint reason);

private:
    // The bus, reached on first use; nothing when there is no bus.
    QDBusConnection* bus();
    void sendNotify(const DesktopNotice& notice, const QStringList& capabilities);
    void close(uint id);

    Connector m_connect;
    std::optional<QDBusConnection> m_bus;
    // The notice on the desktop now; 0 when there is none.
    uint m_id = 0;
    // Counts the notices asked for: a reply that comes for an older one is out of date, and
    // the notice it made is closed at once.
    quint64 m_generation = 0;
    // Tokens come just before the action they belong to.
    QHash<uint, QString> m_tokens;
};

} // namespace varoziz
