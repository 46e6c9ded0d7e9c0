// The view base's menus played through real pop-up menus (keys typed into them, the commands that
// reach the frame read back), the pane's extra menu item, the analysis unit a page finds above it,
// and the stored picture read from a bitmap's pixels.
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_menu_page.h"

#include "common/controls/flat_look.h"
#include "common/controls/menu_xp.h"
#include "lmr/views/uo_base_view.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>

using namespace views_testing;

namespace {

// Gives one string per item, the command id, a space and the caption, such as "30009 返回\tEsc".
// Handed to ScriptedMenuFrame as its template argument, it decides the form in which the tests
// compare the entries of shown.
std::vector<std::string> MenuTexts(HMENU menu) {
    std::vector<std::string> texts;
    for (int pos = 0; pos < ::GetMenuItemCount(menu); ++pos) {
        char text[64] = {};
        ::GetMenuString(menu, static_cast<UINT>(pos), text, sizeof text, MF_BYPOSITION);
        texts.push_back(std::to_string(::GetMenuItemID(menu, pos)) + " " + text);
    }
    return texts;
}

// A frame that also notes where each pop-up opened on the screen.
class PlacedMenuFrame : public ScriptedMenuFrame<MenuTexts> {
public:
    // The menu loop sends WM_ENTERIDLE to the owner with the pop-up's window handle in lParam, so
    // the window already exists and its screen position can be measured. The message still goes on
    // to the base class afterwards.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU && lParam != 0) {
            CRect rect;
            ::GetWindowRect(reinterpret_cast<HWND>(lParam), &rect);
            // The message can come more than once for the same pop-up, so a position is added only
            // when it differs from the last one. Two pop-ups opened in a row at the same point
            // would therefore count once.
            if (openedAt.empty() || openedAt.back() != rect.TopLeft())
                openedAt.push_back(rect.TopLeft());
        }
        return ScriptedMenuFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<CPoint> openedAt;
};

class PictureView : public CUOBaseView {
public:
    // A stored picture of one colour, the size of the rectangle.
    void StorePicture(COLORREF colour, CRect rect) {
        // The view must already have a window, since the bitmap takes its colour format from the
        // view's screen DC. A fresh memory DC holds a monochrome bitmap and would give a
        // monochrome one.
        CClientDC screen(this);
        picture = std::make_unique<CBitmap>();
        // At least one pixel each way, so that an empty rectangle still comes with a real bitmap:
        // a rectangle 0 wide and 20 high gives 1 by 20. DrawMemPicture then has only the rectangle
        // as its reason to draw nothing.
        picture->CreateCompatibleBitmap(&screen, std::max(1, rect.Width()), std::max(1, rect.Height()));
        CDC memory;
        memory.CreateCompatibleDC(&screen);
        CBitmap* old = memory.SelectObject(picture.get());
        memory.FillSolidRect(0, 0, std::max(1, rect.Width()), std::max(1, rect.Height()), colour);
        // A bitmap can be selected into only one DC at a time, so it must be released here before
        // DrawMemPicture can select it into a DC of its own.
        memory.SelectObject(old);
        *GetPictureRect() = rect;
    }
};

using ClosingView = views_testing::MenuClosing<CUOBaseView>;

class MenuPane : public StubPane {
public:
    using StubPane::StubPane;
    // Each call allocates a new string that the caller must free; the menu pointer is only
    // remembered, never dereferenced.
    CString* GetExtraMenuText(void* menu) override {
        offered = menu;
        return new CString("画线工具");
    }
    void* offered = nullptr;
};

class ViewMenusTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        menuFrame = new PlacedMenuFrame;
        ASSERT_TRUE(menuFrame->Create(nullptr, "菜单页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      CRect(0, 0, 600, 400), main));
        // OnViewRButtonUp gives its menu to ActivePageFrame(), and the right-click test expects
        // that menu to reach this frame.
        SetLastActiveChildFrame(menuFrame);
        popup.CreatePopupMenu();
        popup.AppendMenu(MF_STRING, 30009, "返回\tEsc");
        popup.AppendMenu(MF_STRING, 30004, "连接到行情...");
    }
    PlacedMenuFrame* menuFrame = nullptr;
    CMenu popup;
};

