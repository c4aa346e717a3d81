#include "store/TaskList.h"
#include "store/ReminderStore.h"
#include "support/TestRecords.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varoziz;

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
    EXPECT_EQ(list.findRecord(QStringLiteral("Daily")), 8);
    EXPECT_EQ(list.findRecord(QStringLiteral("Walk")), 0);
    EXPECT_EQ(list.findRecord(QStringLiteral("walk")), -1);
    EXPECT_EQ(list.recordPositions(), (QList<int>{0, 8, 16}));
}

TEST(TaskListRecords, RecordPositionsSkipIncompleteTrailingRecord) {
    TaskList list;
    QStringList lines = test::record(QStringLiteral("A"), QStringLiteral("05/01/2015"));
    lines << QStringLiteral("||") << QStringLiteral("half");
    list.setLines(lines);
    EXPECT_EQ(list.recordPositions(), QList<int>{0});
}

class DelFromTaskListTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    ReminderStore store{dir.filePath(QStringLiteral("tasklist.dat"))};
};

TEST_F(DelFromTaskListTest, RemovesEveryRecordOfThatNameAndWritesTheFile) {
    store.list().setLines(test::record(QStringLiteral("Twin"), QStringLiteral("05/01/2015")) +
                          test::record(QStringLiteral("Other"), QStringLiteral("06/01/2015")) +
                          test::record(QStringLiteral("Twin"), QStringLiteral("07/01/2015")));
    bool removed = false;
    ASSERT_TRUE(store.DelFromTaskList(QStringLiteral("Twin"), &removed).ok());
    EXPECT_TRUE(removed);
    EXPECT_EQ(store.list().lines(),
              test::record(QStringLiteral("Other"), QStringLiteral("06/01/2015")));

    ReminderStore reread(store.path());
    ASSERT_TRUE(reread.LoadTaskFile().ok());
    EXPECT_EQ(reread.list().lines(), store.list().lines());
}

TEST_F(DelFromTaskListTest, UnknownNameChangesNeitherListNorFile) {
    const QStringList lines = test::record(QStringLiteral("A"), QStringLiteral("05/01/2015"));
    store.list().setLines(lines);
    bool removed = true;
    ASSERT_TRUE(store.DelFromTaskList(QStringLiteral("B"), &removed).ok());
    EXPECT_FALSE(removed);
    EXPECT_EQ(store.list().lines(), lines);
    EXPECT_FALSE(QFile::exists(store.path()));
}

TEST_F(DelFromTaskListTest, MarkerOnTheLastLineIsIgnored) {
    QStringList lines = test::record(QStringLiteral("A"), QStringLiteral("05/01/2015"));
    lines << QStringLiteral("||");
    store.list().setLines(lines);
    bool removed = false;
    ASSERT_TRUE(store.DelFromTaskList(QStringLiteral("A"), &removed).ok());
    EXPECT_TRUE(removed);
    EXPECT_EQ(store.list().lines(), QStringList{QStringLiteral("||")});
}

TEST_F(DelFromTaskListTest, TruncatedRecordAtTheEndIsRemovedWithoutReadingPastTheList) {
    QStringList lines = test::record(QStringLiteral("A"), QStringLiteral("05/01/2015"));
    lines << QStringLiteral("||") << QStringLiteral("B") << QStringLiteral("1");
    store.list().setLines(lines);
    ASSERT_TRUE(store.DelFromTaskList(QStringLiteral("B")).ok());
    EXPECT_EQ(store.list().lines(),
              test::record(QStringLiteral("A"), QStringLiteral("05/01/2015")));
}
