/*
 * Tests splitter layout, bar tracking and failure handling on real windows under a headless
 * backend. The fixture builds a frame whose outer splitter has three columns, with a second
 * splitter nested in the middle one. Each test changes sizes or sends mouse and key messages, then
 * compares pane rectangles, measured in the parent splitter's coordinates, with exact pixels.
 * Those numbers all follow from a border of 2 and bars of 7. Sizes set by hand show up once
 * `RecalcLayout` has run, outer splitter first where both change, because the outer layout decides
 * how much room the inner one has.
 */
#include "platform/window/splitter_wnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/window/frame_test_support.h"
#include "platform/window/frame_wnd.h"

using namespace platform;
using namespace platform::testing;

namespace {

// The dynamic-creation macros matter here: `CreateView` gets just the runtime class and makes the
// object from it.
class SplitPaneView : public CView {
    DECLARE_DYNCREATE(SplitPaneView)
public:
    void OnDraw(CDC* pDC) override { pDC->FillSolidRect(0, 0, 4, 4, RGB(0, 0, 255)); }
};
IMPLEMENT_DYNCREATE(SplitPaneView, CView)

// Panes whose window is refused: a view, which deletes itself as a failed window does, and a plain
// window, which the splitter deletes.
class RefusedView : public CView {
    DECLARE_DYNCREATE(RefusedView)
public:
    void OnDraw(CDC*) override {}
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(RefusedView, CView)

class RefusedPane : public CWnd {
    DECLARE_DYNCREATE(RefusedPane)
public:
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};
IMPLEMENT_DYNCREATE(RefusedPane, CWnd)

// A frame 600 × 400 split into three columns (100, 200, the rest); the middle column holds a
// splitter of two rows (150, the rest).
class SplitFrame : public CFrameWnd {
public:
    // Members of the frame, so both splitters live exactly as long as the frame object.
    CSplitterWnd outer, inner;

    bool Build() {
        return Create(nullptr, "分割", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 600, 400)) !=
               FALSE;
    }

protected:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) override {
        // The order matters: the outer splitter must exist before it can be a parent, and the
        // inner one before it gets panes. The inner splitter becomes the pane of cell (0, 1)
        // purely by carrying that cell's child id. No `CreateView` call gives the middle column a
        // width, so `SetColumnInfo` sets 200; it returns nothing, hence the comma and `true`. Any
        // failed step ends the chain and makes the frame's creation fail.
        return outer.CreateStatic(this, 1, 3) &&
               outer.CreateView(0, 0, RUNTIME_CLASS(SplitPaneView), CSize(100, 100), pContext) &&
               inner.CreateStatic(&outer, 2, 1, WS_CHILD | WS_VISIBLE, outer.IdFromRowCol(0, 1)) &&
               inner.CreateView(0, 0, RUNTIME_CLASS(SplitPaneView), CSize(200, 150), pContext) &&
               inner.CreateView(1, 0, RUNTIME_CLASS(SplitPaneView), CSize(200, 100), pContext) &&
               outer.CreateView(0, 2, RUNTIME_CLASS(SplitPaneView), CSize(100, 100), pContext) &&
               (outer.SetColumnInfo(1, 200, 0), true);
    }
};

class SplitterLayout : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Allocated with `new` and not deleted here: a frame window deletes itself when its window
        // is destroyed, which `TearDown` brings about.
        frame = new SplitFrame;
        ASSERT_TRUE(frame->Build());
        // Applies the column width that was set after the panes were made.
        frame->outer.RecalcLayout();
    }
    void TearDown() override {
        frame->DestroyWindow();
        WindowTest::TearDown();
    }
    // The middle entry is the inner splitter's own window, not one of its panes.
    std::vector<CRect> outerPanes() {
        return {RectInParent(*frame->outer.GetPane(0, 0)), RectInParent(*frame->outer.GetPane(0, 1)),
                RectInParent(*frame->outer.GetPane(0, 2))};
    }
    // Sends straight to the given window, with x and y in its client coordinates, so no hit
    // testing chooses the target. The button flag is left out on release, as the button is then no
    // longer down.
    void mouse(CWnd& wnd, UINT message, int x, int y) {
        wnd.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    SplitFrame* frame = nullptr;
};

TEST_F(SplitterLayout, PanesTakeTheirIdealSizesAndTheLastTheRest) {
    // Border 2, bars 7: the inside is 596 × 396.
    EXPECT_EQ(RectInParent(frame->outer), CRect(0, 0, 600, 400));
    // Column 0 spans 2 to 2 + 100 = 102 and its bar ends at 109; column 1 ends at 309 and its bar
    // at 316; the last column gets what remains up to 598.
    EXPECT_EQ(outerPanes(), (std::vector<CRect>{{2, 2, 102, 398}, {109, 2, 309, 398}, {316, 2, 598, 398}}));
    EXPECT_EQ(frame->outer.GetPane(0, 2)->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 2);
    // The inner splitter is 200 × 396, so its inside is 196 × 392. The first row runs from 2 to
    // 152, the bar to 159, and the second row to 394.
    EXPECT_EQ(RectInParent(*frame->inner.GetPane(0, 0)), CRect(2, 2, 198, 152));
    EXPECT_EQ(RectInParent(*frame->inner.GetPane(1, 0)), CRect(2, 159, 198, 394));
    // Pane ids advance by 16 per row and by 1 per column, so row 1, column 0 is the first id plus
    // 16.
    EXPECT_EQ(frame->inner.GetPane(1, 0)->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 16);
    int cur = 0, min = 0;
    frame->outer.GetColumnInfo(2, cur, min);
    // The size reported is the one laid out, 598 - 316 = 282, not the ideal 100 given to
    // `CreateView`.
    EXPECT_EQ(cur, 282);
}

