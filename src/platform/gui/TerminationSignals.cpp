/*
 * Installs handlers for SIGTERM, SIGINT and SIGHUP that set a flag and write one byte into a
 * socket pair. A notifier on the read end wakes the event loop, which drains the bytes and emits
 * terminationRequested. The destructor restores default handling and closes both ends.
 */
#include "platform/gui/TerminationSignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace varoziz {
namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t received = 0;

extern "C" void onTerminationSignal(int) {
    received = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent)
    : QObject(parent) {
    received = 0;
    // On failure no handler is installed and requested() stays false; the write end is made
    // non-blocking so a burst of signals filling the buffer drops bytes rather than stalling the
    // handler.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::onReadable);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
    for (int& fd : signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

bool TerminationSignals::requested() const {
    return received != 0;
}

void TerminationSignals::onReadable() {
    char buffer[16];
    [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], buffer, sizeof buffer);
    Q_EMIT terminationRequested();
}

} // namespace varoziz
