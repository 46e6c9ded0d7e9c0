// The trading window's session against the loopback service, on the fake clock.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/base/profile.h"
#include "platform/window/paint_api.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/trading_window_test_support.h"

namespace {

using peers::HttpReply;
using platform::testing::ServeUntil;
using rorovozi_test::TradingWindowTest;

class TradingSessionTest : public TradingWindowTest {};

TEST_F(TradingSessionTest, ASessionLogsInTellsTheBarAndPollsTheShownTabAndKeepsAlive) {
    Open(true);
    Command(kStartTradingSessionCommand);
    ASSERT_TRUE(ServeUntil([] { return GetTradingContext().SignedIn(); }));
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("prices") == 1; }));
    EXPECT_EQ(peer_->Count("login:trader01|trader01"), 1u);
    EXPECT_EQ(peer_->Count("orders:"), 0u);

    const auto infos = RecordsTagged(kSessionInfoTag);
    ASSERT_EQ(infos.size(), 1u);
    ASSERT_EQ(infos[0].bytes.size(), 268u);
    const std::string& info = infos[0].bytes;
    int32_t head[2];
    std::memcpy(head, info.data(), sizeof head);
    EXPECT_EQ(head[0], 0);
    EXPECT_EQ(head[1], 2);
    EXPECT_EQ(info.substr(8, 128), std::string("127.0.0.1") + std::string(128 - 9, '\0'));
    EXPECT_EQ(info.substr(136, 132), std::string("trader01") + std::string(132 - 8, '\0'));

    // The first poll follows the login within 150 ms, then one every 3 seconds.
    Advance(150);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("orders:1") == 1; }));
    AwaitReplies();
    Advance(2999);
    Advance(1);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("orders:1") == 2; }));
    EXPECT_EQ(peer_->Count("active:"), 0u);
    AwaitReplies();
    Advance(7000 - 3150);
    ASSERT_TRUE(ServeUntil([&] {
        return peer_->Count("active:trader01|" + GetTradingContext().SessionKey) == 1 &&
               peer_->Count("orders:1") == 3;
    }));

    // Another tab is asked for at once.
    NMHDR change{window_->Tabs().GetSafeHwnd(), CRorovoziDlg::kTabs, static_cast<UINT>(TCN_SELCHANGE)};
    window_->Tabs().SetCurSel(CRorovoziDlg::kPendingTab);
    SendMessage(window_->GetSafeHwnd(), WM_NOTIFY, CRorovoziDlg::kTabs, reinterpret_cast<LPARAM>(&change));
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("orders:2") == 1; }));
    window_->Tabs().SetCurSel(CRorovoziDlg::kAccountTab);
    SendMessage(window_->GetSafeHwnd(), WM_NOTIFY, CRorovoziDlg::kTabs, reinterpret_cast<LPARAM>(&change));
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("userdata:trader01") == 1; }));
}

TEST_F(TradingSessionTest, TheAccountTabDrawsTheSummaryInTwoColumnsWithRulesUnderTheLeftOne) {
    Open(false);
    SignIn();
    window_->Tabs().SetCurSel(CRorovoziDlg::kAccountTab);
    NMHDR change{window_->Tabs().GetSafeHwnd(), CRorovoziDlg::kTabs, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessage(window_->GetSafeHwnd(), WM_NOTIFY, CRorovoziDlg::kTabs, reinterpret_cast<LPARAM>(&change));
    ASSERT_TRUE(
        ServeUntil([] { return GetTradingContext().Downloader->KeptReply(kUserDataReply) != nullptr; }));
    window_->RedrawWindow();
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(window_->List().GetStyle() & WS_VISIBLE);
    const HWND hwnd = window_->GetSafeHwnd();
    // A rule one pixel high under each left row, from the left edge.
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(platform::WindowPixel(hwnd, POINT{10, 77 + 30 * row}), RGB(50, 50, 50)) << row;
        EXPECT_NE(platform::WindowPixel(hwnd, POINT{10, 78 + 30 * row}), RGB(50, 50, 50)) << row;
    }
    // Light text where the captions of both columns stand, none between them.
    auto lightIn = [&](int left, int top, int right, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (GetRValue(platform::WindowPixel(hwnd, POINT{x, y})) > 150)
                    return true;
        return false;
    };
    EXPECT_TRUE(lightIn(50, 50, 90, 72));
    EXPECT_TRUE(lightIn(350, 50, 390, 72));
    EXPECT_TRUE(lightIn(350, 140, 390, 162));
    EXPECT_FALSE(lightIn(300, 50, 340, 160));
}

