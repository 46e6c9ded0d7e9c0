/*
 * Drives a view through window messages and checks how it selects, drags and copies panes, routes
 * keys, lays out its tab bar, maps units and paints through a back buffer. ViewBaseTest puts three
 * stub panes on an active view, and the panes log what reaches them into a shared trace.
 * ViewPaintTest paints a small view and reads pixels back. Sent messages act before the call
 * returns, but invalidated areas are painted only when RunUntilIdle pumps the queue. The last
 * tests cover the base view's default answers and the clearing of a request block.
 */
#include "lmr/views/uo_base_view.h"

#include "lmr/chart/framework/uo_base_dc.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/views/views_test_support.h"

#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

using namespace views_testing;
using namespace platform;
using namespace platform::testing;

namespace {

// A view base whose content is one colour and whose drawings are counted.
class PaintedView : public CUOBaseView {
    DECLARE_DYNCREATE(PaintedView)
public:
    void DrawViewContent(CDC* dc) override {
        ++contentDraws;
        CRect area;
        GetDrawRect(&area);
        dc->FillSolidRect(&area, fill);
    }
    // The view does not own this window here; a test that sets it must null it again before the
    // window goes.
    CWnd* GetExtraBar() override { return extraBar; }
    COLORREF fill = RGB(255, 0, 0);
    int contentDraws = 0;
    CWnd* extraBar = nullptr;
};
IMPLEMENT_DYNCREATE(PaintedView, CUOBaseView)

// A tab bar stand-in with a chosen number of items.
class CountedTabBar : public CViewTabBar {
public:
    int GetItemCount() const override { return items; }
    int items = 0;
};

// The tests' mouse points depend on the pane rectangles set here: (20, 20) lies in A, (120, 120)
// in B, and (200, 5) in none.
class ViewBaseTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        view = MakeView<PaintedView>();
        // An inactive view ignores the mouse, so without this the mouse tests would see no
        // selection.
        view->m_bActive = 1;
        a = AddPane("A", CRect(10, 10, 50, 50));
        b = AddPane("B", CRect(100, 100, 150, 150));
        c = AddPane("C", CRect(300, 200, 350, 250));
    }
    StubPane* AddPane(const char* name, CRect rect) {
        auto* pane = new StubPane(rect, name, &trace);
        view->AddObject(pane);
        return pane;
    }
    void Send(UINT message, UINT flags, int x, int y) { view->SendMessage(message, flags, MAKELPARAM(x, y)); }
    // Names come in selection order, so "CAB" means that C was selected first. The cast holds only
    // while the selection consists of stub panes; tests that select a CDrawBox must not call this.
    std::string Selected() {
        std::string names;
        for (CUOBase* object : view->GetSelection())
            names += static_cast<StubPane*>(object)->name;
        return names;
    }

    PaintedView* view = nullptr;
    StubPane *a = nullptr, *b = nullptr, *c = nullptr;
    Trace trace;
};

// One press of the left button as the user makes it: down, the moves, up.
struct PressCase {
    const char* what;
    const char* before;
    int tool;
    UINT flags;
    POINT down;
    std::vector<POINT> moves;
    const char* after;
};

