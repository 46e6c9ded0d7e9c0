/*
 * Runs the channel questions against a real settings file in a test program folder and against the
 * process-wide communication manager. The fixture supplies the application object and a hidden
 * owner window for the channels, and WriteSite stores the site's default channel. The connection
 * test loads a fake communication library before it creates a channel. The last test needs none of
 * this and checks the fixed answers and the record reset.
 */
#include "common/config/channel_queries.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/config_test_support.h"
#include "common/config/fake_comm_library.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "platform/base/profile.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class ChannelQueriesTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        owner = platform::testing::CreateHiddenLoggingWindow("ChannelQueriesOwner");
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override {
        // The manager outlives the test, so its channels are removed here, and before the window
        // they were created with is destroyed.
        GetCommDataManager().RemoveAllChannels();
        DestroyWindow(owner);
        platform::BringStatesToRest();
    }
    // The site connects the channel whose default byte is set.
    void WriteSite(signed char channel) {
        SiteRecord site;
        ResetSitePublicInfo(site);
        site.cDefaultChannel[0] = channel;
        config.WriteSitePublicInfo(site, nullptr);
    }
    CWinApp app;
    CUOConfigBase config;
    HWND owner = nullptr;
};

TEST_F(ChannelQueriesTest, TheConfiguredKindIsTheSitesChannelByKindOrLoginServerType) {
    WriteSite(2);
    // The site holds channel 2. With kind -1 the type decides: 264 maps to 2 and matches, 258 maps
    // to 1, and 999 to 0. With another kind the type is ignored, so 258 with kind 2 matches while
    // 264 with kind 1 does not.
    const struct {
        int type;
        int kind;
        bool configured;
    } cases[] = {{264, -1, true}, {258, -1, false}, {999, -1, false}, {258, 2, true}, {264, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.configured, IsConfiguredServerKind(c.type, c.kind)) << c.type << " " << c.kind;
    // A settings file without the site record cannot be read: every kind is taken as configured.
    const CString ini = config.GetFileName();
    DeleteFile(ini);
    // Writing an unrelated section makes the file exist again, so the read fails for want of the
    // site record and not for want of a file.
    WritePrivateProfileString("其它", "键", "值", ini);
    EXPECT_TRUE(IsConfiguredServerKind(264, -1));
    EXPECT_TRUE(IsConfiguredServerKind(0, 6));
}

TEST_F(ChannelQueriesTest, AKindsServerNameComesFromItsChannelsConnection) {
    FakeCommLibrary library;
    ASSERT_TRUE(library.Loaded());
    CCommDataManager& manager = GetCommDataManager();
    ASSERT_NE(0, manager.CreateChannel(2, owner, 264, -1, nullptr, 0));
    CCommConnection* futures = manager.GetConnection(2);
    ASSERT_NE(nullptr, futures);
    // The name is put straight into the connection's record, as no server has been contacted to
    // supply one.
    std::strcpy(futures->Record().szName, "期货-A");
    EXPECT_EQ(CString("期货-A"), GetServerKindName(264));
    EXPECT_EQ(CString("未知"), GetServerKindName(258)) << "the quotes channel has no connection";
    EXPECT_EQ(CString("未知"), GetServerKindName(300)) << "a type of no channel";
    EXPECT_FALSE(IsChannelOnline(2)) << "no session";
    EXPECT_EQ(0, CountOnlineChannels());
}

TEST(ChannelQueriesFixedTest, OneServerPerChannelAndNoServerManager) {
    static_assert(IsMultiServerMode());
    static_assert(!IsServerManagerMode());
    SiteRecord site;
    // Fills the record with non-zero bytes, so that the zeros checked below can only come from the
    // reset.
    std::memset(&site, 0x5A, sizeof(site));
    ResetSitePublicInfo(site);
    const LONG version = site.nVersion;
    const LONG proxyPort = site.proxy.nPort;
    EXPECT_EQ(1, version);
    EXPECT_EQ(0, site.szCurServer[0][0]);
    EXPECT_EQ(0, proxyPort);
    EXPECT_EQ(0, site.szConfirmedUser[0]);
}

} // namespace
