#include "store/ReminderStore.h"

#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/MessageBoxes.h"
#include "platform/core/SaveLeftovers.h"
#include "store/TaskFileCheck.h"
#include "store/TaskFileStartup.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

namespace varoziz {

bool StoreResult::reportTo(MessageBoxes& messages) const {
    if (!ok())
        messages.error(error);
    return ok();
}

ReminderStore::ReminderStore(QString taskFilePath, const RegionalFormat& format, QObject* parent)
    : QObject(parent)
    , m_path(std::move(taskFilePath))
    , m_snoozePath(SnoozeFile::pathBeside(m_path))
    , m_format(format) {}

ReminderStore::~ReminderStore() = default;

QStringView ReminderStore::Entry::line(int k) const {
    const auto at = static_cast<std::size_t>(k);
    const qsizetype start = k == 0 ? 0 : ends[at - 1];
    const qsizetype end = at == ends.size() ? text.size() : ends[at];
    return QStringView(text).mid(start, end - start);
}

RecordLines::Views ReminderStore::Entry::views() const {
    RecordLines::Views out;
    for (int k = 0; k < RecordLines::Count; ++k)
        out[static_cast<std::size_t>(k)] = line(k);
    return out;
}

RecordLines::Lines ReminderStore::Entry::lines() const {
    RecordLines::Lines out;
    for (int k = 0; k < RecordLines::Count; ++k)
        out[static_cast<std::size_t>(k)] = line(k).toString();
    return out;
}

void ReminderStore::Entry::setLines(const RecordLines::Lines& lines) {
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size();
    // Made to size: a string grown by appending keeps room it never uses.
    QString joined(size, Qt::Uninitialized);
    QChar* out = joined.data();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        out = std::copy(lines[k].cbegin(), lines[k].cend(), out);
        if (k < ends.size())
            ends[k] = static_cast<std::uint32_t>(out - joined.constData());
    }
    text = std::move(joined);
    forgetNextRun();
}

void ReminderStore::Entry::setLine(int k, QStringView line) {
    RecordLines::Lines all = lines();
    all[static_cast<std::size_t>(k)] = line.toString();
    setLines(all);
}

ReminderRecord ReminderStore::at(int index) const {
    const Entry& entry = m_entries.at(static_cast<std::size_t>(index));
    if (m_readId != entry.id || m_readRevision != m_revision) {
        m_read = RecordLines::readViews(entry.views());
        m_readId = entry.id;
        m_readRevision = m_revision;
    }
    return m_read;
}

int ReminderStore::indexOf(ReminderId id) const {
    // Ids grow with every record added, and records keep their order, so the entries are
    // sorted by id except where an undone removal put older ones back between newer ones:
    // a binary search finds nearly every id, and the walk the rest.
    std::size_t low = 0;
    std::size_t high = m_entries.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const ReminderId at = m_entries[middle].id;
        if (at == id)
            return static_cast<int>(middle);
        if (at < id)
            low = middle + 1;
        else
            high = middle;
    }
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [id](const Entry& e) { return e.id == id; });
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}

std::vector<int> ReminderStore::indexesOf(const std::vector<ReminderId>& ids) const {
    std::vector<int> indexes(ids.size(), -1);
    if (m_entries.empty())
        return indexes;
    // Ids are handed out one after the other, so they span little more than the reminders
    // there are: a table by id, filled in one pass over the entries, answers each in one step
    // where a search would visit a dozen entries spread over the memory.
    ReminderId lowest = m_entries.front().id;
    ReminderId highest = lowest;
    for (const Entry& entry : m_entries) {
        lowest = std::min(lowest, entry.id);
        highest = std::max(highest, entry.id);
    }
    const ReminderId span = highest - lowest + 1;
    if (span / 4 > m_entries.size()) {
        for (std::size_t k = 0; k < ids.size(); ++k)
            indexes[k] = indexOf(ids[k]);
        return indexes;
    }
    std::vector<int> byId(static_cast<std::size_t>(span), -1);
    for (std::size_t index = 0; index < m_entries.size(); ++index)
        byId[static_cast<std::size_t>(m_entries[index].id - lowest)] = static_cast<int>(index);
    for (std::size_t k = 0; k < ids.size(); ++k)
        if (ids[k] >= lowest && ids[k] <= highest)
            indexes[k] = byId[static_cast<std::size_t>(ids[k] - lowest)];
    return indexes;
}

