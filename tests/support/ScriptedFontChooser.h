#pragma once

#include "platform/gui/FontChooser.h"

#include <QList>

#include <optional>

namespace varoziz::test {

// Answers the font dialog from the test: the font set in answer, or a cancel when empty.
// Records the font each opening was loaded with.
class ScriptedFontChooser final : public FontChooser {
public:
    std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget*) override {
        loadedWith.append(initial);
        return answer;
    }

    std::optional<FontChoice> answer;
    QList<FontChoice> loadedWith;
};

} // namespace varoziz::test
