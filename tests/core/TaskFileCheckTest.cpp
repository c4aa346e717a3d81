// Telling a task file the program wrote from a damaged one, and what a damaged one still
// gives back: every whole record, whatever single bit was flipped.
#include "store/TaskFileCheck.h"
#include "store/TaskFile.h"
#include "support/QtPrinters.h"
#include "support/TestRecords.h"

#include <gtest/gtest.h>

using namespace varoziz;
using test::record;

namespace {

// Five reminders of different rules and lengths, as the program stores them.
QStringList fiveReminders() {
    // Each record call gives eight lines, so five reminders make 40 lines, and the tests below
    // count records in steps of 8.
    QStringList lines;
    lines += record(QStringLiteral("Dentist"), QStringLiteral("05/01/2015 09:30:00"));
    lines += record(QStringLiteral("Rent"), QStringLiteral("01/02/2015"), QStringLiteral("Monthly"),
                    QStringLiteral("1|1|15|"), QStringLiteral("0"));
    lines += record(QStringLiteral("Gym ✓"), QStringLiteral("06/01/2015 18:00:00"),
                    QStringLiteral("Weekly"), QStringLiteral("2|2|4|6"), QStringLiteral("1"),
                    QStringLiteral("Bring shoes|and a towel||"),
                    QStringLiteral("/home/me/bell.wav|TRUE"));
    lines += record(QStringLiteral("Tea"), QStringLiteral("05/01/2015 16:00:00"),
                    QStringLiteral("TodayOnly"), QStringLiteral("90"));
    // The last reminder is named like the record marker, so a reader that split records on the
    // marker text alone would misread it.
    lines += record(QStringLiteral("||"), QStringLiteral("31/12/2015"), QStringLiteral("Yearly"));
    return lines;
}

// Produces the bytes exactly as TaskFile::save writes them: the plain form, mark included, then
// scrambled.
QByteArray stored(const QStringList& lines) {
    return TaskFile::scramble(TaskFile::encodePlain(lines));
}

} // namespace

TEST(TaskFileCheck, WhatTheProgramWritesIsWhole) {
    // Prefixes of 0 to 5 whole records; 0 records still stores the two-byte mark.
    for (int records = 0; records <= 5; ++records) {
        const QStringList lines = fiveReminders().mid(0, records * 8);
        const TaskFileCheck::Reading reading = TaskFileCheck::read(stored(lines));
        EXPECT_FALSE(reading.damaged) << records;
        EXPECT_EQ(reading.lines, lines) << records;
        EXPECT_EQ(reading.lostRecords, 0);
    }
    // An empty file, and a file without the byte-order mark, hold whole records too.
    EXPECT_FALSE(TaskFileCheck::read(QByteArray()).damaged);
    const QStringList one = fiveReminders().mid(0, 8);
    // mid(2) drops the two-byte mark from the plain form before scrambling, so the file starts
    // with the first character.
    const QByteArray unmarked = TaskFile::scramble(TaskFile::encodePlain(one).mid(2));
    EXPECT_FALSE(TaskFileCheck::read(unmarked).damaged);
    EXPECT_EQ(TaskFileCheck::read(unmarked).lines, one);
}

namespace {

// Where each record ends in the stored form of lines.
QList<qsizetype> recordEnds(const QStringList& lines) {
    // Each end is the byte length of the plain form of the first r records, mark included;
    // scrambling keeps the length, so these are also offsets in the stored file.
    QList<qsizetype> ends;
    for (qsizetype r = 1; r * 8 <= lines.size(); ++r)
        ends.append(TaskFile::encodePlain(lines.mid(0, r * 8)).size());
    return ends;
}

} // namespace

TEST(TaskFileCheck, AnySingleFlippedBitCostsOnlyTheRecordItFallsIn) {
    const QStringList lines = fiveReminders();
    const QByteArray good = stored(lines);
    const QList<qsizetype> ends = recordEnds(lines);
    // Every byte of the stored file, with each of its 8 bits flipped in turn.
    for (qsizetype at = 0; at < good.size(); ++at) {
        // A flip in the byte-order mark costs nothing: the first marker line is found again.
        const bool inMark = at < 2;
        // upper_bound finds the first record end greater than at, which is the record holding that
        // byte: with ends {100, 220}, at 99 gives record 0 and at 100 gives record 1.
        const auto hit = std::upper_bound(ends.cbegin(), ends.cend(), at) - ends.cbegin();
        QStringList expected = lines;
        // Removes that record's eight lines; a hit in the mark removes nothing.
        if (!inMark)
            expected.remove(hit * 8, 8);
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray damaged = good;
            damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
            const TaskFileCheck::Reading reading = TaskFileCheck::read(damaged);
            // ASSERT stops at the first failing flip, so one bad byte does not flood the run with
            // thousands of failures.
            ASSERT_TRUE(reading.damaged) << "byte " << at << " bit " << bit;
            ASSERT_EQ(reading.lines, expected) << "byte " << at << " bit " << bit;
            // A flip in the mark still counts as damage, even though it loses no record.
            ASSERT_EQ(reading.lostRecords, inMark ? 0 : 1) << "byte " << at << " bit " << bit;
        }
    }
}

