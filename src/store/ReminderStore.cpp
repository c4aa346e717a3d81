#include "store/ReminderStore.h"

#include "calendar/RegionalFormat.h"
#include "platform/core/MessageBoxes.h"
#include "platform/core/SaveLeftovers.h"

#include <QFile>

#include <algorithm>

namespace varoziz {

bool StoreResult::reportTo(MessageBoxes& messages) const {
    if (!ok())
        messages.error(error);
    return ok();
}

ReminderStore::ReminderStore(QString taskFilePath, const RegionalFormat& format, QObject* parent)
    : QObject(parent)
    , m_path(std::move(taskFilePath))
    , m_format(format) {}

ReminderStore::~ReminderStore() = default;

ReminderRecord ReminderStore::at(int index) const {
    return RecordLines::read(m_entries.at(static_cast<std::size_t>(index)).lines);
}

int ReminderStore::indexOf(ReminderId id) const {
    // Ids grow with every record added, and records keep their order, so the entries are
    // sorted by id except where the file's own order came first (all of it read at once).
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const Entry& e) { return e.id == id; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

std::optional<ReminderRecord> ReminderStore::find(ReminderId id) const {
    const int index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    return at(index);
}

ReminderId ReminderStore::findNamed(const QString& name) const {
    for (const Entry& entry : m_entries)
        if (entry.lines[RecordLines::NameLine] == name)
            return entry.id;
    return 0;
}

bool ReminderStore::isActive(int index) const {
    return m_entries.at(static_cast<std::size_t>(index)).lines[RecordLines::ActiveLine] !=
           QStringLiteral("0");
}

std::optional<double> ReminderStore::nextRunOf(int index) const {
    const Entry& entry = m_entries.at(static_cast<std::size_t>(index));
    if (!entry.nextRun) {
        const QString& line = entry.lines[RecordLines::NextRunLine];
        entry.nextRun = line.startsWith(QLatin1Char('*'))
                            ? m_format.parseDateTime(QStringView(line).mid(1))
                            : std::nullopt;
    }
    return *entry.nextRun;
}

QStringList ReminderStore::fileLines() const {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_entries.size()) * RecordLines::Count +
                  m_trailing.size());
    for (const Entry& entry : m_entries) {
        lines.append(entry.before);
        for (const QString& line : entry.lines)
            lines.append(line);
    }
    lines.append(m_trailing);
    return lines;
}

// Records follow each other, so after a record the reading goes on at the line after its last
// one; a line that starts no record is kept, as it is, before the next record.
void ReminderStore::readLines(const QStringList& lines) {
    m_entries.clear();
    m_trailing.clear();
    QStringList before;
    const qsizetype count = lines.size();
    for (qsizetype p = 0; p < count;) {
        if (p + RecordLines::Count <= count && lines.at(p) == RecordLines::Marker) {
            Entry entry;
            entry.id = ++m_lastId;
            entry.before = std::exchange(before, {});
            for (int k = 0; k < RecordLines::Count; ++k)
                entry.lines[static_cast<std::size_t>(k)] = lines.at(p + k);
            m_entries.push_back(std::move(entry));
            p += RecordLines::Count;
        } else {
            before.append(lines.at(p++));
        }
    }
    m_trailing = before;
    ++m_revision;
}

ReminderStore::Entry* ReminderStore::entryOf(ReminderId id) {
    const int index = indexOf(id);
    return index < 0 ? nullptr : &m_entries[static_cast<std::size_t>(index)];
}

StoreResult ReminderStore::write() {
    if (!m_unreadable.isEmpty())
        return {m_unreadable};
    const TaskFile::Result result = TaskFile::save(m_path, fileLines());
    return {result.error};
}

template <typename Undo> StoreResult ReminderStore::commit(Undo undo) {
    ++m_revision;
    StoreResult result = write();
    if (!result.ok()) {
        undo();
        ++m_revision;
    }
    return result;
}

StoreResult ReminderStore::append(const ReminderRecord& record) {
    Entry entry;
    entry.id = ++m_lastId;
    entry.lines = RecordLines::write(record);
    // Lines after the last record that belong to no record go before the new one, up to the
    // first marker line: a record cut short at the end of the file would otherwise swallow
    // the new record's lines when the file is read again. From that marker on they stay at
    // the end, after the new record.
    const QStringList trailing = m_trailing;
    const qsizetype marker = m_trailing.indexOf(RecordLines::Marker);
    entry.before = marker < 0 ? m_trailing : m_trailing.mid(0, marker);
    m_trailing = marker < 0 ? QStringList() : m_trailing.mid(marker);
    m_entries.push_back(std::move(entry));
    StoreResult result = commit([this, &trailing] {
        m_trailing = trailing;
        m_entries.pop_back();
    });
    if (!result.ok())
        return result;
    result.id = m_entries.back().id;
    Q_EMIT recordAdded(result.id);
    return result;
}

