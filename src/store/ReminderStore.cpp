#include "store/ReminderStore.h"

#include "platform/core/SaveLeftovers.h"
#include "store/TaskFileStartup.h"

#include <QFile>

namespace varoziz {

TaskFile::Result ReminderStore::SaveTaskFile() const {
    if (!m_unreadable.isEmpty())
        return {m_unreadable};
    return TaskFile::save(m_path, m_list.lines());
}

TaskFile::Result ReminderStore::LoadTaskFile() {
    QStringList lines;
    TaskFile::Result result = TaskFile::load(m_path, lines);
    if (result.ok())
        m_list.setLines(lines);
    return result;
}

TaskFile::Result ReminderStore::ResetTaskFile() {
    TaskFile::Result result = SaveTaskFile();
    if (!result.ok())
        return result;
    return LoadTaskFile();
}

TaskFile::Result ReminderStore::DelFromTaskList(const QString& name, bool* removed) {
    const bool any = m_list.removeRecordsNamed(name);
    if (removed)
        *removed = any;
    if (!any)
        return {};
    return ResetTaskFile();
}

ReminderStore::StartupResult ReminderStore::loadAtStartup() {
    m_list.clear();
    removeSaveLeftovers(m_path);
    const TaskFileStartup::Outcome found = TaskFileStartup::open(m_path);
    if (!found.savesAllowed)
        m_unreadable = found.message;
    m_list.setLines(found.lines);
    return {m_list.isEmpty(), {found.message}};
}

QString ReminderStore::damagedCopyPath() const {
    return TaskFileStartup::newestDamagedCopy(m_path);
}

TaskFile::Result ReminderStore::removeFile() {
    QFile file(m_path);
    if (file.exists() && !file.remove())
        return {QStringLiteral("%1: %2").arg(m_path, file.errorString())};
    return {};
}

} // namespace varoziz
