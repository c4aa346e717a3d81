#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace varoziz::test {

// Lets events run until condition holds; false when it still does not after timeoutMs.
// (QTRY_* report to QTest, not to GoogleTest, so a gtest case cannot use them.)
template <typename Condition> bool waitFor(Condition condition, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(10);
    }
    return true;
}

} // namespace varoziz::test
