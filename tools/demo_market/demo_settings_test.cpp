#include "tools/demo_market/demo_settings.h"

#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DemoSettingsTest, TheDemoServerBecomesTheCurrentQuotesServerAndARewriteMovesItsPort) {
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    ResetUserPathCaches();
    for (const uint16_t port : {uint16_t{40123}, uint16_t{40124}}) {
        ASSERT_TRUE(WriteDemoServerSettings(port));
        CUOConfigBase settings;
        ServerRecord current;
        ClearServerRecord(current);
        ASSERT_EQ(settings.GetCurrentServerRecord(current, 1, nullptr, nullptr), 1);
        EXPECT_STREQ(current.szAddress, "127.0.0.1");
        EXPECT_EQ(current.wPort, port);
        EXPECT_EQ(ServerNameText(current.szName), kDemoServerName);
        CStringArray names;
        EXPECT_EQ(settings.ListServers(names, 1, nullptr), 1) << "one entry, rewritten in place";
    }
}

} // namespace
