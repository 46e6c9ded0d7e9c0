// The formula library is the one library the program cannot do without.
#include "lmr/frame/api_compile.h"

#include "common/config/config_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Exit code 42 says Load returned 1, and 43 that it returned anything else.
constexpr int kLoadReturned = 42;

// Loads the library in a child process; its wait status.
int StatusOfALoad() {
    // A failed load ends the process it runs in, so a child takes the risk and the test run
    // survives.
    const pid_t child = fork();
    if (child == 0) {
        CApiCompile binding;
        // _exit leaves at once, without the binding's destructor or the exit handlers inherited
        // from the test program.
        _exit(binding.Load() == 1 ? kLoadReturned : kLoadReturned + 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST(ApiCompileTest, WithoutTheFormulaLibraryTheProcessEnds) {
    UseTestProgramFolder();
    const int status = StatusOfALoad();
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) >= kLoadReturned) << "Load never returns";
}

TEST(ApiCompileTest, TheLibraryIsBoundByNameOnce) {
    UseTestProgramFolder();
    std::filesystem::copy_file(FORMIX_MODULE_PATH, platform::testing::InProgramFolder("Formix.so"));
    // The child goes first: if the load fails there, the assertions stop the test before this
    // process tries it.
    const int status = StatusOfALoad();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kLoadReturned);

    CApiCompile binding;
    EXPECT_EQ(binding.CloseCompile(0), 0) << "not loaded yet: nothing is called";
    ASSERT_EQ(binding.Load(), 1);
    EXPECT_EQ(binding.Load(), 1);
    EXPECT_EQ(binding.FindExpression("NOSUCHFORMULA"), nullptr);
}

} // namespace
