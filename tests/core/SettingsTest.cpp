/*
 * Checks how profile settings are read and written: the defaults for an empty profile, what
 * unreadable and out-of-range values become, which language codes pass, how the sort-order list is
 * parsed, and a full write and read through a real file. readText feeds text held in memory to
 * ReadIni with one fixed context and the British format, so each test sees only its own text. The
 * round trip writes with WriteIni into a temporary folder, reads the file back, and checks both
 * the values and the exact lines written.
 */
#include "store/Settings.h"
#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varoziz;

namespace {

// The screen size and the data folder feed the defaults derived from them, such as the sound
// folder under the data folder; today, 42009.75, is a day number with a time of day, and the
// default last-shown date is the whole day before it, 42008.
SettingsContext context() {
    SettingsContext c;
    c.screenWidth = 1920;
    c.screenHeight = 1080;
    c.dataDir = QStringLiteral("/data/Ruvidez-Uver");
    c.today = 42009.75;
    return c;
}

// Static, so the one British format is built once and outlives every read that uses it.
const RegionalFormat& british() {
    static const RegionalFormat f{QLocale(QStringLiteral("en_GB"))};
    return f;
}

Settings readText(const char* text) {
    // loadFromText fills the profile from memory, so the path is never opened.
    ProfileFile file(QStringLiteral("/nonexistent"));
    file.loadFromText(QString::fromUtf8(text));
    return ReadIni(file, context(), british());
}

} // namespace

TEST(Settings, DefaultsWithoutAFile) {
    const Settings s = readText("");
    EXPECT_EQ(s.top, 340);
    EXPECT_EQ(s.left, 860);
    EXPECT_EQ(s.width, 430);
    EXPECT_EQ(s.height, 430);
    EXPECT_EQ(s.lastShownDate, 42008.0);
    EXPECT_TRUE(s.ShowExitForm);
    // The dialog's default place is the window's place moved 65 down and 115 right: 340 + 65 = 405
    // and 860 + 115 = 975.
    EXPECT_EQ(s.OpFTop, 405);
    EXPECT_EQ(s.OpFLeft, 975);
    EXPECT_FALSE(s.StartWithWindows);
    EXPECT_FALSE(s.Clock24);
    EXPECT_TRUE(s.ShowDelMsg);
    // Never sorted by hand: by next run, earliest first.
    EXPECT_EQ(s.LastColumnClicked, 1);
    EXPECT_EQ(s.LanguageCode, QString()) << "never chosen: the desktop's language";
    EXPECT_EQ(s.SoundDir, QStringLiteral("/data/Ruvidez-Uver/sounds"));
    EXPECT_TRUE(s.ShowLateMsg);
    EXPECT_EQ(s.LastSnooze, QStringLiteral("5m"));
    EXPECT_TRUE(s.desktopNotification);
    EXPECT_FALSE(s.MinToTaskBar || s.MinToTray || s.NoStartMin || s.OnTop || s.ClickMinTray);
    EXPECT_TRUE(s.ClickMinTaskBar);
    EXPECT_EQ(s.fontName, QStringLiteral("Verdana"));
    EXPECT_EQ(s.fontColor, 0);
    EXPECT_EQ(s.fontSize, 9);
    EXPECT_FALSE(s.fontBold || s.fontItalic);
    EXPECT_EQ(s.SortDescending, (std::array<bool, 4>{false, true, false, false}));
}

// Until the person picks a time format, the program uses the one the region writes; a value
// the person chose is kept whatever the region.
TEST(Settings, TimeFormatDefaultFollowsTheRegionUntilChosen) {
    struct Case {
        const char* text;
        bool regionalTwentyFourHour;
        bool expected;
    };
    // An empty profile takes the region's choice either way; 0 and 1 override the region; an
    // unreadable value such as yes counts as no choice, so the region's true wins.
    const Case cases[] = {
        {"", true, true},
        {"", false, false},
        {"[Options]\n24HourClock=0\n", true, false},
        {"[Options]\n24HourClock=1\n", false, true},
        {"[Options]\n24HourClock=yes\n", true, true},
    };
    for (const Case& c : cases) {
        SettingsContext regional = context();
        regional.regionalTwentyFourHour = c.regionalTwentyFourHour;
        ProfileFile file(QStringLiteral("/nonexistent"));
        file.loadFromText(QString::fromUtf8(c.text));
        EXPECT_EQ(ReadIni(file, regional, british()).Clock24, c.expected)
            << c.text << " regional 24-hour: " << c.regionalTwentyFourHour;
    }
}

