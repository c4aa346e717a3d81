#pragma once

#include "schedule/DateMath.h"
#include "schedule/ReminderDeactivator.h"
#include "store/DateTimeValue.h"
#include "store/TaskList.h"

#include <QLocale>

#include <string>
#include <vector>

namespace varoziz::test {

inline double at(int y, int m, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateMath::JoinDate(y, m, d) + (((h * 60 + mi) * 60 + s) * 1000 + ms) / 86400000.0;
}

// A moment as the program shows it, to the millisecond, for readable comparisons.
inline std::string shown(double moment) {
    return DateTimeValue::toDateTime(moment)
        .toString(QStringLiteral("ddd yyyy-MM-dd HH:mm:ss.zzz"))
        .toStdString();
}

// The British regional settings: dd/MM/yyyy HH:mm:ss.
inline QLocale britishLocale() {
    return QLocale(QStringLiteral("en_GB"));
}

// Records every deactivation; with a task list it also clears the record's active flag, as
// the main window does.
class FakeDeactivator final : public ReminderDeactivator {
public:
    explicit FakeDeactivator(TaskList* list = nullptr)
        : m_list(list) {}
    void MakeInActive(int recordPosition) override {
        calls.push_back(recordPosition);
        if (m_list && m_list->isRecordAt(recordPosition))
            m_list->replace(recordPosition + TaskList::ActiveFlag, QStringLiteral("0"));
    }
    std::vector<int> calls;

private:
    TaskList* m_list = nullptr;
};

} // namespace varoziz::test