std::optional<ReminderRecord> ReminderStore::find(ReminderId id) const {
    const int index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    return at(index);
}

ReminderId ReminderStore::findNamed(QStringView name) const {
    for (const Entry& entry : m_entries)
        if (entry.line(RecordLines::NameLine) == name)
            return entry.id;
    return 0;
}

bool ReminderStore::nameTakenByAnother(QStringView name, ReminderId except) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& entry) {
        return entry.id != except && entry.line(RecordLines::NameLine) == name;
    });
}

bool ReminderStore::isActive(int index) const {
    return m_entries.at(static_cast<std::size_t>(index)).line(RecordLines::ActiveLine) != u"0";
}

QStringView ReminderStore::nameAt(int index) const {
    return m_entries.at(static_cast<std::size_t>(index)).line(RecordLines::NameLine);
}

QStringView ReminderStore::messageAt(int index) const {
    return m_entries.at(static_cast<std::size_t>(index)).line(RecordLines::MessageLine);
}

Rule ReminderStore::ruleAt(int index) const {
    return ruleFromKeyword(
        m_entries.at(static_cast<std::size_t>(index)).line(RecordLines::RuleLine));
}

std::optional<double> ReminderStore::nextRunOf(int index) const {
    const Entry& entry = m_entries.at(static_cast<std::size_t>(index));
    if (entry.nextRunState == Entry::NextRun::Unread) {
        const QStringView line = entry.line(RecordLines::NextRunLine);
        const std::optional<double> read =
            line.startsWith(QLatin1Char('*')) ? m_format.parseDateTime(line.mid(1)) : std::nullopt;
        entry.nextRun = read.value_or(0.0);
        entry.nextRunState = read ? Entry::NextRun::Read : Entry::NextRun::Unreadable;
    }
    if (entry.nextRunState == Entry::NextRun::Unreadable)
        return std::nullopt;
    return entry.nextRun;
}

std::optional<SnoozeSlot> ReminderStore::snoozeOf(int index) const {
    if (m_snoozes.empty())
        return std::nullopt;
    const auto found = m_snoozes.find(m_entries.at(static_cast<std::size_t>(index)).id);
    if (found == m_snoozes.end())
        return std::nullopt;
    return found->second;
}

QStringList ReminderStore::fileLines() const {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_entries.size()) * RecordLines::Count);
    for (const Entry& entry : m_entries)
        for (int k = 0; k < RecordLines::Count; ++k)
            lines.append(entry.line(k).toString());
    return lines;
}

QByteArray ReminderStore::plainForm() const {
    // The same bytes TaskFile::encodePlain makes of fileLines(), without a string for every
    // line on the way.
    qsizetype units = 1;
    for (const Entry& entry : m_entries)
        units += entry.text.size() + 2 * RecordLines::Count;
    QByteArray plain(units * 2, Qt::Uninitialized);
    char* out = plain.data();
    const auto put = [&out](QStringView part) {
        qToLittleEndian<char16_t>(part.utf16(), part.size(), out);
        out += part.size() * 2;
    };
    put(u"\uFEFF");
    for (const Entry& entry : m_entries) {
        for (int k = 0; k < RecordLines::Count; ++k) {
            put(entry.line(k));
            put(u"\r\n");
        }
    }
    return plain;
}

