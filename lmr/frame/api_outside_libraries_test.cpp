// The outside libraries are optional: missing, or present without the function, their wrappers
// answer nothing and the program goes on.
#include "lmr/frame/api_outside_libraries.h"

#include "common/config/config_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ApiOutsideLibrariesTest, MissingLibrariesAnswerNothing) {
    UseTestProgramFolder();
    CApiDownLoad download;
    EXPECT_EQ(download.Load(), 0);
    int record = 7;
    EXPECT_EQ(download.Operator(&record), 0);
    CApiTrade trade;
    EXPECT_EQ(trade.Load(), 0);
    EXPECT_EQ(trade.CreateTradeWindow(nullptr), nullptr);
    EXPECT_EQ(trade.GetTradeWindow(), nullptr);
    CResourceDllApi resources;
    EXPECT_EQ(resources.Load(), 0);
    EXPECT_EQ(resources.ZovLoad("C:\\lmr\\", 0), 0);
}

TEST(ApiOutsideLibrariesTest, ALibraryWithoutTheFunctionLoadsAndAnswersNothing) {
    UseTestProgramFolder();
    // Another library of the program stands in for all three: it has none of their functions.
    std::filesystem::copy_file(FAKE_RECV_PATH, platform::testing::InProgramFolder("Download.so"));
    std::filesystem::copy_file(FAKE_RECV_PATH, platform::testing::InProgramFolder("uojy.so"));
    std::filesystem::copy_file(FAKE_RECV_PATH, platform::testing::InProgramFolder("ResourceDll.so"));
    CApiDownLoad download;
    EXPECT_EQ(download.Load(), 1);
    EXPECT_EQ(download.Load(), 1) << "loaded once";
    int record = 7;
    EXPECT_EQ(download.Operator(&record), 0);
    CApiTrade trade;
    EXPECT_EQ(trade.Load(), 1);
    EXPECT_EQ(trade.CreateTradeWindow(nullptr), nullptr);
    CResourceDllApi resources;
    EXPECT_EQ(resources.Load(), 1);
    EXPECT_EQ(resources.ZovLoad("C:\\lmr\\", 0), 0);
}

} // namespace
