// The first page frame's start of the connections: a login page only when there is a server.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame.h"

#include "common/config/comm_data_manager.h"
#include "common/config/config_test_support.h"
#include "common/config/uo_config_base.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <cstring>

using namespace platform::testing;

namespace {

class ConnectDialogFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && LOWORD(wParam) == kConnectDialogCommand)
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
        PageFrameTest::TearDown();
    }
    int AskedAfterStart() {
        StartConnection(frame);
        RunUntilIdle();
        return frame->asked;
    }
};

TEST_F(StartConnectionTest, WithoutAServerNoLoginPageIsAsked) {
    EXPECT_EQ(AskedAfterStart(), 0);
}

TEST_F(StartConnectionTest, AConfiguredServerAsksForTheLoginPage) {
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    EXPECT_EQ(AskedAfterStart(), 1);
}

TEST_F(StartConnectionTest, TheAutoConnectSwitchConnectsWithoutAsking) {
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    SetAutoConnectFlag(TRUE);
    EXPECT_EQ(AskedAfterStart(), 0);
}

} // namespace
