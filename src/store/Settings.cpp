#include "store/Settings.h"

#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"

#include <cmath>
#include <functional>
#include <variant>

#include <QVariant>

namespace varoziz {
namespace {

using IntMember = int Settings::*;
using BoolMember = bool Settings::*;
using TextMember = QString Settings::*;
struct DateKey {}; // LastShown/Date
struct SortKey {}; // Startup/LVOrder

using Target = std::variant<IntMember, BoolMember, TextMember, DateKey, SortKey>;

// A default may depend on the values read before it (the Options dialog's position is
// relative to the main window's).
using Default = std::function<QVariant(const Settings&, const SettingsContext&)>;

struct KeyDef {
    const char* section;
    const char* key;
    Target target;
    Default fallback;
};

QVariant constant(QVariant v) {
    return v;
}

Default fixed(QVariant v) {
    return [v](const Settings&, const SettingsContext&) { return constant(v); };
}

// The keys in the order they are written; a new file is laid out in this order.
const std::array<KeyDef, 27>& keyTable() {
    static const std::array<KeyDef, 27> table{{
        {"Position", "Top", &Settings::top,
         [](const Settings&, const SettingsContext& c) {
             return QVariant(c.screenHeight / 2 - 200);
         }},
        {"Position", "Left", &Settings::left,
         [](const Settings&, const SettingsContext& c) {
             return QVariant(c.screenWidth / 2 - 100);
         }},
        {"Position", "Width", &Settings::width, fixed(430)},
        {"Position", "Height", &Settings::height, fixed(430)},
        {"LastShown", "Date", DateKey{},
         [](const Settings&, const SettingsContext& c) {
             return QVariant(std::floor(c.today) - 1);
         }},
        {"Options", "ShowExitForm", &Settings::ShowExitForm, fixed(true)},
        {"FormPos", "OpFTop", &Settings::OpFTop,
         [](const Settings& s, const SettingsContext&) { return QVariant(s.top + 65); }},
        {"FormPos", "OpFLeft", &Settings::OpFLeft,
         [](const Settings& s, const SettingsContext&) { return QVariant(s.left + 115); }},
        {"Startup", "Value", &Settings::StartWithWindows, fixed(false)},
        {"Options", "24HourClock", &Settings::Clock24, fixed(false)},
        {"Options", "ShowDelMsg", &Settings::ShowDelMsg, fixed(true)},
        {"Startup", "LastColumnClicked", &Settings::LastColumnClicked, fixed(0)},
        {"Lang", "Name", &Settings::LanguageCode, fixed(QStringLiteral("en"))},
        {"SoundDir", "Dir", &Settings::SoundDir,
         [](const Settings&, const SettingsContext& c) {
             return QVariant(c.dataDir + QStringLiteral("/sounds"));
         }},
        {"Messages", "ShowLateMsg", &Settings::ShowLateMsg, fixed(true)},
        {"OnMinimize", "MinToTaskBar", &Settings::MinToTaskBar, fixed(false)},
        {"OnMinimize", "MinToTray", &Settings::MinToTray, fixed(false)},
        {"OnMinimize", "NoStartMin", &Settings::NoStartMin, fixed(false)},
        {"OnTop", "State", &Settings::OnTop, fixed(false)},
        {"OnMinimize", "ClickMinTaskBar", &Settings::ClickMinTaskBar, fixed(true)},
        {"OnMinimize", "ClickMinTray", &Settings::ClickMinTray, fixed(false)},
        {"Font", "Name", &Settings::fontName,
         [](const Settings&, const SettingsContext& c) { return QVariant(c.currentFontName); }},
        {"Font", "Color", &Settings::fontColor, fixed(0)},
        {"Font", "Size", &Settings::fontSize, fixed(9)},
        {"Font", "Bold", &Settings::fontBold, fixed(false)},
        {"Font", "Italic", &Settings::fontItalic, fixed(false)},
        {"Startup", "LVOrder", SortKey{}, fixed(QString())},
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

} // namespace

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
                if constexpr (std::is_same_v<T, IntMember>) {
                    s.*target = file.readInteger(section, key, fallback.toInt());
                } else if constexpr (std::is_same_v<T, BoolMember>) {
                    s.*target = file.readBool(section, key, fallback.toBool());
                } else if constexpr (std::is_same_v<T, TextMember>) {
                    s.*target = file.readString(section, key, fallback.toString());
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
                else if constexpr (std::is_same_v<T, DateKey>)
                    file.writeString(section, key, format.formatDate(std::floor(s.lastShownDate)));
                else
                    file.writeString(section, key, formatSortOrder(s.SortDescending));
            },
            def.target);
    }
}

} // namespace varoziz
