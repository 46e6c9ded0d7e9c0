/*
 * Shows the live notice twice and then double-clicks it, with a bare CWnd as the program's main
 * window and a recording frame as the active page. The fixture registers that main window with the
 * application object, so that the program has one to bring forward, and TearDown clears the
 * registration before the window is destroyed.
 */
#include "lmr/chat/vedio_warn_dlg.h"

#include "lmr/chat/chat_test_support.h"
#include "lmr/views/views_test_support.h"

#include "platform/gdi/sys_metrics.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

using namespace chat_testing;

namespace {

// The main window of the test: it counts the commands its page frame would get.
class VideoNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetUserPath(4, 0);
        InstallChatFiles();
        main.CreateEx(0, AfxRegisterWndClass(0), "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                      CRect(0, 0, 400, 300), nullptr, 0);
        app.m_pMainWnd = &main;
        ASSERT_TRUE(notice.CreateNotice(main.m_hWnd));
    }
    void TearDown() override {
        ::DestroyWindow(notice.GetHWND());
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        platform::BringStatesToRest();
    }

    CWinApp app{"测试"};
    CWnd main;
    CVedioWarnDlg notice;
};

} // namespace

TEST_F(VideoNoticeTest, TheNoticeSitsBelowTheWorkAreasCornerAndADoubleClickHidesIt) {
    const CString message = "早盘直播 - 王老师    正在直播"; // 28 bytes
    notice.ShowNotice("20:00 - 21:00", message);
    EXPECT_EQ(CString("20:00 - 21:00"), notice.GetLastTime());
    RECT work{}, place{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    ::GetWindowRect(notice.GetHWND(), &place);
    // The offsets match kLeftOffset and kTopOffset: a work area that starts at 0,0 puts the notice
    // at 30,100.
    EXPECT_EQ(work.left + 30, place.left);
    EXPECT_EQ(work.top + 100, place.top);
    EXPECT_EQ(80, place.bottom - place.top);
    EXPECT_TRUE(::IsWindowVisible(notice.GetHWND()));

    // The same text twice over needs more room, so the notice grows from 80 to 120 pixels high.
    notice.ShowNotice("20:00 - 21:00", message + message);
    ::GetWindowRect(notice.GetHWND(), &place);
    EXPECT_EQ(120, place.bottom - place.top);

    // Frames free themselves with their windows.
    auto* pages = new CMDIFrameWnd;
    ASSERT_TRUE(pages->Create(nullptr, "页面区", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200)));
    auto* frame = new views_testing::RecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 50, 50), pages));
    SetLastActiveChildFrame(frame);
    ::ShowWindow(main.m_hWnd, SW_MINIMIZE);
    ::SendMessage(notice.GetHWND(), WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    // Anything the double click posted is handled before the checks.
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(::IsIconic(main.m_hWnd)) << "the program comes back";
    EXPECT_EQ(frame->trace, std::vector<std::string>{"command30097"})
        << "the active page opens the video page";
    EXPECT_FALSE(::IsWindowVisible(notice.GetHWND()));
    // The frame deletes itself with its window, so the record of it is cleared first and no
    // dangling pointer remains.
    SetLastActiveChildFrame(nullptr);
    pages->DestroyWindow();
}