TEST_F(ViewMenusTest, TheSkinnedMenuReturnsTheChoiceAndTellsTheOwnerUnlessAskedNotTo) {
    const struct {
        const char* what;
        UINT flags;
        std::deque<UINT> keys;
        UINT returned;
        // The commands that arrive at the frame, as opposed to the id the call returns. With
        // TPM_RETURNCMD or TPM_NONOTIFY the choice is returned but nothing arrives. The first
        // VK_DOWN selects the first item, so two of them and Enter choose 30004.
        std::vector<UINT> reached;
    } cases[] = {
        {"a plain choice", TPM_RIGHTBUTTON, {VK_DOWN, VK_DOWN, VK_RETURN}, 30004, {30004}},
        {"the command only", TPM_RETURNCMD, {VK_DOWN, VK_RETURN}, 30009, {}},
        {"no notices", TPM_NONOTIFY, {VK_DOWN, VK_RETURN}, 30009, {}},
        {"dismissed", TPM_RIGHTBUTTON, {VK_ESCAPE}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only chosen is cleared for each case; shown keeps growing through the loop, and the
        // count after it relies on that.
        menuFrame->chosen.clear();
        menuFrame->script = c.keys;
        EXPECT_EQ(c.returned, TrackSkinnedPopupMenu(menuFrame, &popup, 50, 60, c.flags, 0));
        // A menu's command is posted to its owner, so the queue has to run before chosen is read.
        platform::testing::RunUntilIdle();
        EXPECT_EQ(c.reached, menuFrame->chosen);
    }
    // CreatePopupMenu is never called on this one, so the object exists but has no menu handle.
    CMenu empty;
    EXPECT_EQ(0u, TrackSkinnedPopupMenu(nullptr, &popup, 0, 0, 0, 0)) << "no owner";
    EXPECT_EQ(0u, TrackSkinnedPopupMenu(menuFrame, &empty, 0, 0, 0, 0)) << "a menu without handle";
    EXPECT_EQ(0u, TrackSkinnedPopupMenu(menuFrame, nullptr, 0, 0, 0, 0)) << "no menu";
    // Three of the four cases count: the TPM_NONOTIFY one is not announced, and the three refused
    // calls above add nothing.
    EXPECT_TRUE(menuFrame->shown.size() == 3u) << "only the menus that notify are announced";
}

TEST_F(ViewMenusTest, AContextMenuOpensAtTheViewsPointOrElseAtTheCursor) {
    auto* view = MakeView<PictureView>();
    ::SetCursorPos(200, 150);
    menuFrame->script = {VK_DOWN, VK_RETURN};
    // With the view itself as sender the point is used as it stands, in screen coordinates. With
    // any other sender, null included, the cursor's (200, 150) replaces it.
    EXPECT_EQ(1, view->ShowContextMenu(view, 40, 30, &popup, menuFrame, 0, 0));
    menuFrame->script = {VK_ESCAPE};
    EXPECT_EQ(1, view->ShowContextMenu(nullptr, 40, 30, &popup, menuFrame, 0, 0));
    // Without a menu the call returns 0 and opens nothing, which is why openedAt holds just two
    // points below.
    EXPECT_EQ(0, view->ShowContextMenu(view, 40, 30, nullptr, menuFrame, 0, 0));
    platform::testing::RunUntilIdle();
    EXPECT_EQ((std::vector<CPoint>{CPoint(40, 30), CPoint(200, 150)}), menuFrame->openedAt);
    EXPECT_EQ(std::vector<UINT>{30009}, menuFrame->chosen);
}

TEST_F(ViewMenusTest, TheMainMenuPageOffersItsMenuWhileActive) {
    auto* page = MakeView<CViewMenuPage>(CRect(0, 0, 400, 300), menuFrame);
    auto* plain = MakeView<PictureView>(CRect(0, 0, 400, 300), menuFrame);
    // Each view fails a different check: this one is active but not the main-menu page, the other
    // is that page but not yet active.
    plain->m_bActive = 1;
    // Should a menu open here after all, Escape closes it and the test fails on shown instead of
    // waiting in the menu loop.
    menuFrame->script = {VK_ESCAPE};
    page->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    plain->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(menuFrame->shown.empty()) << "an inactive page and other views show nothing";

    page->m_bActive = 1;
    // With nothing selected yet, VK_UP goes to the last item, so Enter chooses 57665.
    menuFrame->script = {VK_UP, VK_RETURN};
    page->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    platform::testing::RunUntilIdle();
    ASSERT_EQ(1u, menuFrame->shown.size());
    EXPECT_EQ((std::vector<std::string>{"30009 返回\tEsc", "30004 连接到行情...", "30005 断开连接",
                                        "30034 连接到资讯...", "30035 断开资讯连接", "30006 公式管理\tCtrl+F",
                                        "57665 退出"}),
              menuFrame->shown[0]);
    EXPECT_EQ(std::vector<UINT>{57665}, menuFrame->chosen);
}

TEST_F(ViewMenusTest, AViewsMenusTakeTheProgramsLook) {
    auto* view = MakeView<ClosingView>();
    EXPECT_TRUE(CMenuXP::IsXPLook(view->m_hWnd));
    // The view itself owns this pop-up. The owner-draw and gutter checks follow the call because
    // they look at what tracking the menu left behind.
    popup.TrackPopupMenu(TPM_RETURNCMD, 30, 30, view);
    EXPECT_TRUE(CMenuXP::IsOwnerDrawMenu(popup.GetSafeHmenu()));
    EXPECT_EQ(AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0), view->gutter) << "the light gutter";
}

