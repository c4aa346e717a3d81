#pragma once

#include <QByteArray>
#include <QString>

namespace varoziz {

// Writing the person's files so that a crash, a kill or a full disk at any moment leaves
// either the old file or the new one. The new content goes to a temporary file beside the
// target, is flushed to the disk and then renamed over the target.
//
// The temporary file is named ".<target name>.varoziz-tmp-" followed by six random letters
// or digits, which no file of the person's is likely to be called, so what a cut-short save
// leaves behind can be told apart from everything else in the folder (removeSaveLeftovers).
// The writer holds an exclusive lock on it while it exists under that name.
namespace AtomicSave {

inline constexpr char TemporaryMarker[] = ".varoziz-tmp-";

// Where a save of path lands: path itself, or the file at the end of its chain of symbolic
// links (which need not exist yet), so that a link the person made keeps pointing at the list.
QString target(const QString& path);

// Replaces or creates the file at path with bytes, readable and writable by its owner only.
// Returns an error text naming path and the system's reason; empty on success.
QString replace(const QString& path, const QByteArray& bytes);

// Creates the file at path with bytes, complete or not at all, and never over another file.
enum class Created { Yes, NameTaken, Failed };
Created createNew(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace AtomicSave
} // namespace varoziz