TEST(Settings, OptionsDialogPositionDefaultsFollowTheWindowRead) {
    const Settings s = readText("[Position]\nTop=10\nLeft=20\n");
    // With no FormPos section, the dialog's place is derived from the window's place just read: 10
    // + 65 = 75 and 20 + 115 = 135.
    EXPECT_EQ(s.OpFTop, 75);
    EXPECT_EQ(s.OpFLeft, 135);
}

TEST(Settings, UnreadableValuesGiveTheirDefaults) {
    const Settings s = readText("[Options]\n24HourClock=yes\nShowExitForm=yes\n"
                                "[OnMinimize]\nClickMinTray=0x1\n"
                                "[LastShown]\nDate=garbage\n"
                                "[Lang]\nName=\n"
                                "[Messages]\nDesktopNotification=off\n");
    // yes does not parse, so the value falls back to the regional default, which is 12-hour in the
    // fixed context.
    EXPECT_FALSE(s.Clock24);
    EXPECT_TRUE(s.ShowExitForm);
    // 0x1 parses as a hexadecimal 1, so it turns on a setting whose default is off;
    // Height=0x7FFFFFFF in the next test is read as a number the same way.
    EXPECT_TRUE(s.ClickMinTray);
    // garbage is no date, so the default, the day before today, stays.
    EXPECT_EQ(s.lastShownDate, 42008.0);
    EXPECT_EQ(s.LanguageCode, QString());
    EXPECT_TRUE(s.desktopNotification);
}

// The file is the person's to edit: every number is brought into its range and every text cut
// to its length as it is read, so nothing later sizes a window or a font from a wild value.
TEST(Settings, ValuesOutOfRangeAreBroughtIntoRange) {
    const Settings huge = readText("[Position]\nTop=99999\nLeft=-2147483648\n"
                                   "Width=2147483647\nHeight=0x7FFFFFFF\n"
                                   "[Startup]\nLastColumnClicked=99\n"
                                   "[Font]\nSize=2147483647\n");
    // Positions are held to the signed 16-bit range: 99999 becomes 32767, -2147483648 becomes
    // -32768, and hexadecimal values are clamped like decimal ones.
    EXPECT_EQ(huge.top, 32767);
    EXPECT_EQ(huge.left, -32768);
    EXPECT_EQ(huge.width, 32767);
    EXPECT_EQ(huge.height, 32767);
    // The Options dialog's defaults follow the window's place, and stay in range too.
    EXPECT_EQ(huge.OpFTop, 32767);
    EXPECT_EQ(huge.OpFLeft, -32768 + 115);
    // A column out of range is no column: the first one.
    EXPECT_EQ(huge.LastColumnClicked, 0);
    // Font size is held between 1 and 512: the largest int gives 512, and 0 below gives 1.
    EXPECT_EQ(huge.fontSize, 512);

    const Settings tiny = readText("[Position]\nWidth=-5\nHeight=-2147483648\n"
                                   "[FormPos]\nOpFTop=-70000\nOpFLeft=70000\n"
                                   "[Startup]\nLastColumnClicked=-1\n"
                                   "[Font]\nSize=0\n");
    // Width and height have a floor of 0, so negative sizes read as 0.
    EXPECT_EQ(tiny.width, 0);
    EXPECT_EQ(tiny.height, 0);
    // Given in FormPos, the dialog's place is read rather than derived, and it is clamped to the
    // same range.
    EXPECT_EQ(tiny.OpFTop, -32768);
    EXPECT_EQ(tiny.OpFLeft, 32767);
    // -1 is out of range like 99, and gives column 0, not the default 1.
    EXPECT_EQ(tiny.LastColumnClicked, 0);
    EXPECT_EQ(tiny.fontSize, 1);

    const QByteArray longName = "[Font]\nName=" + QByteArray(3000, 'F') + "\n[SoundDir]\nDir=/" +
                                QByteArray(3000, 'd') + "\n";
    const Settings texts = readText(longName.constData());
    // Texts are cut to a length: the font name to 255 characters, and the sound folder, a slash
    // plus 3000 letters, to 2047.
    EXPECT_EQ(texts.fontName, QString(255, QLatin1Char('F')));
    EXPECT_EQ(texts.SoundDir.size(), 2047);
}