TEST_F(SplitterLayout, MinimumsHideAndOversizedIdealsTakeWhatIsLeft) {
    // An ideal of 5 lies below the minimum of 10, so the row collapses to height 0. Its bar stays,
    // and the second row starts at 2 + 7 = 9.
    frame->inner.SetRowInfo(0, 5, 10);
    frame->inner.RecalcLayout();
    EXPECT_EQ(RectInParent(*frame->inner.GetPane(0, 0)), CRect(2, 2, 198, 2));
    EXPECT_EQ(RectInParent(*frame->inner.GetPane(1, 0)), CRect(2, 9, 198, 394));

    // The first column is cut to the whole inside, 596. The later columns get width 0 and still
    // advance by a bar each, to 605 and 612, outside the visible area.
    frame->outer.SetColumnInfo(0, 1000, 0);
    frame->outer.RecalcLayout();
    EXPECT_EQ(outerPanes(), (std::vector<CRect>{{2, 2, 598, 398}, {605, 2, 605, 398}, {612, 2, 612, 398}}));
}

TEST_F(SplitterLayout, MouseDragMovesTheColumnBar) {
    // The first column bar lies at x 102-108; pressed at 105, released 50 pixels to the right.
    mouse(frame->outer, WM_LBUTTONDOWN, 105, 50);
    mouse(frame->outer, WM_MOUSEMOVE, 155, 80);
    mouse(frame->outer, WM_LBUTTONUP, 155, 80);
    // The bar moves by the distance dragged, 155 - 105 = 50, so column 0 grows from 100 to 150.
    // Column 1 keeps its width of 200 and shifts; the last column pays for the change.
    EXPECT_EQ(outerPanes(), (std::vector<CRect>{{2, 2, 152, 398}, {159, 2, 359, 398}, {366, 2, 598, 398}}));
    // A drag cannot pass the next pane's far edge.
    mouse(frame->outer, WM_LBUTTONDOWN, 155, 50);
    mouse(frame->outer, WM_MOUSEMOVE, 590, 50);
    mouse(frame->outer, WM_LBUTTONUP, 590, 50);
    int cur = 0, min = 0;
    frame->outer.GetColumnInfo(0, cur, min);
    // The next pane ends at 359, so the bar can start at 352 at most, which leaves column 0 a
    // width of 352 - 2 = 350.
    EXPECT_EQ(cur, 350);
}

