#pragma once

#include <QString>

namespace varoziz {

// Files are replaced through a temporary file beside them (QSaveFile), which is given its
// final name by a rename. A process killed just before that rename leaves the temporary file
// behind, named after the file with a dot and six random letters or digits. Removes such
// leftovers of the file at path; the file itself and every other file stay.
void removeSaveLeftovers(const QString& path);

} // namespace varoziz
