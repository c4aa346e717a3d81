#include "store/TaskFileCheck.h"

#include "store/ReminderRule.h"
#include "store/TaskFile.h"
#include "store/TaskList.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace varoziz::TaskFileCheck {
namespace {

constexpr std::uint16_t Multiplier = 40503;
constexpr std::uint16_t Subtrahend = 11213;

std::uint16_t nextKey(std::uint16_t key, std::uint8_t stored) {
    const std::uint32_t sum = static_cast<std::uint16_t>(key + stored);
    return static_cast<std::uint16_t>(sum * Multiplier - Subtrahend);
}

// Decodes the stored bytes line by line from a given place and key.
class LineReader {
public:
    LineReader(const QByteArray& stored, qsizetype from, std::uint16_t key)
        : m_bytes(reinterpret_cast<const std::uint8_t*>(stored.constData()))
        , m_size(stored.size())
        , m_pos(from)
        , m_key(key) {}

    qsizetype pos() const { return m_pos; }
    bool atEnd() const { return m_pos == m_size; }

    // Skips the byte-order mark when the plain text starts with one.
    void skipByteOrderMark() {
        LineReader probe = *this;
        if (probe.unit() == 0xFEFF)
            *this = probe;
    }

    // The next line, which must end with CR LF; false at the end of the data, at a NUL, at a
    // lone CR or LF and at a line cut off by the end of the file.
    bool line(QString& text) {
        text.clear();
        for (;;) {
            const int u = unit();
            if (u < 0 || u == 0 || u == u'\n')
                return false;
            if (u == u'\r')
                return unit() == u'\n';
            text.append(QChar(static_cast<char16_t>(u)));
        }
    }

private:
    int unit() {
        if (m_size - m_pos < 2)
            return -1;
        const std::uint8_t low = plain();
        const std::uint8_t high = plain();
        return low | (high << 8);
    }
    std::uint8_t plain() {
        const std::uint8_t stored = m_bytes[m_pos++];
        const auto out = static_cast<std::uint8_t>(stored ^ (m_key >> 8));
        m_key = nextKey(m_key, stored);
        return out;
    }

    const std::uint8_t* m_bytes;
    qsizetype m_size;
    qsizetype m_pos;
    std::uint16_t m_key;
};

// Reads whole records from the reader's place into lines until the data ends or a record is
// not whole. Returns where that record began, or -1 when everything up to the end was read.
qsizetype readRecords(LineReader& reader, QStringList& lines) {
    QString line;
    for (;;) {
        if (reader.atEnd())
            return -1;
        const qsizetype start = reader.pos();
        QStringList candidate;
        for (int i = 0; i < TaskList::RecordLines; ++i) {
            if (!reader.line(line))
                return start;
            candidate.append(line);
        }
        if (!isWholeRecord(candidate, 0))
            return start;
        lines += candidate;
    }
}

// Finds the key again after a damaged part, at the next marker line: "||" and CR LF, eight
// plain bytes. The high byte of the key at a place is the stored byte XOR the plain one, so
// at each place only the 256 low bytes are open; a table of the key step narrows them to the
// one or two that also give the next plain byte, and the other six bytes confirm or refute
// it. A message line that ends in "||" matches too; the record check after it then fails and
// the search goes on.
class KeySearch {
public:
    KeySearch() {
        // Bucket (v, x >> 8) lists every x whose next key has the high byte v.
        std::vector<std::uint32_t> count(65536 + 1, 0);
        for (std::uint32_t x = 0; x < 65536; ++x)
            ++count[bucket(x) + 1];
        for (std::size_t b = 1; b < count.size(); ++b)
            count[b] += count[b - 1];
        m_start = count;
        m_values.resize(65536);
        for (std::uint32_t x = 0; x < 65536; ++x)
            m_values[count[bucket(x)]++] = static_cast<std::uint16_t>(x);
    }

