/*
 * Drives real splitters inside a page frame and checks the pane sizes that come out. Split builds
 * a splitter of blank views for the plain style tests; the lock tests create CUOSplitViewBase
 * units instead, because the minimum sizes depend on what such a unit reports. Sizing the window
 * with MoveWindow is what sets off the layout under test, so styles, ratios and locks are put in
 * place before it. The last test sends a data message through nested splitters and reads back what
 * their panes heard. Tests destroy the splitter's window themselves before the object is replaced
 * or goes.
 */
#include "lmr/views/st_splitter_wnd.h"

#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"

#include "common/messages/registered_messages.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace views_testing;

class BlankPane : public CView {
public:
    // A pane has to define the drawing function even though these tests look at sizes and never at
    // pixels.
    void OnDraw(CDC*) override {}
};

// Opens the protected size records to the tests. The accessors index the arrays directly, so they
// may be called only after CreateStatic has made them and with an index inside the grid.
class ColumnsStSplitter : public ST_SplitterWnd {
public:
    using ST_SplitterWnd::ST_SplitterWnd;
    int Column(int col) const { return m_pColInfo[col].nCurSize; }
    int Row(int row) const { return m_pRowInfo[row].nCurSize; }
    int MinColumn(int col) const { return m_pColInfo[col].nMinSize; }
    int IdealColumn(int col) const { return m_pColInfo[col].nIdealSize; }
    int MinRow(int row) const { return m_pRowInfo[row].nMinSize; }
};

class SplitterStylesTest : public PageFrameTest {
protected:
    // Leaves the new splitter in the fixture's member and returns a plain pointer to it, which
    // holds until the next Split.
    ColumnsStSplitter* Split(int rows, int cols, int style, CSize size) {
        // One row means panes side by side, so Split(1, 3, ...) lays out columns and Split(2, 1,
        // ...) stacks rows.
        splitter = std::make_unique<ColumnsStSplitter>(0, rows == 1);
        EXPECT_TRUE(splitter->CreateStatic(frame, rows, cols));
        // Each view gets the id that belongs to its cell, since the splitter finds its panes by
        // child id.
        for (int row = 0; row < rows; ++row)
            for (int col = 0; col < cols; ++col)
                MakeView<BlankPane>(CRect(0, 0, 10, 10), splitter.get(),
                                    static_cast<UINT>(splitter->IdFromRowCol(row, col)));
        splitter->SetSplitStyle(style, nullptr, 0);
        // The size comes after the style, so this first sizing already follows the style's rules.
        splitter->MoveWindow(0, 0, size.cx, size.cy);
        return splitter.get();
    }
    std::unique_ptr<ColumnsStSplitter> splitter;
};

TEST_F(SplitterStylesTest, ThePageStyleKeepsItsSideColumnsAndItsBottomRow) {
    ColumnsStSplitter* three = Split(1, 3, ST_SplitterWnd::kStylePageColumns, CSize(1200, 400));
    three->SetColumnInfo(0, 250, 0);
    three->SetColumnInfo(1, 300, 0);
    three->SetColumnInfo(2, 255, 0);
    three->RecalcLayout();
    EXPECT_EQ(three->Column(0), 250);
    // The middle column takes what the sides leave, 1200 - 250 - 255 = 695, and its own 300 gives
    // way.
    EXPECT_EQ(three->Column(1), 695);
    EXPECT_EQ(three->Column(2), 255);
    splitter->DestroyWindow();

    ColumnsStSplitter* rows = Split(2, 1, ST_SplitterWnd::kStylePageColumns, CSize(600, 700));
    rows->SetRowInfo(0, 100, 0);
    rows->RecalcLayout();
    // The bottom row holds 200 and the upper one takes the rest, whatever size was set for it.
    EXPECT_EQ(rows->Row(0), 700 - 200);
    EXPECT_EQ(rows->Row(1), 200);
    splitter->DestroyWindow();
}

TEST_F(SplitterStylesTest, TheFixedStyleKeepsItsFirstColumnWhateverTheWidth) {
    ColumnsStSplitter* two = Split(1, 2, ST_SplitterWnd::kStyleFixedFirstColumn, CSize(900, 300));
    two->SetColumnInfo(0, 180, 0);
    for (int width : {900, 500, 1300}) {
        two->MoveWindow(0, 0, width, 300);
        two->RecalcLayout();
        EXPECT_EQ(two->Column(0), 180) << width;
        // The two sizes cover the full width: the bar is not taken off the stored column sizes.
        EXPECT_EQ(two->Column(0) + two->Column(1), width) << width;
    }
    splitter->DestroyWindow();
}

