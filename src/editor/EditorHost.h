#pragma once

#include <QString>

namespace varoziz {

class Clock;
class MessageBoxes;
class RegionalFormat;
class SoundPlayer;
class TaskList;
struct Settings;

// What the reminder editor needs from the window that opens it. The editor never sees the main
// window's class: it reads the task list, commits it, and keeps the reminder list's rows in
// step only through this interface, so it can be driven on its own in tests.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual const Clock& clock() const = 0;
    virtual MessageBoxes& messages() = 0;
    virtual const RegionalFormat& regionalFormat() const = 0;
    // Read for Clock24 and SoundDir; SoundDir is written when a sound has been chosen.
    virtual Settings& settings() = 0;
    // Previews in the sound dialog go through the one player of the program.
    virtual SoundPlayer& soundPlayer() = 0;
    // The text in the person's language; the editor looks up only "No sound selected" and "Yes".
    virtual QString translate(const QString& text) const = 0;

    virtual TaskList& taskList() = 0;
    // Writes the task list to the task file after a new reminder was appended. False when the
    // file could not be written; the person has been told.
    virtual bool SaveTaskFile() = 0;
    // Commits a changed record: writes the task list, reads it back and switches the due check
    // on. False when that failed; the person has been told.
    virtual bool ResetTaskFile() = 0;

    // Locates the record of the selected list row (GetHighlightedTaskVariables) and returns its
    // position, HighlightedRecord; -1 when no record has the selected row's name.
    virtual int selectedRecordPosition() = 0;
    // Removes the first list row when it is the "No reminders scheduled" placeholder; true
    // when it did.
    virtual bool removePlaceholderRow() = 0;
    // Appends a row for a new reminder and enables "Delete all reminders". nextEvent is the
    // next-run line with its "*", active "True" or "False".
    virtual void LVAddItem(const QString& name, const QString& nextEvent, const QString& eventType,
                           const QString& active) = 0;
    // Rewrites row idx in place and clears the list's selection; sub0 is the next-run text
    // without "*", sub2 the active text as shown.
    virtual void ListViewModify(int idx, const QString& cap, const QString& sub0,
                                const QString& sub1, const QString& sub2) = 0;
    virtual void clearListSelection() = 0;
};

} // namespace varoziz
