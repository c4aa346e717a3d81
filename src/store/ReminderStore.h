#pragma once

#include "calendar/RegionalFormat.h"
#include "store/ReminderRecord.h"
#include "store/SnoozeFile.h"
#include "store/TaskFile.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace varoziz {

class MessageBoxes;

// Names a reminder for as long as the program runs, whatever its name or its place in the
// file; 0 names none.
using ReminderId = std::uint64_t;

// What a change of the store came to: empty error on success, otherwise the text to show.
struct [[nodiscard]] StoreResult {
    QString error;
    // The reminder a successful append added.
    ReminderId id = 0;

    bool ok() const { return error.isEmpty(); }
    // Shows the error, if any, and tells whether the change was made.
    bool reportTo(MessageBoxes& messages) const;
};

// The reminders and the file they are kept in, and the one place that changes them. Every
// change is written to the file at once; when that fails, the reminders in memory are put
// back as they were and the failure is returned. Listeners hear of every change that was
// made, so a window never repaints a reminder because another window asked it to.
class ReminderStore final : public QObject {
    Q_OBJECT
public:
    ReminderStore(QString taskFilePath, const RegionalFormat& format, QObject* parent = nullptr);
    ~ReminderStore() override;

    const QString& path() const { return m_path; }
    // The regional form the next runs are written and read in.
    const RegionalFormat& format() const { return m_format; }

