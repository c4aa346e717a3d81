#include "store/ReminderStore.h"
#include "calendar/RegionalFormat.h"
#include "store/ReminderRecord.h"
#include "store/ReminderRule.h"
#include "store/TaskFile.h"

#include "ScheduleTestSupport.h"
#include "support/QtPrinters.h"
#include "support/TestRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

using namespace varoziz;
using test::at;
using test::shown;

namespace {

// One signal a listener heard.
struct Heard {
    enum Kind { Added, Changed, Removed, Reset };
    Kind kind = Reset;
    ReminderId id = 0; // 0 for a reset

    friend bool operator==(const Heard&, const Heard&) = default;
};

void PrintTo(const Heard& heard, std::ostream* os) {
    static const char* const kinds[] = {"added", "changed", "removed", "reset"};
    *os << kinds[heard.kind] << ' ' << heard.id;
}

// Records every signal of a store, in order. (The core tests do without Qt Test, so without
// QSignalSpy.)
class Listener {
public:
    explicit Listener(ReminderStore& store) {
        const auto hear = [this](Heard::Kind kind) {
            return [this, kind](ReminderId id) { heard.push_back(Heard{kind, id}); };
        };
        QObject::connect(&store, &ReminderStore::recordAdded, &m_context, hear(Heard::Added));
        QObject::connect(&store, &ReminderStore::recordChanged, &m_context, hear(Heard::Changed));
        QObject::connect(&store, &ReminderStore::recordRemoved, &m_context, hear(Heard::Removed));
        QObject::connect(&store, &ReminderStore::reset, &m_context, [this] {
            heard.push_back(Heard{Heard::Reset, 0});
        });
    }

    std::vector<Heard> heard;

private:
    // Ends the connections with the listener.
    QObject m_context;
};

// Everything a caller can see of a store, to tell whether a change left it as it was.
struct Seen {
    QStringList lines;
    std::vector<ReminderId> ids;
    std::vector<ReminderRecord> records;
    std::vector<bool> active;
    std::vector<std::optional<double>> nextRuns;

    static Seen of(const ReminderStore& store) {
        Seen seen;
        seen.lines = store.fileLines();
        for (int i = 0; i < store.count(); ++i) {
            seen.ids.push_back(store.idAt(i));
            seen.records.push_back(store.at(i));
            seen.active.push_back(store.isActive(i));
            seen.nextRuns.push_back(store.nextRunOf(i));
        }
        return seen;
    }
    // Everything but the ids, which a store read afresh gives anew.
    bool sameReminders(const Seen& other) const {
        return lines == other.lines && records == other.records && active == other.active &&
               nextRuns == other.nextRuns;
    }
};

// Nothing a caller can see differs.
void expectUnchanged(const Seen& now, const Seen& before) {
    EXPECT_EQ(now.lines, before.lines);
    EXPECT_EQ(now.ids, before.ids);
    EXPECT_EQ(now.records, before.records);
    EXPECT_EQ(now.active, before.active);
    EXPECT_EQ(now.nextRuns, before.nextRuns);
}

QStringList with(QStringList lines, RecordLines::Offset offset, const QString& line) {
    lines[offset] = line;
    return lines;
}

QStringList linesOf(const ReminderRecord& record) {
    const RecordLines::Lines lines = RecordLines::write(record);
    return QStringList(lines.begin(), lines.end());
}

RecordLines::Lines recordLines(const QStringList& lines) {
    RecordLines::Lines out;
    EXPECT_EQ(lines.size(), RecordLines::Count);
    std::copy_n(lines.begin(), std::min<qsizetype>(lines.size(), RecordLines::Count), out.begin());
    return out;
}

ReminderRecord dentist() {
    ReminderRecord record;
    record.name = QStringLiteral("Dentist");
    record.rule = Rule::Monthly;
    record.parameter = QStringLiteral("1|5|20");
    record.nextRun = QStringLiteral("05/02/2015 08:15:00");
    record.message = QStringLiteral("Call first|Bring the card|");
    record.sound = ReminderSound{QStringLiteral("/sounds/bell.wav"), false};
    return record;
}

// The task file every change starts from: two records of one name, the second switched off;
// a record with a looped sound; and between them a whole record in lines the program would not
// write itself (a next run and a rule parameter it cannot read, a sound without its loop flag),
// which a change of another field must leave as they are to the byte.
struct Sample {
    QStringList tea = test::record(QStringLiteral("Tea"), QStringLiteral("05/01/2015 09:30:00"),
                                   QStringLiteral("Daily"), QStringLiteral("1"),
                                   QStringLiteral("1"), QStringLiteral("Put the kettle on|"),
                                   QStringLiteral("/sounds/kettle.wav|TRUE"));
    QStringList odd =
        test::record(QStringLiteral("Odd"), QStringLiteral("sometime"), QStringLiteral("Yearly"),
                     QStringLiteral("every spring"), QStringLiteral("1"),
                     QStringLiteral("No date we can read|"), QStringLiteral("/sounds/odd.wav"));
    QStringList teaAgain =
        test::record(QStringLiteral("Tea"), QStringLiteral("07/01/2015 16:00:00"),
                     QStringLiteral("Weekly"), QStringLiteral("1|2|5"), QStringLiteral("0"),
                     QStringLiteral("Second pot|"), QStringLiteral("none"));

