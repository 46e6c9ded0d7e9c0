#pragma once
// The function help the program ships, put where the editor and the compiler read it, for the tests
// that check what a user reads of it. A test program that includes this names the shipped settings
// folder as LMR_RUNTIME_SETTING.
#include "platform/testing/test_environment.h"

#include <fstream>
#include <sstream>

namespace formula_testing {

// False when the program's shipped help is not there.
inline bool InstallShippedFunctionHelp() {
    std::ifstream shipped(LMR_RUNTIME_SETTING "/FunctionHelp.cfg", std::ios::binary);
    if (!shipped.good())
        return false;
    std::stringstream text;
    text << shipped.rdbuf();
    platform::testing::WriteTestFile("Setting/FunctionHelp.cfg", text.str());
    return true;
}

} // namespace formula_testing
