#pragma once

#include <QString>

#include <optional>

namespace varoziz {

// The program-wide values of the due check, owned by the main window. The check writes them
// on every tick; after a due answer they describe the due reminder until its message window
// has closed, and that window reads them.
struct DueCheckValues {
    // The moment of the latest check; written to the settings file at shutdown.
    double LastCheckTime = 0.0;
    // Name line and marker position of the record examined last (the due one after a due
    // answer). The message window writes lines DueRecord + 3 and DueRecord + 6.
    QString DueName;
    int DueRecord = -1;
    // Rule keyword of that record.
    QString CurrentRule;
    // The next occurrence offered by "Repeat reminder on: ", always later than the check.
    // Empty unless the latest answer was due for a repeating rule; a one-time reminder has
    // no next run.
    std::optional<double> NextRun;
    // The reminder is more than 24 whole hours late.
    bool IsOverdue = false;
    // Message line (line breaks stored as "|") and sound field of the due record.
    QString DueMessage;
    QString DueSound;
};

} // namespace varoziz
