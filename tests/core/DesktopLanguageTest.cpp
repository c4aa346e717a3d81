// Which language the desktop session asks for, from the variables the C library reads.
#include "platform/core/DesktopLanguage.h"
#include "support/VariableGuard.h"

#include <gtest/gtest.h>

using namespace varoziz;

TEST(DesktopLanguage, FollowsTheSessionsVariablesInTheLibrarysOrder) {
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "es_ES.UTF-8", "es"},
        {nullptr, nullptr, nullptr, "es_MX", "es"},
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "en"},
        // LC_ALL wins over LC_MESSAGES, which wins over LANG.
        {nullptr, "es_AR.UTF-8", "en_GB.UTF-8", "de_DE", "es"},
        {nullptr, nullptr, "es_CL.UTF-8@euro", "en_US.UTF-8", "es"},
        {nullptr, nullptr, "en_US.UTF-8", "es_ES.UTF-8", "en"},
        // LANGUAGE is a list of preferences: the first the program speaks is taken.
        {"fr:es:en", nullptr, nullptr, "fr_FR.UTF-8", "es"},
        {"en_GB:es", nullptr, nullptr, "es_ES.UTF-8", "en"},
        {"", nullptr, nullptr, "es_ES.UTF-8", "es"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + (c.all ? c.all : "-") +
                     " " + (c.messages ? c.messages : "-") + " " + (c.lang ? c.lang : "-"));
        const test::VariableGuard language("LANGUAGE", c.language);
        const test::VariableGuard all("LC_ALL", c.all);
        const test::VariableGuard messages("LC_MESSAGES", c.messages);
        const test::VariableGuard lang("LANG", c.lang);
        EXPECT_EQ(desktopLanguage({QStringLiteral("es")}), QString::fromLatin1(c.expected));
    }
}
