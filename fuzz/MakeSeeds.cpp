// Writes the seed corpora of the fuzz targets: make_seeds DIR
// Each target gets a few well-formed inputs of the kind the program writes, so fuzzing starts
// from real task files, settings files, next-run texts and task lists.
#include "FuzzCheck.h"

#include "calendar/DateMath.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"
#include "store/Settings.h"
#include "store/TaskFile.h"

#include <QDir>
#include <QFile>

#include <cstring>

using namespace varoziz;

namespace {

// Creates the folder root/target and writes each added input as the next numbered file there. A
// failed open or a short write ends the program with status 1.
class SeedWriter {
public:
    SeedWriter(const QString& root, const QString& target)
        : m_dir(root + QLatin1Char('/') + target) {
        QDir().mkpath(m_dir);
    }
    void add(const QByteArray& bytes) {
        // The count is padded to three digits, so the fourth file added is seed-003.
        QFile file(m_dir + QStringLiteral("/seed-%1").arg(m_count++, 3, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
    }

private:
    QString m_dir;
    int m_count = 0;
};

// Midday of 14 March 2025, day 45730 plus half a day, which gives 45730.5. Every dated seed is
// placed relative to it.
const double Noon = DateMath::JoinDate(2025, 3, 14) + 0.5;

// Builds the eight lines of one record in this order: "||", name, parameter, next run prefixed
// with '*', rule, message, active flag and sound line.
QStringList record(const QString& name, const QString& rule, const QString& parameter,
                   const QString& nextRun, const QString& active = QStringLiteral("1")) {
    return {QStringLiteral("||"),
            name,
            parameter,
            QLatin1Char('*') + nextRun,
            rule,
            QStringLiteral("Water the plants|twice|"),
            active,
            QStringLiteral("/home/me/sounds/bell.wav|FALSE")};
}

// One record of every rule, some due at Noon, some not.
QStringList everyRule(const RegionalFormat& format) {
    // Offsets are in days: -0.25 is six hours before Noon and -400 is more than a year before.
    auto text = [&format](double offsetDays) { return format.formatDateTime(Noon + offsetDays); };
    QStringList lines;
    lines << record(QStringLiteral("Birthday"), QStringLiteral("Yearly"), QStringLiteral("1"),
                    text(-400))
          << record(QStringLiteral("Rent"), QStringLiteral("Monthly"), QStringLiteral("1|1|15|31|"),
                    text(-0.25))
          << record(QStringLiteral("Gym"), QStringLiteral("Weekly"), QStringLiteral("2|2|4|6"),
                    text(3))
          << record(QStringLiteral("Pills"), QStringLiteral("Daily"), QStringLiteral("1"),
                    text(-2.1))
          << record(QStringLiteral("Tea"), QStringLiteral("TodayOnly"), QStringLiteral("90"),
                    text(-0.01))
          << record(QStringLiteral("Call"), QStringLiteral("RunOnce"), QStringLiteral("1"),
                    text(-1), QStringLiteral("0"))
          << record(QStringLiteral("Yesterday"), QStringLiteral("TodayOnly"), QStringLiteral("60"),
                    text(-1.2));
    return lines;
}

void taskFileSeeds(const QString& root) {
    SeedWriter out(root, QStringLiteral("task_file"));
    // Index 0 is en_US in the locale list.
    const RegionalFormat format(fuzz::locales()[0]);
    const QStringList lines = everyRule(format);
    // An empty list, all seven records, six lines that stop inside the first record, and exactly
    // the first eight-line record.
    out.add(TaskFile::scramble(TaskFile::encodePlain({})));
    out.add(TaskFile::scramble(TaskFile::encodePlain(lines)));
    out.add(TaskFile::scramble(TaskFile::encodePlain(lines.mid(0, 6))));
    out.add(TaskFile::scramble(TaskFile::encodePlain(lines.mid(0, 8))));
    // Written plain, as a run cut short between writing and scrambling once left it.
    out.add(TaskFile::encodePlain(lines));
    // Large lists of about a megabyte, whole and with a flipped bit, cut short or with a
    // zeroed block: the loader must stay fast and exact on files of that size.
    QStringList many;
    // 600 copies of the 56 lines gives 33600 lines.
    for (int i = 0; i < 600; ++i)
        many += lines;
    const QByteArray big = TaskFile::scramble(TaskFile::encodePlain(many));
    out.add(big);
    QByteArray flipped = big;
    // Flips bit 0x04 of the middle byte.
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x04);
    out.add(flipped);
    // Keeps the first two thirds, cutting the file inside a record.
    out.add(big.left(big.size() * 2 / 3));
    QByteArray zeroed = big;
    // Overwrites 4096 bytes, starting a third of the way in, with zeros.
    zeroed.replace(zeroed.size() / 3, 4096, QByteArray(4096, '\0'));
    out.add(zeroed);
}

void profileFileSeeds(const QString& root) {
    SeedWriter out(root, QStringLiteral("profile_file"));
    const RegionalFormat format(fuzz::locales()[0]);
    ProfileFile defaults{QString()};
    // The defaults are written to text only, since the file has an empty path.
    WriteIni(defaults, Settings{}, format);
    out.add(defaults.text().toUtf8());

    Settings changed;
    changed.top = -12;
    changed.Clock24 = true;
    changed.LanguageCode = QStringLiteral("es");
    changed.SoundDir = QStringLiteral("/home/me/My sounds");
    changed.fontName = QStringLiteral("DejaVu Sans");
    changed.fontColor = 0xFF0000;
    changed.SortDescending = {true, false, true, false};
    changed.lastShownDate = Noon;
    ProfileFile file{QString()};
    // Loads a comment, a foreign section and CRLF line ends before writing, so this seed starts
    // from a file that already has other content.
    file.loadFromText(QStringLiteral("; kept\r\n[Other]\r\nkey = value\r\n"));
    WriteIni(file, changed, format);
    out.add(file.text().toUtf8());
    // Hand-written text with a hex number, a quoted and padded value, a mixed-case boolean list
    // and the smallest 32-bit int.
    out.add(QByteArrayLiteral("[position]\nTOP=0x10\nwidth= \"500\" \n[Startup]\nLVOrder=True, "
                              "false,0,2,7\n[Font]\nSize=-2147483648\n"));
}

void nextRunTextSeeds(const QString& root) {
    SeedWriter out(root, QStringLiteral("next_run_text"));
    // Covers Noon, 18:00 the same day, a leap day, the end of 1 January of year 1 and the last
    // date of year 9999.
    const double moments[] = {Noon, Noon + 0.25, DateMath::JoinDate(2024, 2, 29),
                              DateMath::JoinDate(1, 1, 1) + 0.999,
                              DateMath::JoinDate(9999, 12, 31)};
    // For each of the 8 locales, the first byte i selects the locale. With the high bit clear,
    // text follows; with i | 0x80, the eight bytes of the double follow in host byte order.
    const auto count = static_cast<std::uint8_t>(fuzz::locales().size());
    for (std::uint8_t i = 0; i < count; ++i) {
        const RegionalFormat format(fuzz::locales()[i]);
        for (double moment : moments) {
            QByteArray text(1, static_cast<char>(i));
            text += (QLatin1Char('*') + format.formatDateTime(moment)).toUtf8();
            out.add(text);
            QByteArray value(1, static_cast<char>(i | 0x80));
            value.append(reinterpret_cast<const char*>(&moment), sizeof moment);
            out.add(value);
        }
    }
}

void dueScanSeeds(const QString& root) {
    SeedWriter out(root, QStringLiteral("due_scan"));
    const RegionalFormat format(fuzz::locales()[2]);
    const QStringList lines = everyRule(format);
    // Adding this offset makes bits count milliseconds from midnight of 1 January of year 1, so
    // that moment gives 0.
    const std::uint64_t first =
        static_cast<std::uint64_t>(-DateMath::FirstDayNumber) * std::uint64_t{86400000};
    // Noon, a day earlier, a day later and 400 days later.
    for (double offset : {0.0, -1.0, 1.0, 400.0}) {
        const auto bits =
            first + static_cast<std::uint64_t>(std::llround((Noon + offset) * 86400000.0));
        QByteArray input(reinterpret_cast<const char*>(&bits), sizeof bits);
        // The record lines, joined by '\n', follow the eight leading bytes.
        input += lines.join(QLatin1Char('\n')).toUtf8();
        out.add(input);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Exactly one argument is required; anything else prints usage and returns status 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    taskFileSeeds(root);
    profileFileSeeds(root);
    nextRunTextSeeds(root);
    dueScanSeeds(root);
    return 0;
}