    // The first place at or after from where a marker line starts, with the key that
    // decodes it; false when there is none.
    bool find(const QByteArray& stored, qsizetype from, qsizetype& place,
              std::uint16_t& key) const {
        static constexpr std::array<std::uint8_t, 8> Pattern = {'|', 0, '|', 0, 0x0D, 0, 0x0A, 0};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(stored.constData());
        for (qsizetype j = from; j + qsizetype(Pattern.size()) <= stored.size(); ++j) {
            const std::uint8_t s0 = bytes[j];
            const std::uint32_t high = s0 ^ Pattern[0];
            const std::uint32_t wanted = bytes[j + 1] ^ Pattern[1];
            const std::uint32_t lowest = (high << 8) + s0;
            for (std::uint32_t part = 0; part < 2; ++part) {
                const std::uint32_t b = (wanted << 8) | (((lowest >> 8) + part) & 0xFF);
                for (std::uint32_t i = m_start[b]; i < m_start[b + 1]; ++i) {
                    const auto candidate = static_cast<std::uint16_t>(m_values[i] - s0);
                    if ((candidate >> 8) != high)
                        continue;
                    std::uint16_t k = candidate;
                    bool matches = true;
                    for (std::size_t t = 0; t < Pattern.size() && matches; ++t) {
                        matches = (bytes[j + t] ^ (k >> 8)) == Pattern[t];
                        k = nextKey(k, bytes[j + t]);
                    }
                    if (matches) {
                        place = j;
                        key = candidate;
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    static std::uint32_t bucket(std::uint32_t x) {
        const std::uint16_t next = nextKey(static_cast<std::uint16_t>(x), 0);
        return ((next >> 8) << 8) | (x >> 8);
    }

    std::vector<std::uint32_t> m_start;
    std::vector<std::uint16_t> m_values;
};

// A stretch of stored bytes, from and to as offsets.
struct Stretch {
    qsizetype from, to;
};

// Each damaged part held at least one record, unless it is too short to; one much longer than
// the longest record read may have held more.
void countLost(Reading& reading, const std::vector<Stretch>& damagedParts) {
    qsizetype longest = 0;
    for (qsizetype p = 0; p < reading.lines.size(); p += TaskList::RecordLines) {
        qsizetype bytes = 0;
        for (qsizetype i = p; i < p + TaskList::RecordLines; ++i)
            bytes += (reading.lines.at(i).size() + 2) * 2;
        longest = std::max(longest, bytes);
    }
    for (const Stretch& part : damagedParts) {
        const qsizetype bytes = part.to - part.from;
        // Shorter than a marker line with its line break: no record can have been there.
        if (bytes < 8)
            continue;
        ++reading.lostRecords;
        reading.perhapsMore = reading.perhapsMore || bytes > 2 * std::max<qsizetype>(longest, 80);
    }
}

// Whether line can stand at offset in a record the program wrote: the marker, a next run
// after "*", one of the rule keywords and an active flag of 0 or 1 are fixed; the other lines
// hold anything.
bool fitsRecordLine(int offset, QStringView line) {
    switch (offset) {
    case TaskList::Marker:
        return line == TaskList::MarkerText;
    case TaskList::NextRun:
        return line.startsWith(u'*');
    case TaskList::Rule:
        return ruleFromKeyword(line) != Rule::None;
    case TaskList::ActiveFlag:
        return line == u"0" || line == u"1";
    default:
        return true;
    }
}

} // namespace

bool isWholeRecord(const QStringList& lines, qsizetype p) {
    if (p < 0 || p + TaskList::RecordLines > lines.size())
        return false;
    for (int k = 0; k < TaskList::RecordLines; ++k)
        if (!fitsRecordLine(k, lines.at(p + k)))
            return false;
    return true;
}

bool allWholeRecords(const QStringList& lines) {
    if (lines.size() % TaskList::RecordLines != 0)
        return false;
    for (qsizetype p = 0; p < lines.size(); p += TaskList::RecordLines)
        if (!isWholeRecord(lines, p))
            return false;
    return true;
}

namespace {

// The fast check of a file as the program writes it: the byte-order mark, an even length,
// and after it whole records only, every line ended by CR LF, no other line break and no NUL.
// Those are the files that decode into whole records and encode back to the same bytes. On
// success text is the text after the mark and records counts them.
bool readWritten(const QByteArray& stored, QString& out, int& recordsOut) {
    if (stored.size() % 2 != 0)
        return false;
    QString units = TaskFile::unscrambleUnits(stored);
    int records = 0;
    if (units.isEmpty() || units.front() != QChar(0xFEFF))
        return false;
    const char16_t* text = reinterpret_cast<const char16_t*>(units.constData());
    const qsizetype size = units.size();
    qsizetype lineStart = 1;
    int line = 0;
    for (qsizetype i = 1; i < size; ++i) {
        const char16_t c = text[i];
        if (c > u'\r')
            continue;
        if (c == 0 || c == u'\n')
            return false;
        if (c != u'\r')
            continue;
        if (i + 1 == size || text[i + 1] != u'\n')
            return false;
        if (!fitsRecordLine(line, QStringView(text + lineStart, i - lineStart)))
            return false;
        line = (line + 1) % TaskList::RecordLines;
        if (line == 0)
            ++records;
        ++i;
        lineStart = i + 1;
    }
    // A last line without its line break, or a record cut short.
    if (lineStart != size || line != 0)
        return false;
    // Cutting the mark off the front moves no text.
    units.remove(0, 1);
    out = std::move(units);
    recordsOut = records;
    return true;
}

// The reading of a file that is not as the program writes it: line by line, and past the
// damaged parts.
Reading readDamaged(const QByteArray& stored) {
    Reading reading;
    LineReader reader(stored, 0, TaskFile::StartKey);
    reader.skipByteOrderMark();
    qsizetype damage = readRecords(reader, reading.lines);
    if (damage < 0)
        return reading;

    reading.damaged = true;
    // Built once: the table does not depend on the file.
    static const KeySearch search;
    std::vector<Stretch> damagedParts;
    // A damaged part runs from the first record that is not whole to the next marker line
    // from which whole records can be read again.
    qsizetype partStart = damage;
    qsizetype searchFrom = damage + 1;
    for (;;) {
        qsizetype place = 0;
        std::uint16_t key = 0;
        if (!search.find(stored, searchFrom, place, key)) {
            damagedParts.push_back({partStart, stored.size()});
            break;
        }
        LineReader resumed(stored, place, key);
        damage = readRecords(resumed, reading.lines);
        if (damage == place) {
            searchFrom = place + 1;
            continue;
        }
        damagedParts.push_back({partStart, place});
        if (damage < 0)
            break;
        partStart = damage;
        searchFrom = damage + 1;
    }
    countLost(reading, damagedParts);
    return reading;
}

} // namespace

Reading read(const QByteArray& stored) {
    Reading reading;
    int records = 0;
    QString text;
    if (!readWritten(stored, text, records))
        return readDamaged(stored);
    reading.lines.reserve(qsizetype(records) * TaskList::RecordLines);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'\r')
            continue;
        reading.lines.append(text.mid(start, i - start));
        start = ++i + 1;
    }
    return reading;
}

TextReading readText(const QByteArray& stored) {
    TextReading result;
    if (readWritten(stored, result.text, result.records))
        return result;
    const Reading reading = readDamaged(stored);
    result.records = reading.readRecords();
    result.damaged = reading.damaged;
    result.lostRecords = reading.lostRecords;
    result.perhapsMore = reading.perhapsMore;
    qsizetype units = 0;
    for (const QString& line : reading.lines)
        units += line.size() + 2;
    result.text.reserve(units);
    for (const QString& line : reading.lines) {
        result.text.append(line);
        result.text.append(u"\r\n");
    }
    return result;
}

} // namespace varoziz::TaskFileCheck
