#pragma once

#include <QString>

#include <ostream>

// Lets test failures show Qt strings as text instead of bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
