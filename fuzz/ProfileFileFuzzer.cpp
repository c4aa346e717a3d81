// The settings file on arbitrary contents: reading gives usable values, and what is written
// back reads as the same settings.
#include "FuzzCheck.h"

#include "calendar/RegionalFormat.h"
#include "platform/core/ProfileFile.h"
#include "store/Settings.h"

using namespace varoziz;

namespace {

// Truncation toward zero compares whole days only, so 45000.2 and 45000.9 match and only the date
// must survive the round trip.
bool sameDay(double a, double b) {
    return static_cast<long long>(a) == static_cast<long long>(b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built once and reused by every run of the target.
    static const RegionalFormat format(fuzz::locales()[0]);
    SettingsContext context;
    context.dataDir = QStringLiteral("/data");
    // The context is fixed and the same for both reads, so any difference between them comes from
    // the written text alone.
    context.today = 45000.5;

    ProfileFile file{QString()};
    file.loadFromText(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const Settings first = ReadIni(file, context, format);

    // The settings read from the fuzzed text are written back into the same ProfileFile. Its text
    // is then loaded into a fresh one and read again, and each check below compares that second
    // reading with the first.
    WriteIni(file, first, format);
    ProfileFile again{QString()};
    again.loadFromText(file.text());
    const Settings second = ReadIni(again, context, format);

    // Position and size must come back exactly, so any clamping or rounding on reading has to be
    // stable on a second pass.
    FUZZ_CHECK(second.top == first.top && second.left == first.left);
    FUZZ_CHECK(second.width == first.width && second.height == first.height);
    FUZZ_CHECK(sameDay(second.lastShownDate, first.lastShownDate));
    FUZZ_CHECK(second.ShowExitForm == first.ShowExitForm);
    FUZZ_CHECK(second.OpFTop == first.OpFTop && second.OpFLeft == first.OpFLeft);
    FUZZ_CHECK(second.StartWithWindows == first.StartWithWindows);
    FUZZ_CHECK(second.Clock24 == first.Clock24 && second.ShowDelMsg == first.ShowDelMsg);
    FUZZ_CHECK(second.LastColumnClicked == first.LastColumnClicked);
    FUZZ_CHECK(second.LanguageCode == first.LanguageCode);
    FUZZ_CHECK(second.SoundDir == first.SoundDir);
    FUZZ_CHECK(second.ShowLateMsg == first.ShowLateMsg);
    FUZZ_CHECK(second.MinToTaskBar == first.MinToTaskBar && second.MinToTray == first.MinToTray &&
               second.NoStartMin == first.NoStartMin);
    FUZZ_CHECK(second.OnTop == first.OnTop && second.ClickMinTaskBar == first.ClickMinTaskBar &&
               second.ClickMinTray == first.ClickMinTray);
    FUZZ_CHECK(second.fontName == first.fontName && second.fontColor == first.fontColor &&
               second.fontSize == first.fontSize && second.fontBold == first.fontBold &&
               second.fontItalic == first.fontItalic);
    FUZZ_CHECK(second.SortDescending == first.SortDescending);
    return 0;
}
