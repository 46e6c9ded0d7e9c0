/*
 * Exercises the docking bar inside a real page frame on the headless platform, through direct
 * calls as well as injected mouse and key input. Most tests create a SizingBar, run commands or
 * drags on it, and compare its extent with the height the frame gave its window. The layout and
 * save counters reveal work that leaves the extent unchanged. Several tables are sequences: each
 * row starts from the state the row before left behind, so rows cannot be reordered freely.
 */
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_test_support.h"

#include "common/controls/button_xp.h"
#include "common/controls/flat_look.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::RunUntilIdle;

// A bottom bar the user may resize, with a default size of its own and a count of its layouts.
class SizingBar : public CDlgToolBarBase {
public:
    // Both sizes are set, so the bar starts open, and they are square, so the extent is the same
    // on whichever side it docks.
    explicit SizingBar(int extent) { m_sizeDefault = m_sizeSaved = CSize(extent, extent); }
    CSize GetDefaultSize() override { return defaultSize; }
    void SaveBarSize() override { ++saves; }
    void RecalcContentLayout() override { ++layouts; }
    // Differs from the starting extent of 100, so a test can tell a bar opened at its default size
    // from one that kept its own.
    CSize defaultSize{120, 120};
    int saves = 0;
    int layouts = 0;
};

// A page that keeps the keys and characters it is sent.
class TypedPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN || message == WM_CHAR)
            received.emplace_back(message, wParam);
        // Passed on after recording, so the page still handles the message as usual.
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<UINT, WPARAM>> received;
};

class DlgToolBarBaseTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    // The frame's client area 600 pixels high.
    void GiveFrameClientHeight600() {
        CRect window, client;
        frame->GetWindowRect(&window);
        frame->GetClientRect(&client);
        // MoveWindow sets the outer size, so the height of the frame's borders is added. With a
        // window of 400 and a client area of 360, the new outer height is 640.
        frame->MoveWindow(0, 0, 600, 600 + window.Height() - client.Height());
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    // The style doubles as the placement word: CBRS_ALIGN_BOTTOM has the value of kDockedBottom,
    // and CBRS_HIDE_INPLACE that of kResizable, which is what makes this default bar draggable.
    SizingBar* MakeBar(UINT style = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_HIDE_INPLACE,
                       int extent = 100) {
        // Not deleted by the tests, since the bar deletes itself once its window is gone.
        auto* bar = new SizingBar(extent);
        EXPECT_TRUE(
            bar->Create(frame, CDlgToolBarBase::kBarTemplateId, style, CDlgToolBarBase::kBarTemplateId));
        // The bar has its place and height only after the frame has laid out, and the drags depend
        // on both.
        frame->RecalcLayout();
        RunUntilIdle();
        return bar;
    }
    static int WindowHeight(CWnd* bar) {
        CRect rect;
        bar->GetWindowRect(&rect);
        return rect.Height();
    }
    // Presses on the bar's client point, moves by the offset, then ends with the given message or key.
    static void DragEdge(CWnd* bar, CPoint from, CSize by, UINT endMessage, UINT endKey = 0) {
        CPoint start = from;
        // Converted anew for each drag, because the upper edge of a bottom bar moves on the screen
        // with each resize.
        bar->ClientToScreen(&start);
        // An injected key goes to the window with the focus, so the Escape case needs it.
        bar->SetFocus();
        // The press starts a loop that waits for the end of the drag, so the move and the ending
        // are injected as well before the queue is run.
        platform::InjectMouse(WM_LBUTTONDOWN, start);
        platform::InjectMouse(WM_MOUSEMOVE, start + by);
        if (endKey != 0)
            platform::InjectKey(endKey, true);
        else
            platform::InjectMouse(endMessage, start + by);
        RunUntilIdle();
        // A drag ended by Escape injects no button release, so the held state is reset by hand for
        // the next one.
        platform::NoteMouseButtonsHeld(false, false, false);
    }
};