TEST_F(SplitterLayout, KeysMoveTheTrackedBarEnterKeepsEscapeCancels) {
    // The inner row bar lies at y 152-158.
    mouse(frame->inner, WM_LBUTTONDOWN, 50, 155);
    // Each arrow key moves the bar 16 pixels: two of them take the row from 150 to 182, so its
    // bottom edge is 184. Enter ends the tracking, and the button release that follows must not
    // move the bar again.
    frame->inner.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    frame->inner.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    frame->inner.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    mouse(frame->inner, WM_LBUTTONUP, 50, 155);
    EXPECT_EQ(RectInParent(*frame->inner.GetPane(0, 0)), CRect(2, 2, 198, 184));

    // With Ctrl held an arrow moves the bar by a single pixel, 182 to 181. The press at y 186 hits
    // the bar, which now covers 184 to 190.
    KeyDown(VK_CONTROL);
    mouse(frame->inner, WM_LBUTTONDOWN, 50, 186);
    frame->inner.SendMessage(WM_KEYDOWN, VK_UP, 0);
    frame->inner.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(RectInParent(*frame->inner.GetPane(0, 0)), CRect(2, 2, 198, 183));

    mouse(frame->inner, WM_LBUTTONDOWN, 50, 185);
    frame->inner.SendMessage(WM_KEYDOWN, VK_UP, 0);
    // Escape drops the tracked move, so the row stays at 181, and the mouse capture must be
    // released as well.
    frame->inner.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(RectInParent(*frame->inner.GetPane(0, 0)), CRect(2, 2, 198, 183));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

// A page stores each row's and column's current and minimum size and reloads them as ideal and
// minimum: the reloaded splitters must show the same pane rectangles.
TEST_F(SplitterLayout, StoredSizesReloadToTheSamePanes) {
    struct Case {
        int col0, col0Min, col1, row0, row0Min;
    };
    const Case cases[] = {
        {100, 0, 200, 150, 0},  // as built
        {5, 10, 200, 150, 0},   // first column below its minimum: hidden
        {1000, 0, 200, 150, 0}, // first column wider than the splitter
        {100, 0, 200, 395, 0},  // inner first row leaves less than a bar
        {100, 0, 200, 40, 60},  // inner first row hidden by its minimum
    };
    // One frame serves all cases, so each case sets every size it relies on; the last column and
    // last row take the rest.
    for (const Case& c : cases) {
        frame->outer.SetColumnInfo(0, c.col0, c.col0Min);
        frame->outer.SetColumnInfo(1, c.col1, 0);
        frame->inner.SetRowInfo(0, c.row0, c.row0Min);
        frame->outer.RecalcLayout();
        frame->inner.RecalcLayout();
        std::vector<CRect> before = outerPanes();
        before.push_back(RectInParent(*frame->inner.GetPane(0, 0)));
        before.push_back(RectInParent(*frame->inner.GetPane(1, 0)));

        struct Stored {
            int cur, min;
        };
        std::vector<Stored> columns(3), rows(2);
        for (int i = 0; i < 3; ++i)
            frame->outer.GetColumnInfo(i, columns[i].cur, columns[i].min);
        for (int i = 0; i < 2; ++i)
            frame->inner.GetRowInfo(i, rows[i].cur, rows[i].min);

        // A newly built frame starts from the default sizes, so equal rectangles can come just
        // from the stored values.
        auto* reloaded = new SplitFrame;
        ASSERT_TRUE(reloaded->Build());
        for (int i = 0; i < 3; ++i)
            reloaded->outer.SetColumnInfo(i, columns[i].cur, columns[i].min);
        for (int i = 0; i < 2; ++i)
            reloaded->inner.SetRowInfo(i, rows[i].cur, rows[i].min);
        reloaded->outer.RecalcLayout();
        reloaded->inner.RecalcLayout();
        std::vector<CRect> after{
            RectInParent(*reloaded->outer.GetPane(0, 0)), RectInParent(*reloaded->outer.GetPane(0, 1)),
            RectInParent(*reloaded->outer.GetPane(0, 2)), RectInParent(*reloaded->inner.GetPane(0, 0)),
            RectInParent(*reloaded->inner.GetPane(1, 0))};
        // The message names the case by its column and row sizes, as the loop gives no other hint
        // which one failed.
        EXPECT_EQ(after, before) << "column " << c.col0 << " row " << c.row0;
        reloaded->DestroyWindow();
    }
}

TEST_F(SplitterLayout, BadCellsAndClassesFailCleanly) {
    EXPECT_EQ(frame->outer.GetPane(0, 3), nullptr);
    EXPECT_EQ(frame->outer.GetPane(-1, 0), nullptr);
    // Starting at -1 shows that the call for a missing row writes 0 rather than leaving the
    // variable alone.
    int cur = -1, min = -1;
    frame->outer.GetRowInfo(4, cur, min);
    EXPECT_EQ(cur, 0);
    // Nothing to compare: setting a column that does not exist must simply do no harm.
    frame->outer.SetColumnInfo(9, 10, 10);
    // Cell (0, 0) already has a pane; row 2 in the next check does not exist.
    EXPECT_FALSE(frame->outer.CreateView(0, 0, RUNTIME_CLASS(SplitPaneView), CSize(10, 10), nullptr));
    EXPECT_FALSE(frame->outer.CreateView(2, 0, RUNTIME_CLASS(SplitPaneView), CSize(10, 10), nullptr));
    // Refused windows leave nothing behind: the sanitizers see a pane deleted twice or never.
    CSplitterWnd fresh;
    ASSERT_TRUE(fresh.CreateStatic(frame, 1, 2));
    EXPECT_FALSE(fresh.CreateView(0, 0, RUNTIME_CLASS(RefusedView), CSize(10, 10), nullptr));
    EXPECT_FALSE(fresh.CreateView(0, 1, RUNTIME_CLASS(RefusedPane), CSize(10, 10), nullptr));
    EXPECT_EQ(fresh.GetPane(0, 0), nullptr);
    CSplitterWnd unmade;
    // Row counts of 0 and 17 are both refused. The splitter then has no window, and `GetPane` and
    // `RecalcLayout` must still cope.
    EXPECT_FALSE(unmade.CreateStatic(frame, 0, 2));
    EXPECT_FALSE(unmade.CreateStatic(frame, 17, 1));
    EXPECT_EQ(unmade.GetPane(0, 0), nullptr);
    unmade.RecalcLayout();
}

TEST_F(SplitterLayout, ClickingAPaneMakesItTheActiveView) {
    CWnd* pane = frame->inner.GetPane(1, 0);
    Click(pane->m_hWnd, {20, 20});
    EXPECT_EQ(frame->GetActiveView(), pane);
    int row = -1, col = -1;
    // The active pane is found through the frame's active view, and the row and column written
    // must name the clicked cell.
    EXPECT_EQ(frame->inner.GetActivePane(&row, &col), pane);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(col, 0);
}

} // namespace
