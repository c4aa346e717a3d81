#pragma once

#include <QString>

namespace varoziz {

class TaskList;

// What the reminder message window needs from the main window: the task list, committing a
// change, the list row of the reminder, and the list commands it hands over to.
class MessageWindowHost {
public:
    virtual ~MessageWindowHost() = default;
    virtual TaskList& taskList() = 0;
    // Writes the task list and reads it back; false (after telling the person) on failure.
    virtual bool ResetTaskFile() = 0;
    // Selects the first list row whose caption is name; false when there is none.
    virtual bool selectRowNamed(const QString& name) = 0;
    // Rewrites the row of name with the next-run text (without "*"), the rule keyword and
    // the active text, when such a row exists.
    virtual void refreshRow(const QString& name, const QString& nextRunText, const QString& rule,
                            const QString& activeText) = 0;
    virtual void MakeInActive(int recordPosition) = 0;
    virtual void ModifyTask1Click() = 0;
    virtual void RemoveTask1Click() = 0;
};

} // namespace varoziz