// Start-up hands over whole records only: a file that holds anything else has been set
// aside as damaged, and only its whole records come here.
void ReminderStore::readText(const QString& text, int records) {
    m_entries.clear();
    m_entries.reserve(static_cast<std::size_t>(records));
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* at = begin;
    while (at < end) {
        // The lines of one record, each ended by CR LF.
        RecordLines::Views lines;
        qsizetype size = 0;
        bool whole = true;
        for (QStringView& line : lines) {
            const QChar* lineEnd = std::find(at, end, QLatin1Char('\r'));
            whole = end - lineEnd >= 2;
            if (!whole)
                break;
            line = QStringView(at, lineEnd);
            size += line.size();
            at = lineEnd + 2;
        }
        if (!whole)
            break;
        Entry entry;
        entry.id = ++m_lastId;
        entry.text = QString(size, Qt::Uninitialized);
        QChar* out = entry.text.data();
        for (std::size_t k = 0; k < lines.size(); ++k) {
            out = std::copy(lines[k].begin(), lines[k].end(), out);
            if (k < entry.ends.size())
                entry.ends[k] = static_cast<std::uint32_t>(out - entry.text.constData());
        }
        m_entries.push_back(std::move(entry));
    }
    ++m_revision;
}

ReminderStore::Entry* ReminderStore::entryOf(ReminderId id) {
    const int index = indexOf(id);
    return index < 0 ? nullptr : &m_entries[static_cast<std::size_t>(index)];
}

StoreResult ReminderStore::write() {
    if (!m_unreadable.isEmpty())
        return {m_unreadable};
    const TaskFile::Result result = TaskFile::savePlain(m_path, plainForm());
    if (result.ok() && m_fileForm) {
        const RegionalFormat previous = *std::exchange(m_fileForm, std::nullopt);
        Q_EMIT fileInFormat();
        convertBackup(previous);
    }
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

namespace {

// A reminder without a rule would be written with no rule line, and the next start would take
// the file for a damaged one.
const QString NoRuleText = QStringLiteral("A reminder needs a rule to be kept.");

} // namespace

StoreResult ReminderStore::append(const ReminderRecord& record) {
    if (record.rule == Rule::None)
        return {NoRuleText};
    Entry entry;
    entry.id = ++m_lastId;
    entry.setLines(RecordLines::write(record));
    m_entries.push_back(std::move(entry));
    StoreResult result = commit([this] { m_entries.pop_back(); });
    if (!result.ok())
        return result;
    result.id = m_entries.back().id;
    Q_EMIT recordAdded(result.id);
    return result;
}

StoreResult ReminderStore::appendAll(const std::vector<ReminderRecord>& records) {
    if (std::any_of(records.begin(), records.end(),
                    [](const ReminderRecord& r) { return r.rule == Rule::None; }))
        return {NoRuleText};
    const std::size_t before = m_entries.size();
    for (const ReminderRecord& record : records) {
        Entry entry;
        entry.id = ++m_lastId;
        entry.setLines(RecordLines::write(record));
        m_entries.push_back(std::move(entry));
    }
    StoreResult result = commit([this, before] {
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(before), m_entries.end());
    });
    if (!result.ok())
        return result;
    for (std::size_t index = before; index < m_entries.size(); ++index)
        Q_EMIT recordAdded(m_entries[index].id);
    return result;
}

StoreResult ReminderStore::replace(ReminderId id, const ReminderRecord& record) {
    if (record.rule == Rule::None)
        return {NoRuleText};
    return changeLines(
        id, [&record](RecordLines::Lines& lines) { lines = RecordLines::write(record); });
}

template <typename Edit> StoreResult ReminderStore::changeLines(ReminderId id, Edit edit) {
    Entry* entry = entryOf(id);
    if (!entry)
        return {QStringLiteral("The reminder to change could not be found.")};
    // Every change but a snooze ends a snooze: the slot goes with it.
    const Entry previous = *entry;
    std::optional<SnoozeSlot> snoozed;
    if (const auto found = m_snoozes.find(id); found != m_snoozes.end()) {
        snoozed = found->second;
        m_snoozes.erase(found);
    }
    RecordLines::Lines lines = entry->lines();
    edit(lines);
    entry->setLines(lines);
    const StoreResult result = commit([this, id, entry, &previous, &snoozed] {
        *entry = previous;
        if (snoozed)
            m_snoozes[id] = *snoozed;
    });
    if (!result.ok())
        return result;
    forgotSnooze(snoozed.has_value());
    Q_EMIT recordChanged(id);
    return result;
}

