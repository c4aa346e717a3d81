#pragma once

#include <QObject>

class QSocketNotifier;

namespace varoziz {

// Turns SIGTERM, SIGINT and SIGHUP (session end, logout, Ctrl+C in a terminal) into a Qt
// signal delivered on the event loop, where the program can save and quit cleanly. The
// handler itself only writes a byte to a pipe, the one thing that is safe there.
class TerminationSignals final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    // Whether a signal has arrived, also one whose Qt signal has not been delivered yet
    // because no event loop ran since (while the main window was still being made).
    bool requested() const;

Q_SIGNALS:
    void terminationRequested();

private:
    void onReadable();

    QSocketNotifier* m_notifier = nullptr;
};

} // namespace varoziz