TEST_F(ViewBaseTest, TheMouseModelSelectsAsTheUserPresses) {
    // The first band runs from (200, 5) to (5, 160): it meets A and B, while C starts at x = 300
    // and stays out. With Shift, the band to (4, 170) meets the same two and appends them to C.
    const PressCase cases[] = {
        {"a band on empty space replaces the selection by what it meets on release", "C", 0, 0, {200, 5},
         {{120, 60}, {5, 160}}, "AB"},
        {"a band with Shift adds to the selection", "C", 0, MK_SHIFT, {200, 5}, {{4, 170}}, "CAB"},
        {"a click on an object replaces the selection", "A", 0, 0, {120, 120}, {}, "B"},
        {"a click on an object with Shift adds it", "A", 0, MK_SHIFT, {120, 120}, {}, "AB"},
        {"the eraser never starts a move nor selects", "", CUOBaseView::kEraserTool, 0, {20, 20}, {}, ""},
    };
    for (const PressCase& press : cases) {
        SCOPED_TRACE(press.what);
        view->Select(nullptr, FALSE);
        // Rebuilds the starting selection letter by letter; a letter other than A or B selects C.
        for (const char* name = press.before; *name != '\0'; ++name)
            view->Select(*name == 'A' ? a : *name == 'B' ? b : c, TRUE);
        view->SetCurrentTool(press.tool);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | press.flags, press.down.x, press.down.y);
        for (POINT move : press.moves)
            Send(WM_MOUSEMOVE, MK_LBUTTON | press.flags, move.x, move.y);
        // The drag mode is read while the button is still down, since the release ends the press.
        if (press.tool == CUOBaseView::kEraserTool) {
            EXPECT_NE(view->GetDragMode(), CUOBaseView::kDragMove);
        }
        // The button goes up at the point where it went down, not at the last move. The band
        // results therefore show that the last move sets the band's far corner.
        Send(WM_LBUTTONUP, press.flags, press.down.x, press.down.y);
        EXPECT_EQ(Selected(), press.after);
        view->SetCurrentTool(0);
    }
}

TEST_F(ViewBaseTest, TheKLineCrossFollowsADraggedHandle) {
    CCutTechAnalysis kline;
    view->SetCurrentCut(&kline);
    // The stub answers handle 3 when hit, which makes the press start a handle drag instead of a
    // move of the whole pane.
    a->handleAnswer = 3;
    a->AddStyle(1);
    view->Select(a, FALSE);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    ASSERT_EQ(CUOBaseView::kDragHandle, view->GetDragMode());
    // The point lies outside A: a handle drag keeps following the mouse, and the cross takes the
    // mouse point itself.
    Send(WM_MOUSEMOVE, MK_LBUTTON, 70, 75);
    EXPECT_EQ(Trace{"A:handle3"}, trace);
    EXPECT_EQ(70, kline.m_ptCross.x);
    EXPECT_EQ(75, kline.m_ptCross.y);
    Send(WM_LBUTTONUP, 0, 70, 75);
    // The chart is a local object, so the view must drop its pointer before the test returns.
    view->SetCurrentCut(nullptr);
}

TEST_F(ViewBaseTest, CtrlOnTheSelectedPaneInCopyStateCopiesItsLine) {
    const struct {
        const char* what;
        UINT flags;
        int hover;
        int tool;
        StubPane* selected;
        Trace trace;
    } cases[] = {
        {"Ctrl in copy state", MK_CONTROL, CUOBaseView::kHoverCopy, 0, a, {"A:figure1"}},
        {"without Ctrl", 0, CUOBaseView::kHoverCopy, 0, a, {}},
        {"over the body, not copying", MK_CONTROL, CUOBaseView::kHoverBody, 0, a, {}},
        {"a tool in force", MK_CONTROL, CUOBaseView::kHoverCopy, 30140, a, {}},
        {"a click that only joins the pane to another one", MK_CONTROL | MK_SHIFT, CUOBaseView::kHoverCopy, 0, b, {}},
    };
    // The last row selects B and presses on A with Shift, so A only joins the selection and
    // nothing is copied, although Ctrl and the copy state are both present.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view->Select(c.selected, FALSE);
        // Set by hand because no mouse move comes before the press to work out the hover state.
        view->SetHoverState(c.hover);
        view->SetCurrentTool(c.tool);
        // Drops whatever selecting the pane may have logged, leaving only the effect of the press.
        trace.clear();
        Send(WM_LBUTTONDOWN, MK_LBUTTON | c.flags, 20, 20);
        EXPECT_EQ(trace, c.trace);
        view->SetCurrentTool(0);
        // Ends the press, so the next case does not begin in the middle of a drag.
        Send(WM_LBUTTONUP, 0, 20, 20);
    }
}

