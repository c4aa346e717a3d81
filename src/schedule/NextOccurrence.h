#pragma once

#include "store/ReminderRule.h"

#include <QStringView>

#include <optional>

namespace varoziz {

// The first occurrence of a repeating rule that is later than now (by at least a
// millisecond), counted from the stored run and keeping its time of day. parameter is the
// record's rule parameter ("1" for Yearly). Nothing for "RunOnce" and None, for a parameter
// that cannot be read, and when the occurrence would fall after the year 9999.
std::optional<double> nextOccurrence(Rule rule, QStringView parameter, double storedRun,
                                     double now);

} // namespace varoziz
