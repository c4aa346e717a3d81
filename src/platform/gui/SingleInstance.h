#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace varoziz {

// Makes sure one copy of the program runs per user. The first copy holds a lock file and
// listens on a local socket in the runtime folder; a later copy finds the lock taken, asks
// the first copy over the socket to show its window, and ends.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& folder, const QString& name, QObject* parent = nullptr);

    // True when this copy is the first one (or when no lock can be taken at all: then the
    // program still starts rather than refusing to run).
    bool tryBecomePrimary();
    // Asks the first copy to come forward; false when it could not be reached in time.
    bool signalPrimary(int timeoutMs = 3000);

Q_SIGNALS:
    void activationRequested();

private:
    void onNewConnection();

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};

} // namespace varoziz