StoreResult ReminderStore::replace(ReminderId id, const ReminderRecord& record) {
    Entry* entry = entryOf(id);
    if (!entry)
        return {QStringLiteral("The reminder to change could not be found.")};
    const RecordLines::Lines previous = entry->lines;
    entry->lines = RecordLines::write(record);
    entry->nextRun.reset();
    const StoreResult result = commit([entry, &previous] {
        entry->lines = previous;
        entry->nextRun.reset();
    });
    if (result.ok())
        Q_EMIT recordChanged(id);
    return result;
}

StoreResult ReminderStore::changeLine(ReminderId id, int offset, const QString& line) {
    Entry* entry = entryOf(id);
    if (!entry)
        return {QStringLiteral("The reminder to change could not be found.")};
    QString& stored = entry->lines[static_cast<std::size_t>(offset)];
    const QString previous = std::exchange(stored, line);
    entry->nextRun.reset();
    const StoreResult result = commit([entry, &stored, &previous] {
        stored = previous;
        entry->nextRun.reset();
    });
    if (result.ok())
        Q_EMIT recordChanged(id);
    return result;
}

StoreResult ReminderStore::setActive(ReminderId id, bool active) {
    return changeLine(id, RecordLines::ActiveLine, RecordLines::activeLine(active));
}

StoreResult ReminderStore::setNextRun(ReminderId id, double moment) {
    Entry* entry = entryOf(id);
    if (!entry)
        return {QStringLiteral("The reminder to change could not be found.")};
    const RecordLines::Lines previous = entry->lines;
    entry->lines[RecordLines::NextRunLine] =
        RecordLines::nextRunLine(m_format.formatDateTime(moment));
    entry->lines[RecordLines::ActiveLine] = RecordLines::activeLine(true);
    entry->nextRun.reset();
    const StoreResult result = commit([entry, &previous] {
        entry->lines = previous;
        entry->nextRun.reset();
    });
    if (result.ok())
        Q_EMIT recordChanged(id);
    return result;
}

StoreResult ReminderStore::remove(ReminderId id) {
    const int index = indexOf(id);
    if (index < 0)
        return {};
    const auto at = m_entries.begin() + index;
    Entry removed = std::move(*at);
    m_entries.erase(at);
    // The lines before it that belong to no record stay where they were.
    QStringList& next = static_cast<std::size_t>(index) < m_entries.size()
                            ? m_entries[static_cast<std::size_t>(index)].before
                            : m_trailing;
    const QStringList nextBefore = next;
    next = removed.before + next;
    const StoreResult result = commit([&] {
        next = nextBefore;
        m_entries.insert(m_entries.begin() + index, std::move(removed));
    });
    if (result.ok())
        Q_EMIT recordRemoved(id);
    return result;
}

StoreResult ReminderStore::removeNamed(const QString& name) {
    std::vector<ReminderId> named;
    for (const Entry& entry : m_entries)
        if (entry.lines[RecordLines::NameLine] == name)
            named.push_back(entry.id);
    if (named.empty())
        return {};
    const std::vector<Entry> entries = m_entries;
    const QStringList trailing = m_trailing;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->lines[RecordLines::NameLine] != name) {
            ++it;
            continue;
        }
        QStringList& next = it + 1 != m_entries.end() ? (it + 1)->before : m_trailing;
        next = it->before + next;
        it = m_entries.erase(it);
    }
    const StoreResult result = commit([&] {
        m_entries = entries;
        m_trailing = trailing;
    });
    if (result.ok())
        for (ReminderId id : named)
            Q_EMIT recordRemoved(id);
    return result;
}

StoreResult ReminderStore::clear() {
    // A file that could not be read holds reminders nobody has seen: it is not removed either.
    if (!m_unreadable.isEmpty())
        return {m_unreadable};
    QFile file(m_path);
    if (file.exists() && !file.remove())
        return {QStringLiteral("%1: %2").arg(m_path, file.errorString())};
    m_entries.clear();
    m_trailing.clear();
    ++m_revision;
    Q_EMIT reset();
    return {};
}

StoreResult ReminderStore::loadAtStartup() {
    const StoreResult result = readAtStartup();
    Q_EMIT reset();
    return result;
}

StoreResult ReminderStore::readAtStartup() {
    m_entries.clear();
    m_trailing.clear();
    m_unreadable.clear();
    removeSaveLeftovers(m_path);
    if (!QFile::exists(m_path)) {
        ++m_revision;
        return {};
    }
    QStringList lines;
    const TaskFile::Result loaded = TaskFile::load(m_path, lines);
    if (!loaded.ok()) {
        m_unreadable = QStringLiteral("The reminder file could not be read, so it is left "
                                      "untouched and no change will be saved until the program "
                                      "is restarted.\n%1")
                           .arg(loaded.error);
        ++m_revision;
        return {m_unreadable};
    }
    if (lines.size() < 7) {
        // Too short to hold a reminder. An empty file goes; anything else is a damaged file,
        // which is set aside instead, so whatever it holds can still be recovered.
        if (!lines.isEmpty()) {
            QFile::remove(damagedCopyPath());
            QFile::rename(m_path, damagedCopyPath());
        }
        QFile::remove(m_path);
        ++m_revision;
        return {};
    }
    readLines(lines);
    return {};
}

QString ReminderStore::damagedCopyPath() const {
    return m_path + QStringLiteral(".damaged");
}

} // namespace varoziz
