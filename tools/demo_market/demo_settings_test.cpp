#include "tools/demo_market/demo_settings.h"

#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DemoSettingsTest, TheDemoServerBecomesTheCurrentServerOfItsChannelsAndARewriteMovesItsPort) {
    std::filesystem::create_directories(platform::testing::InProgramFolder("Setting"));
    ResetUserPathCaches();
    for (const uint16_t port : {uint16_t{40123}, uint16_t{40124}}) {
        ASSERT_TRUE(WriteDemoServerSettings(port));
        CUOConfigBase settings;
        // Quotes, futures, foreign exchange and Hong Kong.
        for (const int channel : {1, 2, 4, 5}) {
            ServerRecord current;
            ClearServerRecord(current);
            ASSERT_EQ(settings.GetCurrentServerRecord(current, channel, nullptr, nullptr), 1) << channel;
            EXPECT_STREQ(current.szAddress, "127.0.0.1");
            EXPECT_EQ(current.wPort, port);
            EXPECT_EQ(ServerNameText(current.szName), DemoServerName(channel));
            CStringArray names;
            EXPECT_EQ(settings.ListServers(names, channel, nullptr), 1) << "one entry, rewritten in place";
        }
    }
    EXPECT_EQ(DemoServerName(2), "期货-演示");
}

} // namespace
