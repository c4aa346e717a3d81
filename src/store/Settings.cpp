#include "store/Settings.h"

#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <variant>

#include <QRegularExpression>
#include <QVariant>

namespace varoziz {
namespace {

using IntMember = int Settings::*;
using BoolMember = bool Settings::*;
using TextMember = QString Settings::*;
struct DateKey {}; // LastShown/Date
struct SortKey {}; // Startup/LVOrder
// A text written in double quotes, so blanks or quotes at its ends survive the reading rules.
struct QuotedText {
    TextMember member;
};

using Target = std::variant<IntMember, BoolMember, TextMember, DateKey, SortKey, QuotedText>;

// A default may depend on the values read before it (the Options dialog's position is
// relative to the main window's).
using Default = std::function<QVariant(const Settings&, const SettingsContext&)>;

// What a value read from the file may be. The file is the person's to edit, so a number out of
// range is brought to the nearest bound and a text is cut to its length before anything uses
// it: a window 2147483647 pixels wide would otherwise be allocated as such.
struct Limits {
    int lowest = std::numeric_limits<int>::min();
    int highest = std::numeric_limits<int>::max();
    qsizetype longest = ProfileFile::MaxValueLength;
    // For a number that names something rather than measures it: out of range reads as the
    // first one it can name (lowest), not as the nearest bound.
    bool namesOne = false;
    // For a text: a value it refuses reads as the default.
    bool (*accepts)(const QString&) = nullptr;
};

// No desktop reaches beyond 16-bit coordinates (X11 cannot even carry more); the window is
// brought onto the screens themselves where it is placed.
constexpr Limits Coordinate{.lowest = -32768, .highest = 32767};
constexpr Limits Extent{.lowest = 0, .highest = 32767};
// A list column saved out of range is no column at all: the list sorts by the first.
constexpr Limits Column{.lowest = 0, .highest = 3, .namesOne = true};
// The sizes the font dialog itself accepts, so any size chosen there reads back unchanged.
constexpr Limits PointSize{.lowest = 1, .highest = 512};
// Font family names are short (Windows stops at 31 characters); this leaves room for any.
constexpr Limits FamilyName{.longest = 255};

// Empty means the designed texts.
bool isLanguageSetting(const QString& text) {
    return text.isEmpty() || isLanguageCode(text);
}
constexpr Limits LanguageName{.longest = 6, .accepts = isLanguageSetting};

// "15m", "2h" or "tomorrow"; the message window reads anything else as its first offer.
constexpr Limits SnoozeText{.longest = 8};

struct KeyDef {
    const char* section;
    const char* key;
    Target target;
    Default fallback;
    Limits limits = {};
};

QVariant constant(QVariant v) {
    return v;
}

Default fixed(QVariant v) {
    return [v](const Settings&, const SettingsContext&) { return constant(v); };
}

// The keys in the order they are written; a new file is laid out in this order.
const std::array<KeyDef, 34>& keyTable() {
    static const std::array<KeyDef, 34> table{{
        {"Position", "Top", &Settings::top,
         [](const Settings&, const SettingsContext& c) {
             return QVariant(c.screenHeight / 2 - 200);
         },
         Coordinate},
        {"Position", "Left", &Settings::left,
         [](const Settings&, const SettingsContext& c) {
             return QVariant(c.screenWidth / 2 - 100);
         },
         Coordinate},
        {"Position", "Width", &Settings::width, fixed(430), Extent},
        {"Position", "Height", &Settings::height, fixed(430), Extent},
        {"LastShown", "Date", DateKey{},
         [](const Settings&, const SettingsContext& c) {
             return QVariant(std::floor(c.today) - 1);
         }},
        {"Options", "ShowExitForm", &Settings::ShowExitForm, fixed(true)},
        {"FormPos", "OpFTop", &Settings::OpFTop,
         [](const Settings& s, const SettingsContext&) { return QVariant(s.top + 65); },
         Coordinate},
        {"FormPos", "OpFLeft", &Settings::OpFLeft,
         [](const Settings& s, const SettingsContext&) { return QVariant(s.left + 115); },
         Coordinate},
        {"Startup", "Value", &Settings::StartWithWindows, fixed(false)},
        {"Options", "24HourClock", &Settings::Clock24,
         [](const Settings&, const SettingsContext& c) {
             return QVariant(c.regionalTwentyFourHour);
         }},
        {"Options", "ShowDelMsg", &Settings::ShowDelMsg, fixed(true)},
        // A list never sorted by hand opens by next run, earliest first: the saved order is
        // "Next run was last sorted ascending".
        {"Startup", "LastColumnClicked", &Settings::LastColumnClicked, fixed(1), Column},
        // Empty: the person never chose, and the program speaks the desktop's language.
        {"Lang", "Name", &Settings::LanguageCode, fixed(QString()), LanguageName},
        {"SoundDir", "Dir", &Settings::SoundDir,
         [](const Settings&, const SettingsContext& c) {
             return QVariant(c.dataDir + QStringLiteral("/sounds"));
         }},
        {"Messages", "ShowLateMsg", &Settings::ShowLateMsg, fixed(true)},
        {"Messages", "LastSnooze", &Settings::LastSnooze, fixed(QStringLiteral("5m")), SnoozeText},
        {"OnMinimize", "MinToTaskBar", &Settings::MinToTaskBar, fixed(false)},
        {"OnMinimize", "MinToTray", &Settings::MinToTray, fixed(false)},
        {"OnMinimize", "NoStartMin", &Settings::NoStartMin, fixed(false)},
        {"OnTop", "State", &Settings::OnTop, fixed(false)},
        {"OnMinimize", "ClickMinTaskBar", &Settings::ClickMinTaskBar, fixed(true)},
        {"OnMinimize", "ClickMinTray", &Settings::ClickMinTray, fixed(false)},
        {"Font", "Name", &Settings::fontName,
         [](const Settings&, const SettingsContext& c) { return QVariant(c.currentFontName); },
         FamilyName},
        {"Font", "Color", &Settings::fontColor, fixed(0)},
        {"Font", "Size", &Settings::fontSize, fixed(9), PointSize},
        {"Font", "Bold", &Settings::fontBold, fixed(false)},
        {"Font", "Italic", &Settings::fontItalic, fixed(false)},
        {"Startup", "LVOrder", SortKey{}, fixed(QStringLiteral("0,-1,0,0"))},
        {"Startup", "ColumnShares", &Settings::columnShares, fixed(QString())},
        {"TaskFile", "Locale", QuotedText{&Settings::taskFileLocale}, fixed(QString())},
        {"TaskFile", "DatePattern", QuotedText{&Settings::taskFileDatePattern}, fixed(QString())},
        {"TaskFile", "TimePattern", QuotedText{&Settings::taskFileTimePattern}, fixed(QString())},
        {"Startup", "Hidden", &Settings::StartHidden, fixed(false)},
        // Last, so a file written before it existed is laid out as before; a version that does
        // not know it leaves it in the file.
        {"Messages", "DesktopNotification", &Settings::desktopNotification, fixed(true)},
    }};
    return table;
}

// Splits at commas; a double-quoted item may hold commas and "" stands for one quote.
QStringList splitCommaText(const QString& text) {
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i <= n) {
        while (i < n && text.at(i) == QLatin1Char(' '))
            ++i;
        QString item;
        if (i < n && text.at(i) == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
            while (i < n && text.at(i) != QLatin1Char(','))
                item += text.at(i++);
        } else {
            while (i < n && text.at(i) != QLatin1Char(','))
                item += text.at(i++);
        }
        items.append(item);
        ++i; // past the comma (or the end)
    }
    return items;
}

void writeQuoted(ProfileFile& file, const QString& section, const QString& key,
                 const QString& text) {
    file.writeString(section, key, QLatin1Char('"') + text + QLatin1Char('"'));
}

} // namespace

