#pragma once

#include <QObject>
#include <QString>

namespace varoziz {

// What a desktop notification of a due reminder says and offers.
struct DesktopNotice {
    QString summary{};
    // One line per line of the message.
    QString body{};
    // The labels of the actions, in the person's language.
    QString showLabel{};
    QString snoozeLabel{};
    QString doneLabel{};
};

// The desktop's own notifications, beside the message window: the one place people look on
// every desktop. One notice at a time, as there is one message window at a time. An
// implementation that cannot reach the desktop shows nothing and never fails the caller: the
// message window alone still does the work.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    enum class Action { Show, Snooze, Done };

    using QObject::QObject;

    // Shows notice, replacing the one shown before.
    virtual void show(const DesktopNotice& notice) = 0;
    // Takes the notice off the desktop, when it is still there: the reminder was answered in
    // its window.
    virtual void withdraw() = 0;

Q_SIGNALS:
    // The person chose an action on the current notice. The activation token, when the
    // desktop gave one, lets a window of ours come forward on Wayland.
    void actionInvoked(varoziz::DesktopNotifier::Action action, const QString& activationToken);
};

} // namespace varoziz
