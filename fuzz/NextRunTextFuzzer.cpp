// The next-run text under several regional settings. The first byte picks the settings; with
// its high bit clear the rest is text to read, with it set the next eight bytes are a moment
// to write. Reading never fails on any text, and whatever is read or written comes back as
// the same moment, to the second the text holds.
#include "FuzzCheck.h"

#include "calendar/DateMath.h"
#include "calendar/DateTimeValue.h"
#include "calendar/RegionalFormat.h"

#include <cmath>
#include <cstring>
#include <memory>

using namespace varoziz;

namespace {

const RegionalFormat& formatFor(std::uint8_t selector) {
    static std::array<std::unique_ptr<RegionalFormat>, 8> formats;
    const std::size_t i = selector % formats.size();
    if (!formats[i])
        formats[i] = std::make_unique<RegionalFormat>(fuzz::locales()[i]);
    return *formats[i];
}

// The moment as written: the day and the time of day cut to whole seconds.
DateTimeValue::Parts toSeconds(double value) {
    DateTimeValue::Parts parts = DateTimeValue::split(value);
    parts.msecs -= parts.msecs % 1000;
    return parts;
}

bool samePart(const DateTimeValue::Parts& a, const DateTimeValue::Parts& b) {
    return a.days == b.days && a.msecs == b.msecs;
}

bool inRange(double value) {
    if (!std::isfinite(value) || std::fabs(value) > 1e7)
        return false;
    const std::int64_t days = DateTimeValue::split(value).days;
    return days >= DateMath::FirstDayNumber && days <= DateMath::LastDayNumber;
}

void checkRoundTrip(const RegionalFormat& format, double value) {
    const QString text = format.formatDateTime(value);
    const std::optional<double> back = format.parseDateTime(QLatin1Char('*') + text);
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(samePart(DateTimeValue::split(*back), toSeconds(value)));
    const std::optional<double> day = format.parseDate(format.formatDate(value));
    FUZZ_CHECK(day.has_value());
    FUZZ_CHECK(DateTimeValue::split(*day).days == DateTimeValue::split(value).days);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const RegionalFormat& format = formatFor(data[0]);
    if (data[0] & 0x80) {
        double value = 0;
        if (size < 1 + sizeof value)
            return 0;
        std::memcpy(&value, data + 1, sizeof value);
        if (inRange(value))
            checkRoundTrip(format, value);
        return 0;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                           static_cast<qsizetype>(size - 1));
    if (const std::optional<double> value = format.parseDateTime(text)) {
        FUZZ_CHECK(inRange(*value));
        checkRoundTrip(format, *value);
    }
    if (const std::optional<double> day = format.parseDate(text))
        FUZZ_CHECK(inRange(*day));
    return 0;
}
