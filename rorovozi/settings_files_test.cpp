#include "rorovozi/settings_files.h"

#include <gtest/gtest.h>

#include "platform/base/profile.h"
#include "platform/base/secret_store.h"
#include "rorovozi/request_text.h"
#include "rorovozi/rorovozi_test_support.h"

namespace {

using rorovozi_test::ContextTest;
using rorovozi_test::WriteSettings;

class SettingsFilesTest : public ContextTest {};

TEST_F(SettingsFilesTest, ServersAreReadUntilTheFirstMissingOrEndingSection) {
    WriteSettings("[ServerInfo0]\r\nAddrType=1\r\nName=One\r\nOrderAddress=o1\r\nInfoAddress=i1\r\n"
                  "[ServerInfo1]\r\nAddrType=2\r\nName=Two\r\n"
                  "[ServerInfo3]\r\nAddrType=3\r\nName=Four\r\n");
    TradingContext& context = GetTradingContext();
    LoadTradingSettings(context);
    ASSERT_EQ(context.Servers.size(), 2u);
    EXPECT_EQ(context.Servers[0].Name, "One");
    EXPECT_EQ(context.Servers[0].OrderAddress, "o1");
    EXPECT_EQ(context.Servers[1].AddrType, 2);
    EXPECT_EQ(context.Servers[1].PortA, "8078");
    EXPECT_EQ(context.Servers[1].PortB, "8186");
    EXPECT_EQ(context.Servers[1].PortC, "8178");

    WriteSettings(
        "[ServerInfo0]\r\nAddrType=1\r\n[ServerInfo1]\r\nAddrType=-1\r\n[ServerInfo2]\r\nAddrType=2\r\n");
    LoadTradingSettings(context);
    EXPECT_EQ(context.Servers.size(), 1u);
}

TEST_F(SettingsFilesTest, TheCommonOrderHostReplacesEveryServersOwnAndAnEmptyOneChangesNothing) {
    WriteSettings("[ServerInfo0]\r\nAddrType=1\r\nOrderAddress=o1\r\nInfoAddress=i1\r\n"
                  "[ServerInfo1]\r\nAddrType=1\r\nOrderAddress=o2\r\nInfoAddress=i2\r\n",
                  "[exchange]\r\nOAddress=orders.example\r\nIAddress=\r\nportc=9100\r\n");
    TradingContext& context = GetTradingContext();
    LoadTradingSettings(context);
    ASSERT_EQ(context.Servers.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(context.Servers[i].OrderAddress, "orders.example");
        EXPECT_EQ(context.Servers[i].PortC, "9100");
    }
    EXPECT_EQ(context.Servers[0].InfoAddress, "i1");
    EXPECT_EQ(context.Servers[1].InfoAddress, "i2");
}

TEST_F(SettingsFilesTest, AccountIdentityLosesItsSpacesAndTheNicknameFallsBack) {
    struct Case {
        std::string account;
        const char* mobile;
        const char* nick;
        const char* userId;
        const char* nickName;
    };
    const Case cases[] = {
        {platform::ProtectSecret("t r a d e r"), "", "", "trader", "游客"},
        {platform::ProtectSecret("trader"), "13800000000", "", "trader", "13800000000"},
        // As an older main program handed it over.
        {"trader", "13800000000", "小王", "trader", "小王"},
        {"", "", "", "", "游客"},
        // Altered on the way: no account, so no login.
        {platform::ProtectSecret("trader").substr(0, 40), "", "", "", "游客"},
    };
    TradingContext& context = GetTradingContext();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        WriteSettings("[ServerInfo0]\r\nLmrAccount=" + c.account + "\r\nMobile=" + c.mobile +
                      "\r\nNickName=" + c.nick + "\r\n");
        LoadAccountIdentity(context);
        EXPECT_EQ(context.UserId, c.userId);
        EXPECT_EQ(context.Password, c.userId);
        EXPECT_GBK_EQ(c.nickName, context.NickName);
    }
}

TEST_F(SettingsFilesTest, ErrorTextsAreKeptUnderTheirNumbers) {
    WriteSettings("[Error]\r\n-1018=accepted\r\n5=five\r\n05=five again\r\nx=no number\r\n");
    TradingContext& context = GetTradingContext();
    LoadTradingSettings(context);
    EXPECT_EQ(context.ErrorTexts[-1018], "accepted");
    EXPECT_EQ(context.ErrorTexts[5], "five again");
    EXPECT_EQ(context.ErrorTexts[0], "no number");
}

TEST_F(SettingsFilesTest, TheSavedAccountIsStoredProtectedAndTheOlderFormIsStillRead) {
    TradingContext& context = GetTradingContext();
    WriteSettings("[ServerInfo0]\r\nAddrType=1\r\n[ServerInfo1]\r\nAddrType=1\r\nAccount=" +
                  EncodeRequestText("old|secret") + "\r\n[ServerInfo2]\r\nAddrType=1\r\nAccount=\r\n");
    LoadTradingSettings(context);
    ASSERT_EQ(context.Servers.size(), 3u);
    EXPECT_EQ(context.Servers[1].SavedUserId, "old");
    EXPECT_EQ(context.Servers[1].SavedPassword, "secret");
    EXPECT_EQ(context.Servers[2].SavedUserId, "");
    EXPECT_EQ(context.Servers[2].SavedPassword, "");

    context.ServerIndex = 2;
    context.UserId = context.Password = "trader01";
    SaveLogin(context);
    char stored[260] = {};
    GetPrivateProfileString("ServerInfo2", "Account", "", stored, sizeof stored, context.ConfigPath.c_str());
    EXPECT_TRUE(platform::IsProtectedSecret(stored));
    EXPECT_EQ(std::string(stored).find("trader01"), std::string::npos);
    EXPECT_EQ(GetPrivateProfileInt("Default", "ServerID", -1, context.ConfigPath.c_str()), 2u);
    LoadTradingSettings(context);
    EXPECT_EQ(context.Servers[2].SavedUserId, "trader01");
    EXPECT_EQ(context.Servers[2].SavedPassword, "trader01");
}

TEST_F(SettingsFilesTest, ASelectedServerOutsideTheListIsNone) {
    WriteSettings("[ServerInfo0]\r\nAddrType=1\r\n[Default]\r\nServerID=4\r\n");
    TradingContext& context = GetTradingContext();
    LoadTradingSettings(context);
    EXPECT_EQ(context.ServerIndex, 4);
    EXPECT_EQ(context.SelectedServer(), nullptr);
    context.ServerIndex = -1;
    EXPECT_EQ(context.SelectedServer(), nullptr);
    context.ServerIndex = 0;
    EXPECT_NE(context.SelectedServer(), nullptr);
}

TEST_F(SettingsFilesTest, TheSymbolMapFallsBackToAudusd) {
    WriteSettings("[map]\r\n3=EURUSD\r\n");
    EXPECT_EQ(MappedSymbol(GetTradingContext(), 3), "EURUSD");
    EXPECT_EQ(MappedSymbol(GetTradingContext(), 4), "AUDUSD");
}

} // namespace