StoreResult ReminderStore::setActive(ReminderId id, bool active) {
    return changeLines(id, [active](RecordLines::Lines& lines) {
        lines[RecordLines::ActiveLine] = RecordLines::activeLine(active);
    });
}

StoreResult ReminderStore::setNextRun(ReminderId id, double moment) {
    const QString line = RecordLines::nextRunLine(m_format.formatDateTime(moment));
    return changeLines(id, [&line](RecordLines::Lines& lines) {
        lines[RecordLines::NextRunLine] = line;
        lines[RecordLines::ActiveLine] = RecordLines::activeLine(true);
    });
}

StoreResult ReminderStore::snooze(ReminderId id, double moment) {
    const int index = indexOf(id);
    if (index < 0)
        return {QStringLiteral("The reminder to change could not be found.")};
    if (!m_unreadable.isEmpty())
        return {m_unreadable};
    Entry& entry = m_entries[static_cast<std::size_t>(index)];
    const std::optional<double> stored = nextRunOf(index);
    const Entry previous = entry;
    const std::optional<SnoozeSlot> snoozed = snoozeOf(index);
    const QString text = m_format.formatDateTime(moment);
    RecordLines::Lines lines = entry.lines();
    lines[RecordLines::NextRunLine] = RecordLines::nextRunLine(text);
    lines[RecordLines::ActiveLine] = RecordLines::activeLine(true);
    entry.setLines(lines);
    // The run snoozed to as the task file will give it back.
    const std::optional<double> written = m_format.parseDateTime(text);
    const std::optional<double> slot = snoozed ? std::optional(snoozed->slot) : stored;
    m_snoozes.erase(id);
    if (slot && stored && written && !nameTakenByAnother(lines[RecordLines::NameLine], id))
        m_snoozes[id] = SnoozeSlot{*slot, *stored, *written, snoozed ? snoozed->count + 1 : 1};
    const auto undo = [this, id, &entry, &previous, &snoozed] {
        entry = previous;
        if (snoozed)
            m_snoozes[id] = *snoozed;
        else
            m_snoozes.erase(id);
    };
    // The snooze file goes first: until the task file holds the run snoozed to, the new slot
    // does not match the stored run and counts for nothing, so a kill between the two saves
    // leaves the reminder as it was before the snooze.
    if (m_snoozes.contains(id) || snoozed) {
        if (const QString error = saveSnoozes(); !error.isEmpty()) {
            undo();
            return {error};
        }
    }
    const StoreResult result = commit(undo);
    if (!result.ok()) {
        (void)saveSnoozes();
        return result;
    }
    Q_EMIT recordChanged(id);
    return result;
}

void ReminderStore::forgotSnooze(bool forgot) {
    // After the task file: a slot the file still holds no longer matches the stored run, or
    // is the slot of a reminder that is gone, and start-up drops it. So a failure here loses
    // nothing and is not reported.
    if (forgot)
        (void)saveSnoozes();
}

QString ReminderStore::saveSnoozes() const {
    QMap<QString, SnoozeSlot> slots;
    if (!m_snoozes.empty())
        for (const Entry& entry : m_entries)
            if (const auto found = m_snoozes.find(entry.id); found != m_snoozes.end())
                slots.insert(entry.line(RecordLines::NameLine).toString(), found->second);
    return SnoozeFile::save(m_snoozePath, slots);
}

namespace {

// Moments as the program shows and compares them, to the millisecond.
bool sameMoment(double a, double b) {
    const DateTimeValue::Parts x = DateTimeValue::split(a);
    const DateTimeValue::Parts y = DateTimeValue::split(b);
    return x.days == y.days && x.msecs == y.msecs;
}

} // namespace

