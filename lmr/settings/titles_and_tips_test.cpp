#include "common/messages/registered_messages.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_test_util.h"
#include "platform/base/string_table.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

namespace {

struct TipRequestSeen {
    UINT message = 0;
    WPARAM wParam = 0;
    MainFrameTipRecord record;
};
TipRequestSeen g_tipRequest;

LRESULT CALLBACK tipRequestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::GetMainWindowMessage()) {
        g_tipRequest.message = message;
        g_tipRequest.wParam = wParam;
        g_tipRequest.record = *reinterpret_cast<MainFrameTipRecord*>(lParam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

class MarketTitlesTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        RegisterDemoMarkets();
        g_tipRequest = {};
    }
    void TearDown() override {
        FreeAllBourseInfo();
        SettingsFolderTest::TearDown();
    }
};

TEST_F(MarketTitlesTest, NamesOfMarketsAndGroups) {
    EXPECT_EQ(CString("全球指数"), data().GetMarketName(0x52E5));
    EXPECT_EQ(CString("全球指数"), data().GetMarketName(0x5110));
    EXPECT_EQ(CString(), data().GetMarketName(0x5210));
    EXPECT_EQ(CString(), data().GetMarketName(0x4001));
    const ServiceHandle mainFrame = GetSettingsHooks().hasMainFrame.Fill([] { return true; });
    EXPECT_EQ(CString("上海期货"), data().GetMarketName(0x4000));
    // A kind the descriptor lacks takes the exchange of its group; this group names none.
    EXPECT_EQ(CString(), data().GetMarketName(0x4003));
    EXPECT_EQ(CString(), data().GetMarketName(0x8001));
    EXPECT_EQ(CString(), data().GetMarketName(0x1101));

    const CodeInfo allA = MakeCode(0x1141, "");
    const CodeInfo other = MakeCode(0x1145, "");
    EXPECT_EQ(CString("所有A股"), data().GetBlockTitle(&allA));
    EXPECT_EQ(CString(), data().GetBlockTitle(&other));
    EXPECT_EQ(CString(), data().GetBlockTitle(nullptr));
}

TEST_F(MarketTitlesTest, AddressesHelpTextsAndTips) {
    WriteSettingsTestFile("Setting\\UserSeting\\urlconfig.ini", "[f10]\r\nip=http://127.0.0.1/f10\r\n");
    EXPECT_EQ(CString("http://127.0.0.1/f10"), data().GetUrl("f10", "ip"));
    EXPECT_EQ(CString(), data().GetUrl("f10", ""));
    EXPECT_EQ(CString(), data().GetUrl("f10", "ipex"));

    const CString help =
        WriteSettingsTestFile("Setting\\HelpID.cfg", "[强弱分析报表]\r\n看强弱。\r\n[其他]\r\n别的");
    EXPECT_EQ(CString("看强弱。\r\n"), data().GetHelpID("[强弱分析报表]"));
    EXPECT_EQ(CString("这是什么?"), data().GetHelpID("[新报表]"));
    EXPECT_EQ(CString("这是什么?"), data().GetHelpID("[新报表]"));
    EXPECT_EQ("[强弱分析报表]\r\n看强弱。\r\n[其他]\r\n别的\r\n[新报表]\r\n", ReadSettingsTestFile(help));
    EXPECT_EQ(CString("这是什么?"), data().GetHelpID(""));

    peers::HttpPeer peer;
    peer.Serve("/ok", peers::HttpReply::Page("fine"));
    EXPECT_EQ(1, data().IsUrlReachable(peer.Url("/ok").c_str()));
    EXPECT_EQ(0, data().IsUrlReachable(peer.Url("/missing").c_str()));
    EXPECT_EQ(0, data().IsUrlReachable("ftp://127.0.0.1/x"));

    HWND mainWindow = platform::testing::CreateHiddenLoggingWindow("SettingsTipMainWindow", tipRequestProc);
    ASSERT_NE(nullptr, mainWindow);
    EXPECT_EQ(0, data().SendToMainFrame(nullptr, 1000, "", "自选", 1, 2, 3, 4));
    EXPECT_EQ(0u, g_tipRequest.message);
    const ServiceHandle mainWindowFilled = GetSettingsHooks().getMainWindow.Fill([&] { return mainWindow; });
    EXPECT_EQ(0, data().SendToMainFrame(nullptr, 1000, "", "自选", 1, 2, 3, 4));
    EXPECT_EQ(g_tipRequest.message + 500, g_tipRequest.wParam);
    EXPECT_EQ(1000, g_tipRequest.record.toolId);
    EXPECT_EQ(CString("自选"), g_tipRequest.record.text);
    EXPECT_EQ(4, g_tipRequest.record.bottom);
    DestroyWindow(mainWindow);

    CString shown;
    const ServiceHandle tipShown = GetSettingsHooks().showDataTip.Fill(
        [&](int, int, const CString& title, const CString& text, int, int) { shown = title + ":" + text; });
    data().ShowTipMessage(1, 2, "标题", "内容", 0, 0);
    EXPECT_EQ(CString("标题:内容"), shown);
    platform::RegisterStringTable({{61001, "提示"}, {61002, "正文"}});
    data().ShowTipMessageById(1, 2, 61001, 61003, 0);
    EXPECT_EQ(CString("标题:内容"), shown);
    data().ShowTipMessageById(1, 2, 61001, 61002, 0);
    EXPECT_EQ(CString("提示:正文"), shown);
    bool hidden = false;
    const ServiceHandle tipHidden = GetSettingsHooks().hideDataTip.Fill([&] { hidden = true; });
    data().HideTip();
    EXPECT_TRUE(hidden);
}
