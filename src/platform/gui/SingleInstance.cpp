#include "platform/gui/SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace varoziz {
namespace {

const QByteArray ActivateMessage = QByteArrayLiteral("activate\n");
// What the first copy looks for, so a caller need not end its line.
const QByteArray ActivateWord = QByteArrayLiteral("activate");
// A caller says one short word; anything longer is not one of our copies.
constexpr qsizetype MaxMessageSize = 64;
// A request with its argument (a file path, percent-encoded) is longer, but not by much.
constexpr qsizetype MaxRequestSize = 64 * 1024;
// The line that hands over an activation token comes before the word.
const QByteArray TokenPrefix = QByteArrayLiteral("token ");
// Tokens are short opaque texts; this leaves room for any compositor's.
constexpr qsizetype MaxTokenSize = 1024;

// A token travels on one line of printable characters.
bool isSendableToken(const QByteArray& token) {
    return !token.isEmpty() && token.size() <= MaxTokenSize &&
           std::all_of(token.cbegin(), token.cend(), [](char c) { return c > ' ' && c < 127; });
}

// The socket address for path; false when the path does not fit (a runtime folder nested
// very deep), in which case the copies cannot meet and each runs on its own lock rule.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray encoded = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || static_cast<std::size_t>(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return true;
}

void closeDescriptor(int fd) {
    if (fd >= 0)
        ::close(fd);
}

} // namespace

// One connection from a later copy, read until it closes or has said enough.
struct SingleInstance::Caller {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
    QByteArray received;
    QString token;
};

SingleInstance::SingleInstance(const QString& folder, const QString& name, QObject* parent)
    : QObject(parent)
    , m_socketPath(folder + QLatin1Char('/') + name + QStringLiteral(".socket"))
    , m_lock(folder + QLatin1Char('/') + name + QStringLiteral(".lock")) {
    // The lock stays ours for the whole run however long that is; only a dead owner (for
    // example after a crash) makes it stale.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
    while (!m_callers.empty())
        dropCaller(m_callers.back().get());
    if (m_listener >= 0) {
        delete m_listenerNotifier;
        closeDescriptor(m_listener);
        // Only the copy that made the socket removes it; a later copy never listened.
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
}

bool SingleInstance::tryBecomePrimary() {
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return false;
        qWarning("Varoziz: cannot create the single-instance lock; starting anyway.");
        return true;
    }
    if (!listen())
        qWarning("Varoziz: cannot listen for other copies at %s: %s", qPrintable(m_socketPath),
                 std::strerror(errno));
    return true;
}

bool SingleInstance::listen() {
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address)) {
        errno = ENAMETOOLONG;
        return false;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // We hold the lock, so whatever sits at the path was left by a copy that was killed (or
    // is not ours at all); it would refuse our bind.
    ::unlink(address.sun_path);
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    // Only this user may ask us to come forward. Nobody can connect before listen(), so
    // setting the mode in between leaves no gap.
    if (::bind(fd, generic, sizeof address) != 0 || ::chmod(address.sun_path, 0600) != 0 ||
        ::listen(fd, 8) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return false;
    }
    m_listener = fd;
    m_listenerNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listenerNotifier, &QSocketNotifier::activated, this, &SingleInstance::acceptCallers);
    return true;
}

int SingleInstance::connectToPrimary(int timeoutMs) const {
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address))
        return -1;
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    QDeadlineTimer deadline(timeoutMs);
    do {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        if (::connect(fd, generic, sizeof address) == 0)
            return fd;
        ::close(fd);
        QThread::msleep(
            static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
    } while (!deadline.hasExpired());
    return -1;
}

namespace {

void setTimeout(int fd, int option, qint64 ms) {
    timeval limit{};
    limit.tv_sec = static_cast<time_t>(ms / 1000);
    limit.tv_usec = static_cast<suseconds_t>(ms % 1000 * 1000);
    ::setsockopt(fd, SOL_SOCKET, option, &limit, sizeof limit);
}

bool sendAll(int fd, const QByteArray& data) {
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + sent,
                                 static_cast<std::size_t>(data.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += n;
    }
    return true;
}

} // namespace

std::optional<QByteArray> SingleInstance::ask(const QByteArray& request, const QByteArray& argument,
                                              int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    const int fd = connectToPrimary(std::min(timeoutMs, 3000));
    if (fd < 0)
        return std::nullopt;
    setTimeout(fd, SO_SNDTIMEO, std::max<qint64>(1, deadline.remainingTime()));
    if (!sendAll(fd, request + '\n' + argument.toPercentEncoding() + '\n')) {
        ::close(fd);
        return std::nullopt;
    }
    ::shutdown(fd, SHUT_WR);
    QByteArray answer;
    char buffer[4096];
    for (;;) {
        setTimeout(fd, SO_RCVTIMEO, std::max<qint64>(1, deadline.remainingTime()));
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            answer.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR && !deadline.hasExpired())
            continue;
        ::close(fd);
        if (got == 0)
            return answer;
        return std::nullopt;
    }
}