TEST_F(ViewMenusTest, ThePaneMenuItemComesFromTheCurrentPane) {
    auto* view = MakeView<PictureView>();
    // Any address will do, as the test only checks that the same pointer reaches the pane.
    int menu = 0;
    EXPECT_EQ(nullptr, view->BuildPaneMenu(&menu)) << "no current pane";
    auto* pane = new MenuPane(CRect(0, 0, 10, 10), "P");
    view->AddObject(pane);
    view->SetCurrentCut(pane);
    // BuildPaneMenu passes on the string the pane allocated, so the caller takes ownership.
    std::unique_ptr<CString> text(view->BuildPaneMenu(&menu));
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(CString("画线工具"), *text);
    EXPECT_EQ(&menu, pane->offered);
}

TEST_F(ViewMenusTest, APageFindsTheNearestAnalysisUnitAboveIt) {
    auto* outer = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 300));
    auto* inner = MakeView<CUOSplitViewBase>(CRect(0, 0, 300, 200), outer);
    auto* holder = MakeView<PictureView>(CRect(0, 0, 200, 100), inner);
    auto* page = MakeView<CViewCutPage>(CRect(0, 0, 100, 50), holder);
    auto* plainInUnit = MakeView<PictureView>(CRect(0, 0, 100, 50), inner);
    auto* freePage = MakeView<CViewCutPage>();
    // The search climbs from page through holder, which is no unit, and stops at inner without
    // going on to outer.
    EXPECT_EQ(inner, page->GetSplitViewParent());
    // A unit counts as a page too, and the search starts at its parent, so inner finds outer and
    // not itself.
    EXPECT_EQ(outer, inner->GetSplitViewParent());
    EXPECT_EQ(nullptr, plainInUnit->GetSplitViewParent()) << "only pages look for their unit";
    EXPECT_EQ(nullptr, freePage->GetSplitViewParent());
}

TEST_F(ViewMenusTest, TheStoredPictureIsCopiedAtItsRectangleOnly) {
    auto* view = MakeView<PictureView>();
    CClientDC screen(view);
    CBitmap target;
    target.CreateCompatibleBitmap(&screen, 100, 80);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap* old = dc.SelectObject(&target);
    dc.FillSolidRect(0, 0, 100, 80, platform::testing::kBlue);

    view->DrawMemPicture(&dc);
    EXPECT_EQ(platform::testing::kBlue, dc.GetPixel(35, 45)) << "no picture yet";
    // Left and right are both 30, so the width is 0. The pixel read below lies in column 30, where
    // the one-pixel-wide bitmap would show if it were copied.
    view->StorePicture(platform::testing::kRed, CRect(30, 40, 30, 60));
    view->DrawMemPicture(&dc);
    EXPECT_EQ(platform::testing::kBlue, dc.GetPixel(30, 45)) << "an empty rectangle draws nothing";

    // Right and bottom are exclusive: the picture covers columns 30 to 49 and rows 40 to 59. The
    // four pixels read are two opposite corners inside and one neighbour beyond each side edge.
    view->StorePicture(platform::testing::kRed, CRect(30, 40, 50, 60));
    view->DrawMemPicture(&dc);
    EXPECT_EQ(platform::testing::kRed, dc.GetPixel(30, 40));
    EXPECT_EQ(platform::testing::kRed, dc.GetPixel(49, 59));
    EXPECT_EQ(platform::testing::kBlue, dc.GetPixel(50, 59));
    EXPECT_EQ(platform::testing::kBlue, dc.GetPixel(29, 40));
    dc.SelectObject(old);
}

} // namespace
