#pragma once

#include "calendar/RegionalFormat.h"
#include "platform/core/LanguageCode.h"

#include <QString>

#include <array>
#include <optional>

namespace varoziz {

class ProfileFile;

// The person's options and the window state kept in "Varoziz.ini" between runs.
struct Settings {
    // Main window bounds in screen pixels (the restored bounds when minimised).
    int top = 0;
    int left = 0;
    int width = 430;
    int height = 430;
    // Date part of the most recent due check; written, never used after reading.
    double lastShownDate = 0.0;
    bool ShowExitForm = true;
    int OpFTop = 0;
    int OpFLeft = 0;
    bool StartWithWindows = false;
    // Started at login, the program goes straight to the tray (or the task bar).
    bool StartHidden = false;
    bool Clock24 = false; // stored as "24HourClock"
    bool ShowDelMsg = true;
    int LastColumnClicked = 1;
    QString LanguageCode = QStringLiteral("en");
    QString SoundDir;
    // The list's column widths as the person left them, as shares of the list's width
    // ("300,380,160,160"); empty until a column has been resized by hand.
    QString columnShares;
    bool ShowLateMsg = true;
    // The snooze chosen last, offered first: "15m", "2h" or "tomorrow".
    QString LastSnooze = QStringLiteral("5m");
    // A due reminder also shows a notification of the desktop beside its message window.
    bool desktopNotification = true;
    // Kept only to be written back as they were read.
    bool MinToTaskBar = false;
    bool MinToTray = false;
    bool NoStartMin = false;
    bool OnTop = false;
    bool ClickMinTaskBar = true;
    bool ClickMinTray = false;
    QString fontName = QStringLiteral("Verdana");
    int fontColor = 0; // 0x00BBGGRR
    int fontSize = 9;  // points
    bool fontBold = false;
    bool fontItalic = false;
    std::array<bool, 4> SortDescending{false, true, false, false};
    // The regional form the task file was last written in: its locale's name and its date and
    // time patterns. Empty when not known (a file written by an older version).
    QString taskFileLocale;
    QString taskFileDatePattern;
    QString taskFileTimePattern;
};

// What the defaults depend on.
struct SettingsContext {
    int screenWidth = 1920;
    int screenHeight = 1080;
    QString dataDir;
    QString currentFontName = QStringLiteral("Verdana");
    double today = 0.0; // date-time value of today; the default last-shown date is the day before
    // Until the person chooses, times are shown and entered the way the region writes them.
    bool regionalTwentyFourHour = false;
};

// Reads every key, in file order, with its default for a missing or unreadable value.
Settings ReadIni(const ProfileFile& file, const SettingsContext& context,
                 const RegionalFormat& format);
// Writes every key in file order from values; other keys in the file stay.
void WriteIni(ProfileFile& file, const Settings& values, const RegionalFormat& format);

// Writes only the keys of the task file's regional form: they must reach the file as soon as
// the task file is written in a new form, not at the next shutdown.
void WriteTaskFileForm(ProfileFile& file, const Settings& values);
// The regional form the settings remember for the task file, or nothing when none is
// remembered.
std::optional<RegionalFormat> taskFileForm(const Settings& values);
// Remembers format as the task file's form.
void rememberTaskFileForm(Settings& values, const RegionalFormat& format);

// "-1,0,0,0" and friends: numbers (not 0 is true) or True/False, separated by commas;
// items that are neither leave their flag as it was, items past the fourth are ignored.
void parseSortOrder(const QString& text, std::array<bool, 4>& flags);
QString formatSortOrder(const std::array<bool, 4>& flags);

} // namespace varoziz