TEST_F(ViewBaseTest, ADragMovesTheSelectionButADetailBoxKeepsItsPlace) {
    a->AddStyle(2);
    CDrawBox placed(CRect(200, 10, 260, 40));
    // An empty rectangle stands for a box that has no place yet; unlike the placed box, it moves
    // with the drag.
    CDrawBox unplaced(CRect(200, 60, 200, 60));
    view->Select(a, FALSE);
    view->Select(&placed, TRUE);
    view->Select(&unplaced, TRUE);
    // A is already selected, so a press on it without Shift keeps the two boxes in the selection.
    // The drag is (25 - 20, 27 - 20) = (5, 7), which takes A from (10, 10) to (15, 17).
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 20, 20);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 25, 27);
    Send(WM_LBUTTONUP, 0, 25, 27);
    CRect rect;
    a->GetRect(&rect);
    EXPECT_EQ(rect, CRect(15, 17, 55, 57));
    placed.GetRect(&rect);
    EXPECT_EQ(rect, CRect(200, 10, 260, 40));
    unplaced.GetRect(&rect);
    EXPECT_EQ(rect, CRect(205, 67, 205, 67));
    // The boxes live on the stack, so the selection must let go of them before they are destroyed.
    view->Select(nullptr, FALSE);
}

TEST_F(ViewBaseTest, HoveringSelectsOnlyWhenNothingIsSelected) {
    Send(WM_MOUSEMOVE, 0, 20, 20);
    EXPECT_EQ(Selected(), "A");
    Send(WM_MOUSEMOVE, 0, 120, 120);
    EXPECT_EQ(Selected(), "A");
}

TEST_F(ViewBaseTest, AMoveToTheSamePointIsIgnoredUntilADoubleClick) {
    Send(WM_MOUSEMOVE, 0, 20, 20);
    ASSERT_EQ(Selected(), "A");
    // With the selection emptied, a handled move would select A again; an empty answer proves that
    // the repeated point was skipped.
    view->Select(nullptr, FALSE);
    Send(WM_MOUSEMOVE, 0, 20, 20);
    EXPECT_EQ(Selected(), "");
    // The double-click falls on empty space and selects nothing itself, so A can only come from
    // the move after it.
    Send(WM_LBUTTONDBLCLK, 0, 200, 5);
    Send(WM_MOUSEMOVE, 0, 20, 20);
    EXPECT_EQ(Selected(), "A");
}

TEST_F(ViewBaseTest, AnInactiveViewLeavesTheMouseAlone) {
    view->m_bActive = 0;
    Send(WM_MOUSEMOVE, 0, 20, 20);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 120, 120);
    Send(WM_LBUTTONUP, 0, 120, 120);
    EXPECT_EQ(Selected(), "");
}

TEST_F(ViewBaseTest, KeysReachTheObjectsOrTheKeyboardWizardAsTyped) {
    a->consumeKeys = FALSE;
    view->SendMessage(WM_KEYDOWN, 114, 0);
    view->SendMessage(WM_KEYDOWN, 115, 0);
    // Tab, return and plus must reach neither the panes nor the frame, just like the two key
    // presses above.
    for (UINT dropped : {'\t', '\r', '+'})
        view->SendMessage(WM_CHAR, dropped, 0);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(frame->trace.empty());

    view->SendMessage(WM_CHAR, 'a', 0);
    view->SendMessage(WM_CHAR, 'A', 0);
    EXPECT_EQ(frame->trace, (Trace{"char97", "char65"}));
    // Letters below 96 are offered to the objects first (each of the three declines).
    EXPECT_EQ(trace, (Trace{"A:key65", "B:key65", "C:key65"}));

    frame->trace.clear();
    a->consumeKeys = TRUE;
    // A takes 'B', so the frame never hears of it. The full stop (46) still reaches the frame
    // although A is taking keys.
    view->SendMessage(WM_CHAR, 'B', 0);
    view->SendMessage(WM_CHAR, '.', 0);
    EXPECT_EQ(frame->trace, (Trace{"char46"}));
}

