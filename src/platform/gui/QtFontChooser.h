#pragma once

#include "platform/gui/FontChooser.h"

namespace varoziz {

// Qt's font dialog with a colour choice beside it.
class QtFontChooser final : public FontChooser {
public:
    std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* parent) override;
};

} // namespace varoziz