    QStringList lines() const { return tea + odd + teaAgain; }

    // The sample's records in a damaged file: lines of no record before, between and after
    // them, records with a rule keyword or an active flag the program never writes, and a
    // record cut short at the end. Start-up keeps the sample's records and nothing else.
    QStringList damaged() const {
        const QStringList hourly =
            test::record(QStringLiteral("Hourly"), QStringLiteral("01/01/2000 09:00:00"),
                         QStringLiteral("Hourly"));
        const QStringList saidYes =
            test::record(QStringLiteral("Said yes"), QStringLiteral("01/01/2000 09:00:00"),
                         QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("yes"));
        return QStringList{QStringLiteral("Written by hand"), QString()} + tea +
               QStringList{QStringLiteral("*01/01/2000 09:00:00"), QStringLiteral("a stray line")} +
               hourly + odd + saidYes + teaAgain +
               QStringList{QString(), QStringLiteral("kept at the end")} +
               QStringList{QStringLiteral("||"), QStringLiteral("Cut short"), QStringLiteral("1")};
    }
};

class ReminderStoreTest : public ::testing::Test {
protected:
    // A store read afresh from the same file holds what this one holds.
    static void expectSameAsRead(const ReminderStore& store) {
        ReminderStore fresh(store.path(), store.format());
        ASSERT_TRUE(fresh.loadAtStartup().ok());
        const Seen seen = Seen::of(store);
        const Seen read = Seen::of(fresh);
        EXPECT_EQ(read.lines, seen.lines);
        EXPECT_EQ(read.records, seen.records);
        EXPECT_TRUE(read.sameReminders(seen));
    }

    RegionalFormat format{test::britishLocale()};
    Sample sample;
    // A new next run, with the line it is written as.
    const double moment = at(2015, 3, 1, 7, 45, 30);
    const QString momentLine = QStringLiteral("*01/03/2015 07:45:30");
};

// One change of the sample: what it does, the file's lines afterwards, and the signals it
// gives, naming the sample's records by their place (-1: the one the change added).
struct ChangeCase {
    const char* what;
    std::function<StoreResult(ReminderStore&)> change;
    QStringList expected;
    Heard::Kind heard = Heard::Changed;
    std::vector<int> records;
    // Delete all removes the file instead of writing it.
    bool removesFile = false;
};

std::vector<Heard> heardFor(const ChangeCase& c, const std::vector<ReminderId>& ids,
                            ReminderId added) {
    if (c.heard == Heard::Reset)
        return {Heard{Heard::Reset, 0}};
    std::vector<Heard> out;
    for (int record : c.records)
        out.push_back(
            Heard{c.heard, record < 0 ? added : ids.at(static_cast<std::size_t>(record))});
    return out;
}

} // namespace

TEST_F(ReminderStoreTest, ReadsWholeRecordsAsTheyAre) {
    test::StoreOnDisk disk{format};
    ASSERT_TRUE(disk.load(sample.lines()));
    const ReminderStore& store = disk.store;
    ASSERT_EQ(store.count(), 3);
    EXPECT_EQ(store.fileLines(), sample.lines());

    const ReminderRecord odd = store.at(1);
    EXPECT_EQ(odd.name, QStringLiteral("Odd"));
    EXPECT_EQ(odd.rule, Rule::Yearly);
    EXPECT_EQ(odd.parameter, QStringLiteral("every spring"));
    EXPECT_EQ(odd.nextRun, QStringLiteral("sometime"));
    EXPECT_FALSE(store.nextRunOf(1).has_value());
    EXPECT_TRUE(odd.active);
    EXPECT_TRUE(store.isActive(1));
    EXPECT_EQ(odd.sound, (ReminderSound{QStringLiteral("/sounds/odd.wav"), false}));
    EXPECT_EQ(odd.messageLines(), QStringList{QStringLiteral("No date we can read")});
    EXPECT_EQ(store.at(0).sound, (ReminderSound{QStringLiteral("/sounds/kettle.wav"), true}));
    EXPECT_FALSE(store.isActive(2));
    EXPECT_FALSE(store.at(2).active);
    EXPECT_EQ(shown(store.nextRunOf(2).value()), shown(at(2015, 1, 7, 16)));

    // Ids name the reminders, distinct and never 0; names find the first of their records.
    const std::vector<ReminderId> ids{store.idAt(0), store.idAt(1), store.idAt(2)};
    for (int i = 0; i < 3; ++i) {
        const ReminderId id = ids[static_cast<std::size_t>(i)];
        EXPECT_NE(id, ReminderId{0});
        EXPECT_EQ(store.indexOf(id), i);
        EXPECT_EQ(store.find(id), store.at(i));
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1);
    }
    EXPECT_EQ(store.indexOf(0), -1);
    EXPECT_FALSE(store.find(0).has_value());
    EXPECT_EQ(store.findNamed(QStringLiteral("Tea")), ids[0]);
    EXPECT_EQ(store.findNamed(QStringLiteral("tea")), ReminderId{0});
}

