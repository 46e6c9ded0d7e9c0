// The frame of the page templates as the user and outside programs meet it: the title bar's double
// click stretching it over the page area and back, and the main window's caption told to outside
// programs when the title changes.
#include "lmr/frame/child_frame.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame.h"
#include "lmr/settings/quote_client_registration.h"

#include "platform/base/registry.h"
#include "platform/window/frame_ids.h"
#include "platform/window/win_app.h"

#include <cstring>
#include <string>

namespace {

std::string RegisteredTitle() {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kQuoteClientKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "-";
    char data[256] = {};
    DWORD size = sizeof data;
    const LONG read = RegQueryValueEx(key, "Title", nullptr, nullptr, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS ? std::string(data, strnlen(data, size)) : "-";
}

class PageTemplateFrameTest : public frame_testing::PageFrameTest<CMainFrame, CChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        PageFrameTest::TearDown();
    }
    // The frame's rectangle in the page area's coordinates.
    CRect PlaceOfFrame() {
        CRect place;
        frame->GetWindowRect(&place);
        CWnd::FromHandle(main->m_hWndMDIClient)->ScreenToClient(&place);
        return place;
    }

    CWinApp app{"测试"};
};

TEST_F(PageTemplateFrameTest, TheTitleBarsDoubleClickStretchesTheFrameAndPutsItBack) {
    main->MDIRestore(frame);
    frame->MoveWindow(30, 20, 200, 150, TRUE);
    const CRect before = PlaceOfFrame();
    CRect area;
    CWnd::FromHandle(main->m_hWndMDIClient)->GetClientRect(&area);
    frame->ToggleMaximize();
    const CRect stretched = PlaceOfFrame();
    EXPECT_LE(stretched.left, area.left);
    EXPECT_LE(stretched.top, area.top);
    EXPECT_GE(stretched.right, area.right);
    EXPECT_GE(stretched.bottom, area.bottom);
    frame->ToggleMaximize();
    EXPECT_EQ(PlaceOfFrame(), before);
}

TEST_F(PageTemplateFrameTest, ATitleChangeTellsOutsideProgramsTheMainWindowsCaption) {
    RegDeleteKey(HKEY_CURRENT_USER, kQuoteClientKey);
    frame->SetWindowText("页面");
    frame->ModifyStyle(FWS_ADDTOTITLE, 0);
    frame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(RegisteredTitle(), "-") << "a frame that does not add to the title tells nothing";

    frame->ModifyStyle(0, FWS_ADDTOTITLE);
    main->SetWindowText("Lumora 沪深行情");
    frame->OnUpdateFrameTitle(FALSE);
    EXPECT_EQ(RegisteredTitle(), "-") << "nor when the caller does not add";
    frame->OnUpdateFrameTitle(TRUE);
    CString caption;
    main->GetWindowText(caption);
    EXPECT_EQ(RegisteredTitle(), std::string(caption.GetString()));
    CString own;
    frame->GetWindowText(own);
    EXPECT_EQ(own, CString("页面")) << "the frame's own text stays";
}

} // namespace
