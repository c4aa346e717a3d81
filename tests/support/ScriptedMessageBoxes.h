#pragma once

#include "platform/core/MessageBoxes.h"

#include <QList>

#include <deque>
#include <functional>

namespace varoziz::test {

// Records every message the program shows and answers from a script; unscripted questions
// are answered with the accepting button and an unticked check box.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override {
        shown.append(request);
        if (onShow)
            onShow(request);
        if (answers.empty())
            return {true, false};
        MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void answerNext(bool accepted, bool checked = false) { answers.push_back({accepted, checked}); }
    QStringList texts() const {
        QStringList out;
        for (const MessageRequest& r : shown)
            out.append(r.text);
        return out;
    }

    QList<MessageRequest> shown;
    // Runs while a message is "open", before it is answered: what the program does meanwhile
    // (its timers, a tick arriving) can be checked there.
    std::function<void(const MessageRequest&)> onShow;
    std::deque<MessageAnswer> answers;
};

} // namespace varoziz::test