TEST_F(TradingSessionTest, AKeepAliveWithoutTrueEndsTheSessionAndLogsInAgain) {
    Open(true);
    SignIn();
    const std::string firstKey = GetTradingContext().SessionKey;
    peer_->Script("active:", HttpReply::Page("FALSE"));
    Advance(7000);
    ASSERT_TRUE(
        ServeUntil([&] { return peer_->Count("login:") == 2 && peer_->Count("logout:trader01") >= 1; }));
    ASSERT_TRUE(ServeUntil([] { return GetTradingContext().SignedIn(); }));
    EXPECT_NE(GetTradingContext().SessionKey, firstKey);
}

TEST_F(TradingSessionTest, AKeepAliveSayingTrueInSmallLettersKeepsTheSession) {
    Open(true);
    SignIn();
    peer_->Script("active:", HttpReply::Page("session is true"));
    Advance(7000);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("active:") == 1; }));
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(GetTradingContext().SignedIn());
    EXPECT_EQ(peer_->Count("login:"), 1u);
}

TEST_F(TradingSessionTest, ARefusedLoginLeavesTheWindowSignedOutAndSilent) {
    Open(true);
    peer_->Script("login:", HttpReply::Page("-1010"));
    Command(kStartTradingSessionCommand);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("login:") == 1 && peer_->Count("prices") == 1; }));
    Advance(150);
    Advance(3000);
    EXPECT_FALSE(GetTradingContext().SignedIn());
    EXPECT_EQ(peer_->Count("orders:"), 0u);
    EXPECT_TRUE(answers_.Requests().empty());
}

TEST_F(TradingSessionTest, WithoutAnAccountThereIsNoLoginAndNoPoll) {
    rorovozi_test::WriteSettings(rorovozi_test::ConfigFixture("127.0.0.1", "127.0.0.1", ""));
    Open(true);
    Command(kStartTradingSessionCommand);
    platform::testing::RunUntilIdle();
    const size_t workers = GetTradingContext().Downloader->WorkerCount();
    Advance(7000);
    EXPECT_EQ(GetTradingContext().Downloader->WorkerCount(), workers + 1); // the keep-alive
    Advance(7000);
    EXPECT_EQ(peer_->Count("login:"), 0u);
    EXPECT_EQ(peer_->Count("orders:"), 0u);
    EXPECT_FALSE(GetTradingContext().SignedIn());
}

// The account the main program hands over reaches the service as it is, whatever characters it holds.
TEST_F(TradingSessionTest, AnAccountWithQueryCharactersReachesTheServiceWhole) {
    rorovozi_test::WriteSettings(rorovozi_test::ConfigFixture("127.0.0.1", "127.0.0.1", "li&type=3"));
    Open(true);
    SignIn();
    EXPECT_EQ(peer_->Count("login:li&type=3|li&type=3"), 1u);
    window_->Tabs().SetCurSel(CRorovoziDlg::kAccountTab);
    NMHDR change{window_->Tabs().GetSafeHwnd(), CRorovoziDlg::kTabs, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessage(window_->GetSafeHwnd(), WM_NOTIFY, CRorovoziDlg::kTabs, reinterpret_cast<LPARAM>(&change));
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("userdata:li&type=3") == 1; }));
}

TEST_F(TradingSessionTest, ASelectedServerOutsideTheListGivesNoLogin) {
    std::string config = rorovozi_test::ConfigFixture();
    config.replace(config.find("ServerID=0"), 10, "ServerID=5");
    rorovozi_test::WriteSettings(config);
    Open(true);
    Command(kStartTradingSessionCommand);
    platform::testing::RunUntilIdle();
    Advance(150);
    EXPECT_EQ(peer_->Count("login:"), 0u);
    EXPECT_FALSE(GetTradingContext().SignedIn());
}

TEST_F(TradingSessionTest, ASuccessfulLoginIsSavedAndClosingLogsOutOnTheOrderPort) {
    Open(true);
    SignIn();
    ASSERT_TRUE(ServeUntil([] {
        char stored[260] = {};
        GetPrivateProfileString("ServerInfo0", "Account", "", stored, sizeof stored,
                                GetTradingContext().ConfigPath.c_str());
        return stored[0] != '\0';
    }));
    peer_->ClearTrace();
    Command(IDCANCEL);
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("logout:trader01") == 1; }));
    EXPECT_FALSE(window_->IsWindowVisible());
}

TEST_F(TradingSessionTest, APasswordChangeIsReportedAndItsSuccessEndsTheSession) {
    Open(true);
    SignIn();
    struct Case {
        int code;
        const char* message;
    };
    const Case cases[] = {
        {7, "密码修改失败:七号错误"}, {8, "密码修改失败:8"}, {-1029, "密码修改成功，请重新登录交易系统！"}};
    for (const Case& c : cases) {
        Command(kPasswordChangedCommand, c.code);
        platform::testing::RunUntilIdle();
        EXPECT_GBK_EQ(c.message, answers_.Requests().back().text);
    }
    EXPECT_FALSE(GetTradingContext().SignedIn());
}

} // namespace