void ReminderStore::readSnoozes() {
    const QMap<QString, SnoozeSlot> slots = SnoozeFile::load(m_snoozePath);
    bool dropped = false;
    for (auto it = slots.cbegin(); it != slots.cend(); ++it) {
        int found = -1;
        int named = 0;
        for (int index = 0; index < count(); ++index)
            if (m_entries[static_cast<std::size_t>(index)].line(RecordLines::NameLine) ==
                it.key()) {
                found = index;
                ++named;
            }
        const std::optional<double> stored = named == 1 ? nextRunOf(found) : std::nullopt;
        if (stored && sameMoment(*stored, it->snoozedTo)) {
            m_snoozes[m_entries[static_cast<std::size_t>(found)].id] = *it;
            continue;
        }
        dropped = true;
        // Killed between the two saves of a second snooze: the task file still holds the
        // first snooze's run, which keeps the same slot.
        if (stored && it->count > 1 && sameMoment(*stored, it->before))
            m_snoozes[m_entries[static_cast<std::size_t>(found)].id] =
                SnoozeSlot{it->slot, it->before, it->before, it->count - 1};
    }
    if (dropped)
        (void)saveSnoozes();
}

StoreResult ReminderStore::remove(ReminderId id) {
    const int index = indexOf(id);
    if (index < 0)
        return {};
    const auto at = m_entries.begin() + index;
    std::optional<SnoozeSlot> snooze = snoozeOf(index);
    Entry removed = std::move(*at);
    m_entries.erase(at);
    m_snoozes.erase(id);
    const StoreResult result = commit([&] {
        m_entries.insert(m_entries.begin() + index, std::move(removed));
        if (snooze)
            m_snoozes[id] = *snooze;
    });
    if (!result.ok())
        return result;
    forgotSnooze(snooze.has_value());
    std::vector<Removed> gone;
    gone.push_back(Removed{index, std::move(removed), snooze});
    rememberRemoval(false, std::move(gone));
    Q_EMIT recordRemoved(id);
    return result;
}

StoreResult ReminderStore::removeNamed(const QString& name) {
    std::vector<Removed> gone;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].line(RecordLines::NameLine) == name)
            gone.push_back(
                Removed{static_cast<int>(i), m_entries[i], snoozeOf(static_cast<int>(i))});
    if (gone.empty())
        return {};
    std::vector<Entry> entries = m_entries;
    std::unordered_map<ReminderId, SnoozeSlot> snoozes = m_snoozes;
    std::erase_if(m_entries,
                  [&name](const Entry& e) { return e.line(RecordLines::NameLine) == name; });
    for (const Removed& removed : gone)
        m_snoozes.erase(removed.entry.id);
    const StoreResult result = commit([&] {
        m_entries = std::move(entries);
        m_snoozes = std::move(snoozes);
    });
    if (!result.ok())
        return result;
    forgotSnooze(true);
    std::vector<ReminderId> named;
    for (const Removed& removed : gone)
        named.push_back(removed.entry.id);
    rememberRemoval(false, std::move(gone));
    for (ReminderId id : named)
        Q_EMIT recordRemoved(id);
    return result;
}

QString ReminderStore::deletedCopyPath(const QString& taskFilePath) {
    return taskFilePath + QStringLiteral(".deleted");
}

