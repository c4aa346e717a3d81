#pragma once

#include <QString>
#include <QStringView>

namespace varoziz {

// How a reminder repeats. The task file names the rule by a keyword; only the store reads and
// writes those keywords.
enum class Rule { Yearly, Monthly, Weekly, Daily, TodayOnly, RunOnce, None };

// The rule of a keyword line; any text but the six keywords is None (never due).
Rule ruleFromKeyword(QStringView keyword);
// The keyword stored for a rule; empty for None.
QString keywordOf(Rule rule);

} // namespace varoziz