TEST_F(SplitterStylesTest, TheProportionalStyleSharesTheSplitterInItsRatioAndTakesTheDraggedOne) {
    ColumnsStSplitter* two = Split(1, 2, CUOSplitterWnd::kStyleProportional, CSize(580, 300));
    // The ratio has to be in place before the resize, as the sizing reads it: 1000 * 0.3 gives 300
    // and leaves 700.
    two->SetSplitRatio(0.3f);
    two->MoveWindow(0, 0, 1000, 300);
    EXPECT_EQ(two->Column(0), 300);
    EXPECT_EQ(two->Column(1), 700);
    CRect second;
    two->GetPane(0, 1)->GetWindowRect(&second);
    two->ScreenToClient(&second);
    // The bar is 2 wide here: the pane starts at 300 + 2 = 302 and is 700 - 2 = 698 wide, which
    // ends it at 1000.
    EXPECT_EQ(second, CRect(302, 0, 1000, 300)) << "past the bar, a bar's width short of the edge";

    // The user drags the bar 100 pixels to the right.
    two->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 150));
    two->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(400, 150));
    two->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(400, 150));
    EXPECT_EQ(two->Column(0), 400);
    // The drag left 400 of 1000, a ratio of 0.4, and half the width then gives 200 and 300.
    EXPECT_FLOAT_EQ(*two->GetSplitRatio(), 0.4f);
    two->MoveWindow(0, 0, 500, 300);
    EXPECT_EQ(two->Column(0), 200);
    EXPECT_EQ(two->Column(1), 300);

    // Sizes laid out from a page's file give the ratio that a later change of size keeps.
    two->SetColumnInfo(0, 125, 0);
    two->RecalcLayout();
    two->MoveWindow(0, 0, 1000, 300);
    // The 125 laid out in a width of 500 is a ratio of 0.25, and so 250 of 1000.
    EXPECT_EQ(two->Column(0), 250);
    splitter->DestroyWindow();
}