TEST_F(DlgToolBarBaseTest, ZoomCommandsGiveTheBarAShareOfTheFrameAndTickTheirItem) {
    GiveFrameClientHeight600();
    SizingBar* bar = MakeBar();
    struct Case {
        UINT command;
        int extent;
    };
    // Shares of the 600 pixels: 0.3 gives 180, 0.5 gives 300, 0.75 gives 450. The close command
    // comes last and leaves 1, which matches no zoom item.
    for (const Case& c : {Case{102, 180}, Case{103, 300}, Case{104, 450}, Case{105, 600}, Case{100, 1}}) {
        bar->OnBarCommand(c.command);
        EXPECT_EQ(bar->GetExtent(), c.extent) << c.command;
        EXPECT_EQ(bar->GetSavedSize().cy, c.extent) << c.command;
        for (UINT zoom = 102; zoom <= 105; ++zoom)
            EXPECT_EQ(bar->GetMenuCheck(zoom), zoom == c.command ? UINT(MF_CHECKED) : 0u)
                << c.command << " " << zoom;
    }
    bar->OnBarCommand(103);
    EXPECT_EQ(WindowHeight(bar), 300) << "the frame lays the bar out at its new extent";
    // The extent would be 300 either way, so only the layout count can show that the repeated
    // command returned early.
    const int layouts = bar->layouts;
    bar->OnBarCommand(103);
    EXPECT_EQ(bar->layouts, layouts) << "a zoom that changes nothing does nothing";
}

TEST_F(DlgToolBarBaseTest, DraggingTheSizingEdgeResizesTheBar) {
    SizingBar* bar = MakeBar();
    struct Case {
        CSize by;
        UINT end;
        UINT key;
        int extent;
    };
    // The extents build on each other from 100: up 40 gives 140, up 30 gives 170, down 10 gives
    // 160, and down 200 stops at 1. Escape and the right button apply the offset just as the left
    // button does.
    const Case cases[] = {
        {CSize(0, -40), WM_LBUTTONUP, 0, 140},
        {CSize(0, -30), 0, VK_ESCAPE, 170},
        {CSize(0, 10), WM_RBUTTONUP, 0, 160},
        {CSize(0, 200), WM_LBUTTONUP, 0, 1},
    };
    int saves = 0;
    for (const Case& c : cases) {
        // Two pixels down lies within the five-pixel edge, and 50 across stays clear of the menu
        // square at the right end.
        DragEdge(bar, CPoint(50, 2), c.by, c.end, c.key);
        EXPECT_EQ(bar->GetExtent(), c.extent) << c.by.cy;
        EXPECT_EQ(WindowHeight(bar), c.extent) << c.by.cy;
        EXPECT_EQ(bar->saves, ++saves);
        EXPECT_EQ(::GetCapture(), nullptr);
    }
    // The last drag left the bar one pixel high, so only row 0 can be pressed; 1 plus 40 gives 41.
    DragEdge(bar, CPoint(50, 0), CSize(0, -40), WM_LBUTTONUP);
    EXPECT_EQ(bar->GetExtent(), 41) << "a closed bar's one-pixel edge still drags";
}

