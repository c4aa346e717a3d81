/*
 * Builds a modal dialog that holds Qt's font dialog, embedded as a plain widget, with a colour
 * drop-down below it and OK and Cancel buttons. The drop-down lists sixteen named colours. When
 * the initial colour matches none of them by RGB, a "Custom" entry holding that colour is added.
 * Each entry stores its QColor as item data. After OK, the chosen font and that data are returned
 * together. After Cancel, nothing is returned.
 */
#include "platform/gui/QtFontChooser.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace varoziz {
namespace {

// The colours a font dialog traditionally offers for text.
struct NamedColor {
    const char* name;
    QRgb rgb;
};
// Values are 0xRRGGBB; QColor::fromRgb(QRgb) ignores the top byte, so every entry is opaque.
constexpr NamedColor TextColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

QIcon swatch(const QColor& color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

std::optional<FontChoice> QtFontChooser::chooseFont(const FontChoice& initial, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Font"));

    auto* fonts = new QFontDialog(&dialog);
    // Shown as part of this dialog rather than as a window of its own.
    fonts->setWindowFlags(Qt::Widget);
    // NoButtons because the outer dialog supplies OK and Cancel; the non-native dialog is needed
    // so it can sit inside another window.
    fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts->setCurrentFont(initial.font);

    auto* colors = new QComboBox(&dialog);
    // The match compares rgb() values, which ignore alpha. For example, initial 0xFF0000 selects
    // Red (index 9), while 0x123456 matches nothing and becomes entry 16, "Custom".
    int current = -1;
    for (const NamedColor& c : TextColors) {
        const QColor color = QColor::fromRgb(c.rgb);
        if (color.rgb() == initial.color.rgb())
            current = colors->count();
        colors->addItem(swatch(color), QString::fromLatin1(c.name), color);
    }
    if (current < 0) {
        current = colors->count();
        colors->addItem(swatch(initial.color), QStringLiteral("Custom"), initial.color);
    }
    colors->setCurrentIndex(current);

    auto* colorRow = new QHBoxLayout;
    // The ampersand makes Alt+C a shortcut, and setting the buddy sends that shortcut to the
    // drop-down.
    auto* colorLabel = new QLabel(QStringLiteral("&Color:"), &dialog);
    colorLabel->setBuddy(colors);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(colors);
    colorRow->addStretch();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    // Closing the window counts as cancelling. All child widgets belong to the dialog, so their
    // values must be read here, before it is destroyed.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // A chosen "Custom" entry returns the initial colour unchanged, alpha included.
    return FontChoice{fonts->currentFont(), colors->currentData().value<QColor>()};
}

} // namespace varoziz