void SingleInstance::setRequestHandler(const QByteArray& request, RequestHandler handler) {
    m_request = request;
    m_handler = std::move(handler);
}

bool SingleInstance::answerRequest(Caller* caller) {
    const qsizetype argumentStart = caller->received.indexOf('\n') + 1;
    const qsizetype end = caller->received.indexOf('\n', argumentStart);
    if (end < 0)
        return false;
    const QByteArray argument =
        QByteArray::fromPercentEncoding(caller->received.mid(argumentStart, end - argumentStart));
    const QByteArray answer = m_handler ? m_handler(argument) : QByteArray();
    // The caller waits for the whole answer; a caller that stopped reading must not hold this
    // copy up for long.
    const int flags = ::fcntl(caller->fd, F_GETFL);
    ::fcntl(caller->fd, F_SETFL, flags & ~O_NONBLOCK);
    setTimeout(caller->fd, SO_SNDTIMEO, 5000);
    (void)sendAll(caller->fd, answer);
    dropCaller(caller);
    return true;
}

bool SingleInstance::signalPrimary(int timeoutMs) {
    return signalPrimary(QString(), timeoutMs);
}

bool SingleInstance::signalPrimary(const QString& activationToken, int timeoutMs) {
    QByteArray message = ActivateMessage;
    const QByteArray token = activationToken.toUtf8();
    // A token that cannot travel is left behind: the first copy still asks for attention.
    if (isSendableToken(token))
        message.prepend(TokenPrefix + token + '\n');
    sockaddr_un address;
    if (!socketAddress(m_socketPath, address))
        return false;
    const auto* generic = reinterpret_cast<const sockaddr*>(&address);
    // The first copy may hold the lock but not listen yet when both start together, and a
    // busy first copy may have a full backlog: try again until the time is up.
    QDeadlineTimer deadline(timeoutMs);
    do {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        if (::connect(fd, generic, sizeof address) == 0) {
            // A fresh connection has room for a few bytes, so this does not block or split.
            const ssize_t written = ::send(fd, message.constData(),
                                           static_cast<std::size_t>(message.size()), MSG_NOSIGNAL);
            ::close(fd);
            return written == message.size();
        }
        ::close(fd);
        QThread::msleep(
            static_cast<unsigned long>(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
    } while (!deadline.hasExpired());
    return false;
}

void SingleInstance::acceptCallers() {
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        auto caller = std::make_unique<Caller>();
        caller->fd = fd;
        caller->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        Caller* raw = caller.get();
        connect(caller->notifier, &QSocketNotifier::activated, this,
                [this, raw] { readCaller(raw); });
        m_callers.push_back(std::move(caller));
        // Whatever the caller sent before we accepted is waiting already.
        readCaller(raw);
    }
}

void SingleInstance::readCaller(Caller* caller) {
    char buffer[MaxMessageSize];
    for (;;) {
        const ssize_t got = ::recv(caller->fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            caller->received.append(buffer, got);
            if (!m_request.isEmpty() && caller->received.startsWith(m_request + '\n')) {
                if (answerRequest(caller))
                    return;
                if (caller->received.size() > MaxRequestSize) {
                    dropCaller(caller);
                    return;
                }
                continue;
            }
            QByteArray& received = caller->received;
            qsizetype end = -1;
            while (received.startsWith(TokenPrefix) && (end = received.indexOf('\n')) >= 0) {
                const QByteArray token = received.mid(TokenPrefix.size(), end - TokenPrefix.size());
                if (isSendableToken(token))
                    caller->token = QString::fromUtf8(token);
                received.remove(0, end + 1);
            }
            // The word counts only outside a token line, which may still be arriving.
            const bool inTokenLine = received.startsWith(TokenPrefix);
            if (!inTokenLine && received.contains(ActivateWord)) {
                const QString token = caller->token;
                dropCaller(caller);
                Q_EMIT activationRequested(token);
                return;
            }
            if (received.size() >
                (inTokenLine ? TokenPrefix.size() + MaxTokenSize + 1 : MaxMessageSize)) {
                dropCaller(caller);
                return;
            }
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;         // the rest has not arrived yet
        dropCaller(caller); // closed by the caller, or broken
        return;
    }
}

void SingleInstance::dropCaller(Caller* caller) {
    const auto it = std::find_if(m_callers.begin(), m_callers.end(),
                                 [caller](const auto& c) { return c.get() == caller; });
    if (it == m_callers.end())
        return;
    // The notifier may be the one whose signal is being delivered right now.
    caller->notifier->setEnabled(false);
    caller->notifier->deleteLater();
    closeDescriptor(caller->fd);
    m_callers.erase(it);
}

} // namespace varoziz
