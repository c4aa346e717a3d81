/*
 * Holds a settings file as a list of lines, each with its decoded text and the raw bytes it came
 * from, and answers reads and writes against that list. load() reads the file through
 * readRegularFile and splits it with loadFromBytes. locate() walks the lines to find the first
 * section of a name, the first matching key in it and the section's last non-blank line. Every
 * read and write goes through locate(). Writes replace, insert or append single lines, and bytes()
 * joins the raw bytes with LF for save(), which replaces the file through QSaveFile.
 */
#include "platform/core/ProfileFile.h"

#include "platform/core/SafeFileOpen.h"

#include "platform/core/SaveLeftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <limits>

namespace varoziz {
namespace {

// After trimming, a line starting with '[' is a header even without a closing bracket. "[Sound"
// names Sound, and in "[ Sound ] x" the text after ']' is dropped, so it names Sound too.
std::optional<QString> sectionName(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype end = t.indexOf(QLatin1Char(']'));
    return (end < 0 ? t.mid(1) : t.mid(1, end - 1)).trimmed();
}

// Splits at the first '=', so a value may contain '=': "a = b=c" gives key "a" and value "b=c". A
// line without '=' holds no key.
bool splitKey(const QString& line, QString& key, QString& value) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    key = line.left(eq).trimmed();
    value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// UTF-8 when the line is valid UTF-8 (a byte-order mark dropped), otherwise Latin-1.
QString decodeLine(const QByteArray& raw) {
    // Each line gets a fresh decoder, so invalid bytes in one line send only that line to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(raw);
    if (utf8.hasError())
        return QString::fromLatin1(raw);
    return text;
}

} // namespace

QString ProfileFile::load() {
    removeSaveLeftovers(m_path);
    m_lines.clear();
    // A dangling symbolic link does not count as missing, so readRegularFile reports it instead of
    // the file reading as empty.
    if (!QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink())
        return {};
    // Far above any settings file a person keeps.
    constexpr qint64 MaxBytes = 4 * 1024 * 1024;
    QByteArray bytes;
    if (const QString error = readRegularFile(m_path, MaxBytes, bytes); !error.isEmpty())
        return error;
    loadFromBytes(bytes);
    return {};
}

void ProfileFile::loadFromText(const QString& text) {
    loadFromBytes(text.toUtf8());
}

// Each break ends a line, so "a\r\n\r\nb" gives three lines: "a", an empty one and "b". A break at
// the very end adds no empty line, because the remainder is taken only when start < n.
void ProfileFile::loadFromBytes(const QByteArray& bytes) {
    m_lines.clear();
    // Lines end at CR LF, LF or a lone CR.
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes.at(i);
        if (c != '\n' && c != '\r')
            continue;
        const QByteArray raw = bytes.mid(start, i - start);
        m_lines.append({decodeLine(raw), raw});
        // CR followed by LF is one break; skipping the LF keeps it from ending an empty line of
        // its own.
        if (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n) {
        const QByteArray raw = bytes.mid(start);
        m_lines.append({decodeLine(raw), raw});
    }
}

// lastLine starts at the header, so a section holding only blank lines gets new keys right under
// its header.
ProfileFile::Location ProfileFile::locate(const QString& section, const QString& key) const {
    Location loc;
    bool inSection = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString& line = m_lines.at(i).text;
        if (const auto name = sectionName(line)) {
            // The scan stops at the next header after the matching section, so keyLine and
            // lastLine never reach past it.
            if (inSection)
                break;
            // Only the first section of that name counts, as on Windows.
            if (loc.sectionLine < 0 && sameName(*name, section)) {
                inSection = true;
                loc.sectionLine = i;
                loc.lastLine = i;
            }
            continue;
        }
        if (!inSection)
            continue;
        // Trailing blank lines are not counted, so a new key goes after the last written line and
        // the blank lines stay between sections; comment lines count as non-blank.
        if (!line.trimmed().isEmpty())
            loc.lastLine = i;
        QString k, v;
        // Only the first line with the key counts; later duplicates are neither read nor
        // rewritten.
        if (loc.keyLine < 0 && splitKey(line, k, v) && sameName(k, key))
            loc.keyLine = i;
    }
    return loc;
}

