#pragma once

#include <QColor>
#include <QFont>

#include <optional>

class QWidget;

namespace varoziz {

// A font with the colour its text is drawn in, as the font dialog offers them together.
struct FontChoice {
    QFont font;
    QColor color;
};

// The font dialog, behind an interface so tests can answer it.
class FontChooser {
public:
    virtual ~FontChooser() = default;
    // Shows the dialog loaded with initial; nothing when the person cancels.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* parent) = 0;
};

} // namespace varoziz
