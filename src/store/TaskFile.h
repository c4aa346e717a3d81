#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace varoziz {

// The task file: the lines of the task list as UTF-16LE text with a byte-order mark and
// CR LF after every line, scrambled by a running-key byte cipher.
namespace TaskFile {

constexpr std::uint16_t StartKey = 27183;
// Ten thousand reminders take a few megabytes; a file far larger than any list could be is
// refused rather than read into memory.
constexpr qint64 MaxFileBytes = qint64(256) * 1024 * 1024;

QByteArray scramble(const QByteArray& plain, std::uint16_t key = StartKey);
QByteArray unscramble(const QByteArray& stored, std::uint16_t key = StartKey);

// The plain form: FF FE, then each line in UTF-16LE followed by CR LF.
QByteArray encodePlain(const QStringList& lines);
// The plain form of a text that holds its line breaks already.
QByteArray encodeText(QStringView text);
// Reads a plain form: the byte-order mark is optional, an odd last byte is ignored, lines
// break at CR LF, a lone CR or a lone LF, and the text ends at the first NUL.
QStringList decodePlain(const QByteArray& plain);
// The stored bytes unscrambled and read as UTF-16LE units in one pass, byte-order mark and
// all; an odd last byte is left out. Nothing is interpreted: a NUL or a lone line break is
// kept as it is.
QString unscrambleUnits(const QByteArray& stored);

// Result of a file operation: empty error on success, otherwise the system's text.
struct Result {
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Replaces the file at path with the scrambled form of lines. The new content is written
// to a temporary file in the same folder and renamed over the old one (AtomicSave), so a
// crash or a full disk leaves either the old file or the new one. The file is readable by
// its owner only.
Result save(const QString& path, const QStringList& lines);
// The same for a plain form made already; it is scrambled in place.
Result savePlain(const QString& path, QByteArray plain);
// Reads the stored bytes of the file at path. Only a regular file (or a link to one) of at
// most MaxFileBytes is read: a pipe, a device or a huge sparse file is refused with a reason.
Result readStored(const QString& path, QByteArray& stored);
// Reads and decodes the file at path into lines, with the same refusals.
Result load(const QString& path, QStringList& lines);

} // namespace TaskFile
} // namespace varoziz
