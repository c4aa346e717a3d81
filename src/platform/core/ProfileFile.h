#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace varoziz {

// A settings file of sections and "key=value" lines, read and written by the rules people
// know from Windows profile files: section and key names compare without regard to case,
// blanks around names and values are ignored, a value in matching quotes loses them, values
// are cut at 2047 characters, and writing a key changes only its own line, so other sections,
// keys and comments are kept.
//
// Every line keeps the bytes it was read with, and a line whose value does not change is
// written back as it was: a file edited in an 8-bit encoding (Latin-1 and its Windows cousin
// are what such files usually hold) comes back byte for byte. A line that is not valid UTF-8
// is read as Latin-1, which maps every byte to a character, so its text is never lost behind
// replacement marks. Lines the program writes are UTF-8.
class ProfileFile final {
public:
    static constexpr int MaxValueLength = 2047;

    explicit ProfileFile(QString path)
        : m_path(std::move(path)) {}

    // Reads the file; a missing or unreadable file reads as empty. Temporary files left
    // beside it by a save that was cut short are removed first. Returns why an existing file
    // could not be read (anything but a regular file of sensible size is refused unread, so a
    // pipe or a device cannot hold the program up); empty when it was read or is missing.
    QString load();
    // Parses text as if it were the file's content.
    void loadFromText(const QString& text);
    // Parses bytes as if they were the file's content.
    void loadFromBytes(const QByteArray& bytes);

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString readString(const QString& section, const QString& key, const QString& fallback) const;
    // Decimal, or hexadecimal after "0x"; anything else gives the fallback.
    int readInteger(const QString& section, const QString& key, int fallback) const;
    // An integer that is not 0 is true; anything unreadable gives the fallback.
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    void writeBool(const QString& section, const QString& key, bool value);

    QString text() const;
    // What save() writes.
    QByteArray bytes() const;
    // Replaces the file atomically, readable by its owner only (it tells others what the person
    // does and when); returns "Unable to write to <path>" on failure, else empty.
    QString save() const;

    static std::optional<int> parseInteger(const QString& text);

private:
    struct Location {
        int sectionLine = -1; // line of the section header, -1 when absent
        int keyLine = -1;     // line of the key, -1 when absent
        int lastLine = -1;    // last non-blank line of the section
    };
    struct Line {
        QString text;
        QByteArray raw; // what is saved: the bytes read, or the UTF-8 of a line the program wrote
    };
    Location locate(const QString& section, const QString& key) const;
    static std::optional<QString> valueOf(const QString& line);

    QString m_path;
    QList<Line> m_lines;
};

} // namespace varoziz
