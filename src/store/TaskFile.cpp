#include "store/TaskFile.h"

#include "platform/core/AtomicSave.h"
#include "platform/core/SafeFileOpen.h"

namespace varoziz::TaskFile {
namespace {

constexpr std::uint16_t Multiplier = 40503;
constexpr std::uint16_t Subtrahend = 11213;

// The key after a scrambled byte. The key always advances with the scrambled byte, which is
// what makes the two directions inverse to each other. The key is 16 bits wide; it is carried
// in 32-bit unsigned arithmetic (16-bit operands would be promoted to int, whose product can
// overflow) and never cut back, since the low 16 bits of sums and products depend only on the
// low 16 bits of what goes in, and only bits 8 to 15 are ever used: one step less a byte.
std::uint32_t nextKey(std::uint32_t k, std::uint8_t scrambled) {
    return (k + scrambled) * Multiplier - Subtrahend;
}

template <bool Scrambling>
void run(const std::uint8_t* source, std::uint8_t* target, qsizetype size, std::uint16_t key) {
    std::uint32_t k = key;
    for (qsizetype i = 0; i < size; ++i) {
        const std::uint8_t inByte = source[i];
        const auto outByte = static_cast<std::uint8_t>(inByte ^ (k >> 8));
        target[i] = outByte;
        k = nextKey(k, Scrambling ? outByte : inByte);
    }
}

template <bool Scrambling> QByteArray run(const QByteArray& in, std::uint16_t key) {
    QByteArray out(in.size(), Qt::Uninitialized);
    run<Scrambling>(reinterpret_cast<const std::uint8_t*>(in.constData()),
                    reinterpret_cast<std::uint8_t*>(out.data()), in.size(), key);
    return out;
}

} // namespace

QByteArray scramble(const QByteArray& plain, std::uint16_t key) {
    return run<true>(plain, key);
}

QByteArray unscramble(const QByteArray& stored, std::uint16_t key) {
    return run<false>(stored, key);
}

QByteArray encodePlain(const QStringList& lines) {
    qsizetype units = 1;
    for (const QString& line : lines)
        units += line.size() + 2;
    QByteArray out(units * 2, Qt::Uninitialized);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    auto put = [&bytes](char16_t u) {
        *bytes++ = static_cast<std::uint8_t>(u & 0xFF);
        *bytes++ = static_cast<std::uint8_t>(u >> 8);
    };
    put(0xFEFF);
    for (const QString& line : lines) {
        for (QChar c : line)
            put(c.unicode());
        put(u'\r');
        put(u'\n');
    }
    return out;
}

QByteArray encodeText(QStringView text) {
    QByteArray out((text.size() + 1) * 2, Qt::Uninitialized);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    auto put = [&bytes](char16_t u) {
        *bytes++ = static_cast<std::uint8_t>(u & 0xFF);
        *bytes++ = static_cast<std::uint8_t>(u >> 8);
    };
    put(0xFEFF);
    for (QChar c : text)
        put(c.unicode());
    return out;
}

QStringList decodePlain(const QByteArray& plain) {
    qsizetype start = 0;
    if (plain.size() >= 2 && static_cast<std::uint8_t>(plain[0]) == 0xFF &&
        static_cast<std::uint8_t>(plain[1]) == 0xFE)
        start = 2;
    // The text is decoded into one buffer, then cut into lines: appending unit by unit cost
    // more than all the rest of reading a large file.
    QString text((plain.size() - start) / 2, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    qsizetype length = 0;
    for (qsizetype i = start; i + 1 < plain.size(); i += 2) {
        const auto unit = static_cast<char16_t>(static_cast<std::uint8_t>(plain[i]) |
                                                (static_cast<std::uint8_t>(plain[i + 1]) << 8));
        if (unit == 0)
            break;
        units[length++] = unit;
    }

    QStringList lines;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = units[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(QString(text.constData() + lineStart, i - lineStart));
        if (c == u'\r' && i + 1 < length && units[i + 1] == u'\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < length)
        lines.append(QString(text.constData() + lineStart, length - lineStart));
    return lines;
}

QString unscrambleUnits(const QByteArray& stored) {
    QString units(stored.size() / 2, Qt::Uninitialized);
    const auto* source = reinterpret_cast<const std::uint8_t*>(stored.constData());
    auto* target = reinterpret_cast<char16_t*>(units.data());
    std::uint32_t k = StartKey;
    for (qsizetype u = 0; u < units.size(); ++u, source += 2) {
        const std::uint32_t low = (source[0] ^ (k >> 8)) & 0xFFu;
        k = nextKey(k, source[0]);
        const std::uint32_t high = (source[1] ^ (k >> 8)) & 0xFFu;
        k = nextKey(k, source[1]);
        target[u] = static_cast<char16_t>(low | (high << 8));
    }
    return units;
}

Result save(const QString& path, const QStringList& lines) {
    return savePlain(path, encodePlain(lines));
}

Result savePlain(const QString& path, QByteArray plain) {
    auto* bytes = reinterpret_cast<std::uint8_t*>(plain.data());
    run<true>(bytes, bytes, plain.size(), StartKey);
    return {AtomicSave::replace(path, plain)};
}

Result readStored(const QString& path, QByteArray& stored) {
    return {readRegularFile(path, MaxFileBytes, stored)};
}

Result load(const QString& path, QStringList& lines) {
    QByteArray stored;
    Result result = readStored(path, stored);
    if (result.ok())
        lines = decodePlain(unscramble(stored));
    return result;
}

} // namespace varoziz::TaskFile
