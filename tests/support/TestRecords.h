#pragma once

#include <QString>
#include <QStringList>

namespace varoziz::test {

// The eight lines of one reminder record, for building task lists in tests.
inline QStringList record(const QString& name, const QString& nextRun,
                          const QString& rule = QStringLiteral("Daily"),
                          const QString& parameter = QStringLiteral("1"),
                          const QString& active = QStringLiteral("1"),
                          const QString& message = QStringLiteral("Call home|"),
                          const QString& sound = QStringLiteral("none")) {
    return {QStringLiteral("||"),
            name,
            parameter,
            QLatin1Char('*') + nextRun,
            rule,
            message,
            active,
            sound};
}

} // namespace varoziz::test
