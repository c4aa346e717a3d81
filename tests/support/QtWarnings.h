#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace varoziz::test {

// Messages Qt itself prints on the platforms the tests run on. They say nothing about this
// program, so they pass; any other warning fails the test that caused it.
inline const char* const QtPlatformNoise[] = {
    // The offscreen platform has no window manager to hand size hints or stacking to.
    "This plugin does not support propagateSizeHints()",
    "This plugin does not support raise()",
    // Nor a keyboard to grab, which drop-down lists and menus ask for when they open.
    "This plugin does not support grabbing the keyboard",
    // QSystemTrayIcon listens for a signal only the X11 platform has.
    "No such signal QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)",
};

inline bool isQtPlatformNoise(const QString& message) {
    for (const char* noise : QtPlatformNoise)
        if (message.contains(QLatin1String(noise)))
            return true;
    return false;
}

// While one lives, warnings that contain its text are expected: they pass and are counted.
// For tests of the program's own diagnostics.
class ExpectedQtWarnings final {
public:
    explicit ExpectedQtWarnings(QString text)
        : m_text(std::move(text))
        , m_outer(current()) {
        current() = this;
    }
    ~ExpectedQtWarnings() { current() = m_outer; }
    ExpectedQtWarnings(const ExpectedQtWarnings&) = delete;
    ExpectedQtWarnings& operator=(const ExpectedQtWarnings&) = delete;

    int seen() const { return m_seen; }

    static bool take(const QString& message) {
        for (ExpectedQtWarnings* e = current(); e; e = e->m_outer) {
            if (message.contains(e->m_text)) {
                ++e->m_seen;
                return true;
            }
        }
        return false;
    }

private:
    static ExpectedQtWarnings*& current() {
        static ExpectedQtWarnings* innermost = nullptr;
        return innermost;
    }

    QString m_text;
    ExpectedQtWarnings* m_outer;
    int m_seen = 0;
};

inline void failOnQtWarning(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    const QByteArray text = message.toLocal8Bit();
    if (type == QtDebugMsg || type == QtInfoMsg || isQtPlatformNoise(message) ||
        (type != QtFatalMsg && ExpectedQtWarnings::take(message))) {
        std::fprintf(stderr, "%s\n", text.constData());
        return;
    }
    if (::testing::UnitTest::GetInstance()->current_test_info()) {
        ADD_FAILURE_AT(context.file ? context.file : "Qt", context.line)
            << "unexpected Qt warning: " << text.constData();
    } else {
        std::fprintf(stderr, "unexpected Qt warning outside a test: %s\n", text.constData());
    }
    if (type == QtFatalMsg)
        std::abort();
}

// Every Qt warning from now on that is not the platform's own noise fails the running test.
inline void failOnQtWarnings() {
    qInstallMessageHandler(failOnQtWarning);
}

} // namespace varoziz::test
