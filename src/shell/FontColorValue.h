#pragma once

#include <QColor>

namespace varoziz {

// Colours as the settings file stores them: 0x00BBGGRR. A value with the high bit set names
// a system colour; such a value shows in the given text colour of the desktop.
QColor colorFromValue(int value, const QColor& systemText);
int valueFromColor(const QColor& color);

} // namespace varoziz
