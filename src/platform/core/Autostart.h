#pragma once

#include <QString>
#include <QStringList>

namespace varoziz {

// Where the program registers itself to start with the desktop session. A named entry holds
// the path of the executable to start.
class Autostart {
public:
    enum class RemoveResult {
        KeyNotFound, // the place that holds the entries does not exist
        Removed,
        NotFound, // the place exists but holds no entry of that name
        Failed,   // the entry exists but could not be removed
    };

    virtual ~Autostart() = default;

    // Creates the place when needed and stores the entry, which starts the program with
    // arguments; false when it could not be written.
    virtual bool registerProgram(const QString& name, const QString& executablePath,
                                 const QStringList& arguments = {}) = 0;
    virtual RemoveResult unregisterProgram(const QString& name) = 0;
};

} // namespace varoziz
