#pragma once

#include "platform/core/MessageBoxes.h"

#include <QMessageBox>
#include <QPointer>

#include <vector>

namespace varoziz {

// Shows message requests as Qt message boxes, owned by the innermost modal window, or the
// active window when none is open.
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override;

    // Nobody is there to answer any more: the program is being ended by its session or a
    // signal, and must not wait for a click that never comes. Open boxes close, and from now
    // on every message goes to standard error instead; each such box answers as if nobody
    // had agreed to anything (OK for a notice, Cancel for a question).
    void stopAsking();
    bool asking() const { return m_asking; }

private:
    bool m_asking = true;
    std::vector<QPointer<QMessageBox>> m_open;
};

} // namespace varoziz