// Every change is written at once: the file then holds exactly what the store holds, which is
// what a start would read without complaint; the records and fields the change does not touch
// stay as they were to the byte; listeners hear of the change. A store whose file was damaged
// at start-up changes the same way: no line it set aside comes back. When the file cannot be
// written, nothing changes and nobody hears of anything; the same change succeeds once the
// folder is back.
TEST_F(ReminderStoreTest, EveryChangeIsWrittenAtOnceOrNotAtAll) {
    const Sample& s = sample;
    const std::vector<ChangeCase> cases = {
        {"append",
         [](ReminderStore& st) { return st.append(dentist()); },
         s.lines() + linesOf(dentist()),
         Heard::Added,
         {-1},
         false},
        {"replace the odd record",
         [](ReminderStore& st) { return st.replace(st.idAt(1), dentist()); },
         s.tea + linesOf(dentist()) + s.teaAgain,
         Heard::Changed,
         {1},
         false},
        {"switch off",
         [](ReminderStore& st) { return st.setActive(st.idAt(0), false); },
         with(s.tea, RecordLines::ActiveLine, QStringLiteral("0")) + s.odd + s.teaAgain,
         Heard::Changed,
         {0},
         false},
        {"switch on",
         [](ReminderStore& st) { return st.setActive(st.idAt(2), true); },
         s.tea + s.odd + with(s.teaAgain, RecordLines::ActiveLine, QStringLiteral("1")),
         Heard::Changed,
         {2},
         false},
        // Only the flag is written: the next run and the parameter the program cannot read,
        // and the sound line it would write otherwise, stay as they are.
        {"switch off the odd record",
         [](ReminderStore& st) { return st.setActive(st.idAt(1), false); },
         s.tea + with(s.odd, RecordLines::ActiveLine, QStringLiteral("0")) + s.teaAgain,
         Heard::Changed,
         {1},
         false},
        {"new next run, which switches on",
         [this](ReminderStore& st) { return st.setNextRun(st.idAt(2), moment); },
         s.tea + s.odd +
             with(with(s.teaAgain, RecordLines::NextRunLine, momentLine), RecordLines::ActiveLine,
                  QStringLiteral("1")),
         Heard::Changed,
         {2},
         false},
        {"new next run of the odd record",
         [this](ReminderStore& st) { return st.setNextRun(st.idAt(1), moment); },
         s.tea +
             with(with(s.odd, RecordLines::NextRunLine, momentLine), RecordLines::ActiveLine,
                  QStringLiteral("1")) +
             s.teaAgain,
         Heard::Changed,
         {1},
         false},
        {"remove the first",
         [](ReminderStore& st) { return st.remove(st.idAt(0)); },
         s.odd + s.teaAgain,
         Heard::Removed,
         {0},
         false},
        {"remove the middle",
         [](ReminderStore& st) { return st.remove(st.idAt(1)); },
         s.tea + s.teaAgain,
         Heard::Removed,
         {1},
         false},
        {"remove the last",
         [](ReminderStore& st) { return st.remove(st.idAt(2)); },
         s.tea + s.odd,
         Heard::Removed,
         {2},
         false},
        {"remove by name",
         [](ReminderStore& st) { return st.removeNamed(QStringLiteral("Tea")); },
         s.odd,
         Heard::Removed,
         {0, 2},
         false},
        {"delete all", [](ReminderStore& st) { return st.clear(); }, {}, Heard::Reset, {}, true},
    };

    // Ways the file cannot be written: its folder gone, or a folder in the file's place.
    struct Breakage {
        const char* what;
        std::function<void(test::StoreOnDisk&)> breakIt;
        std::function<void(test::StoreOnDisk&)> repair;
        // Whether the file is still there to compare with, afterwards.
        bool fileKept;
    };
    const QString away = QStringLiteral(".away");
    const std::vector<Breakage> breakages = {
        {"folder gone",
         [&away](test::StoreOnDisk& d) {
             ASSERT_TRUE(QDir().rename(d.dir.path(), d.dir.path() + away));
         },
         [&away](test::StoreOnDisk& d) {
             ASSERT_TRUE(QDir().rename(d.dir.path() + away, d.dir.path()));
         },
         true},
        {"a folder in the file's place",
         [](test::StoreOnDisk& d) {
             ASSERT_TRUE(QFile::remove(d.path()));
             ASSERT_TRUE(QDir().mkdir(d.path()));
         },
         [this](test::StoreOnDisk& d) {
             ASSERT_TRUE(QFileInfo(d.path()).isDir()) << "the folder was replaced";
             ASSERT_TRUE(QDir().rmdir(d.path()));
             ASSERT_TRUE(TaskFile::save(d.path(), sample.lines()).ok());
         },
         false},
    };

    const auto expectDone = [](const ChangeCase& c, test::StoreOnDisk& disk,
                               const StoreResult& result, const std::vector<ReminderId>& ids,
                               const Listener& listener) {
        ASSERT_TRUE(result.ok()) << result.error.toStdString();
        EXPECT_EQ(disk.store.fileLines(), c.expected);
        if (c.removesFile)
            EXPECT_FALSE(QFile::exists(disk.path()));
        else
            EXPECT_EQ(disk.fileOnDisk(), c.expected);
        EXPECT_EQ(listener.heard, heardFor(c, ids, result.id));
        if (c.heard == Heard::Added) {
            EXPECT_EQ(std::count(ids.begin(), ids.end(), result.id), 0) << "an id given twice";
            EXPECT_EQ(disk.store.idAt(disk.store.count() - 1), result.id);
        }
        ASSERT_NO_FATAL_FAILURE(expectSameAsRead(disk.store));
    };

    // The starts every change is tried from: the sample as the program wrote it, and the
    // sample's records salvaged from a damaged file.
    struct Start {
        const char* what;
        std::function<::testing::AssertionResult(test::StoreOnDisk&)> load;
    };
    const std::vector<Start> starts = {
        {"whole file", [this](test::StoreOnDisk& d) { return d.load(sample.lines()); }},
        {"damaged file", [this](test::StoreOnDisk& d) { return d.loadSalvaged(sample.damaged()); }},
    };

    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const Start& start : starts) {
            SCOPED_TRACE(start.what);
            test::StoreOnDisk disk{format};
            ASSERT_TRUE(start.load(disk));
            ASSERT_EQ(disk.store.fileLines(), sample.lines());
            // Every next run read before the change, so a reading the change leaves stale shows.
            const Seen before = Seen::of(disk.store);
            const std::uint64_t revision = disk.store.revision();
            Listener listener(disk.store);
            const StoreResult result = c.change(disk.store);
            ASSERT_NO_FATAL_FAILURE(expectDone(c, disk, result, before.ids, listener));
            EXPECT_NE(disk.store.revision(), revision);
        }
        for (const Breakage& breakage : breakages) {
            SCOPED_TRACE(breakage.what);
            // With the folder gone there is no file, so Delete all has nothing that can fail.
            if (c.removesFile && breakage.fileKept)
                continue;
            test::StoreOnDisk disk{format};
            ASSERT_TRUE(disk.load(sample.lines()));
            const Seen before = Seen::of(disk.store);
            Listener listener(disk.store);
            ASSERT_NO_FATAL_FAILURE(breakage.breakIt(disk));
            const StoreResult failed = c.change(disk.store);
            ASSERT_NO_FATAL_FAILURE(breakage.repair(disk));
            EXPECT_FALSE(failed.ok());
            EXPECT_FALSE(failed.error.isEmpty());
            expectUnchanged(Seen::of(disk.store), before);
            EXPECT_TRUE(listener.heard.empty());
            if (breakage.fileKept) {
                EXPECT_EQ(disk.fileOnDisk(), sample.lines());
            }

            const StoreResult again = c.change(disk.store);
            ASSERT_NO_FATAL_FAILURE(expectDone(c, disk, again, before.ids, listener));
        }
    }
}

