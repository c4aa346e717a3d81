/*
 * Maps each rule to its task-file keyword through one table, searched linearly in both directions.
 */
#include "store/ReminderRule.h"

#include <array>

namespace varoziz {
namespace {

struct Keyword {
    Rule rule;
    const char16_t* text;
};

constexpr std::array<Keyword, 6> Keywords = {{{Rule::Yearly, u"Yearly"},
                                              {Rule::Monthly, u"Monthly"},
                                              {Rule::Weekly, u"Weekly"},
                                              {Rule::Daily, u"Daily"},
                                              {Rule::TodayOnly, u"TodayOnly"},
                                              {Rule::RunOnce, u"RunOnce"}}};

} // namespace

Rule ruleFromKeyword(QStringView keyword) {
    for (const Keyword& k : Keywords)
        if (keyword == QStringView(k.text))
            return k.rule;
    return Rule::None;
}

QString keywordOf(Rule rule) {
    for (const Keyword& k : Keywords)
        if (k.rule == rule)
            return QString::fromUtf16(k.text);
    // None has no table entry, so it maps to an empty string.
    return {};
}

} // namespace varoziz