// The language code becomes part of a catalogue's path: only a code is taken, anything else
// reads as the default, no choice (the desktop's language).
TEST(Settings, LanguageIsOnlyALanguageCode) {
    struct Case {
        const char* stored;
        const char* read;
    };
    // The shape these cases accept is two or three lowercase letters, optionally followed by an
    // underscore and two uppercase letters; path separators, dots, uppercase languages, lowercase
    // regions and four letters all read as empty.
    const Case cases[] = {
        {"es", "es"},        {"ast", "ast"}, {"pt_BR", "pt_BR"}, {"", ""},
        {"../../tmp/x", ""}, {"/tmp/x", ""}, {"es/../../x", ""}, {"ES", ""},
        {"es_ES.UTF-8", ""}, {"es_es", ""},  {"espa", ""},
    };
    for (const Case& c : cases) {
        const QByteArray ini = QByteArray("[Lang]\nName=") + c.stored + "\n";
        EXPECT_EQ(readText(ini.constData()).LanguageCode, QString::fromLatin1(c.read)) << c.stored;
    }
}

TEST(Settings, SortOrderItems) {
    using Flags = std::array<bool, 4>;
    struct Case {
        const char* text;
        Flags expected;
    };
    // Items are split at commas outside quotes and trimmed; -1, any casing of true, 2, 1.5 and a
    // quoted -1 read as true, while 0, false and other words read as false. Missing items stay
    // false, items after the fourth are passed over, and the quoted 1,0 is a single item that
    // reads false.
    const Case cases[] = {
        {"", {}},
        {"-1,0", {true, false, false, false}},
        {"-1 , 0 ,0,0", {true, false, false, false}},
        {"True,false,0,2", {true, false, false, true}},
        {"0,1.5,\"-1\",TRUE", {false, true, true, true}},
        {"-1,maybe,-1,x", {true, false, true, false}},
        {"0,0,0,0,-1,-1", {}},
        {"\"1,0\",1", {false, true, false, false}},
    };
    for (const Case& c : cases) {
        Flags flags{};
        parseSortOrder(QString::fromLatin1(c.text), flags);
        EXPECT_EQ(flags, c.expected) << c.text;
    }
    // Writing gives -1 for true and 0 for false, one item for each of the four flags.
    EXPECT_EQ(formatSortOrder({true, false, false, false}), QStringLiteral("-1,0,0,0"));
}

