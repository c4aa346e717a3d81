#pragma once

#include "notify/MessageWindowHost.h"
#include "store/TaskList.h"

namespace varoziz::test {

// A message window host that nothing is asked of: for checks of the window itself.
class NoMessageHost final : public MessageWindowHost {
public:
    TaskList& taskList() override { return list; }
    bool ResetTaskFile() override { return true; }
    bool selectRowNamed(const QString&) override { return false; }
    void refreshRow(const QString&, const QString&, const QString&, const QString&) override {}
    void MakeInActive(int) override {}
    void ModifyTask1Click() override {}
    void RemoveTask1Click() override {}
    TaskList list;
};

} // namespace varoziz::test
