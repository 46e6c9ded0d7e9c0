// What a user meets when the connect fails: the system menu's connect, through the communication
// library, to a loopback port where nothing listens. The waiting window takes the failure as its last
// line, the tray goes to its failed state and, once for the connect asked for, a tip by the frame's
// corner says where every channel stands.
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/page_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/controls/data_tip.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

using views_testing::RunLoopUntil;

struct ShownTip {
    int x;
    int y;
    CString title;
    CString text;
    int flags;
};

class ConnectionFailureTest : public frame_testing::AppPageFrameTest<CMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        std::filesystem::copy_file(RECV_MODULE_PATH, InProgramFolder("Recv.so"));
        AddPage<CViewCutPage>();
        services.Fill(AccountPageRunner, [] { return INT_PTR{IDOK}; });
        services.Fill(TrayStateSink, [this](float state) { trayStates.push_back(state); });
        services.Fill(GetSettingsHooks().showDataTip,
                      [this](int x, int y, const CString& title, const CString& text, int flags, int) {
                          tips.push_back({x, y, title, text, flags});
                      });
    }
    void TearDown() override {
        CloseCalculationProgress();
        GetCommDataManager().RemoveAllChannels();
        GetCommDataManager().m_bLoginPending = 0;
        CUOChildFrame::ResetOncePerProcess();
        PageFrameTest::TearDown();
    }
    // The quotes channel on a loopback port that a server held a moment ago and nobody holds now.
    void AddChannelToAClosedPort() {
        WORD port = 0;
        {
            DemoQuoteServer gone{SharedDemoModel()};
            ASSERT_TRUE(gone.Listening());
            port = gone.Port();
        }
        frame_testing::WriteCurrentQuotesServer("127.0.0.1", port);
        GetCommDataManager().AddChannels(frame->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    }
    void Connect() { frame->SendMessage(WM_COMMAND, kConnectCommand, 0); }
    bool Failed() const { return !trayStates.empty() && trayStates.back() == -1.0f; }
    static CString StatusLine() {
        char text[256] = {};
        ::GetDlgItemText(CalculationProgress()->m_hWnd, CProgressDlg::kStatusLine, text, sizeof text);
        return text;
    }

    ServiceSet services;
    std::vector<float> trayStates;
    std::vector<ShownTip> tips;
};

TEST_F(ConnectionFailureTest, AFailedConnectIsTheWaitingWindowsLineTheTraysStateAndOneTip) {
    AddChannelToAClosedPort();
    OpenCalculationProgress(CProgressDlg::kModeBatch);
    Connect();
    ASSERT_TRUE(RunLoopUntil([this] { return Failed(); }));

    CString server;
    GetChannelServerName(server);
    EXPECT_EQ(StatusLine(), "登陆失败,服务器" + server + ":连接站点失败");
    EXPECT_EQ(GetCommDataManager().GetConnection(1)->GetLastErrorText(), CString("连接站点失败"));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].title, "连接/断开");
    EXPECT_EQ(tips[0].text, GetCommDataManager().GetStatusText());
    EXPECT_NE(tips[0].text.Find(server + "："), -1);
    CRect client;
    frame->GetClientRect(&client);
    CPoint corner(client.right - 5, client.bottom - 18);
    frame->ClientToScreen(&corner);
    EXPECT_EQ(tips[0].x, corner.x);
    EXPECT_EQ(tips[0].y, corner.y);
    EXPECT_EQ(static_cast<DWORD>(tips[0].flags), kTipAnchored | kTipAnchorEnd | kTipAnchorBottom)
        << "the tip ends at the corner";

    // The reconnect's next failure is no connect the user asked for: no second tip.
    trayStates.clear();
    GetCommDataManager().GetConnection(1)->Connect();
    ASSERT_TRUE(RunLoopUntil([this] { return Failed(); }));
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(ConnectionFailureTest, AConnectionTheServerDropsTurnsTheTrayToItsFailedState) {
    auto server = std::make_unique<DemoQuoteServer>(SharedDemoModel());
    ASSERT_TRUE(server->Listening());
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", server->Port());
    GetCommDataManager().AddChannels(frame->m_hWnd, 0, 1, 0, 0, 0, 0, 0, FALSE, nullptr, 0);
    Connect();
    ASSERT_TRUE(RunLoopUntil([] { return GetCommDataManager().CountConnected(nullptr) > 0; }));
    // The reconnect stays out of it: only the lost connection may turn the tray.
    GetCommDataManager().SetChannelTimer(FALSE, -1, FALSE);
    trayStates.clear();
    server.reset();
    ASSERT_TRUE(RunLoopUntil([this] { return Failed(); }));
    EXPECT_TRUE(tips.empty()) << "a break is no failed connect";
}

TEST_F(ConnectionFailureTest, WithoutAWaitingWindowTheFailureStillReachesTheTray) {
    AddChannelToAClosedPort();
    Connect();
    ASSERT_TRUE(RunLoopUntil([this] { return Failed(); }));
    EXPECT_EQ(CalculationProgress(), nullptr) << "the failure opens no waiting window of its own";
    EXPECT_EQ(tips.size(), 1u);
}

} // namespace