std::optional<QString> ProfileFile::valueOf(const QString& line) {
    QString k, v;
    if (!splitKey(line, k, v))
        return std::nullopt;
    // Quotes come off only when both ends carry the same mark: 'x' gives x, while 'x" stays as
    // written.
    if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')) &&
        v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    // The cut is made after the quotes are removed.
    if (v.size() > MaxValueLength)
        v.truncate(MaxValueLength);
    return v;
}

std::optional<QString> ProfileFile::value(const QString& section, const QString& key) const {
    const Location loc = locate(section, key);
    if (loc.keyLine < 0)
        return std::nullopt;
    return valueOf(m_lines.at(loc.keyLine).text);
}

QString ProfileFile::readString(const QString& section, const QString& key,
                                const QString& fallback) const {
    return value(section, key).value_or(fallback);
}

std::optional<int> ProfileFile::parseInteger(const QString& text) {
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.front() == QLatin1Char('-');
        t.remove(0, 1);
    }
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    qint64 magnitude = 0;
    // A hex value is read as a 32-bit pattern before the sign is applied: "0xFFFFFFFF" gives -1,
    // and "-0x10" gives -16.
    if (t.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        const QString digits = t.mid(2);
        if (digits.isEmpty() || digits.size() > 8)
            return std::nullopt;
        // Eight hex digits cover the whole 32-bit pattern, as 0xFFFFFFFF is -1.
        const quint32 bits = digits.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        magnitude = static_cast<qint32>(bits);
    } else {
        // Only plain digits pass, so a second sign, as in "+-5", is refused.
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
        // A number too long for 64 bits fails here. Anything that fits is then checked against the
        // int range, so "2147483648" is refused while "-2147483648" is accepted.
        magnitude = t.toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int ProfileFile::readInteger(const QString& section, const QString& key, int fallback) const {
    const auto text = value(section, key);
    if (!text)
        return fallback;
    return parseInteger(*text).value_or(fallback);
}

// The fallback travels through readInteger as 1 or 0, and any readable number decides by being
// non-zero: "2" is true, "0x0" false.
bool ProfileFile::readBool(const QString& section, const QString& key, bool fallback) const {
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void ProfileFile::writeString(const QString& section, const QString& key, const QString& value) {
    QString clean = value;
    // A line break in a value would turn the rest into lines of their own.
    clean.replace(QLatin1Char('\r'), QLatin1Char(' '));
    clean.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString text = key + QLatin1Char('=') + clean;
    const Line line{text, text.toUtf8()};
    const Location loc = locate(section, key);
    if (loc.keyLine >= 0) {
        // A value that reads the same stays as it was written, in whatever encoding.
        if (valueOf(m_lines.at(loc.keyLine).text) != clean)
            m_lines[loc.keyLine] = line;
    } else if (loc.sectionLine >= 0) {
        // The new key goes right after the section's last non-blank line, before any blank lines
        // that part it from the next section.
        m_lines.insert(loc.lastLine + 1, line);
    } else {
        // A missing section is appended at the end of the file, header first, then the key.
        const QString header = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.append({header, header.toUtf8()});
        m_lines.append(line);
    }
}

void ProfileFile::writeInteger(const QString& section, const QString& key, int value) {
    writeString(section, key, QString::number(value));
}

void ProfileFile::writeBool(const QString& section, const QString& key, bool value) {
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ProfileFile::text() const {
    QString out;
    for (const Line& line : m_lines) {
        out += line.text;
        out += QLatin1Char('\n');
    }
    return out;
}

// Every line ends in LF whatever break it was read with, so a file that lacked a final break gains
// one.
QByteArray ProfileFile::bytes() const {
    QByteArray out;
    for (const Line& line : m_lines) {
        out += line.raw;
        out += '\n';
    }
    return out;
}

QString ProfileFile::save() const {
    QSaveFile file(m_path);
    const QByteArray content = bytes();
    // Unbuffered for the same reason as the task file: a buffered write that fails on a full
    // disk would commit an empty file over the settings. The mode is set on the new file
    // itself, so the settings are never readable by others, whatever the umask.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(content) != content.size() || !file.commit())
        return QStringLiteral("Unable to write to %1").arg(m_path);
    return {};
}

} // namespace varoziz
