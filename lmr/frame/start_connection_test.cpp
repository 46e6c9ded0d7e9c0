// The first page frame's start of the connections: a login page only when there is a server, and the
// account page before it, which ends the program only when the user turns it down.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame.h"

#include "common/config/comm_data_manager.h"
#include "common/config/comm_thread_data.h"
#include "common/config/config_test_support.h"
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
        SetAccountPageRunner(nullptr);
        GetCommDataManager().RemoveAllChannels();
        PageFrameTest::TearDown();
    }
    // Whether a quit request waits in the thread's queue; it is taken out.
    static bool QuitPosted() {
        MSG msg;
        return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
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

TEST_F(StartConnectionTest, AConfiguredServerAsksForTheLoginPage) {
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    EXPECT_EQ(AskedAfterStart(), 1);
}

TEST_F(StartConnectionTest, TheAutoConnectSwitchConnectsWithoutAsking) {
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    SetAutoConnectFlag(TRUE);
    EXPECT_EQ(AskedAfterStart(), 0);
}

TEST_F(StartConnectionTest, OnlyATurnedDownAccountPageEndsTheStart) {
    const struct {
        const char* what;
        INT_PTR answer;
        int asked; // connect dialogs asked for
        bool quits;
    } cases[] = {
        {"signed in", IDOK, 1, false},
        {"continue without an account", IDIGNORE, 1, false},
        {"turned down", IDCANCEL, 0, true},
    };
    frame_testing::WriteCurrentQuotesServer("127.0.0.1", 7001);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int shown = 0;
        SetAccountPageRunner([&] {
            ++shown;
            return c.answer;
        });
        frame->asked = 0;
        StartConnection(frame);
        EXPECT_EQ(QuitPosted(), c.quits);
        RunUntilIdle();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(frame->asked, c.asked);
    }
}

TEST_F(StartConnectionTest, TheOfflineStartShowsNoAccountPage) {
    int shown = 0;
    SetAccountPageRunner([&] {
        ++shown;
        return static_cast<INT_PTR>(IDCANCEL);
    });
    EXPECT_EQ(AskedAfterStart(), 0);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(QuitPosted());
}

} // namespace
