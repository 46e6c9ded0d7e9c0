// The HTML tool bar: where the menu bar stands in it, and the main window that makes it in its menu
// bar's place when the menu options ask for it, with the page's hole over the menu bar.
#include "lmr/info/web/html_tool_bar.h"

#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/info/web/html_info_dlg.h"

#include "common/config/ini_file.h"
#include "platform/gdi/gdi_api.h"

#include <gtest/gtest.h>

namespace {

TEST(MenuBarPlacementTest, AlignmentsOffsetsAndTheClampsOfRightAndBottom) {
    // A client area 800 wide and 21 high, grown by 4 pixels at the top and the bottom, gives -4 to
    // 25. Bottom alignment leaves those 4 pixels free again: 25 - 4 - 19 = 2, so the bar ends at
    // 21. Centring halves what is left over: (800 - 300) / 2 = 250 across, and -4 + (29 - 19) / 2
    // = 1 down.
    const CRect area(0, -4, 800, 25);
    const CSize bar(300, 19);
    const struct {
        MenuBarPlacement placement;
        CRect expected;
    } cases[] = {
        {{2, 3, 0, 0}, CRect(250, 2, 550, 21)},  {{1, 1, 0, 0}, CRect(0, -4, 300, 15)},
        {{0, 0, 0, 0}, CRect(500, -4, 800, 15)}, {{2, 2, 0, 0}, CRect(250, 1, 550, 20)},
        {{1, 7, 10, 3}, CRect(10, -1, 310, 18)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceMenuBar(area, bar, c.placement), c.expected)
            << c.placement.align << "," << c.placement.verticalAlign;
    // Wider and higher than the area: right and bottom alignment stop at 0, the others do not.
    const CSize large(900, 40);
    // Unclamped, right alignment would give 800 - 900 = -100 and bottom alignment 25 - 4 - 40 =
    // -19; both become 0.
    EXPECT_EQ(PlaceMenuBar(area, large, {0, 3, 0, 0}).TopLeft(), CPoint(0, 0));
    // Centring may go negative: (800 - 900) / 2 = -50 across, and -4 + (29 - 40) / 2 = -9 down, as
    // -11 / 2 is cut to -5.
    EXPECT_EQ(PlaceMenuBar(area, large, {2, 2, 0, 0}).TopLeft(), CPoint(-50, -9));
}

using namespace main_frame_testing;

class HtmlToolBarTest : public MainFrameTest {
protected:
    // The options, the page and the maker are all in place before the constructor runs, so the
    // frame cannot start on older values.
    CMainFrame* MakeMainFrame() override {
        const CString options = FilterMenuPath();
        WriteIniInt("IE菜单条", "参数", 5, options);
        WriteIniInt("IE菜单条", "高度", 26, options);
        WriteIniInt("IE菜单条", "Align", 1, options);
        WriteIniInt("IE菜单条", "V_Align", 3, options);
        WriteIniInt("IE菜单条", "Left", 6, options);
        WriteTestFile("Face\\1\\10\\htmlToolbar.htm",
                      "<html><head><title>工具条</title></head><body>工具条</body></html>");
        services.Fill(CMainFrame::TopBarMaker, MakeHtmlToolBar);
        return new CMainFrame;
    }
    // Held by the fixture, not by MakeMainFrame, so the set lasts as long as the test.
    ServiceSet services;
};

TEST_F(HtmlToolBarTest, TheMainWindowCarriesItsMenuBarInsideThePageWithAHoleOverIt) {
    RunUntilIdle();
    auto* toolBar = dynamic_cast<CHtmlToolBar*>(main->GetTopBar());
    ASSERT_NE(toolBar, nullptr);
    CExtMenuControlBar* menuBar = main->GetMenuControlBar();
    ASSERT_NE(menuBar, nullptr);
    EXPECT_EQ(menuBar->GetParent(), toolBar);
    EXPECT_FALSE(menuBar->IsTitleRow()) << "the page carries the caption";
    EXPECT_EQ(menuBar->GetMode(), CExtMenuControlBar::kModeNoPainter);
    EXPECT_EQ(toolBar->m_sizeDefault.cy, 26);
    ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
    main->RecalcLayout();
    // The bar knows its icon's width once it has painted.
    RunUntilIdle();
    toolBar->Arrange();
    CRect client;
    toolBar->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 26);
    CRect menuRect;
    menuBar->GetWindowRect(&menuRect);
    // GetWindowRect answers in screen coordinates; the expected places are in the tool bar's own.
    toolBar->ScreenToClient(&menuRect);
    const CSize menuSize(
        menuBar->GetItemsLeft() + static_cast<int>(main->GetMenuBarMenu()->GetMenuItemCount()) * 64, 19);
    ASSERT_GT(menuSize.cx, 0);
    // Left offset 6 and top 26 + 4 - 19 - 4 = 7: the bar ends at 26, level with the client area's
    // bottom.
    EXPECT_EQ(menuRect, CRect(CPoint(6, 26 + 4 - menuSize.cy - 4), menuSize))
        << "left, at the bottom, 6 further: " << menuRect.left << "," << menuRect.top << " "
        << menuRect.Width() << "x" << menuRect.Height() << " of " << menuSize.cx << "x" << menuSize.cy;
    CHtmlInfoDlg* page = toolBar->GetHtmlDialog();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsWindowVisible());
    CRect pageRect;
    page->GetWindowRect(&pageRect);
    toolBar->ScreenToClient(&pageRect);
    EXPECT_EQ(pageRect, CRect(0, -4, client.right, client.bottom + 4));
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist, and the test deletes that copy
    // itself. ERROR would mean that the page has no region, so no hole either.
    ASSERT_NE(::GetWindowRgn(page->m_hWnd, region), ERROR);
    // Region points count from the page's own corner, which lies 4 pixels above the tool bar's
    // client area, hence the 4; the 2 steps inside the edge. With the bar at (6, 7) the point is
    // (8, 13).
    const CPoint insideHole(menuRect.left + 2, menuRect.top + 4 + 2);
    EXPECT_FALSE(::PtInRegion(region, insideHole.x, insideHole.y)) << "the menu bar shows through";
    EXPECT_TRUE(::PtInRegion(region, insideHole.x, 1)) << "the page above the bar";
    EXPECT_TRUE(::PtInRegion(region, 2, insideHole.y)) << "the page beside it";
    ::DeleteObject(region);
}

TEST_F(HtmlToolBarTest, ADoubleClickMaximisesAndRestoresTheMainWindow) {
    auto* toolBar = dynamic_cast<CHtmlToolBar*>(main->GetTopBar());
    ASSERT_NE(toolBar, nullptr);
    ASSERT_FALSE(main->IsZoomed());
    // SendMessage returns after the handler has run, so the window state can be checked at once.
    toolBar->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    EXPECT_TRUE(main->IsZoomed());
    toolBar->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(main->IsZoomed());
}

} // namespace
