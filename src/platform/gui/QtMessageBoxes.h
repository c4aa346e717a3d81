#pragma once

#include "platform/core/MessageBoxes.h"

class QWidget;

namespace varoziz {

// Shows message requests as Qt message boxes, owned by the active window.
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer show(const MessageRequest& request) override;
};

} // namespace varoziz