StoreResult ReminderStore::clear() {
    // A file that could not be read holds reminders nobody has seen: it is not removed either.
    if (!m_unreadable.isEmpty())
        return {m_unreadable};
    const QFileInfo file(m_path);
    if (file.isDir())
        return {QStringLiteral("%1: %2").arg(m_path, qt_error_string(EISDIR))};
    if (file.exists()) {
        if (m_entries.empty()) {
            // An empty file is not worth a copy, and must not replace one that holds reminders.
            QFile empty(m_path);
            if (!empty.remove())
                return {QStringLiteral("%1: %2").arg(m_path, empty.errorString())};
        } else if (std::rename(QFile::encodeName(m_path).constData(),
                               QFile::encodeName(deletedCopyPath(m_path)).constData()) != 0) {
            // The copy goes aside whole and at once: there is never a moment without either.
            return {QStringLiteral("%1: %2").arg(m_path, qt_error_string(errno))};
        }
    }
    std::vector<Removed> gone;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::optional<SnoozeSlot> snooze = snoozeOf(static_cast<int>(i));
        gone.push_back(Removed{static_cast<int>(i), std::move(m_entries[i]), snooze});
    }
    m_entries.clear();
    m_snoozes.clear();
    ++m_revision;
    forgotSnooze(true);
    if (!gone.empty())
        rememberRemoval(true, std::move(gone));
    Q_EMIT reset();
    return {};
}

void ReminderStore::rememberRemoval(bool all, std::vector<Removed> entries) {
    m_lastRemoval = LastRemoval{all, std::move(entries)};
    Q_EMIT lastRemovalChanged();
}

std::optional<ReminderStore::Removal> ReminderStore::lastRemoval() const {
    if (!m_lastRemoval)
        return std::nullopt;
    const std::vector<Removed>& entries = m_lastRemoval->entries;
    return Removal{m_lastRemoval->all,
                   m_lastRemoval->all
                       ? QString()
                       : entries.front().entry.line(RecordLines::NameLine).toString(),
                   static_cast<int>(entries.size())};
}

StoreResult ReminderStore::undoRemoval() {
    if (!m_lastRemoval)
        return {};
    if (!m_unreadable.isEmpty())
        return {m_unreadable};
    std::vector<Entry> before = m_entries;
    std::unordered_map<ReminderId, SnoozeSlot> snoozesBefore = m_snoozes;
    bool snoozed = false;
    // In the order of their places, so each lands where it was when nothing moved meanwhile;
    // reminders added since keep their order after them.
    for (const Removed& removed : m_lastRemoval->entries) {
        const auto place = static_cast<std::ptrdiff_t>(
            std::min<std::size_t>(static_cast<std::size_t>(removed.index), m_entries.size()));
        m_entries.insert(m_entries.begin() + place, removed.entry);
        if (removed.snooze) {
            m_snoozes[removed.entry.id] = *removed.snooze;
            snoozed = true;
        }
    }
    const StoreResult result = commit([&] {
        m_entries = std::move(before);
        m_snoozes = std::move(snoozesBefore);
    });
    if (!result.ok())
        return result;
    // The snoozes come back with their reminders; losing them costs only the slot, as in
    // forgotSnooze.
    if (snoozed)
        (void)saveSnoozes();
    const LastRemoval undone = *std::exchange(m_lastRemoval, std::nullopt);
    Q_EMIT lastRemovalChanged();
    if (undone.all) {
        Q_EMIT reset();
    } else {
        for (const Removed& removed : undone.entries)
            Q_EMIT recordAdded(removed.entry.id);
    }
    return result;
}

namespace {

// The next-run line written in the form to instead of from; a line from cannot read is kept as
// it is.
QString nextRunLineIn(QStringView line, const RegionalFormat& from, const RegionalFormat& to) {
    if (!line.startsWith(QLatin1Char('*')))
        return line.toString();
    const std::optional<double> moment = from.parseDateTime(line.mid(1));
    return moment ? RecordLines::nextRunLine(to.formatDateTime(*moment)) : line.toString();
}

} // namespace

StoreResult ReminderStore::loadAtStartup(const RegionalFormat* writtenIn) {
    m_fileForm.reset();
    if (std::exchange(m_lastRemoval, std::nullopt))
        Q_EMIT lastRemovalChanged();
    StoreResult result = readAtStartup();
    if (writtenIn && !writtenIn->sameForm(m_format)) {
        const StoreResult converted = convertFrom(*writtenIn);
        if (!converted.ok())
            result.error +=
                (result.error.isEmpty() ? QString() : QStringLiteral("\n\n")) + converted.error;
    }
    Q_EMIT reset();
    return result;
}

