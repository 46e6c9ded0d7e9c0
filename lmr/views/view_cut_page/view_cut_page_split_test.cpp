// A page split into units in a page frame: the cells' sizes, the frame's view list after every
// change, units inserted beside, above and below one another, deleted and zoomed by their commands.
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/views_test_support.h"

#include "lmr/tables/command_ids.h"

#include <vector>

using namespace views_testing;

namespace view_cut_page_split_test {

class SplitPageTest : public PageFrameTest {
protected:
    CViewCutPage* Top() {
        if (top == nullptr)
            top = MakeView<CViewCutPage>(CRect(0, 0, 600, 401));
        return top;
    }
    std::vector<CUOBaseView*> Views() { return *frame->GetViewList(); }
    CSize CellSize(CViewCutPage* cell) {
        CRect rect;
        cell->GetWindowRect(&rect);
        return rect.Size();
    }
    void Command(CViewCutPage* page, UINT id) {
        page->SendMessage(WM_COMMAND, id, 0);
        platform::testing::RunUntilIdle();
    }
    CViewCutPage* top = nullptr;
};

TEST_F(SplitPageTest, ASplitGivesEachCellAnEqualShareAndListsTheCells) {
    struct Case {
        int kind;
        CSize cell;
    };
    for (const Case& c : {Case{1, CSize(600, 200)}, Case{2, CSize(300, 401)}}) {
        ASSERT_EQ(Top()->SplitPage(c.kind), 1) << c.kind;
        platform::testing::RunUntilIdle();
        CViewCutPage* first = Top()->GetSubPage1();
        CViewCutPage* second = Top()->GetSubPage2();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        EXPECT_NE(dynamic_cast<CUOSplitViewBase*>(first), nullptr);
        EXPECT_EQ(CellSize(first).cx, c.cell.cx) << c.kind;
        EXPECT_EQ(CellSize(first).cy, c.cell.cy) << c.kind;
        EXPECT_EQ(Views(), (std::vector<CUOBaseView*>{first, second}));
        EXPECT_EQ(Top()->SplitPage(c.kind), 0) << "a split page splits no more";
        Top()->SendMessage(WM_USER + 103, 0, 0);
        EXPECT_FALSE(Top()->HasSplitter());
        EXPECT_EQ(Top()->GetSubType(), 0);
    }
    for (int kind : {0, 3, -1})
        EXPECT_EQ(Top()->SplitPage(kind), 0) << kind;
}

TEST_F(SplitPageTest, UnitCommandsBuildATreeWhoseCellsTheFrameListsDepthFirstOnce) {
    ASSERT_EQ(Top()->SplitPage(2), 1);
    CViewCutPage* left = Top()->GetSubPage1();
    CViewCutPage* right = Top()->GetSubPage2();
    // "下插入" on the right unit splits it into two rows.
    Command(right, kInsertCellBelowCommand);
    ASSERT_TRUE(right->HasSplitter());
    CViewCutPage* upper = right->GetSubPage1();
    CViewCutPage* lower = right->GetSubPage2();
    EXPECT_EQ(Views(), (std::vector<CUOBaseView*>{left, right, upper, lower}));
    // "右插入" on the left unit.
    Command(left, kInsertCellRightCommand);
    ASSERT_TRUE(left->HasSplitter());
    EXPECT_EQ(Views(), (std::vector<CUOBaseView*>{left, left->GetSubPage1(), left->GetSubPage2(), right,
                                                  upper, lower}));
    // "删除单元" on the lower unit: the upper one takes the right unit's place.
    Command(lower, kDeleteCellCommand);
    ASSERT_FALSE(Top()->GetSubPage2() == right);
    EXPECT_EQ(Top()->GetSubPage2(), upper);
    EXPECT_EQ(Views(), (std::vector<CUOBaseView*>{left, left->GetSubPage1(), left->GetSubPage2(), upper}));
    EXPECT_EQ(CellSize(upper).cy, 401) << "the survivor fills the cell it took";
}

TEST_F(SplitPageTest, TheZoomCommandFoldsTheOtherCellsAwayAndBack) {
    ASSERT_EQ(Top()->SplitPage(2), 1);
    CViewCutPage* right = Top()->GetSubPage2();
    Command(right, kInsertCellAboveCommand);
    CViewCutPage* inner = right->GetSubPage2();
    ASSERT_NE(inner, nullptr);
    const CSize before = CellSize(inner);
    Command(inner, kZoomCellCommand);
    EXPECT_GE(CellSize(inner).cx, 598) << "zoomed in both splitters, less a bar in each";
    EXPECT_GE(CellSize(inner).cy, 398);
    Command(inner, kZoomCellCommand);
    EXPECT_EQ(CellSize(inner), before);
}

// The frame's 30002 and 30003 split a page that holds nothing into two columns or two rows, and
// 30001 lets a unit fill its frame through every split it sits in.
TEST_F(SplitPageTest, TheFramesSplitCommandsSplitAnEmptyPageAndFillTheFrameWithAUnit) {
    Command(Top(), kTableModeTwoCommand);
    ASSERT_TRUE(Top()->HasSplitter());
    CViewCutPage* right = Top()->GetSubPage2();
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(CellSize(right).cx, 300, 2) << "two columns";
    EXPECT_EQ(CellSize(right).cy, 401);
    Command(right, kTableModeOneCommand);
    ASSERT_TRUE(right->HasSplitter());
    CViewCutPage* lower = right->GetSubPage2();
    ASSERT_NE(lower, nullptr);
    EXPECT_NEAR(CellSize(lower).cy, 200, 2) << "two rows";
    Command(lower, kEnclosingPagesCommand);
    EXPECT_GE(CellSize(lower).cx, 598) << "the unit fills the frame, less a bar in each split";
    EXPECT_GE(CellSize(lower).cy, 398);
    Command(lower, kEnclosingPagesCommand);
    EXPECT_GE(CellSize(lower).cx, 598) << "and keeps it";
}

} // namespace view_cut_page_split_test
