#pragma once

#include "store/TaskFile.h"
#include "store/TaskList.h"

#include <QString>

namespace varoziz {

// The task list together with the file it is kept in. Every change to the list is written
// to the file at once; nothing is written at shutdown.
class ReminderStore final {
public:
    explicit ReminderStore(QString taskFilePath)
        : m_path(std::move(taskFilePath)) {}

    TaskList& list() { return m_list; }
    const TaskList& list() const { return m_list; }
    const QString& path() const { return m_path; }

    // Writes the list to the file; the list itself is untouched.
    TaskFile::Result SaveTaskFile() const;
    // Replaces the list with what the file holds. On failure the list keeps its content.
    TaskFile::Result LoadTaskFile();
    // Commits a change: writes the list, then reads it back, so the list holds exactly what a
    // fresh start would read. When the write fails the list keeps the change in memory.
    TaskFile::Result ResetTaskFile();
    // Removes every record with that name and commits; nothing is touched when no record has
    // it. removed tells whether a record went.
    TaskFile::Result DelFromTaskList(const QString& name, bool* removed = nullptr);

    // Start-up: temporary files left by a save that was cut short go first. A missing file
    // gives an empty list; what happens to a damaged or unreadable one is TaskFileStartup's
    // to decide. result carries what the person must be told. empty tells whether the list
    // is empty afterwards.
    struct StartupResult {
        bool empty = true;
        TaskFile::Result result;
    };
    StartupResult loadAtStartup();

    // The copy of the damaged file set aside most recently, or an empty text.
    QString damagedCopyPath() const;

    // Removes the task file (Delete all).
    TaskFile::Result removeFile();

private:
    QString m_path;
    // Set when the file exists but could not be read at start-up: writing would destroy
    // reminders the person still has on disk, so every save is refused with this text.
    QString m_unreadable;
    TaskList m_list;
};

} // namespace varoziz