TEST(Settings, RoundTripThroughTheFileInTableOrder) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Varoziz.ini"));
    Settings s;
    s.top = 11;
    s.left = -5;
    s.width = 700;
    s.height = 500;
    // The time of day in 42009.6 is not stored: the profile keeps only the date, 05/01/2015, which
    // reads back as 42009.0.
    s.lastShownDate = 42009.6;
    s.ShowExitForm = false;
    s.OpFTop = 3;
    s.OpFLeft = 4;
    s.StartWithWindows = true;
    s.Clock24 = true;
    s.ShowDelMsg = false;
    s.LastColumnClicked = 2;
    s.LanguageCode = QStringLiteral("es");
    s.SoundDir = QStringLiteral("/music/alarms");
    s.ShowLateMsg = false;
    s.LastSnooze = QStringLiteral("tomorrow");
    s.desktopNotification = false;
    s.MinToTray = true;
    s.OnTop = true;
    s.ClickMinTaskBar = false;
    s.ClickMinTray = true;
    s.fontName = QStringLiteral("DejaVu Sans");
    s.fontColor = 0x0000FF;
    s.fontSize = 12;
    s.fontBold = true;
    s.fontItalic = true;
    s.SortDescending = {false, true, false, true};
    s.columnShares = QStringLiteral("300,380,160,160");
    // A pattern with a quoted word and a blank inside, as some regions have.
    s.taskFileLocale = QStringLiteral("es_ES");
    s.taskFileDatePattern = QStringLiteral("d 'de' MMMM 'de' yyyy");
    s.taskFileTimePattern = QStringLiteral("H:mm:ss");

    ProfileFile out(path);
    // Text the settings do not use; WriteIni must keep the Extra section, ahead of the sections it
    // writes.
    out.loadFromText(QStringLiteral("[Extra]\nkeep=me\n"));
    WriteIni(out, s, british());
    // An empty result means the save succeeded; anything else fails the test and is printed.
    ASSERT_EQ(out.save(), QString());

    ProfileFile in(path);
    in.load();
    const Settings r = ReadIni(in, context(), british());
    EXPECT_EQ(r.top, 11);
    EXPECT_EQ(r.left, -5);
    EXPECT_EQ(r.width, 700);
    EXPECT_EQ(r.height, 500);
    EXPECT_EQ(r.lastShownDate, 42009.0);
    EXPECT_FALSE(r.ShowExitForm);
    EXPECT_EQ(r.OpFTop, 3);
    EXPECT_EQ(r.OpFLeft, 4);
    EXPECT_TRUE(r.StartWithWindows);
    EXPECT_TRUE(r.Clock24);
    EXPECT_FALSE(r.ShowDelMsg);
    EXPECT_EQ(r.LastColumnClicked, 2);
    EXPECT_EQ(r.LanguageCode, QStringLiteral("es"));
    EXPECT_EQ(r.SoundDir, QStringLiteral("/music/alarms"));
    EXPECT_FALSE(r.ShowLateMsg);
    EXPECT_EQ(r.LastSnooze, QStringLiteral("tomorrow"));
    EXPECT_FALSE(r.desktopNotification);
    EXPECT_TRUE(r.MinToTray);
    EXPECT_TRUE(r.OnTop);
    EXPECT_FALSE(r.ClickMinTaskBar);
    EXPECT_TRUE(r.ClickMinTray);
    EXPECT_EQ(r.fontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(r.fontColor, 0x0000FF);
    EXPECT_EQ(r.fontSize, 12);
    EXPECT_TRUE(r.fontBold && r.fontItalic);
    EXPECT_EQ(r.SortDescending, (std::array<bool, 4>{false, true, false, true}));
    EXPECT_EQ(r.columnShares, QStringLiteral("300,380,160,160"));
    EXPECT_EQ(in.readString(QStringLiteral("Extra"), QStringLiteral("keep"), {}),
              QStringLiteral("me"));
    EXPECT_EQ(r.taskFileLocale, s.taskFileLocale);
    EXPECT_EQ(r.taskFileDatePattern, s.taskFileDatePattern);
    EXPECT_EQ(r.taskFileTimePattern, s.taskFileTimePattern);

    // Blank lines are dropped, so the comparison covers only sections, keys and their order.
    const QStringList lines = out.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The sections follow WriteIni's own order after the kept Extra section. Startup carries
    // Value=1 and Hidden=0, which this test never sets. The colour 0x0000FF is written as 255, and
    // SortDescending is written as LVOrder. The three TaskFile texts are quoted, so the blanks and
    // quotes in the pattern survive.
    const QStringList expected{QStringLiteral("[Extra]"),
                               QStringLiteral("keep=me"),
                               QStringLiteral("[Position]"),
                               QStringLiteral("Top=11"),
                               QStringLiteral("Left=-5"),
                               QStringLiteral("Width=700"),
                               QStringLiteral("Height=500"),
                               QStringLiteral("[LastShown]"),
                               QStringLiteral("Date=05/01/2015"),
                               QStringLiteral("[Options]"),
                               QStringLiteral("ShowExitForm=0"),
                               QStringLiteral("24HourClock=1"),
                               QStringLiteral("ShowDelMsg=0"),
                               QStringLiteral("[FormPos]"),
                               QStringLiteral("OpFTop=3"),
                               QStringLiteral("OpFLeft=4"),
                               QStringLiteral("[Startup]"),
                               QStringLiteral("Value=1"),
                               QStringLiteral("LastColumnClicked=2"),
                               QStringLiteral("LVOrder=0,-1,0,-1"),
                               QStringLiteral("ColumnShares=300,380,160,160"),
                               QStringLiteral("Hidden=0"),
                               QStringLiteral("[Lang]"),
                               QStringLiteral("Name=es"),
                               QStringLiteral("[SoundDir]"),
                               QStringLiteral("Dir=/music/alarms"),
                               QStringLiteral("[Messages]"),
                               QStringLiteral("ShowLateMsg=0"),
                               QStringLiteral("LastSnooze=tomorrow"),
                               QStringLiteral("DesktopNotification=0"),
                               QStringLiteral("[OnMinimize]"),
                               QStringLiteral("MinToTaskBar=0"),
                               QStringLiteral("MinToTray=1"),
                               QStringLiteral("NoStartMin=0"),
                               QStringLiteral("ClickMinTaskBar=0"),
                               QStringLiteral("ClickMinTray=1"),
                               QStringLiteral("[OnTop]"),
                               QStringLiteral("State=1"),
                               QStringLiteral("[Font]"),
                               QStringLiteral("Name=DejaVu Sans"),
                               QStringLiteral("Color=255"),
                               QStringLiteral("Size=12"),
                               QStringLiteral("Bold=1"),
                               QStringLiteral("Italic=1"),
                               QStringLiteral("[TaskFile]"),
                               QStringLiteral("Locale=\"es_ES\""),
                               QStringLiteral("DatePattern=\"d 'de' MMMM 'de' yyyy\""),
                               QStringLiteral("TimePattern=\"H:mm:ss\"")};
    EXPECT_EQ(lines, expected);
}
