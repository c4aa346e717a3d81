#pragma once

#include <QLocale>
#include <QString>

#include <array>
#include <cstdio>
#include <cstdlib>

// A property that must hold for every input; a violation is reported as a crash, which makes
// libFuzzer keep the input that caused it.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property violated: %s\n", __FILE__, __LINE__,             \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace varoziz::fuzz {

// Regional settings with different orders, separators, month names, 12- and 24-hour clocks
// and digits other than 0 to 9.
inline const std::array<QLocale, 8>& locales() {
    static const std::array<QLocale, 8> all = {
        QLocale(QStringLiteral("en_US")), QLocale(QStringLiteral("de_DE")),
        QLocale(QStringLiteral("en_GB")), QLocale(QStringLiteral("es_ES")),
        QLocale(QStringLiteral("ja_JP")), QLocale(QStringLiteral("ar_EG")),
        QLocale(QStringLiteral("fa_IR")), QLocale::c()};
    return all;
}

} // namespace varoziz::fuzz
