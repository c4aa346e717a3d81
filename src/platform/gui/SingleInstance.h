#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QSocketNotifier;

namespace varoziz {

// Makes sure one copy of the program runs per user. The first copy holds a lock file and
// listens on a Unix-domain socket in the runtime folder; a later copy finds the lock taken,
// asks the first copy over the socket to show its window, and ends.
//
// A request is the word "activate" and a line end. A copy started with an activation token (on
// Wayland, the only thing that lets a window come forward) hands it over first, on a line of
// its own: "token <token>\n", then "activate\n".
//
// The socket is a plain one rather than Qt's local-socket classes: those live in a library of
// their own that every start would have to load for one short message.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    SingleInstance(const QString& folder, const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this copy is the first one (or when no lock can be taken at all: then the
    // program still starts rather than refusing to run).
    bool tryBecomePrimary();
    // Asks the first copy to come forward; false when it could not be reached in time.
    bool signalPrimary(int timeoutMs = 3000);
    // The same, handing over the activation token this copy was started with (empty: none).
    bool signalPrimary(const QString& activationToken, int timeoutMs = 3000);
    // Whether this copy accepts requests from later copies.
    bool isListening() const { return m_listener >= 0; }

Q_SIGNALS:
    // The token is empty when the later copy had none.
    void activationRequested(const QString& activationToken);

private:
    struct Caller;

    bool listen();
    void acceptCallers();
    void readCaller(Caller* caller);
    void dropCaller(Caller* caller);

    QString m_socketPath;
    QLockFile m_lock;
    int m_listener = -1;
    QSocketNotifier* m_listenerNotifier = nullptr;
    std::vector<std::unique_ptr<Caller>> m_callers;
};

} // namespace varoziz
