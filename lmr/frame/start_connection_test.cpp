// The first page frame's start of the connections: the connect dialog, or with the auto-connect
// switch the start of the channels with the login page first, and nothing without a server.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "common/config/comm_thread_data.h"
#include "common/config/config_test_support.h"
#include "common/config/fake_comm_library.h"
#include "common/config/uo_config_base.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <cstring>

using namespace platform::testing;

namespace {

class ConnectDialogFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == kReconnectCommand)
            ++asked;
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    int asked = 0;
};

class StartConnectionTest : public frame_testing::PageFrameTest<CMDIFrameWnd, ConnectDialogFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        SetAutoConnectFlag(FALSE);
    }
    void TearDown() override {
        SetAutoConnectFlag(FALSE);
        GetCommDataManager().RemoveAllChannels();
        PageFrameTest::TearDown();
    }
    int AskedAfterStart() {
        StartConnection(frame);
        RunUntilIdle();
        return frame->asked;
    }

    FakeCommLibrary comm;
};

TEST_F(StartConnectionTest, WithoutAServerNoLoginPageIsAsked) {
    EXPECT_EQ(AskedAfterStart(), 0);
}

TEST_F(StartConnectionTest, TheChannelsReportToTheMainWindow) {
    // Every market channel exists after the start, its notices addressed to the main window, which
    // hands them to the active page frame.
    AskedAfterStart();
    for (int channel : {1, 2, 4, 5, 6}) {
        CommThreadData* entry = nullptr;
        GetCommDataManager().GetConnection(channel, &entry);
        ASSERT_NE(entry, nullptr) << channel;
        EXPECT_EQ(entry->m_hWnd, main->m_hWnd) << channel;
    }
}

TEST_F(StartConnectionTest, AConfiguredServerAsksForTheConnectDialog) {
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    int shown = 0;
    const ServiceHandle accountPageRunner = AccountPageRunner.Fill([&] {
        ++shown;
        return static_cast<INT_PTR>(IDOK);
    });
    EXPECT_EQ(AskedAfterStart(), 1);
    EXPECT_EQ(shown, 0) << "the login page comes with the connection's start";
    EXPECT_FALSE(comm.TakeCalls().find("ZovConnect") != std::string::npos);
}

TEST_F(StartConnectionTest, TheAutoConnectSwitchStartsTheChannelsAfterTheLoginPage) {
    const struct {
        const char* what;
        INT_PTR answer;
        bool quits;
    } cases[] = {
        {"signed in", IDOK, false},
        {"continue without an account", IDIGNORE, false},
        {"turned down", IDCANCEL, true},
    };
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    SetAutoConnectFlag(TRUE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForgetChannelsStarted();
        GetCommDataManager().ConnectOrDisconnect(-1);
        comm.TakeCalls();
        int shown = 0;
        const ServiceHandle accountPageRunner = AccountPageRunner.Fill([&] {
            ++shown;
            return c.answer;
        });
        StartConnection(frame);
        EXPECT_EQ(TakeQuitMessage(), c.quits);
        RunUntilIdle();
        EXPECT_EQ(frame->asked, 0) << "no connect dialog";
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(comm.TakeCalls().find("ZovConnect 127.0.0.1:7001") != std::string::npos, !c.quits);
    }
}

TEST_F(StartConnectionTest, TheOfflineStartShowsNoAccountPage) {
    int shown = 0;
    const ServiceHandle accountPageRunner = AccountPageRunner.Fill([&] {
        ++shown;
        return static_cast<INT_PTR>(IDCANCEL);
    });
    EXPECT_EQ(AskedAfterStart(), 0);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(TakeQuitMessage());
}

} // namespace
