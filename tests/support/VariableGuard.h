#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace varoziz::test {

// Sets (or, with a null value, unsets) an environment variable for the life of the object.
class VariableGuard final {
public:
    VariableGuard(const char* name, const QByteArray& value)
        : m_name(name)
        , m_saved(qgetenv(name)) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~VariableGuard() {
        if (m_saved.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_saved);
    }
    VariableGuard(const VariableGuard&) = delete;
    VariableGuard& operator=(const VariableGuard&) = delete;

private:
    const char* m_name;
    QByteArray m_saved;
};

} // namespace varoziz::test
