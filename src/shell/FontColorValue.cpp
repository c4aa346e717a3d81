/*
 * Converts between a colour and its stored 0x00BBGGRR int; any negative value, having its high bit
 * set, yields the system text colour passed in.
 */
#include "shell/FontColorValue.h"

namespace varoziz {

QColor colorFromValue(int value, const QColor& systemText) {
    if (value < 0)
        return systemText;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

int valueFromColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return rgb.red() | (rgb.green() << 8) | (rgb.blue() << 16);
}

} // namespace varoziz
