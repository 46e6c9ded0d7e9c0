// The program's binding of the download library: made once, introducing the program as the
// information site on its first use only, whether the library is installed or not. The binding goes
// with each test, so each meets the first use.
#include "lmr/frame/update/download_api.h"

#include "common/config/config_test_support.h"
#include "platform/base/modules.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class DownloadApiTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
    void TearDown() override { platform::BringStatesToRest(); }
};

TEST_F(DownloadApiTest, WithoutTheLibraryTheBindingIsStillMadeOnceAndTheSiteRecordFilled) {
    CApiDownLoad* first = GetDownloadApi();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDownloadApi(), first);
    EXPECT_EQ(first->Load(), 0) << "no library is installed in the test's program folder";
    EXPECT_STREQ(GetInfoSiteRecord().name, "资讯站点");
    EXPECT_STREQ(GetInfoSiteRecord().shortName, "资讯");
}

TEST_F(DownloadApiTest, TheFirstUseIntroducesTheProgramToTheLibraryOnce) {
    CWinApp app("测试");
    std::filesystem::copy_file(FAKE_DOWNLOAD_PATH, platform::testing::InProgramFolder("Download.so"));
    CApiDownLoad* binding = GetDownloadApi();
    EXPECT_EQ(GetDownloadApi(), binding);
    HMODULE library = LoadLibrary("Download.dll");
    ASSERT_NE(library, nullptr);
    const auto calls = reinterpret_cast<const char* (*)()>(GetProcAddress(library, "FakeDownloadCalls"));
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(std::string(calls()), "测试|资讯站点|资讯|0xa0000\n");
    FreeLibrary(library);
}

} // namespace
