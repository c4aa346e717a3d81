#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace varoziz {

// Decides whether a stored task file is one the program wrote, and salvages what a damaged
// one still holds.
//
// The scrambling carries its key from byte to byte, so one damaged byte garbles everything
// after it; a reader that took the garbled lines as they came would show the reminders before
// the damage and lose the rest at the next save. A file is therefore taken only when it
// decodes, to its last byte, into whole records: a marker every eight lines, a next-run line
// starting with "*", a known rule keyword and an active flag of "0" or "1", each line ended by
// CR LF. Past a damaged part, the key is found again at the next marker line (it is only 16
// bits wide and a marker line with its line breaks pins it down), so a damaged byte costs the
// one record it falls in rather than the rest of the list.
namespace TaskFileCheck {

// Whether lines p to p+7 form a whole record.
bool isWholeRecord(const QStringList& lines, qsizetype p);
// Whether lines are whole records and nothing else.
bool allWholeRecords(const QStringList& lines);

struct Reading {
    // The whole records found, in file order.
    QStringList lines;
    bool damaged = false;
    // How many records at least the damaged parts held: one for each part longer than a
    // marker line. A part much longer than the longest record read may have held more, which
    // perhapsMore tells.
    int lostRecords = 0;
    bool perhapsMore = false;
    int readRecords() const { return static_cast<int>(lines.size() / 8); }
};

Reading read(const QByteArray& stored);

// The same reading with the whole records kept as one text, every line followed by CR LF as
// the plain form holds it: start-up cuts its records out of it without making a string of
// every line first.
struct TextReading {
    QString text;
    int records = 0;
    bool damaged = false;
    int lostRecords = 0;
    bool perhapsMore = false;
};

TextReading readText(const QByteArray& stored);

} // namespace TaskFileCheck
} // namespace varoziz
