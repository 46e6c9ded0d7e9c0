// The first page frame's start of the connections: a login page only when there is a server.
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

class StartConnectionTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetUserPath(kUserPathSettings, 0);
        GetCommDataManager();
        CUOChildFrame::ResetOncePerProcess();
        SetAutoConnectFlag(FALSE);
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame = new ConnectDialogFrame;
        ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), main));
    }
    void TearDown() override {
        SetAutoConnectFlag(FALSE);
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        WindowTest::TearDown();
    }
    void ConfigureServer(const char* address, WORD port) {
        CUOConfigBase config;
        const CString ini = GetCommIniPath();
        SiteRecord site;
        ClearSiteRecord(site);
        config.WriteSitePublicInfo(site, ini);
        ServerRecord record;
        ClearServerRecord(record);
        std::strcpy(record.szName, "行情-A");
        std::strcpy(record.szAddress, address);
        record.wPort = port;
        config.WriteServerRecord("行情-A", record, ini);
        config.SaveCurrentServer("行情-A", 1, ini);
    }
    int AskedAfterStart() {
        StartConnection(frame);
        RunUntilIdle();
        return frame->asked;
    }
    CMDIFrameWnd* main = nullptr;
    ConnectDialogFrame* frame = nullptr;
};

TEST_F(StartConnectionTest, WithoutAServerNoLoginPageIsAsked) {
    EXPECT_EQ(AskedAfterStart(), 0);
}

TEST_F(StartConnectionTest, AConfiguredServerAsksForTheLoginPage) {
    ConfigureServer("127.0.0.1", 7001);
    EXPECT_EQ(AskedAfterStart(), 1);
}

TEST_F(StartConnectionTest, TheAutoConnectSwitchConnectsWithoutAsking) {
    ConfigureServer("127.0.0.1", 7001);
    SetAutoConnectFlag(TRUE);
    EXPECT_EQ(AskedAfterStart(), 0);
}

} // namespace
