/*
 * Checks what ReadableFunctionName makes of a mangled symbol: a signature, a qualified name and a
 * scope, or no result at all. The first test runs a table of symbols with their expected parts,
 * the second a list of symbols that must be refused. The two tests share no state, so a new case
 * is one more row.
 */
#include "tools/reach/function_name.h"

#include <gtest/gtest.h>

namespace {

TEST(FunctionNameTest, AFunctionIsNamedByItsSignatureWithinItsScope) {
    const struct Case {
        const char* symbol;
        const char* signature;
        // The signature without its parameters and trailing const. Cutting at the first '(' would
        // not do: "CFoo::operator()(int)" would become "CFoo::operator".
        const char* qualified;
        const char* scope;
    } cases[] = {
        {"_ZN4CFoo3BarEi", "CFoo::Bar(int)", "CFoo::Bar", "CFoo"},
        {"_ZNK4CFoo3BarEv", "CFoo::Bar() const", "CFoo::Bar", "CFoo"},
        {"_ZN4CFooC2Ev", "CFoo::CFoo()", "CFoo::CFoo", "CFoo"},
        {"_ZN4CFooD0Ev", "CFoo::~CFoo()", "CFoo::~CFoo", "CFoo"},
        {"_ZN2ns5Inner4MoveEPFviE", "ns::Inner::Move(void (*)(int))", "ns::Inner::Move", "ns::Inner"},
        {"_ZN12_GLOBAL__N_16HelperEv", "(anonymous namespace)::Helper()", "(anonymous namespace)::Helper",
         "(anonymous namespace)"},
        {"_ZL6Helperv", "Helper()", "Helper", ""},
        {"_ZNK4CFooltERKS_", "CFoo::operator<(CFoo const&) const", "CFoo::operator<", "CFoo"},
        {"_ZN4CFooclEi", "CFoo::operator()(int)", "CFoo::operator()", "CFoo"},
        {"_ZlsRSoRK4CFoo", "operator<<(std::ostream&, CFoo const&)", "operator<<", ""},
        {"_ZN4CFoo4NameB5cxx11Ev", "CFoo::Name()", "CFoo::Name", "CFoo"},
        {"ZovInitialise", "ZovInitialise", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<FunctionName> name = ReadableFunctionName(c.symbol);
        // An empty qualified name marks a row that must give no result. The loop moves on here,
        // because the checks below read through the optional.
        if (c.qualified[0] == '\0') {
            EXPECT_FALSE(name) << c.symbol << ": a name without parameters is no C++ function's";
            continue;
        }
        ASSERT_TRUE(name) << c.symbol;
        EXPECT_EQ(name->signature, c.signature);
        EXPECT_EQ(name->qualified, c.qualified);
        EXPECT_EQ(name->scope, c.scope);
    }
}

// These symbols must give an empty optional, not a partly readable name.
TEST(FunctionNameTest, TemplatesLambdasAndTheCompilersOwnFunctionsHaveNoName) {
    for (const char* symbol : {
             "_ZN4CFoo3BarIiEEvT_",                // a member function template
             "_ZNSt6vectorIiSaIiEE9push_backERKi", // a member of a class template
             "_ZZN4CFoo3BarEvENKUlvE_clEv",        // a lambda in a member function
             "_ZThn8_N4CFoo3BarEv",                // a this-adjusting thunk
             "_ZN4CFoo3BarEi.constprop.0",         // a clone
             "_GLOBAL__sub_I_foo.cpp",             // a file's static constructor
             "_Zgarbage",                          // not a name
         })
        EXPECT_FALSE(ReadableFunctionName(symbol)) << symbol;
}

} // namespace
