// The classified-index page as a user works it in the program, offline over the demo market's
// store: 上证分类指数走势 shows six index trends in three columns and two rows, and the bars between
// the columns are dragged with the mouse to give a column more room.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/draw_x_splitter.h"
#include "lmr/chart/drawing/figures/draw_y_splitter.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/trend/cut_mul_index.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/tables/command_ids.h"

#include "platform/window/input_injection.h"

#include <gtest/gtest.h>

namespace {

using frame_testing::RunProgramUntil;
using runners_testing::ShownPage;

class ClassIndexRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    void SetUp() override {
        DemoProgramRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        Command(kShanghaiClassIndexCommand);
        ASSERT_TRUE(RunProgramUntil([] {
            return Pane() != nullptr && Bar(0) != nullptr && Width(Bar(0)) > 0;
        })) << "the six classified indexes";
        platform::testing::PumpAsTheProgram();
    }
    static CCutMulIndex* Pane() {
        return ShownPage() != nullptr ? dynamic_cast<CCutMulIndex*>(ShownPage()->GetCurrentCut()) : nullptr;
    }
    static CDrawXSplitter* Bar(int b) {
        return dynamic_cast<CDrawXSplitter*>(
            FindFigureByID(Pane(), CDrawXSplitter::kFirstId + static_cast<DWORD>(b)));
    }
    static CDrawYSplitter* RowBar() {
        return dynamic_cast<CDrawYSplitter*>(FindFigureByID(Pane(), CDrawYSplitter::kFirstId));
    }
    static CRect Rect(CUOBase* object) {
        RECT r{};
        object->GetRect(&r);
        return CRect(r);
    }
    static int Width(CUOBase* object) { return Rect(object).Width(); }
    static CRect FigureRect(int i) { return Rect(Pane()->PriceFigure(i)); }
    // The pointer the page shows once the mouse has come to rest at a point of the pane.
    static HCURSOR CursorAt(POINT at) {
        ::ClientToScreen(ShownPage()->m_hWnd, &at);
        platform::InjectMouse(WM_MOUSEMOVE, at);
        platform::testing::PumpAsTheProgram();
        return ::GetCursor();
    }
    // The program's own resize pointer, or the system's when the program folder has no pictures.
    static HCURSOR ResizeCursor(int resource, LPCSTR system) {
        HCURSOR own = ::LoadCursor(nullptr, MAKEINTRESOURCE(resource));
        return own != nullptr ? own : ::LoadCursor(nullptr, system);
    }
    // The mouse pressed on the bar, moved across by dx and let go, as a hand drags it.
    static void DragBar(CDrawXSplitter* bar, int dx) {
        const CRect r = Rect(bar);
        POINT from{r.CenterPoint().x, r.top + r.Height() / 3};
        POINT to{from.x + dx, from.y};
        ::ClientToScreen(ShownPage()->m_hWnd, &from);
        ::ClientToScreen(ShownPage()->m_hWnd, &to);
        platform::InjectMouse(WM_MOUSEMOVE, from);
        platform::testing::PumpAsTheProgram();
        for (const auto& [message, at] :
             {std::pair{WM_LBUTTONDOWN, from}, std::pair{WM_MOUSEMOVE, to}, std::pair{WM_LBUTTONUP, to}})
            platform::InjectMouse(message, at);
        platform::testing::PumpAsTheProgram();
    }
};

} // namespace

// The two vertical bars stand between the columns, over both rows, and each column of figures ends
// against the bar on either side of it.
TEST_F(ClassIndexRoadTest, TheColumnBarsStandBetweenTheColumnsOfBothRows) {
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        const CRect bar = Rect(Bar(b));
        EXPECT_EQ(5, bar.Width());
        EXPECT_EQ(Rect(Pane()).top, bar.top);
        EXPECT_EQ(Rect(Pane()).bottom, bar.bottom);
        for (const int row : {0, 3}) {
            EXPECT_EQ(bar.left - 1, FigureRect(row + b).right);
            EXPECT_EQ(bar.right + 1, FigureRect(row + b + 1).left);
        }
    }
}

// Dragging the first bar to the right widens the first column and narrows the second in both rows;
// a press and release where the bar stands changes nothing.
TEST_F(ClassIndexRoadTest, DraggingAColumnBarGivesTheColumnsNewWidths) {
    const CRect before = Rect(Bar(0));
    const int firstWidth = FigureRect(0).Width();
    const int secondWidth = FigureRect(1).Width();
    DragBar(Bar(0), 40);
    ASSERT_TRUE(RunProgramUntil([&] { return Rect(Bar(0)).left == before.left + 40; })) << "the bar moves";
    for (const int row : {0, 3}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(firstWidth + 40, FigureRect(row).Width());
        EXPECT_EQ(secondWidth - 40, FigureRect(row + 1).Width());
        EXPECT_EQ(Rect(Bar(0)).right + 1, FigureRect(row + 1).left);
    }
    const CRect moved = Rect(Bar(0));
    DragBar(Bar(0), 0);
    EXPECT_EQ(moved, Rect(Bar(0)));
    EXPECT_EQ(firstWidth + 40, FigureRect(0).Width());
}

// Over a bar the pointer shows the way the bar drags: left and right over the column bars, up and
// down over the row bar; over a figure it is the ordinary arrow again.
TEST_F(ClassIndexRoadTest, ThePointerOverABarShowsTheWayItDrags) {
    const HCURSOR acrossColumns = ResizeCursor(28549, IDC_SIZEWE);
    const HCURSOR acrossRows = ResizeCursor(28551, IDC_SIZENS);
    ASSERT_NE(acrossColumns, acrossRows);
    const CRect row = Rect(RowBar());
    const int inFirstColumn = FigureRect(0).CenterPoint().x;
    for (int b = 0; b < 2; ++b) {
        const CRect bar = Rect(Bar(b));
        EXPECT_EQ(acrossColumns, CursorAt(POINT{bar.CenterPoint().x, bar.top + bar.Height() / 3})) << b;
        EXPECT_EQ(acrossColumns, CursorAt(POINT{bar.left, bar.bottom - bar.Height() / 4})) << b;
    }
    for (const int y : {row.top, row.CenterPoint().y, row.bottom - 1})
        EXPECT_EQ(acrossRows, CursorAt(POINT{inFirstColumn, y})) << y;
    const HCURSOR overFigure = CursorAt(FigureRect(4).CenterPoint());
    EXPECT_NE(acrossColumns, overFigure);
    EXPECT_NE(acrossRows, overFigure);
}
