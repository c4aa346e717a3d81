#pragma once

#include <QString>

namespace varoziz {

// What start-up does with the task file it finds. A file that reads whole is used and, when
// it differs from the last one, copied to the backup beside it. A damaged file is kept byte
// for byte under a name of its own that nothing ever overwrites, the reminders it still holds
// whole are used (and saved at once, so the next start finds a sound file), and the person is
// told how many could not be read and where both copies are. A file that cannot be read at
// all (a pipe, a device, a huge file, no permission) is left alone and no save is allowed,
// since a save would replace reminders the person still has on disk.
namespace TaskFileStartup {

struct Outcome {
    // The whole records read, every line followed by CR LF as in the plain form.
    QString text;
    int records = 0;
    // For the person; empty when there is nothing to say.
    QString message;
    bool savesAllowed = true;
};

Outcome open(const QString& path);

// The backup of the last file that read whole.
QString backupPath(const QString& path);
// The damaged copy of the file at path most recently changed, or an empty text.
QString newestDamagedCopy(const QString& path);

} // namespace TaskFileStartup
} // namespace varoziz
