#pragma once

namespace varoziz {

// Switches a due reminder off. The next-run computation calls it for a one-time reminder
// that falls due and for a today-only reminder of a past day; the main window implements it
// (active flag "0", task file rewritten, list row shown as inactive).
class ReminderDeactivator {
public:
    virtual ~ReminderDeactivator() = default;
    // recordPosition is the position of the due record's marker line in the task list.
    virtual void MakeInActive(int recordPosition) = 0;
};

} // namespace varoziz