TEST_F(DlgToolBarBaseTest, OnlyAResizableBarDragsItsEdge) {
    // Without CBRS_HIDE_INPLACE the kResizable bit is missing, so the press never starts the
    // tracking loop. The same drag would take a resizable bar to 140.
    SizingBar* bar = MakeBar(CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
    DragEdge(bar, CPoint(50, 2), CSize(0, -40), WM_LBUTTONUP);
    EXPECT_EQ(bar->GetExtent(), 100);
    EXPECT_EQ(bar->saves, 0);
}

TEST_F(DlgToolBarBaseTest, KeysTypedIntoTheBarReachTheCurrentPageExceptUpAndDown) {
    SizingBar* bar = MakeBar();
    auto* page = AddPage<TypedPage>();
    struct Case {
        UINT message;
        WPARAM key;
        bool reachesPage;
    };
    for (const Case& c :
         {Case{WM_CHAR, '6', true}, Case{WM_KEYDOWN, '0', true}, Case{WM_KEYDOWN, VK_RETURN, true},
          Case{WM_KEYDOWN, VK_UP, false}, Case{WM_KEYDOWN, VK_DOWN, false}}) {
        page->received.clear();
        MSG msg{bar->m_hWnd, c.message, c.key, 0, 0, {0, 0}};
        // Offers the message to the bar and then to its parents, as the message loop does before
        // dispatching. Nothing is dispatched here, so what the page receives was forwarded during
        // this walk.
        CWnd::WalkPreTranslateTree(nullptr, &msg);
        EXPECT_EQ(page->received.size(), c.reachesPage ? 1u : 0u) << c.key;
        if (c.reachesPage && !page->received.empty()) {
            EXPECT_EQ(page->received[0], std::make_pair(c.message, c.key));
        }
    }
    EXPECT_EQ(frame->GetActiveView(), page) << "the page the keys went to is the frame's active view";
}

TEST_F(DlgToolBarBaseTest, ToggleClosesOpensOrDoesEitherOnly) {
    SizingBar* bar = MakeBar();
    struct Case {
        int mode;
        int extent;
    };
    // A sequence from 100: the first -1 closes and the second opens at the default 120, not the
    // former 100. Mode 5 leaves an open bar alone, a second 0 changes nothing, and 3 is no known
    // mode.
    for (const Case& c :
         {Case{-1, 1}, Case{-1, 120}, Case{5, 120}, Case{0, 1}, Case{0, 1}, Case{3, 1}, Case{5, 120}}) {
        bar->ToggleBar(c.mode);
        EXPECT_EQ(bar->GetExtent(), c.extent) << c.mode;
        EXPECT_EQ(bar->IsBarOpen(), c.extent > 1) << c.mode;
    }
}

TEST_F(DlgToolBarBaseTest, ThePageTypeOpensAndClosesTheBar) {
    GiveFrameClientHeight600();
    SizingBar* bar = MakeBar();
    // Gives the bar 300, unlike both its start and its default, so the first rows show that its
    // own size is kept.
    bar->OnBarCommand(103);
    struct Case {
        int flag;
        int pageType;
        int extent;
        bool wide;
        bool laidOut;
    };
    const Case cases[] = {
        {1, 5, 300, false, true},  // a new type: an open bar keeps its size
        {1, 5, 300, false, false}, // the same type: nothing
        {0, 5, 1, false, true},    // not wanted: closed
        {0, 5, 1, false, false},   // already closed, same type: nothing
        {1, 5, 120, false, true},  // a closed bar opens at its default size
        {1, 3, 120, true, true},   // a wide page type
        {0, 4, 1, true, true},     {1, 8, 120, false, true},
    };
    for (const Case& c : cases) {
        // Taken before each call, since several rows end with the extent they began with and only
        // a new layout tells them apart.
        const int layouts = bar->layouts;
        bar->ShowForPage(c.flag, c.pageType, nullptr);
        EXPECT_EQ(bar->GetExtent(), c.extent) << c.flag << " " << c.pageType;
        EXPECT_EQ(bar->HasStyle(CDlgToolBarBase::kLastPageWide) != 0, c.wide) << c.pageType;
        EXPECT_EQ(bar->layouts > layouts, c.laidOut) << c.flag << " " << c.pageType;
        // The restore bit is set only while ShowForPage runs its side command and must not outlive
        // the call.
        EXPECT_EQ(bar->HasStyle(CDlgToolBarBase::kRestoreSavedSize), 0u);
        EXPECT_EQ(CDlgToolBarBase::GetLastPageType(), c.pageType);
    }
}

TEST_F(DlgToolBarBaseTest, SideCommandsMoveTheBarWithTheSavedOrTheDefaultSize) {
    GiveFrameClientHeight600();
    SizingBar* bar = MakeBar();
    bar->OnBarCommand(103);
    bar->OnBarCommand(108);
    EXPECT_EQ(bar->HasStyle(CDlgToolBarBase::kAnySide), CDlgToolBarBase::kDockedLeft);
    EXPECT_EQ(bar->GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_LEFT));
    // The 300 it had at the bottom was a height; at the left the extent is the width, taken from
    // the default size.
    EXPECT_EQ(bar->GetExtent(), 120) << "without the restore bit the default size";
    EXPECT_EQ(bar->GetMenuCheck(108), UINT(MF_CHECKED));
    EXPECT_EQ(bar->GetMenuCheck(107), 0u);
    CRect client;
    // Measured now because a left bar takes its share of the frame's width, which the fixture does
    // not fix.
    frame->GetClientRect(&client);
    bar->OnBarCommand(104);
    EXPECT_EQ(bar->GetExtent(), static_cast<int>(client.Width() * 0.75))
        << "a left bar zooms by the frame's width";
    bar->AddPlacement(CDlgToolBarBase::kRestoreSavedSize);
    // Zooming at the left changed only the width, so the saved height is still the 300 from the
    // first command.
    bar->OnBarCommand(106);
    EXPECT_EQ(bar->GetExtent(), 300)
        << "with the restore bit the height it had at the foot, kept in the saved size";
    EXPECT_EQ(bar->HasStyle(CDlgToolBarBase::kAnySide), CDlgToolBarBase::kDockedTop);
}

