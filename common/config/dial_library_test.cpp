#include "common/config/dial_library.h"

#include "common/config/uo_config_base.h"
#include "platform/testing/test_environment.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Puts a stand-in under the name the terminal loads the dial-up library by.
void InstallDialLibrary(const char* builtModule) {
    std::filesystem::copy_file(builtModule, platform::testing::InProgramFolder("RasAPI32.so"));
}

// The library, once bound, stays for the life of the program; each test starts without it.
class DialLibraryTest : public ::testing::Test {
protected:
    void TearDown() override { platform::BringStatesToRest(); }
};

void ExpectNothingBound() {
    for (int i = 0; i < kDialFunctionCount; ++i)
        EXPECT_EQ(nullptr, GetDialFunction(static_cast<DialFunction>(i))) << i;
}

TEST_F(DialLibraryTest, AbsentLibraryLeavesDialUpOff) {
    EXPECT_EQ(nullptr, LoadDialLibrary());
    ExpectNothingBound();
}

TEST_F(DialLibraryTest, OneMissingFunctionUnbindsEverything) {
    InstallDialLibrary(DIAL_MODULE_PARTIAL_PATH);
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    CUOConfigBase config;
    EXPECT_EQ(0, config.BindDialLibrary());
    ExpectNothingBound();
    EXPECT_EQ(nullptr, GetModuleHandle("RasAPI32.DLL")) << "unloaded again";

    config.SetDialEntry("行情站点信息", "宽带");
    ASSERT_EQ(1, config.ReadInt("行情站点信息", "UseDial", 0));
    CString entry;
    EXPECT_EQ(0, config.GetDialEntry("行情站点信息", entry));
    EXPECT_TRUE(entry.IsEmpty());
}

TEST_F(DialLibraryTest, CompleteLibraryBindsAllEightAndEnablesTheEntry) {
    InstallDialLibrary(DIAL_MODULE_PATH);
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    CUOConfigBase config;
    CString entry;
    EXPECT_EQ(0, config.GetDialEntry("行情站点信息", entry)) << "dialling switched off";

    config.SetDialEntry("行情站点信息", "宽带");
    EXPECT_EQ(1, config.GetDialEntry("行情站点信息", entry));
    EXPECT_EQ(CString("宽带"), entry);
    for (int i = 0; i < kDialFunctionCount; ++i)
        EXPECT_NE(nullptr, GetDialFunction(static_cast<DialFunction>(i))) << i;
}

} // namespace
