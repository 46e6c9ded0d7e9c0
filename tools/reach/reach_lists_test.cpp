/*
 * Checks how the lines of the two lists are read and which functions their entries match. The
 * texts go through ReadAllowedList or ReadPendingList from a string stream, and the entries that
 * come back are tried with Matches on functions made up by the helper below. No object files or
 * link maps are needed.
 */
#include "tools/reach/reach_lists.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

UnreachedFunction Function(const std::string& file, const std::string& scope, const std::string& qualified,
                           const std::string& signature) {
    // The inner braces take the signature first and the scope last, the reverse of the parameters.
    // They are strings alike, so a swap would still compile. Matches does not look at the 1.
    return {file, 1, {signature, qualified, scope}};
}

TEST(ReachListsTest, AnAllowedEntryNamesAReasonAndNoMoreThanOneClass) {
    const struct Case {
        // Lines are trimmed before the separator is looked for: "CFoo::Bar | " becomes "CFoo::Bar
        // |", which no longer holds " | " and is a fault. In "CFoo::*::*" the first '*' is at
        // index 6, not at the last index 9, so the pattern is refused.
        const char* line;
        bool read;
    } cases[] = {
        {"CFoo::Bar | nothing uses it", true},
        {"CFoo::Bar(int) const | nothing uses it", true},
        {"CFoo::CFoo(CWnd*) | a pointer among the parameters", true},
        {"CFoo::* | a stand-in kept for its interface", true},
        {"Outer::Inner::* | nested", true},
        {"FreeFunction | a fuzz entry point", true},
        {"command 30045 | nothing sends it", true},
        {"CFoo::Bar", false},
        {"CFoo::Bar | ", false},
        {" | no pattern", false},
        {"* | everything", false},
        {"CFoo* | prefix", false},
        {"C*::Bar | several classes", false},
        {"CFoo::*::* | deeper", false},
        {"(anonymous namespace)::* | every file", false},
        {"command | no id", false},
        {"command 3004x | not a number", false},
    };
    for (const Case& c : cases) {
        // The comment and the empty line give no entry but are counted, which puts the tested line
        // at number 3.
        std::istringstream in(std::string("# a comment\n\n") + c.line + "\n");
        std::vector<std::string> faults;
        const std::vector<AllowedEntry> entries = ReadAllowedList(in, faults);
        EXPECT_EQ(entries.size(), c.read ? 1u : 0u) << c.line;
        EXPECT_EQ(faults.size(), c.read ? 0u : 1u) << c.line;
        if (!faults.empty()) {
            EXPECT_EQ(faults.front().substr(0, 2), "3:") << "the line number comes first";
        }
    }
}

TEST(ReachListsTest, PatternsMatchTheirFunctionClassOrSignature) {
    const UnreachedFunction bar = Function("a.cpp", "CFoo", "CFoo::Bar", "CFoo::Bar(int) const");
    const UnreachedFunction inner =
        Function("a.cpp", "CFoo::Inner", "CFoo::Inner::Bar", "CFoo::Inner::Bar()");
    const UnreachedFunction free = Function("b.cpp", "", "Bar", "Bar()");
    const struct Case {
        // Names are compared whole: "Bar" does not match CFoo::Bar, "CFoo::*" does not take in
        // CFoo::Inner, and "CFoo::Bar(int)" misses the const function.
        const char* pattern;
        std::vector<bool> matches; // bar, inner, free
    } cases[] = {
        {"CFoo::Bar", {true, false, false}},       {"CFoo::Bar(int) const", {true, false, false}},
        {"CFoo::Bar(int)", {false, false, false}}, {"CFoo::*", {true, false, false}},
        {"CFoo::Inner::*", {false, true, false}},  {"Bar", {false, false, true}},
        {"command 29795", {false, false, false}},
    };
    for (const Case& c : cases) {
        std::istringstream in(std::string(c.pattern) + " | why");
        std::vector<std::string> faults;
        const std::vector<AllowedEntry> entries = ReadAllowedList(in, faults);
        ASSERT_EQ(entries.size(), 1u) << c.pattern;
        EXPECT_EQ((std::vector<bool>{Matches(entries[0], bar), Matches(entries[0], inner),
                                     Matches(entries[0], free)}),
                  c.matches)
            << c.pattern;
    }
}

TEST(ReachListsTest, APendingEntryNamesOneFunctionOfOneFileOrOneCommand) {
    std::istringstream in("# issue\na.cpp | CFoo::Bar(int) const\nb.cpp\ncommand 30066 | the report menu\n"
                          "command x | the report menu\n");
    std::vector<std::string> faults;
    const std::vector<PendingEntry> entries = ReadPendingList(in, faults);
    // Entries keep the order of their lines, so the function comes first and the command second.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(faults.size(), 2u) << "a line without its function, a command without its number";
    EXPECT_EQ(entries[1].command, 30066u);
    // The function's file and signature repeat the entry's text, so it is the entry's command id
    // that rules out a match.
    EXPECT_FALSE(Matches(entries[1], Function("command 30066", "", "the report menu", "the report menu")));
    EXPECT_TRUE(Matches(entries[0], Function("a.cpp", "CFoo", "CFoo::Bar", "CFoo::Bar(int) const")));
    EXPECT_FALSE(Matches(entries[0], Function("c.cpp", "CFoo", "CFoo::Bar", "CFoo::Bar(int) const")));
    EXPECT_FALSE(Matches(entries[0], Function("a.cpp", "CFoo", "CFoo::Bar", "CFoo::Bar(int)")));
}

} // namespace
