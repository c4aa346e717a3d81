#pragma once

#include <QString>

namespace varoziz {

// A save cut short (a kill, a crash, a power cut just before the rename) leaves its temporary
// file behind (AtomicSave). Removes those of the file at path and of the copies the program
// writes beside it: files named "." + the file's name + anything + ".varoziz-tmp-" and six
// letters or digits, that are regular files of this user, older than a minute and locked by
// no one, so a save still running in another process is never touched. Every other file
// stays, whatever its name.
void removeSaveLeftovers(const QString& path);

} // namespace varoziz
