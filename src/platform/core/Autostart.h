#pragma once

#include <QString>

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

    // Creates the place when needed and stores the entry; false when it could not be written.
    virtual bool registerProgram(const QString& name, const QString& executablePath) = 0;
    virtual RemoveResult unregisterProgram(const QString& name) = 0;
};

} // namespace varoziz