    int count() const { return static_cast<int>(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }
    ReminderId idAt(int index) const { return m_entries.at(static_cast<std::size_t>(index)).id; }
    // The reminder at index, in file order.
    ReminderRecord at(int index) const;
    // Index of the reminder, or -1 when there is none with that id (any more).
    int indexOf(ReminderId id) const;
    // The same for many ids at once, in their order: what the list asks when it sorts or
    // filters every row, at a fraction of the cost of asking for each.
    std::vector<int> indexesOf(const std::vector<ReminderId>& ids) const;
    std::optional<ReminderRecord> find(ReminderId id) const;
    // The first reminder, in file order, with exactly that name; 0 when none has it.
    ReminderId findNamed(QStringView name) const;
    // Whether a reminder other than except has exactly that name.
    bool nameTakenByAnother(QStringView name, ReminderId except) const;
    bool isActive(int index) const;
    // Single fields of the reminder at index, read without reading the rest of it: the list
    // sorts and filters a hundred thousand reminders by them. The text stays valid until the
    // store changes.
    QStringView nameAt(int index) const;
    QStringView messageAt(int index) const;
    Rule ruleAt(int index) const;
    // The moment the reminder's next run names, read in the regional form; nothing when it
    // cannot be read. The reading is kept until the next run changes, so the due check can
    // ask every two seconds without reading any text again.
    std::optional<double> nextRunOf(int index) const;
    // The snooze of the reminder at index: the run it postponed, kept until the reminder is
    // answered or changed in any other way; nothing when it is not snoozed.
    std::optional<SnoozeSlot> snoozeOf(int index) const;
    // Where the snoozes are kept, beside the task file.
    const QString& snoozePath() const { return m_snoozePath; }
    // Counts the changes: while it stays the same, no reminder has changed.
    std::uint64_t revision() const { return m_revision; }

    // The changes the program makes.
    StoreResult append(const ReminderRecord& record);
    // Adds every record in one write, or none of them; recordAdded is heard for each.
    StoreResult appendAll(const std::vector<ReminderRecord>& records);
    StoreResult replace(ReminderId id, const ReminderRecord& record);
    StoreResult setActive(ReminderId id, bool active);
    // Gives the reminder its next run, written in the regional form, and switches it on: a
    // reminder given a moment to come is one that is to come.
    StoreResult setNextRun(ReminderId id, double moment);
    // Puts the reminder off to moment and switches it on, remembering the run it postponed
    // (from the first of several snoozes) in the snooze file, so that "Repeat" keeps its
    // schedule. Every other change of the reminder forgets that run. A reminder that shares
    // its name with another (a file from before names had to differ) is snoozed without it,
    // since the snooze file knows reminders by name.
    StoreResult snooze(ReminderId id, double moment);
    StoreResult remove(ReminderId id);
    // Removes every reminder with that name; nothing is written when none has it.
    StoreResult removeNamed(const QString& name);
    // Removes every reminder (Delete all). The file is not destroyed but set aside whole as
    // deletedCopyPath(), so the reminders can still be read back after the program has ended;
    // it replaces the copy an earlier Delete all left. When the file cannot be set aside,
    // nothing changes.
    StoreResult clear();
    // Where Delete all sets the task file aside, beside it and in the same format.
    static QString deletedCopyPath(const QString& taskFilePath);

    // The last removal (remove, removeNamed or clear), which undoRemoval can put back for as
    // long as the program runs; nothing once it has been put back or when there was none.
    struct Removal {
        // Delete all.
        bool all = false;
        // The name of the reminders removed, when it was not Delete all.
        QString name;
        int count = 0;
    };
    std::optional<Removal> lastRemoval() const;
    // Puts the reminders of the last removal back in their places and writes the file, with
    // recordAdded for each (reset after Delete all). When the write fails nothing changes,
    // and the removal can still be undone.
    StoreResult undoRemoval();

    // Start-up: temporary files left by a save that was cut short go first. A missing file
    // gives no reminder; what happens to a damaged or unreadable one is TaskFileStartup's to
    // decide. A file that cannot be read is left as it is, and every change is then refused,
    // so it cannot be overwritten. The result carries what the person must be told.
    //
    // writtenIn is the regional form the file was last written in, when it is known. When it
    // differs from format(), the next runs are read in it and the file is rewritten at once in
    // format(): the regional settings changed since, and reading "05/01/2027" in the new form
    // could move the reminder to another day or make it unreadable.
    StoreResult loadAtStartup(const RegionalFormat* writtenIn = nullptr);
    // Reads the reminders for a look only, changing no file at all: nothing is set aside,
    // converted or cleaned up, and every change is refused afterwards. The next runs are read
    // in writtenIn, when given, and kept in format(). A damaged file is refused: only start-up
    // may decide what to salvage from it.
    StoreResult loadForReading(const RegionalFormat* writtenIn = nullptr);
    // Until loadAtStartup, every change is refused: the window may appear before a long file
    // has been read, and a change saved then would write a file without the reminders not yet
    // read.
    void refuseChangesUntilLoaded();
    // Whether the file on disk is written in format(). Not yet when a rewrite into it failed
    // at start-up; the next change that is saved brings it there (and says so with
    // fileInFormat).
    bool isFileInFormat() const { return !m_fileForm.has_value(); }
    // The copy of the damaged file set aside most recently, or an empty text.
    QString damagedCopyPath() const;

    // The file's lines as they would be written now.
    QStringList fileLines() const;

Q_SIGNALS:
    void recordAdded(ReminderId id);
    void recordChanged(ReminderId id);
    void recordRemoved(ReminderId id);
    // Every reminder may be different: read them all again.
    void reset();
    // What undoRemoval would put back has changed.
    void lastRemovalChanged();
    // The file has just been written in format() for the first time since it was found in
    // another regional form: from now on it is to be read in format().
    void fileInFormat();

private:
    // A reminder is kept as its eight lines one after another in a single string, without
    // the line breaks (no line holds one): a hundred thousand reminders make a hundred
    // thousand allocations, not eight hundred thousand. Snoozes are rare and kept apart.
    struct Entry {
        enum class NextRun : std::uint8_t { Unread, Unreadable, Read };

        ReminderId id = 0;
        QString text;
        // The next run as read, once it has been asked for.
        mutable double nextRun = 0.0;
        // Where each line but the last ends in text.
        std::array<std::uint32_t, RecordLines::Count - 1> ends{};
        mutable NextRun nextRunState = NextRun::Unread;

        QStringView line(int k) const;
        RecordLines::Views views() const;
        RecordLines::Lines lines() const;
        void setLines(const RecordLines::Lines& lines);
        void setLine(int k, QStringView line);
        void forgetNextRun() const { nextRunState = NextRun::Unread; }
    };

    // A reminder a removal took, and the place it had.
    struct Removed {
        int index = 0;
        Entry entry;
        std::optional<SnoozeSlot> snooze;
    };
    struct LastRemoval {
        bool all = false;
        // In the order of their places.
        std::vector<Removed> entries;
    };
    void rememberRemoval(bool all, std::vector<Removed> entries);

    StoreResult readAtStartup();
    StoreResult convertFrom(const RegionalFormat& writtenIn);
    void convertBackup(const RegionalFormat& writtenIn) const;
    // Cuts the reminders out of text, whole records every line followed by CR LF.
    void readText(const QString& text, int records);
    // The file's plain form as it would be written now.
    QByteArray plainForm() const;
    Entry* entryOf(ReminderId id);
    StoreResult write();
    // Writes the file; when that fails, undo puts memory back as it was.
    template <typename Undo> StoreResult commit(Undo undo);
    // Changes the lines of one reminder through edit and writes the file; undone on failure.
    template <typename Edit> StoreResult changeLines(ReminderId id, Edit edit);
    // After a change that forgot a slot, writes the snooze file without it.
    void forgotSnooze(bool forgot);
    // Writes the snooze file from the reminders' slots; the error text, empty on success.
    QString saveSnoozes() const;
    // Start-up: gives each reminder the slot the snooze file keeps for it, as long as its
    // stored run is still the one the snooze wrote; the file is written again without the
    // slots that no longer belong to a reminder.
    void readSnoozes();

    QString m_path;
    QString m_snoozePath;
    const RegionalFormat& m_format;
    // Set when the file exists but could not be read at start-up: writing would destroy
    // reminders the person still has on disk, so every change is refused with this text.
    QString m_unreadable;
    std::vector<Entry> m_entries;
    // The snoozed reminders' slots.
    std::unordered_map<ReminderId, SnoozeSlot> m_snoozes;
    ReminderId m_lastId = 0;
    std::uint64_t m_revision = 0;
    // The reminder at() read last, kept while the store does not change: the due check reads
    // a due reminder every tick until it is answered.
    mutable ReminderId m_readId = 0;
    mutable std::uint64_t m_readRevision = 0;
    mutable ReminderRecord m_read;
    std::optional<LastRemoval> m_lastRemoval;
    // The regional form the file on disk is still written in, while it is not format().
    std::optional<RegionalFormat> m_fileForm;
};

} // namespace varoziz
