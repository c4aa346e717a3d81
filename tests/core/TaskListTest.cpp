/*
 * Tests TaskList's line helpers (CountPos, and finding records as groups of eight lines), then
 * ReminderStore::removeNamed on a store backed by a file through the StoreOnDisk support. Lookup
 * matches only the name line, exactly and by case, and returns the first record of a name. Removal
 * takes every record of a name, emits recordRemoved for each in order and writes the file, and it
 * leaves revision untouched when nothing matches. Lines that do not form a whole record are set
 * aside at a salvaged load and never written back.
 */
#include "store/TaskList.h"
#include "calendar/RegionalFormat.h"
#include "store/ReminderStore.h"

#include "ScheduleTestSupport.h"
#include "support/QtPrinters.h"
#include "support/TestRecords.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

using namespace varoziz;

// Matches do not overlap: "||" occurs once in "|||" and "aa" twice in "aaaaa". An empty pattern
// counts 0 rather than matching everywhere.
TEST(CountPos, CountsNonOverlappingCaseSensitiveOccurrences) {
    struct Case {
        const char* sub;
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"|", "2|1|15", 2}, {"||", "|||", 1}, {"||", "||||", 2}, {"", "abc", 0},
        {"a", "", 0},       {"x", "abc", 0},  {"A", "aAa", 1},   {"aa", "aaaaa", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountPos(QString::fromUtf8(c.sub), QString::fromUtf8(c.text)), c.expected)
            << c.sub << " in " << c.text;
}

TEST(TaskListRecords, FindsByNameLineOnlyAndTakesTheFirst) {
    TaskList list;
    // A reminder named like another's rule keyword must still find its own record.
    list.setLines(test::record(QStringLiteral("Walk"), QStringLiteral("05/01/2015"),
                               QStringLiteral("Daily")) +
                  test::record(QStringLiteral("Daily"), QStringLiteral("06/01/2015")) +
                  test::record(QStringLiteral("Walk"), QStringLiteral("07/01/2015")));
    // "Daily" is both the first record's rule line and the second's name; only the name line
    // counts, so the hit is the second record at 8. The second Walk is a duplicate, so only the
    // first is returned.
    EXPECT_EQ(list.findRecord(QStringLiteral("Daily")), 8);
    EXPECT_EQ(list.findRecord(QStringLiteral("Walk")), 0);
    EXPECT_EQ(list.findRecord(QStringLiteral("walk")), -1);
    EXPECT_EQ(list.recordPositions(), (QList<int>{0, 8, 16}));
}

TEST(TaskListRecords, RecordPositionsSkipIncompleteTrailingRecord) {
    TaskList list;
    QStringList lines = test::record(QStringLiteral("A"), QStringLiteral("05/01/2015"));
    // "||" and half begin a record with only two of its eight lines, so it gets no position.
    lines << QStringLiteral("||") << QStringLiteral("half");
    list.setLines(lines);
    EXPECT_EQ(list.recordPositions(), QList<int>{0});
}

// Removing by name, as the command line's delete does: every record of the name goes, and only
// complete records have a name.
class RemoveNamedTest : public ::testing::Test {
protected:
    static QStringList reminder(const char* name, const char* day) {
        return test::record(QString::fromLatin1(name), QString::fromLatin1(day));
    }

    // format is declared before disk, which is built from it, and store refers into disk.
    RegionalFormat format{test::britishLocale()};
    test::StoreOnDisk disk{format};
    ReminderStore& store = disk.store;
};

TEST_F(RemoveNamedTest, RemovesEveryRecordOfThatNameAndWritesTheFile) {
    ASSERT_TRUE(disk.load(reminder("Twin", "05/01/2015") + reminder("Other", "06/01/2015") +
                          reminder("Twin", "07/01/2015")));
    std::vector<ReminderId> removed;
    // The lambda gathers ids in emission order, so the comparison below also checks order.
    QObject::connect(&store, &ReminderStore::recordRemoved,
                     [&removed](ReminderId id) { removed.push_back(id); });
    const std::vector<ReminderId> twins{store.idAt(0), store.idAt(2)};
    ASSERT_TRUE(store.removeNamed(QStringLiteral("Twin")).ok());
    EXPECT_EQ(removed, twins);
    EXPECT_EQ(store.fileLines(), reminder("Other", "06/01/2015"));
    EXPECT_EQ(disk.fileOnDisk(), store.fileLines());
    // findNamed gives ReminderId{0} for a name with no record, here after both twins are gone.
    EXPECT_EQ(store.findNamed(QStringLiteral("Twin")), ReminderId{0});
}

TEST_F(RemoveNamedTest, UnknownNameChangesNeitherStoreNorFile) {
    ASSERT_TRUE(store.loadAtStartup().ok()); // no file yet
    ASSERT_TRUE(store.removeNamed(QStringLiteral("B")).ok());
    // A removal that matches nothing writes nothing, so no file is created.
    EXPECT_FALSE(QFile::exists(store.path()));

    const QStringList lines = reminder("A", "05/01/2015");
    ASSERT_TRUE(disk.load(lines));
    // Saved so the loop can show that a miss leaves even the revision unchanged.
    const std::uint64_t revision = store.revision();
    // Names are matched exactly, not by case.
    for (const char* name : {"B", "a", "A ", ""}) {
        ASSERT_TRUE(store.removeNamed(QString::fromLatin1(name)).ok()) << name;
        EXPECT_EQ(store.fileLines(), lines) << name;
        EXPECT_EQ(store.revision(), revision) << name;
    }
    EXPECT_EQ(disk.fileOnDisk(), lines);
}

// Lines after the last whole record are no reminder: start-up sets them aside with the
// damaged file, so they are neither found nor removed, and never come back with a change.
TEST_F(RemoveNamedTest, LinesAfterTheLastRecordAreNoReminder) {
    struct Case {
        const char* what;
        QStringList tail;
    };
    const Case cases[] = {
        {"a marker on the last line", {QStringLiteral("||")}},
        {"a record cut short", {QStringLiteral("||"), QStringLiteral("B"), QStringLiteral("1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::StoreOnDisk fresh{format};
        ReminderStore& st = fresh.store;
        // loadSalvaged loads the way start-up does after damage, setting the incomplete tail
        // aside.
        ASSERT_TRUE(fresh.loadSalvaged(reminder("A", "05/01/2015") + c.tail));
        EXPECT_EQ(st.fileLines(), reminder("A", "05/01/2015"));
        EXPECT_EQ(st.findNamed(QStringLiteral("B")), ReminderId{0});
        ASSERT_TRUE(st.removeNamed(QStringLiteral("B")).ok());
        EXPECT_EQ(st.fileLines(), reminder("A", "05/01/2015"));
        // Removing the one real record leaves an empty store and an empty file, with no trace of
        // the tail.
        ASSERT_TRUE(st.removeNamed(QStringLiteral("A")).ok());
        EXPECT_TRUE(st.isEmpty());
        EXPECT_EQ(st.fileLines(), QStringList());
        EXPECT_EQ(fresh.fileOnDisk(), QStringList());
    }
}
