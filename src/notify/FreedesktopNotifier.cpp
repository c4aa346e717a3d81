#include "notify/FreedesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace varoziz {
namespace {

// Critical: the notice stays until the person answers it, like the message window.
constexpr uchar CriticalUrgency = 2;
// Never expires by itself.
constexpr int NoTimeout = 0;

const QString ShowKey = QStringLiteral("default");
const QString SnoozeKey = QStringLiteral("snooze");
const QString DoneKey = QStringLiteral("done");

QDBusMessage methodCall(const QString& method) {
    return QDBusMessage::createMethodCall(FreedesktopNotifier::Service, FreedesktopNotifier::Path,
                                          FreedesktopNotifier::Interface, method);
}

// Calls method and hands its reply to done, on the receiver's thread, when it comes.
template <typename Reply, typename Done>
void callAsync(QDBusConnection& bus, const QDBusMessage& message, QObject* receiver, Done done) {
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver,
                     [watcher, done](QDBusPendingCallWatcher*) {
                         watcher->deleteLater();
                         done(Reply(*watcher));
                     });
}

} // namespace

FreedesktopNotifier::FreedesktopNotifier(Connector connect, QObject* parent)
    : DesktopNotifier(parent)
    , m_connect(connect ? std::move(connect) : [] { return QDBusConnection::sessionBus(); }) {}

FreedesktopNotifier::~FreedesktopNotifier() {
    // A notice must not outlive the program that could answer it.
    if (m_id != 0 && m_bus)
        m_bus->call(methodCall(QStringLiteral("CloseNotification")) << m_id, QDBus::NoBlock);
}

QDBusConnection* FreedesktopNotifier::bus() {
    if (!m_bus) {
        m_bus = m_connect();
        if (m_bus->isConnected()) {
            for (const auto& [name, slot] :
                 {std::pair{"ActionInvoked", SLOT(onActionInvoked(uint, QString))},
                  std::pair{"ActivationToken", SLOT(onActivationToken(uint, QString))},
                  std::pair{"NotificationClosed", SLOT(onClosed(uint, uint))}})
                m_bus->connect(Service, Path, Interface, QString::fromLatin1(name), this, slot);
        }
    }
    return m_bus->isConnected() ? &*m_bus : nullptr;
}

void FreedesktopNotifier::show(const DesktopNotice& notice) {
    withdraw();
    QDBusConnection* connection = bus();
    if (!connection)
        return;
    const quint64 generation = ++m_generation;
    // The service says whether it shows actions and reads markup in the body.
    callAsync<QDBusPendingReply<QStringList>>(
        *connection, methodCall(QStringLiteral("GetCapabilities")), this,
        [this, notice, generation](const QDBusPendingReply<QStringList>& reply) {
            // No service (or a broken one): nothing is shown, and nothing else changes.
            if (reply.isError() || generation != m_generation)
                return;
            sendNotify(notice, reply.value());
        });
}

void FreedesktopNotifier::sendNotify(const DesktopNotice& notice, const QStringList& capabilities) {
    QStringList actions;
    if (capabilities.contains(QStringLiteral("actions")))
        actions = {ShowKey, notice.showLabel, SnoozeKey, notice.snoozeLabel,
                   DoneKey, notice.doneLabel};
    // A service that reads markup would take a "<" in the message for the start of a tag.
    const QString body = capabilities.contains(QStringLiteral("body-markup"))
                             ? notice.body.toHtmlEscaped()
                             : notice.body;
    const QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue(CriticalUrgency)},
        {QStringLiteral("desktop-entry"), DesktopEntry},
    };
    QDBusMessage message = methodCall(QStringLiteral("Notify"));
    message << AppName << uint(0) << AppIcon << notice.summary << body << actions << hints
            << NoTimeout;
    const quint64 generation = m_generation;
    callAsync<QDBusPendingReply<uint>>(*bus(), message, this,
                                       [this, generation](const QDBusPendingReply<uint>& reply) {
                                           if (reply.isError())
                                               return;
                                           if (generation == m_generation)
                                               m_id = reply.value();
                                           else
                                               close(reply.value());
                                       });
}

void FreedesktopNotifier::withdraw() {
    // A reply still on its way belongs to a notice nobody wants any more.
    ++m_generation;
    if (m_id != 0)
        close(m_id);
    m_id = 0;
    m_tokens.clear();
}

void FreedesktopNotifier::close(uint id) {
    if (QDBusConnection* connection = bus())
        connection->call(methodCall(QStringLiteral("CloseNotification")) << id, QDBus::NoBlock);
}

void FreedesktopNotifier::onActivationToken(uint id, const QString& token) {
    if (id != 0 && id == m_id)
        m_tokens.insert(id, token);
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString& key) {
    if (id == 0 || id != m_id)
        return;
    const QString token = m_tokens.take(id);
    // The service closes a notice once an action on it is chosen.
    m_id = 0;
    if (key == ShowKey)
        Q_EMIT actionInvoked(Action::Show, token);
    else if (key == SnoozeKey)
        Q_EMIT actionInvoked(Action::Snooze, token);
    else if (key == DoneKey)
        Q_EMIT actionInvoked(Action::Done, token);
}

void FreedesktopNotifier::onClosed(uint id, uint /*reason*/) {
    if (id != 0 && id == m_id) {
        // Gone already: nothing left to withdraw.
        m_id = 0;
        m_tokens.remove(id);
    }
}

} // namespace varoziz
