/*
 * Checks CommandLine::parse against a table of argument lists. Each list is run with a program
 * name in front, as a real argv would have it, and checked for the kind of command, the file it
 * names and the hidden flag.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace varoziz;

// What each command line asks for; --hidden (written by the login entry) combines with the
// window only, and Qt's own options still start the window.
TEST(CommandLine, ReadsEachOption) {
    using Kind = CommandLine::Kind;
    struct Case {
        std::vector<const char*> args;
        Kind kind;
        const char* file;
        bool hidden;
    };
    // For a faulty option the file field carries the offending argument, as with --import lacking
    // its file and the misspelt --hiden.
    const Case cases[] = {
        {{}, Kind::Window, "", false},
        {{"--hidden"}, Kind::Window, "", true},
        {{"-platform", "offscreen", "--hidden"}, Kind::Window, "", true},
        {{"--export", "a.ics"}, Kind::Export, "a.ics", false},
        {{"--import=b.ics"}, Kind::Import, "b.ics", false},
        {{"--import"}, Kind::Error, "--import", false},
        {{"--hiden"}, Kind::Error, "--hiden", false},
        {{"--help", "--hidden"}, Kind::Help, "", false},
    };
    for (const Case& c : cases) {
        // parse takes char**, so the string literals are cast to non-const to build the array.
        std::vector<char*> argv{const_cast<char*>("varoziz")};
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        const CommandLine command = CommandLine::parse(static_cast<int>(argv.size()), argv.data());
        // The first argument labels a failing row.
        const std::string line = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(command.kind, c.kind) << line;
        EXPECT_EQ(command.file, QString::fromUtf8(c.file)) << line;
        EXPECT_EQ(command.hidden, c.hidden) << line;
    }
}
