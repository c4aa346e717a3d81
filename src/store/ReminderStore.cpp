#include "store/ReminderStore.h"

#include "platform/core/SaveLeftovers.h"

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
    if (!QFile::exists(m_path))
        return {true, {}};
    TaskFile::Result result = LoadTaskFile();
    if (!result.ok()) {
        m_unreadable = QStringLiteral("The reminder file could not be read, so it is left "
                                      "untouched and no change will be saved until the program "
                                      "is restarted.\n%1")
                           .arg(result.error);
        return {true, {m_unreadable}};
    }
    if (m_list.count() < 7) {
        // Too short to hold a reminder. An empty list goes; anything else is a damaged file,
        // which is set aside instead, so whatever it holds can still be recovered.
        const bool damaged = !m_list.isEmpty();
        m_list.clear();
        if (damaged) {
            QFile::remove(damagedCopyPath());
            QFile::rename(m_path, damagedCopyPath());
        }
        QFile::remove(m_path);
        return {true, {}};
    }
    return {false, {}};
}

QString ReminderStore::damagedCopyPath() const {
    return m_path + QStringLiteral(".damaged");
}

TaskFile::Result ReminderStore::removeFile() {
    QFile file(m_path);
    if (file.exists() && !file.remove())
        return {QStringLiteral("%1: %2").arg(m_path, file.errorString())};
    return {};
}

} // namespace varoziz