StoreResult ReminderStore::loadForReading(const RegionalFormat* writtenIn) {
    m_entries.clear();
    m_snoozes.clear();
    m_fileForm.reset();
    m_unreadable = QStringLiteral("The reminders were opened for reading only.");
    TaskFileCheck::TextReading reading;
    if (QFileInfo::exists(m_path)) {
        QByteArray stored;
        if (const TaskFile::Result read = TaskFile::readStored(m_path, stored); !read.ok())
            return {read.error};
        reading = TaskFileCheck::readText(stored);
        if (reading.damaged)
            return {QStringLiteral("The reminder file %1 is damaged. Start Varoziz once to "
                                   "repair it, then try again.")
                        .arg(m_path)};
    }
    readText(reading.text, reading.records);
    if (writtenIn && !writtenIn->sameForm(m_format))
        for (Entry& entry : m_entries)
            entry.setLine(
                RecordLines::NextRunLine,
                nextRunLineIn(entry.line(RecordLines::NextRunLine), *writtenIn, m_format));
    ++m_revision;
    Q_EMIT reset();
    return {};
}

void ReminderStore::refuseChangesUntilLoaded() {
    m_unreadable = QStringLiteral("The reminders are still being read. Try again in a moment.");
}

StoreResult ReminderStore::convertFrom(const RegionalFormat& writtenIn) {
    // A file that could not be read stays in the form it was written in.
    if (!m_unreadable.isEmpty()) {
        m_fileForm = writtenIn;
        return {};
    }
    bool changed = false;
    for (Entry& entry : m_entries) {
        const QString converted =
            nextRunLineIn(entry.line(RecordLines::NextRunLine), writtenIn, m_format);
        if (converted != entry.line(RecordLines::NextRunLine)) {
            entry.setLine(RecordLines::NextRunLine, converted);
            changed = true;
        }
    }
    if (!changed)
        return {};
    ++m_revision;
    // The backup start-up has just made holds the file as it was, until this rewrite succeeds.
    m_fileForm = writtenIn;
    const StoreResult written = write();
    if (written.ok())
        return {};
    return {QStringLiteral("The reminder file could not be rewritten in the present regional date "
                           "form; it is tried again with the next change.\n%1")
                .arg(written.error)};
}

// The backup is brought into the file's new form too, so copying it back over the file, as
// the person is told to do after damage, gives dates that read right.
void ReminderStore::convertBackup(const RegionalFormat& writtenIn) const {
    const QString backup = TaskFileStartup::backupPath(m_path);
    QStringList lines;
    if (!QFileInfo::exists(backup) || !TaskFile::load(backup, lines).ok())
        return;
    for (qsizetype line = RecordLines::NextRunLine; line < lines.size(); line += RecordLines::Count)
        lines[line] = nextRunLineIn(lines.at(line), writtenIn, m_format);
    // A failure costs nothing but the backup.
    (void)TaskFile::save(backup, lines);
}

StoreResult ReminderStore::readAtStartup() {
    m_entries.clear();
    m_snoozes.clear();
    m_unreadable.clear();
    removeSaveLeftovers(m_path);
    TaskFileStartup::Outcome found = TaskFileStartup::open(m_path);
    if (!found.savesAllowed)
        m_unreadable = found.message;
    readText(found.text, found.records);
    // The file's text is as large as the file: it goes before anything else is read.
    found.text = QString();
    // With the task file out of reach its snoozes are left as they are too.
    if (m_unreadable.isEmpty()) {
        removeSaveLeftovers(m_snoozePath);
        readSnoozes();
    }
    return {found.message};
}

QString ReminderStore::damagedCopyPath() const {
    return TaskFileStartup::newestDamagedCopy(m_path);
}

} // namespace varoziz