// Changes of reminders that are not there: an edit or a switch is refused, a removal has
// nothing to do. Nothing is written either way.
TEST_F(ReminderStoreTest, ChangesOfUnknownRemindersWriteNothing) {
    struct Case {
        const char* what;
        std::function<StoreResult(ReminderStore&)> change;
        bool refused;
    };
    const ReminderId unknown = 999;
    const std::vector<Case> cases = {
        {"replace", [&](ReminderStore& st) { return st.replace(unknown, dentist()); }, true},
        {"switch off", [&](ReminderStore& st) { return st.setActive(unknown, false); }, true},
        {"new next run", [&](ReminderStore& st) { return st.setNextRun(unknown, moment); }, true},
        {"switch id 0", [](ReminderStore& st) { return st.setActive(0, true); }, true},
        {"remove", [&](ReminderStore& st) { return st.remove(unknown); }, false},
        {"remove by name",
         [](ReminderStore& st) { return st.removeNamed(QStringLiteral("Nobody")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::StoreOnDisk disk{format};
        ASSERT_TRUE(disk.load(sample.lines()));
        const Seen before = Seen::of(disk.store);
        Listener listener(disk.store);
        // A write would fail without the folder, so a success shows nothing was written.
        const QString folder = disk.dir.path();
        ASSERT_TRUE(QDir().rename(folder, folder + QStringLiteral(".away")));
        const StoreResult result = c.change(disk.store);
        ASSERT_TRUE(QDir().rename(folder + QStringLiteral(".away"), folder));
        EXPECT_EQ(result.ok(), !c.refused) << result.error.toStdString();
        expectUnchanged(Seen::of(disk.store), before);
        EXPECT_TRUE(listener.heard.empty());
        EXPECT_EQ(disk.fileOnDisk(), sample.lines());
    }
}

// Undo puts the last removal back: the file on disk is again the file from before, to the
// byte, the reminders keep their ids and places, and listeners hear of each one back (of a
// reset after Delete all). The sample's two reminders named "Tea" show that a removal of one
// brings back that one only. When the file cannot be written, nothing changes and the
// removal can still be undone once the folder is back.
TEST_F(ReminderStoreTest, UndoPutsTheLastRemovalBack) {
    struct Case {
        const char* what;
        std::function<StoreResult(ReminderStore&)> removal;
        // The removal as the store names it afterwards.
        bool all;
        QString name;
        int count;
        // The records (by place in the sample) listeners hear of when they come back.
        std::vector<int> back;
    };
    const QString tea = QStringLiteral("Tea");
    const std::vector<Case> cases = {
        {"remove the first",
         [](ReminderStore& st) { return st.remove(st.idAt(0)); },
         false,
         tea,
         1,
         {0}},
        {"remove the middle",
         [](ReminderStore& st) { return st.remove(st.idAt(1)); },
         false,
         QStringLiteral("Odd"),
         1,
         {1}},
        {"remove the second of two of a name",
         [](ReminderStore& st) { return st.remove(st.idAt(2)); },
         false,
         tea,
         1,
         {2}},
        {"remove by name",
         [&tea](ReminderStore& st) { return st.removeNamed(tea); },
         false,
         tea,
         2,
         {0, 2}},
        {"delete all", [](ReminderStore& st) { return st.clear(); }, true, QString(), 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::StoreOnDisk disk{format};
        ASSERT_TRUE(disk.load(sample.lines()));
        ReminderStore& store = disk.store;
        const Seen before = Seen::of(store);
        EXPECT_FALSE(store.lastRemoval().has_value());
        int told = 0;
        QObject context;
        QObject::connect(&store, &ReminderStore::lastRemovalChanged, &context, [&told] { ++told; });
        ASSERT_TRUE(c.removal(store).ok());
        EXPECT_EQ(told, 1);
        const std::optional<ReminderStore::Removal> removal = store.lastRemoval();
        ASSERT_TRUE(removal.has_value());
        EXPECT_EQ(removal->all, c.all);
        EXPECT_EQ(removal->name, c.name);
        EXPECT_EQ(removal->count, c.count);
        const Seen removed = Seen::of(store);

        // The folder gone: nothing comes back and nothing is lost.
        Listener listener(store);
        const QString folder = disk.dir.path();
        const QString away = folder + QStringLiteral(".away");
        ASSERT_TRUE(QDir().rename(folder, away));
        const StoreResult failed = store.undoRemoval();
        ASSERT_TRUE(QDir().rename(away, folder));
        EXPECT_FALSE(failed.ok());
        EXPECT_FALSE(failed.error.isEmpty());
        expectUnchanged(Seen::of(store), removed);
        EXPECT_TRUE(listener.heard.empty());
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(store.lastRemoval().has_value());

        const StoreResult undone = store.undoRemoval();
        ASSERT_TRUE(undone.ok()) << undone.error.toStdString();
        expectUnchanged(Seen::of(store), before);
        EXPECT_EQ(disk.fileOnDisk(), sample.lines());
        std::vector<Heard> expected;
        if (c.all)
            expected.push_back(Heard{Heard::Reset, 0});
        for (int record : c.back)
            expected.push_back(
                Heard{Heard::Added, before.ids.at(static_cast<std::size_t>(record))});
        EXPECT_EQ(listener.heard, expected);
        EXPECT_EQ(told, 2);
        EXPECT_FALSE(store.lastRemoval().has_value());
        ASSERT_NO_FATAL_FAILURE(expectSameAsRead(store));

        // Undone once: a second undo has nothing to do and writes nothing.
        ASSERT_TRUE(QDir().rename(folder, away));
        const StoreResult again = store.undoRemoval();
        ASSERT_TRUE(QDir().rename(away, folder));
        EXPECT_TRUE(again.ok());
        expectUnchanged(Seen::of(store), before);
    }
}

// Delete all sets the task file aside whole, in the program's own format, so the reminders
// can be read back after the program has ended; the next Delete all replaces that copy, and a
// Delete all with no reminder leaves it alone. Undo keeps reminders added since Delete all,
// after the ones it brings back.
TEST_F(ReminderStoreTest, DeleteAllKeepsTheFileItReplaces) {
    test::StoreOnDisk disk{format};
    ASSERT_TRUE(disk.load(sample.lines()));
    ReminderStore& store = disk.store;
    const QString copy = ReminderStore::deletedCopyPath(store.path());
    EXPECT_EQ(QFileInfo(copy).dir(), QFileInfo(store.path()).dir());
    ASSERT_TRUE(store.clear().ok());
    EXPECT_FALSE(QFile::exists(store.path()));
    const auto linesOfCopy = [&copy] {
        QStringList lines;
        EXPECT_TRUE(TaskFile::load(copy, lines).ok());
        return lines;
    };
    EXPECT_EQ(linesOfCopy(), sample.lines());

    // Nothing to delete: the copy stays as it was.
    ASSERT_TRUE(store.clear().ok());
    EXPECT_EQ(linesOfCopy(), sample.lines());
    EXPECT_TRUE(store.lastRemoval().has_value()) << "an empty Delete all forgot the last one";

    const StoreResult added = store.append(dentist());
    ASSERT_TRUE(added.ok());
    ASSERT_TRUE(store.undoRemoval().ok());
    EXPECT_EQ(disk.fileOnDisk(), sample.lines() + linesOf(dentist()));
    EXPECT_EQ(store.idAt(3), added.id);

    ASSERT_TRUE(store.remove(added.id).ok());
    ASSERT_TRUE(store.clear().ok());
    EXPECT_EQ(linesOfCopy(), sample.lines());
    ASSERT_TRUE(store.append(dentist()).ok());
    ASSERT_TRUE(store.clear().ok());
    EXPECT_EQ(linesOfCopy(), linesOf(dentist()));
}

// The next run is written in the regional form and read back by the store to the second.
TEST_F(ReminderStoreTest, NewNextRunIsWrittenInTheRegionalForm) {
    test::StoreOnDisk disk{format};
    ASSERT_TRUE(disk.load(sample.lines()));
    ReminderStore& store = disk.store;
    ASSERT_TRUE(store.nextRunOf(2).has_value());
    ASSERT_TRUE(store.setNextRun(store.idAt(2), moment).ok());
    EXPECT_EQ(store.fileLines().at(2 * RecordLines::Count + RecordLines::NextRunLine), momentLine);
    EXPECT_EQ(store.at(2).nextRun, format.formatDateTime(moment));
    EXPECT_EQ(shown(store.nextRunOf(2).value()), shown(moment));
    EXPECT_TRUE(store.isActive(2));
}

// A record cut short at the end of the file is set aside at start-up with the damaged file; a
// reminder added afterwards must read back as itself, and the next start find a sound file.
TEST_F(ReminderStoreTest, AppendAfterARecordCutShortAtTheEnd) {
    const QStringList cutShort{QStringLiteral("||"), QStringLiteral("Cut short"),
                               QStringLiteral("1")};
    test::StoreOnDisk disk{format};
    ASSERT_TRUE(disk.loadSalvaged(sample.tea + cutShort));
    ASSERT_EQ(disk.store.fileLines(), sample.tea);
    const StoreResult added = disk.store.append(dentist());
    ASSERT_TRUE(added.ok()) << added.error.toStdString();
    EXPECT_EQ(disk.store.find(added.id), dentist());
    EXPECT_EQ(disk.fileOnDisk(), sample.tea + linesOf(dentist()));
    ASSERT_NO_FATAL_FAILURE(expectSameAsRead(disk.store));
    ReminderStore fresh(disk.path(), format);
    ASSERT_TRUE(fresh.loadAtStartup().ok());
    ASSERT_EQ(fresh.count(), 2);
    EXPECT_EQ(fresh.at(1), dentist());
}

// Many ids looked up at once give what each looked up alone gives, whatever gaps removals
// left and wherever an undone removal put older reminders back; ids of no reminder give -1.
TEST_F(ReminderStoreTest, IdsLookedUpTogetherAsEachAlone) {
    test::StoreOnDisk disk{format};
    QStringList lines;
    for (int k = 0; k < 20; ++k)
        lines += test::record(QStringLiteral("R%1").arg(k), QStringLiteral("05/01/2015 09:30:00"));
    ASSERT_TRUE(disk.load(lines));
    ReminderStore& store = disk.store;
    std::vector<ReminderId> all;
    for (int k = 0; k < store.count(); ++k)
        all.push_back(store.idAt(k));
    const ReminderId first = all.front();
    const ReminderId last = all.back();

    const auto expectEachAlone = [&](const char* when) {
        SCOPED_TRACE(when);
        // Every id ever handed out, in a scrambled order, with ids never handed out.
        std::vector<ReminderId> asked(all.rbegin(), all.rend());
        asked.insert(asked.begin() + 3, ReminderId{0});
        asked.push_back(last + 1000);
        std::vector<int> expected;
        for (const ReminderId id : asked)
            expected.push_back(store.indexOf(id));
        EXPECT_EQ(store.indexesOf(asked), expected);
    };
    expectEachAlone("as read");
    ASSERT_TRUE(store.remove(all[4]).ok());
    ASSERT_TRUE(store.remove(all[10]).ok());
    expectEachAlone("after removals");
    ASSERT_TRUE(store.undoRemoval().ok());
    expectEachAlone("with a reminder put back between newer ones");
    // Two reminders far apart in age: the ids span ten times as many as there are reminders.
    for (const ReminderId id : all)
        if (id != first && id != last)
            (void)store.remove(id);
    ASSERT_EQ(store.count(), 2);
    expectEachAlone("with few reminders over a wide span of ids");
}

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The file the program writes for lines.
QByteArray storedForm(const QStringList& lines) {
    return TaskFile::scramble(TaskFile::encodePlain(lines));
}

} // namespace

// Whatever a record's lines hold (nothing at all, characters outside the basic plane, more
// than 65,535 characters) they come back to the byte, from a sound file as from a damaged one;
// a change of one line leaves the other seven and the other records as they were; and what a
// change writes is byte for byte the file of those lines, also after a removal is undone.
TEST_F(ReminderStoreTest, EveryLineComesBackToTheByteWhateverItHolds) {
    const QString clef = QString::fromUtf8("\U0001D11E Choir \U0001F3B5");
    struct Case {
        const char* what;
        QStringList lines;
    };
    const Case cases[] = {
        {"every line empty that may be",
         {QStringLiteral("||"), QString(), QString(), QStringLiteral("*"), QStringLiteral("Daily"),
          QString(), QStringLiteral("0"), QString()}},
        {"outside the basic plane",
         test::record(clef, QStringLiteral("05/01/2015 09:30:00"), QStringLiteral("Weekly"),
                      QStringLiteral("1|2|"), QStringLiteral("1"),
                      QString::fromUtf8("Sing \U0001F3B6|"),
                      QString::fromUtf8("/home/me/\U0001F3B5.wav|TRUE"))},
        {"a message of 70,000 characters",
         test::record(QStringLiteral("Long"), QStringLiteral("05/01/2015 09:30:00"),
                      QStringLiteral("Daily"), QStringLiteral("1"), QStringLiteral("1"),
                      QString(70000, QLatin1Char('x')) + QLatin1Char('|'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList lines = sample.tea + c.lines + sample.odd;
        for (const bool damaged : {false, true}) {
            SCOPED_TRACE(damaged ? "damaged file" : "sound file");
            test::StoreOnDisk disk{format};
            if (damaged)
                ASSERT_TRUE(disk.loadSalvaged(QStringList{QStringLiteral("stray")} + lines));
            else
                ASSERT_TRUE(disk.load(lines));
            ReminderStore& store = disk.store;
            ASSERT_EQ(store.count(), 3);
            EXPECT_EQ(store.fileLines(), lines);
            EXPECT_EQ(bytesOf(disk.path()), storedForm(lines));
            EXPECT_EQ(store.at(1), RecordLines::read(recordLines(c.lines)));
            EXPECT_EQ(store.nameAt(1), c.lines[RecordLines::NameLine]);
            EXPECT_EQ(store.messageAt(1), c.lines[RecordLines::MessageLine]);
            EXPECT_EQ(store.findNamed(c.lines[RecordLines::NameLine]), store.idAt(1));

            const bool active = store.isActive(1);
            ASSERT_TRUE(store.setActive(store.idAt(1), !active).ok());
            const QStringList changed = sample.tea +
                                        with(c.lines, RecordLines::ActiveLine,
                                             active ? QStringLiteral("0") : QStringLiteral("1")) +
                                        sample.odd;
            EXPECT_EQ(store.fileLines(), changed);
            EXPECT_EQ(bytesOf(disk.path()), storedForm(changed));
            ASSERT_NO_FATAL_FAILURE(expectSameAsRead(store));

            const ReminderId id = store.idAt(1);
            ASSERT_TRUE(store.remove(id).ok());
            EXPECT_EQ(bytesOf(disk.path()), storedForm(sample.tea + sample.odd));
            ASSERT_TRUE(store.undoRemoval().ok());
            EXPECT_EQ(store.idAt(1), id);
            EXPECT_EQ(bytesOf(disk.path()), storedForm(changed));
        }
    }
}

// The eight lines of a record and the record they stand for. The lines the program writes
// read as the record and are written back the same; other lines read as what the program
// makes of them and are written back in its own form.
TEST(RecordLinesTest, ReadAndWriteRoundTrip) {
    struct Case {
        const char* what;
        QStringList lines;
        ReminderRecord record;
        // The lines written back, when not the lines read.
        QStringList written;
    };
    const auto record = [](Rule rule, const char* parameter, const char* nextRun, bool active,
                           ReminderSound sound) {
        ReminderRecord r;
        r.name = QStringLiteral("Tea");
        r.rule = rule;
        r.parameter = QString::fromUtf8(parameter);
        r.nextRun = QString::fromUtf8(nextRun);
        r.message = QStringLiteral("Kettle|Cups|");
        r.active = active;
        r.sound = std::move(sound);
        return r;
    };
    const auto lines = [](const char* parameter, const char* nextRun, const char* rule,
                          const char* active, const char* sound) {
        return test::record(QStringLiteral("Tea"), QString::fromUtf8(nextRun),
                            QString::fromUtf8(rule), QString::fromUtf8(parameter),
                            QString::fromUtf8(active), QStringLiteral("Kettle|Cups|"),
                            QString::fromUtf8(sound));
    };
    const ReminderSound none;
    const ReminderSound looped{QStringLiteral("/sounds/a b.wav"), true};
    const ReminderSound once{QStringLiteral("/sounds/bell.wav"), false};
    const Case cases[] = {
        {"daily, no sound",
         lines("3", "05/01/2015 09:30:00", "Daily", "1", "none"),
         record(Rule::Daily, "3", "05/01/2015 09:30:00", true, none),
         {}},
        {"monthly, off, looped sound",
         lines("2|1|15", "01/02/2015", "Monthly", "0", "/sounds/a b.wav|TRUE"),
         record(Rule::Monthly, "2|1|15", "01/02/2015", false, looped),
         {}},
        {"weekly, sound once",
         lines("1|2|5", "06/01/2015 10:00:00", "Weekly", "1", "/sounds/bell.wav|FALSE"),
         record(Rule::Weekly, "1|2|5", "06/01/2015 10:00:00", true, once),
         {}},
        {"a bar in the sound's path",
         lines("1", "05/01/2015", "RunOnce", "1", "/sounds/a|b.wav|TRUE"),
         record(Rule::RunOnce, "1", "05/01/2015", true,
                ReminderSound{QStringLiteral("/sounds/a|b.wav"), true}),
         {}},

        // The program writes no rule for a rule it does not know.
        {"an unknown rule", lines("1", "05/01/2015", "Hourly", "1", "none"),
         record(Rule::None, "1", "05/01/2015", true, none),
         lines("1", "05/01/2015", "", "1", "none")},
        {"rule keywords are exact", lines("1", "05/01/2015", "yearly", "1", "none"),
         record(Rule::None, "1", "05/01/2015", true, none),
         lines("1", "05/01/2015", "", "1", "none")},
        {"any flag but 0 is on", lines("1", "05/01/2015", "Daily", "yes", "none"),
         record(Rule::Daily, "1", "05/01/2015", true, none),
         lines("1", "05/01/2015", "Daily", "1", "none")},
        {"an empty flag is on", lines("1", "05/01/2015", "Daily", "", "none"),
         record(Rule::Daily, "1", "05/01/2015", true, none),
         lines("1", "05/01/2015", "Daily", "1", "none")},
        {"no sound line", lines("1", "05/01/2015", "Daily", "1", ""),
         record(Rule::Daily, "1", "05/01/2015", true, none),
         lines("1", "05/01/2015", "Daily", "1", "none")},
        {"a sound without loop flag", lines("1", "05/01/2015", "Daily", "1", "/sounds/bell.wav"),
         record(Rule::Daily, "1", "05/01/2015", true, once),
         lines("1", "05/01/2015", "Daily", "1", "/sounds/bell.wav|FALSE")},
        {"a loop flag not in capitals",
         lines("1", "05/01/2015", "Daily", "1", "/sounds/bell.wav|true"),
         record(Rule::Daily, "1", "05/01/2015", true, once),
         lines("1", "05/01/2015", "Daily", "1", "/sounds/bell.wav|FALSE")},
        {"a loop flag without a path", lines("1", "05/01/2015", "Daily", "1", "|TRUE"),
         record(Rule::Daily, "1", "05/01/2015", true, none),
         lines("1", "05/01/2015", "Daily", "1", "none")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReminderRecord read = RecordLines::read(recordLines(c.lines));
        EXPECT_EQ(read, c.record);
        EXPECT_EQ(linesOf(c.record), c.written.isEmpty() ? c.lines : c.written);
        EXPECT_EQ(RecordLines::read(RecordLines::write(read)), read);
    }

    // A next-run line without its "*" is no next run: the record is never due rather than due
    // at a moment read from the wrong text.
    QStringList unmarked = lines("1", "05/01/2015", "Daily", "1", "none");
    unmarked[RecordLines::NextRunLine] = QStringLiteral("05/01/2015");
    EXPECT_EQ(RecordLines::read(recordLines(unmarked)).nextRun, QString());
}

TEST(RecordLinesTest, MessageLines) {
    struct Case {
        const char* message;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"One|", {QStringLiteral("One")}},
        {"One|Two|", {QStringLiteral("One"), QStringLiteral("Two")}},
        {"One||", {QStringLiteral("One"), QString()}},
        // A message stored without the last "|" still has its last line.
        {"One|Two", {QStringLiteral("One"), QStringLiteral("Two")}},
    };
    for (const Case& c : cases) {
        ReminderRecord record;
        record.message = QString::fromUtf8(c.message);
        EXPECT_EQ(record.messageLines(), c.lines) << c.message;
    }
}

TEST(ReminderRuleTest, KeywordsReadBackAsTheirRules) {
    for (const Rule rule :
         {Rule::Yearly, Rule::Monthly, Rule::Weekly, Rule::Daily, Rule::TodayOnly, Rule::RunOnce}) {
        const QString keyword = keywordOf(rule);
        EXPECT_FALSE(keyword.isEmpty());
        EXPECT_EQ(ruleFromKeyword(keyword), rule) << keyword.toStdString();
    }
    EXPECT_EQ(keywordOf(Rule::TodayOnly), QStringLiteral("TodayOnly"));
    EXPECT_EQ(keywordOf(Rule::None), QString());
    for (const char16_t* text : {u"", u"none", u"daily", u"Daily ", u"Hourly", u"RunOnce|"})
        EXPECT_EQ(ruleFromKeyword(text), Rule::None) << QString::fromUtf16(text).toStdString();
}