TEST(TaskFileCheck, RecordsThatAreNotWholeAreLeftOutAndCounted) {
    const QStringList lines = fiveReminders();
    const QStringList first = lines.mid(0, 8);
    const QStringList rest = lines.mid(16);
    auto with = [&](int line, const QString& text) {
        QStringList changed = lines;
        changed[8 + line] = text;
        return changed;
    };
    struct Case {
        const char* what;
        QByteArray file;
        QStringList read;
        int lost;
    };
    // chopped(4) removes exactly the last CR LF, two UTF-16 units, and chopped(9) also cuts into
    // the last line's text; both cost the fifth record. An extra line or a stray byte at the end
    // marks the file damaged but loses no record.
    const Case cases[] = {
        {"unknown rule", stored(with(4, QStringLiteral("Hourly"))), first + rest, 1},
        {"active flag neither 0 nor 1", stored(with(6, QStringLiteral("yes"))), first + rest, 1},
        {"next run without its star", stored(with(3, QStringLiteral("01/02/2015"))), first + rest,
         1},
        {"no marker", stored(with(0, QStringLiteral("|"))), first + rest, 1},
        {"a record cut short", stored(lines.mid(0, 14)), first, 1},
        {"a line too many", stored(lines + QStringList{QStringLiteral("x")}), lines, 0},
        {"the last line break missing", stored(lines).chopped(4), lines.mid(0, 32), 1},
        {"cut in the middle of a line", stored(lines).chopped(9), lines.mid(0, 32), 1},
        {"lone line feed in a name", stored(with(1, QStringLiteral("Re\nnt"))), first + rest, 1},
        {"an odd byte at the end", stored(lines) + QByteArray(1, 'x'), lines, 0},
        {"six lines only", stored(lines.mid(0, 6)), {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TaskFileCheck::Reading reading = TaskFileCheck::read(c.file);
        EXPECT_TRUE(reading.damaged);
        EXPECT_EQ(reading.lines, c.read);
        EXPECT_EQ(reading.lostRecords, c.lost);
        // perhapsMore is false in every row here; compare the noise and zeroed-block cases below,
        // where it is true.
        EXPECT_FALSE(reading.perhapsMore);
    }
}

TEST(TaskFileCheck, NoiseGivesNothingAndAZeroedStretchCostsTheRecordsUnderIt) {
    QByteArray noise;
    // Byte i is (131 × i + 7) mod 256, so the same input is built on every run; i = 1 gives 138.
    for (int i = 0; i < 3000; ++i)
        noise.append(static_cast<char>((i * 131 + 7) & 0xFF));
    const TaskFileCheck::Reading fromNoise = TaskFileCheck::read(noise);
    EXPECT_TRUE(fromNoise.damaged);
    EXPECT_TRUE(fromNoise.lines.isEmpty());
    // The whole noise counts as one lost record.
    EXPECT_EQ(fromNoise.lostRecords, 1);
    EXPECT_TRUE(fromNoise.perhapsMore);

    // Forty reminders; a zeroed 1 KiB block in the middle takes about as many as it covers.
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines +=
            record(QStringLiteral("Reminder %1").arg(i), QStringLiteral("05/01/2015 09:30:00"));
    QByteArray file = stored(lines);
    // Overwrites bytes 2048 to 3071 of the stored file with zeros, a stretch spanning several of
    // these short records.
    file.replace(2048, 1024, QByteArray(1024, '\0'));
    const TaskFileCheck::Reading reading = TaskFileCheck::read(file);
    EXPECT_TRUE(reading.damaged);
    ASSERT_TRUE(TaskFileCheck::allWholeRecords(reading.lines));
    // Lost are the records the block overlaps, no more.
    int overlapped = 0;
    qsizetype start = 0;
    for (qsizetype end : recordEnds(lines)) {
        // A record is overlapped when its byte range [start, end) meets [2048, 3072).
        overlapped += start < 2048 + 1024 && end > 2048 ? 1 : 0;
        start = end;
    }
    // The real loss is counted from the records read, because lostRecords stays 1 for the single
    // damaged stretch.
    const int lost = 40 - reading.readRecords();
    EXPECT_EQ(lost, overlapped);
    EXPECT_EQ(reading.lostRecords, 1);
    EXPECT_TRUE(reading.perhapsMore) << "one damaged part, longer than any record";
    // The first and last records must come back unchanged.
    EXPECT_EQ(reading.lines.mid(0, 8), lines.mid(0, 8));
    EXPECT_EQ(reading.lines.mid(reading.lines.size() - 8), lines.mid(lines.size() - 8));
}

// Start-up reads the same records as one text, each line followed by CR LF: whatever the file,
// that text holds exactly the lines the reading line by line gives, and tells the same damage.
TEST(TaskFileCheck, TheTextReadingHoldsTheSameLines) {
    const QStringList lines = fiveReminders();
    QByteArray flipped = stored(lines);
    // Flips bit 4 of byte 300 to give one damaged file among the others.
    flipped[300] = static_cast<char>(flipped[300] ^ 0x10);
    const QByteArray files[] = {
        QByteArray(),
        stored({}),
        stored(lines),
        TaskFile::scramble(TaskFile::encodePlain(lines).mid(2)),
        stored(lines).chopped(4),
        stored(lines) + QByteArray(1, 'x'),
        stored(lines + QStringList{QStringLiteral("x")}),
        flipped,
    };
    for (const QByteArray& file : files) {
        // Labels each case by its file size, since the files have no names.
        SCOPED_TRACE(file.size());
        const TaskFileCheck::Reading reading = TaskFileCheck::read(file);
        const TaskFileCheck::TextReading text = TaskFileCheck::readText(file);
        QString joined;
        for (const QString& line : reading.lines)
            joined += line + QStringLiteral("\r\n");
        EXPECT_EQ(text.text, joined);
        EXPECT_EQ(text.records, reading.readRecords());
        EXPECT_EQ(text.damaged, reading.damaged);
        EXPECT_EQ(text.lostRecords, reading.lostRecords);
        EXPECT_EQ(text.perhapsMore, reading.perhapsMore);
    }
}
