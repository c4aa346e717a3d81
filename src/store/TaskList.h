#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace varoziz {

// The reminders as the ordered list of text lines they are stored in. A reminder record is
// eight consecutive lines starting with its marker line "||":
//   +0 marker, +1 name, +2 rule parameter, +3 "*" and the next run, +4 rule keyword,
//   +5 message (each line followed by "|"), +6 active flag, +7 sound.
class TaskList final {
public:
    static constexpr int RecordLines = 8;
    enum Offset : int {
        Marker = 0,
        Name = 1,
        Parameter = 2,
        NextRun = 3,
        Rule = 4,
        Message = 5,
        ActiveFlag = 6,
        Sound = 7
    };
    static const QString MarkerText;

    int count() const { return static_cast<int>(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    const QString& at(int i) const { return m_lines.at(i); }
    void replace(int i, const QString& line) {
        m_lines[i] = line;
        ++m_revision;
    }
    void append(const QString& line) {
        m_lines.append(line);
        ++m_revision;
    }
    void removeAt(int i) {
        m_lines.removeAt(i);
        ++m_revision;
    }
    void clear() {
        m_lines.clear();
        ++m_revision;
    }
    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) {
        m_lines = lines;
        ++m_revision;
    }
    // Counts the changes made to the list: while it stays the same, no line has changed.
    std::uint64_t revision() const { return m_revision; }

    // True when a complete record starts at position p.
    bool isRecordAt(int p) const {
        return p >= 0 && p + RecordLines <= count() && at(p) == MarkerText;
    }
    // Position of the first record whose name line is exactly name, or -1.
    int findRecord(const QString& name) const;
    // Positions of all complete records, in list order.
    QList<int> recordPositions() const;
    // Removes every record named name; true when at least one went.
    bool removeRecordsNamed(const QString& name);

private:
    QStringList m_lines;
    std::uint64_t m_revision = 0;
};

// Number of non-overlapping, case-sensitive occurrences of subtext in text; 0 when either
// is empty.
int CountPos(const QString& subtext, const QString& text);

} // namespace varoziz