TEST_F(DlgToolBarBaseTest, TheCursorAreasFollowTheSide) {
    SizingBar* bar = MakeBar();
    const HCURSOR sizeWE = ::LoadCursor(nullptr, IDC_SIZEWE);
    const HCURSOR sizeNS = ::LoadCursor(nullptr, IDC_SIZENS);
    struct Case {
        DWORD side;
        CRect edge;
        HCURSOR cursor;
        CRect content;
        CRect square;
    };
    // The client rectangle is (0, 0, 200, 100); the edge is 5 wide, the square 12, the content 0.
    const Case cases[] = {
        {CDlgToolBarBase::kDockedLeft, {195, 0, 200, 100}, sizeWE, {0, 0, 199, 100}, {188, 88, 200, 100}},
        {CDlgToolBarBase::kDockedTop, {0, 95, 200, 100}, sizeNS, {0, 0, 200, 99}, {188, 88, 200, 100}},
        {CDlgToolBarBase::kDockedRight, {0, 0, 5, 100}, sizeWE, {1, 0, 200, 100}, {0, 88, 12, 100}},
        {CDlgToolBarBase::kDockedBottom, {0, 0, 200, 5}, sizeNS, {0, 1, 200, 100}, {188, 0, 200, 12}},
    };
    for (const Case& c : cases) {
        bar->RemovePlacement(CDlgToolBarBase::kAnySide);
        // The side is set without a layout, which is enough because OnSetCursorBar works on the
        // rectangle passed to it.
        bar->AddPlacement(c.side);
        CRect edge(0, 0, 200, 100), content(edge), square(edge);
        EXPECT_EQ(bar->OnSetCursorBar(edge, 5, CDlgToolBarBase::kSizingEdgeArea), c.cursor) << c.side;
        EXPECT_EQ(edge, c.edge) << c.side;
        EXPECT_EQ(bar->OnSetCursorBar(content, 0, CDlgToolBarBase::kContentArea), nullptr);
        EXPECT_EQ(content, c.content) << c.side;
        EXPECT_EQ(bar->OnSetCursorBar(square, 12, CDlgToolBarBase::kMenuSquareArea), nullptr);
        EXPECT_EQ(square, c.square) << c.side;
    }
    // Without a side there is no edge to cut: the arrow is answered and the rectangle stays whole.
    bar->RemovePlacement(CDlgToolBarBase::kAnySide);
    CRect none(0, 0, 200, 100);
    EXPECT_EQ(bar->OnSetCursorBar(none, 5, CDlgToolBarBase::kSizingEdgeArea),
              ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(none, CRect(0, 0, 200, 100));
}

// The texts of a menu's items, separators as "-".
std::vector<std::string> MenuTexts(CMenu& menu) {
    std::vector<std::string> texts;
    for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(i, text, MF_BYPOSITION);
        // Separators are appended with id 0, which no command item uses.
        texts.push_back(menu.GetMenuItemID(i) == 0 ? "-" : std::string(text.GetString()));
    }
    return texts;
}

TEST_F(DlgToolBarBaseTest, TheBarMenuOffersWhatTheBarMayDo) {
    SizingBar* resizable = MakeBar();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    resizable->FillBarMenu(menu);
    EXPECT_EQ(MenuTexts(menu),
              (std::vector<std::string>{"关闭", "-", "放大到30%", "放大到50%", "放大到75%", "放大到100%", "-",
                                        "位于上部", "位于下部", "位于左边", "位于右边"}));
    // The state holds other flags too, so the check bit is masked out. The bar was created at the
    // bottom, hence this item.
    EXPECT_EQ(menu.GetMenuState(CDlgToolBarBase::kToBottomCommand, MF_BYCOMMAND) & MF_CHECKED,
              UINT(MF_CHECKED));

    auto* status = new CDlgToolBarStatus;
    ASSERT_TRUE(status->Create(frame, CDlgToolBarBase::kBarTemplateId, CDlgToolBarStatus::kMainStatusStyle,
                               CDlgToolBarBase::kBarTemplateId));
    // Closed first, so the menu must begin with the open command. The zoom block and its separator
    // are absent together, which leaves no double separator.
    status->OnBarCommand(100);
    CMenu statusMenu;
    ASSERT_TRUE(statusMenu.CreatePopupMenu());
    status->FillBarMenu(statusMenu);
    EXPECT_EQ(MenuTexts(statusMenu), (std::vector<std::string>{"打开", "-", "位于上部", "位于下部"}));
}