TEST_F(SplitterStylesTest, ThePanesThatLockTheirSizeKeepTheirMinimaWhenTheSplitterChangesSize) {
    // The length shared is 500 in each case. With both fixed, the spare is (500 - 100 - 200) / 2 =
    // 100, so the first pane gets 200 and the second the remaining 300. In the last case the
    // ratio's share would leave the second pane no more than its 400, so it is set to 400 and the
    // first falls back to 100.
    const struct {
        const char* name;
        BOOL sideBySide;
        BOOL fixed0, fixed1;
        int min0, min1;
        int first, second;
    } cases[] = {
        {"both fixed share what is left", TRUE, TRUE, TRUE, 100, 200, 200, 300},
        {"both fixed, stacked", FALSE, TRUE, TRUE, 100, 200, 200, 300},
        {"the first keeps its minimum", TRUE, TRUE, FALSE, 120, 0, 120, 380},
        {"the second keeps its minimum", TRUE, FALSE, TRUE, 0, 150, 350, 150},
        {"a minimum without a lock holds the first", TRUE, FALSE, FALSE, 90, 0, 90, 410},
        {"the ratio gives way to the second's minimum", TRUE, FALSE, FALSE, 0, 400, 100, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        splitter = std::make_unique<ColumnsStSplitter>(0, c.sideBySide);
        const int rows = c.sideBySide ? 1 : 2, cols = c.sideBySide ? 2 : 1;
        ASSERT_TRUE(splitter->CreateStatic(frame, rows, cols));
        CCreateContext context;
        for (int index = 0; index < 2; ++index)
            splitter->CreateView(c.sideBySide ? 0 : index, c.sideBySide ? index : 0,
                                 RUNTIME_CLASS(CUOSplitViewBase), CSize(10, 10), &context);
        splitter->SetSplitStyle(CUOSplitterWnd::kStyleProportional, nullptr, 0);
        for (int index = 0; index < 2; ++index) {
            CWnd* pane = splitter->GetPane(c.sideBySide ? 0 : index, c.sideBySide ? index : 0);
            auto* unit = dynamic_cast<CUOSplitViewBase*>(pane);
            ASSERT_NE(unit, nullptr);
            // The unit's lock and the splitter's minimum are set separately, because the sharing
            // weighs them separately; one case has a minimum and no lock.
            if (index == 0 ? c.fixed0 : c.fixed1)
                unit->AddState(c.sideBySide ? ST_SplitterWnd::kLockWidth : ST_SplitterWnd::kLockHeight,
                               FALSE);
            int size = index == 0 ? c.min0 : c.min1;
            // A size of zero must not be passed on: LockPaneSize would read it as a request to
            // hold the pane's current size.
            if (size > 0)
                splitter->LockPaneSize(pane, &size, ST_SplitterWnd::kLockWidth | ST_SplitterWnd::kLockHeight,
                                       c.sideBySide);
        }
        // The side along which the panes lie is 500 and the other 300, so one table serves both
        // directions.
        splitter->MoveWindow(0, 0, c.sideBySide ? 500 : 300, c.sideBySide ? 300 : 500);
        if (c.sideBySide) {
            EXPECT_EQ(splitter->Column(0), c.first);
            EXPECT_EQ(splitter->Column(1), c.second);
        } else {
            EXPECT_EQ(splitter->Row(0), c.first);
            EXPECT_EQ(splitter->Row(1), c.second);
        }
        splitter->DestroyWindow();
    }
}

TEST_F(SplitterStylesTest, AWidthLockHoldsThePanesWidthAndTravelsUpTheNesting) {
    // An outer splitter whose first unit is split side by side in turn.
    splitter = std::make_unique<ColumnsStSplitter>(0, TRUE);
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    CCreateContext context;
    for (int col = 0; col < 2; ++col)
        splitter->CreateView(0, col, RUNTIME_CLASS(CUOSplitViewBase), CSize(10, 10), &context);
    splitter->MoveWindow(0, 0, 1000, 300);
    auto* outerUnit = dynamic_cast<CUOSplitViewBase*>(splitter->GetPane(0, 0));
    ASSERT_NE(outerUnit, nullptr);
    outerUnit->OnInitialUpdate();
    ASSERT_EQ(outerUnit->SplitPage(2), 1);
    auto* inner = dynamic_cast<ST_SplitterWnd*>(outerUnit->m_pSplitter);
    ASSERT_NE(inner, nullptr);
    inner->SetColumnInfo(0, 300, 0);
    inner->MoveWindow(0, 0, 802, 300);
    inner->RecalcLayout();
    CWnd* cell = inner->GetPane(0, 1);
    ASSERT_NE(cell, nullptr);
    // Zero asks for the current width as the minimum. The sum of the columns' minima comes back in
    // size, and being positive by then, it is taken as it stands by the outer splitter.
    int size = 0;
    ASSERT_TRUE(inner->LockPaneSize(cell, &size, ST_SplitterWnd::kLockWidth, TRUE));
    int current = 0, minimum = 0;
    inner->GetColumnInfo(1, current, minimum);
    EXPECT_EQ(minimum, current) << "the pane is held at its width";
    EXPECT_EQ(size, 0 + current) << "the side's minima";
    EXPECT_EQ(splitter->MinColumn(0), size) << "the unit holds that room in the splitter around it";
    splitter->TrackColumnSize(100, 0);
    EXPECT_EQ(splitter->IdealColumn(0), size) << "a drag stops at the room the unit holds";
    int first = 0, firstMinimum = 0;
    inner->GetColumnInfo(0, first, firstMinimum);
    // Widening the first column by 200 would push the second below the width it was just locked
    // at.
    inner->TrackColumnSize(first + 200, 0);
    inner->RecalcLayout();
    inner->GetColumnInfo(1, current, minimum);
    EXPECT_EQ(current, minimum) << "nor does the other side go below its minimum";

    // With no lock flag the minimum is zeroed here and, through the same call, in the outer
    // splitter; size is not read on that path.
    ASSERT_TRUE(inner->LockPaneSize(cell, &size, 0, TRUE));
    inner->GetColumnInfo(1, current, minimum);
    EXPECT_EQ(minimum, 0) << "without the lock the minimum goes";
    EXPECT_EQ(splitter->MinColumn(0), 0);
    size = 0;
    // The outer splitter is no child pane of the inner one, so the call is refused before a
    // minimum is touched.
    EXPECT_FALSE(inner->LockPaneSize(splitter.get(), &size, ST_SplitterWnd::kLockWidth, TRUE)) << "no pane";
    splitter->DestroyWindow();
}

TEST_F(SplitterStylesTest, TheConnectionsDataReachesEveryPaneOfTheNestedSplitters) {
    platform::testing::RegisterLoggingClass("StPaneLog");
    // Makes a bare logging window the pane of a cell by giving it the cell's id.
    auto pane = [](CWnd* parent, int id) {
        return ::CreateWindowEx(0, "StPaneLog", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent->m_hWnd,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    };
    splitter = std::make_unique<ColumnsStSplitter>(0, TRUE);
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    const HWND outer = pane(splitter.get(), splitter->IdFromRowCol(0, 0));
    ST_SplitterWnd inner(1, FALSE);
    ASSERT_TRUE(inner.CreateStatic(splitter.get(), 2, 1, WS_CHILD | WS_VISIBLE,
                                   static_cast<UINT>(splitter->IdFromRowCol(0, 1))));
    const HWND upper = pane(&inner, inner.IdFromRowCol(0, 0));
    const HWND lower = pane(&inner, inner.IdFromRowCol(1, 0));
    platform::testing::MessageLog::Entries().clear();
    int record = 0;
    EXPECT_EQ(splitter->SendMessage(messages::CommDataMessage(), 7, reinterpret_cast<LPARAM>(&record)), 0);
    // Exactly one message each: the upper and lower panes are reached through the inner splitter,
    // and none hears it twice.
    for (HWND window : {outer, upper, lower}) {
        const auto heard = platform::testing::MessageLog::Messages(window, {messages::CommDataMessage()});
        EXPECT_EQ(heard.size(), 1u);
    }
    platform::testing::MessageLog::Entries().clear();
    splitter->SendMessage(messages::CommDataMessage(), 7, 0);
    EXPECT_TRUE(platform::testing::MessageLog::Entries().empty()) << "a message without its record stays";
    // The inner window is a child of the outer one, so it is taken down first, while both objects
    // still exist.
    inner.DestroyWindow();
    splitter->DestroyWindow();
}

} // namespace
