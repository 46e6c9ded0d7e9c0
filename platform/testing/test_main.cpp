// main() of every test program: the markets' time zone, the headless display, a fresh folder per
// test, and the check that each test leaves nothing behind for the next.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/testing/leftover_check.h"

namespace platform::testing {
void InstallFolderPerTest();
}

namespace {

// CTest runs a large test program in shards, told through the environment. The shard is chosen once
// the program has filtered its tests; a child process that a test starts from the same program must
// not inherit it, or the child would find its one test in another shard and run nothing.
class ShardOnlyForThisProcess : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
    }
};

} // namespace

int main(int argc, char** argv) {
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    setenv("LMR_DISPLAY", "headless", 1);
    ::testing::InitGoogleMock(&argc, argv);
    platform::testing::InstallFolderPerTest();
    platform::testing::InstallLeftoverCheck();
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShardOnlyForThisProcess);
    return RUN_ALL_TESTS();
}