TEST_F(ViewBaseTest, ATabBarWithFewerThanTwoItemsIsHidden) {
    view->RemoveState(CUOBaseView::kStateShowTabBar, FALSE);
    view->AddState(CUOBaseView::kStateShowTabBar, FALSE);
    view->SetTabBar(nullptr);
    // With no bar to show, the layout pass itself removes the show state, which is why it is added
    // again once a bar exists.
    view->RecalcBarsLayout();
    EXPECT_FALSE(view->TestState(CUOBaseView::kStateShowTabBar));

    auto bar = std::make_unique<CountedTabBar>();
    ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), view, 1));
    // Ownership moves into the view on the next line; this plain pointer stays usable as long as
    // the view keeps the bar.
    CountedTabBar* tabs = bar.get();
    view->SetTabBar(std::move(bar));
    view->AddState(CUOBaseView::kStateShowTabBar, FALSE);
    // The state is not added again between rounds, so a bar hidden at 0 or 1 items must come back
    // at 2 from the count alone.
    for (int items : {0, 1, 2}) {
        tabs->items = items;
        view->RecalcBarsLayout();
        EXPECT_EQ(tabs->IsWindowVisible() != 0, items >= 2) << items;
    }
}

TEST_F(ViewBaseTest, OneLogicalUnitIsAPixelOnScreenAndAHundredthOfAnInchOnPaper) {
    CPoint point(100, 50);
    view->LogicalToDevicePoint(&point);
    EXPECT_EQ(point, CPoint(100, 50));

    CClientDC screen(view);
    CUOBaseDC paper(&screen);
    // Printing must be set before OnPrepareDC, which chooses the mapping from it.
    paper.SetPrinting(TRUE);
    view->OnPrepareDC(&paper, nullptr);
    CPoint inch(100, 200);
    paper.LPtoDP(&inch);
    const int dpiX = screen.GetDeviceCaps(LOGPIXELSX), dpiY = screen.GetDeviceCaps(LOGPIXELSY);
    // 100 units make one inch and 200 make two: at 96 dots per inch the point becomes (96, 192).
    // Both values are positive, so y still grows downwards.
    EXPECT_EQ(inch, CPoint(dpiX, 2 * dpiY));
}

class ViewPaintTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        view = MakeView<PaintedView>(CRect(0, 0, 200, 100));
        view->OnInitialUpdate();
        Paint();
    }
    void Paint() {
        view->Invalidate(FALSE);
        RunUntilIdle();
    }
    // The content turns green and only the square (10, 10)-(50, 50) is repainted.
    void PaintGreenSquare() {
        // Changing the field paints nothing; pixels outside the square stay red until something
        // repaints them.
        view->fill = RGB(0, 255, 0);
        CRect part(10, 10, 50, 50);
        view->InvalidateRect(&part, FALSE);
        RunUntilIdle();
    }
    // Needs an earlier paint, because the buffer is used without a null check.
    CSize BufferSize() {
        BITMAP info{};
        view->GetBackBuffer()->GetBitmap(&info);
        return CSize(info.bmWidth, info.bmHeight);
    }
    PaintedView* view = nullptr;
};

TEST_F(ViewPaintTest, TheBackBufferHasRoomAndIsRemadeOnlyWhenOutgrown) {
    EXPECT_EQ(WindowPixel(view->m_hWnd, {100, 50}), RGB(255, 0, 0));
    ASSERT_NE(view->GetBackBuffer(), nullptr);
    // The buffer is 30 wider and 10 higher than the 200 by 100 view.
    EXPECT_EQ(BufferSize(), CSize(230, 110));
    CBitmap* first = view->GetBackBuffer();

    // 220 by 105 still fits in 230 by 110, so the same bitmap must stay in use.
    view->MoveWindow(0, 0, 220, 105);
    Paint();
    EXPECT_EQ(view->GetBackBuffer(), first);
    EXPECT_EQ(BufferSize(), CSize(230, 110));

    view->MoveWindow(0, 0, 300, 150);
    Paint();
    EXPECT_EQ(BufferSize(), CSize(330, 160));
    // This point lay outside the old window, so it shows that the enlarged buffer was both drawn
    // and copied.
    EXPECT_EQ(WindowPixel(view->m_hWnd, {290, 140}), RGB(255, 0, 0));
}

