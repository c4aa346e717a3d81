#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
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

    // Requests that want an answer. A later copy sends a first line naming the request, a
    // second line with its argument (percent-encoded, so it holds no line break) and waits
    // for the answer, which ends when the first copy closes the connection:
    //
    //     import\n/home/ana/Calendars/work.ics\n   ->   answer bytes, then end of stream
    //
    // The first copy gives the argument to the handler of that request and sends back what
    // it returns. A request nobody handles is answered with nothing.
    using RequestHandler = std::function<QByteArray(const QByteArray& argument)>;
    void setRequestHandler(const QByteArray& request, RequestHandler handler);
    // Sends the request to the first copy and returns its answer; nothing when the first copy
    // could not be reached or did not answer within timeoutMs.
    std::optional<QByteArray> ask(const QByteArray& request, const QByteArray& argument,
                                  int timeoutMs);

Q_SIGNALS:
    // The token is empty when the later copy had none.
    void activationRequested(const QString& activationToken);

private:
    struct Caller;

    bool listen();
    // A connection to the first copy, or -1.
    int connectToPrimary(int timeoutMs) const;
    // Answers a request that has arrived whole; false while it is still incomplete.
    bool answerRequest(Caller* caller);
    void acceptCallers();
    void readCaller(Caller* caller);
    void dropCaller(Caller* caller);

    QString m_socketPath;
    QLockFile m_lock;
    int m_listener = -1;
    QSocketNotifier* m_listenerNotifier = nullptr;
    std::vector<std::unique_ptr<Caller>> m_callers;
    QByteArray m_request;
    RequestHandler m_handler;
};

} // namespace varoziz
