// The program's binding of the download library: made once, introducing the program as the
// information site, whether the library is installed or not.
#include "lmr/frame/download_api.h"

#include "common/config/config_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(DownloadApiTest, TheBindingIsMadeOnceAndTheSiteRecordFilled) {
    UseTestProgramFolder();
    CApiDownLoad* first = GetDownloadApi();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetDownloadApi(), first);
    EXPECT_EQ(first->Load(), 0) << "no library is installed in the test's program folder";
    EXPECT_STREQ(GetInfoSiteRecord().name, "资讯站点");
    EXPECT_STREQ(GetInfoSiteRecord().shortName, "资讯");
}

} // namespace