// A bar that asks for the close button at its top right.
class ClosableBar : public SizingBar {
public:
    ClosableBar() : SizingBar(100) {}
    bool HasCloseButton() override { return true; }
};

TEST_F(DlgToolBarBaseTest, TheCloseButtonIsAFlatButtonThatDrawsItselfAndTogglesTheBar) {
    auto* bar = new ClosableBar;
    ASSERT_TRUE(bar->Create(frame, CDlgToolBarBase::kBarTemplateId, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP,
                            CDlgToolBarBase::kBarTemplateId));
    frame->RecalcLayout();
    RunUntilIdle();
    auto* button = dynamic_cast<CButtonXP*>(bar->GetDlgItem(CDlgToolBarBase::kCloseButtonId));
    ASSERT_NE(nullptr, button);
    CRect client, place;
    bar->GetClientRect(&client);
    button->GetWindowRect(&place);
    bar->ScreenToClient(&place);
    // The button is 16 wide and 15 high, two pixels from the top and right edges of the client
    // area.
    EXPECT_EQ(place, CRect(client.right - 18, 2, client.right - 2, 17));
    button->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RunUntilIdle();
    EXPECT_EQ(platform::WindowPixel(button->m_hWnd, {3, 3}),
              AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0))
        << "its face in the flat look";
    const int open = WindowHeight(bar);
    // The middle of the 16 by 15 button, in its own client coordinates.
    platform::testing::Click(button->m_hWnd, {8, 7});
    RunUntilIdle();
    EXPECT_LT(WindowHeight(bar), open) << "the click closes the bar";
}

TEST_F(DlgToolBarBaseTest, TheBarIsFilledWithTheInformationBackgroundInsideAnInverseFrame) {
    SizingBar* bar = MakeBar();
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RunUntilIdle();
    const COLORREF background = ChartColor("资讯背景颜色");
    // Each channel is taken from 255, so a channel of 200 becomes 55.
    const COLORREF inverse =
        RGB(255 - GetRValue(background), 255 - GetGValue(background), 255 - GetBValue(background));
    // Window coordinates count from the bar's outer corner. The bar is 100 high, so row 99 is its
    // last, and (50, 50) lies well inside the frame lines.
    CWindowDC dc(bar);
    EXPECT_EQ(dc.GetPixel(50, 0), inverse);
    EXPECT_EQ(dc.GetPixel(0, 50), inverse);
    EXPECT_EQ(dc.GetPixel(50, 50), background);
    EXPECT_EQ(dc.GetPixel(50, 99), inverse);
}

} // namespace

TEST_F(DlgToolBarBaseTest, ASideEdgeIsTheLeftOrTheRightNeverTheTopOrTheBottom) {
    SizingBar* bar = MakeBar();
    struct Case {
        DWORD side;
        bool sideEdge;
    };
    for (const Case& c :
         {Case{CDlgToolBarBase::kDockedLeft, true}, Case{CDlgToolBarBase::kDockedRight, true},
          Case{CDlgToolBarBase::kDockedTop, false}, Case{CDlgToolBarBase::kDockedBottom, false}}) {
        // Cleared for each row; if the left bit stayed while the top bit was added, both masks
        // would match.
        bar->RemovePlacement(CDlgToolBarBase::kAnySide);
        bar->AddPlacement(c.side);
        // The masks are written as numbers to pin the bit values: 0x5000 is left 0x1000 with right
        // 0x4000, and 0xA000 is top 0x2000 with bottom 0x8000.
        EXPECT_EQ(c.sideEdge, bar->HasStyle(0x5000) != 0) << std::hex << c.side;
        EXPECT_EQ(!c.sideEdge, bar->HasStyle(0xA000) != 0) << std::hex << c.side;
    }
}