void WriteTaskFileForm(ProfileFile& file, const Settings& values) {
    for (const KeyDef& def : keyTable())
        if (const auto* quoted = std::get_if<QuotedText>(&def.target))
            writeQuoted(file, QString::fromLatin1(def.section), QString::fromLatin1(def.key),
                        values.*quoted->member);
}

std::optional<RegionalFormat> taskFileForm(const Settings& values) {
    if (values.taskFileLocale.isEmpty() || values.taskFileDatePattern.isEmpty() ||
        values.taskFileTimePattern.isEmpty())
        return std::nullopt;
    return RegionalFormat(QLocale(values.taskFileLocale), values.taskFileDatePattern,
                          values.taskFileTimePattern);
}

void rememberTaskFileForm(Settings& values, const RegionalFormat& format) {
    values.taskFileLocale = format.locale().name();
    values.taskFileDatePattern = format.shortDatePattern();
    values.taskFileTimePattern = format.longTimePattern();
}

void parseSortOrder(const QString& text, std::array<bool, 4>& flags) {
    if (text.trimmed().isEmpty())
        return;
    const QStringList items = splitCommaText(text);
    for (int i = 0; i < items.size() && i < static_cast<int>(flags.size()); ++i) {
        const QString item = items.at(i).trimmed();
        bool isNumber = false;
        const double number = item.toDouble(&isNumber);
        if (isNumber && std::isfinite(number))
            flags[static_cast<std::size_t>(i)] = number != 0.0;
        else if (item.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            flags[static_cast<std::size_t>(i)] = true;
        else if (item.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
            flags[static_cast<std::size_t>(i)] = false;
        // Anything else cannot be a flag: it keeps the value it had.
    }
}

QString formatSortOrder(const std::array<bool, 4>& flags) {
    QStringList items;
    for (bool f : flags)
        items.append(f ? QStringLiteral("-1") : QStringLiteral("0"));
    return items.join(QLatin1Char(','));
}

Settings ReadIni(const ProfileFile& file, const SettingsContext& context,
                 const RegionalFormat& format) {
    Settings s;
    for (const KeyDef& def : keyTable()) {
        const QString section = QString::fromLatin1(def.section);
        const QString key = QString::fromLatin1(def.key);
        const QVariant fallback = def.fallback(s, context);
        std::visit(
            [&](auto&& target) {
                using T = std::decay_t<decltype(target)>;
                const Limits& limits = def.limits;
                if constexpr (std::is_same_v<T, IntMember>) {
                    const int read = file.readInteger(section, key, fallback.toInt());
                    const int kept = std::clamp(read, limits.lowest, limits.highest);
                    s.*target = kept != read && limits.namesOne ? limits.lowest : kept;
                } else if constexpr (std::is_same_v<T, BoolMember>) {
                    s.*target = file.readBool(section, key, fallback.toBool());
                } else if constexpr (std::is_same_v<T, TextMember>) {
                    QString text = file.readString(section, key, fallback.toString());
                    if (limits.accepts && !limits.accepts(text))
                        text = fallback.toString();
                    text.truncate(limits.longest);
                    s.*target = text;
                } else if constexpr (std::is_same_v<T, QuotedText>) {
                    s.*target.member = file.readString(section, key, fallback.toString());
                } else if constexpr (std::is_same_v<T, DateKey>) {
                    const auto parsed = format.parseDate(file.readString(section, key, {}));
                    s.lastShownDate = parsed.value_or(fallback.toDouble());
                } else {
                    parseSortOrder(file.readString(section, key, fallback.toString()),
                                   s.SortDescending);
                }
            },
            def.target);
    }
    return s;
}

void WriteIni(ProfileFile& file, const Settings& s, const RegionalFormat& format) {
    for (const KeyDef& def : keyTable()) {
        const QString section = QString::fromLatin1(def.section);
        const QString key = QString::fromLatin1(def.key);
        std::visit(
            [&](auto&& target) {
                using T = std::decay_t<decltype(target)>;
                if constexpr (std::is_same_v<T, IntMember>)
                    file.writeInteger(section, key, s.*target);
                else if constexpr (std::is_same_v<T, BoolMember>)
                    file.writeBool(section, key, s.*target);
                else if constexpr (std::is_same_v<T, TextMember>)
                    file.writeString(section, key, s.*target);
                else if constexpr (std::is_same_v<T, QuotedText>)
                    writeQuoted(file, section, key, s.*target.member);
                else if constexpr (std::is_same_v<T, DateKey>)
                    file.writeString(section, key, format.formatDate(std::floor(s.lastShownDate)));
                else
                    file.writeString(section, key, formatSortOrder(s.SortDescending));
            },
            def.target);
    }
}

} // namespace varoziz