TEST_F(ViewPaintTest, OnlyTheClipBoxReachesTheScreen) {
    PaintGreenSquare();
    EXPECT_EQ(WindowPixel(view->m_hWnd, {20, 20}), RGB(0, 255, 0));
    EXPECT_EQ(WindowPixel(view->m_hWnd, {150, 80}), RGB(255, 0, 0));
}

TEST_F(ViewPaintTest, ThePictureKeptBehindTheWindowIsWhatTheWindowShows) {
    // The content changes and only a part is repainted: the rest of the window still shows the old
    // content, and so does the picture the cross's erasing copies back.
    PaintGreenSquare();
    // Copies the whole picture over the window. Red at (150, 80) afterwards means that the partial
    // paint left the rest of the picture as it was, in step with the screen.
    view->RepaintFromPicture(RECT{0, 0, 200, 100});
    EXPECT_EQ(WindowPixel(view->m_hWnd, {20, 20}), RGB(0, 255, 0));
    EXPECT_EQ(WindowPixel(view->m_hWnd, {150, 80}), RGB(255, 0, 0));
    // A paint of everything after a new size draws the whole picture anew.
    view->MoveWindow(0, 0, 210, 100);
    // 210 by 100 still fits the buffer, so the green at (150, 80) comes from redrawing and not
    // from a new bitmap.
    Paint();
    view->RepaintFromPicture(RECT{0, 0, 210, 100});
    EXPECT_EQ(WindowPixel(view->m_hWnd, {150, 80}), RGB(0, 255, 0));
}

TEST_F(ViewPaintTest, NothingIsDrawnWhenTheDrawAreaMissesTheClipBox) {
    CWnd bar;
    ASSERT_TRUE(bar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30), view, 2));
    view->extraBar = &bar;
    view->AddState(CUOBaseView::kStateExtraBarAtTop, FALSE);
    // Lets the paints caused by adding the bar finish, so they are not counted after the number is
    // taken.
    RunUntilIdle();
    const int before = view->contentDraws;
    // Ends at y = 20, wholly inside the strip of 30 that the bar takes from the draw area, so
    // there is no content to draw.
    CRect underBar(0, 0, 200, 20);
    view->InvalidateRect(&underBar, FALSE);
    RunUntilIdle();
    EXPECT_EQ(view->contentDraws, before);
    view->extraBar = nullptr;
    bar.DestroyWindow();
}

} // namespace

namespace {

TEST_F(ViewBaseTest, WhatAViewDoesNotImplementAnswersNothing) {
    // Starts non-zero to prove that MakeAsk writes a length of 0 rather than leaving it untouched.
    int length = 5;
    EXPECT_EQ(view->MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(view->IsTabBarIdle(), 1);
    for (int key = 0; key < 16; ++key)
        EXPECT_EQ(view->OnKeyTradeDetail(view, key) + view->OnKeyNextPeriod(view, key, 0) + view->OnKeyFunction15(view), 0);
}

TEST(OneCodeRequestTest, EverythingButTheRequesterIndexIsCleared) {
    // The function gets only the head but also clears the code record behind it, so a caller must
    // supply both in one block, as here.
    struct {
        AskDataHead head;
        CodeInfo first;
    } request;
    std::memset(&request, 0xAB, sizeof request);
    EXPECT_EQ(ResetOneCodeRequest(&request.head), &request.head);
    // Every byte was set to 0xAB, so this value proves the index was left alone. The unary plus
    // passes a plain number, which keeps EXPECT_EQ from binding a reference to the field.
    EXPECT_EQ(+request.head.serial, 0xAB);
    EXPECT_EQ(+request.head.type, 0);
    EXPECT_EQ(+request.head.key, 0u);
    EXPECT_EQ(+request.first.market, 0);
    EXPECT_EQ(+request.first.code[5], 0);
}

} // namespace
