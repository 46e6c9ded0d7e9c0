/*
 * Checks the paged mode, in which a grid of 21 rows shows a window of 20 rows onto a longer list.
 * Paginate sets up the pages and GetCurPageInfo tells which list rows are shown. GotoPageByKey
 * moves by whole pages, while key messages sent to the window can also move it by one row or to
 * either end. The support grid's loadedPages and pageRequests show which data was asked for, and
 * the burst test steps a fake clock to see when.
 */
#include "lmr/grid/grid_test_support.h"

#include "platform/testing/fake_clock.h"

namespace {

using platform::testing::AdvanceClock;
using platform::testing::RunUntilIdle;

class GridPagingTest : public GridWindowTest {
protected:
    // A paged list in a 500-pixel window: the page area is 500 less 62 less 27, 20 rows a page.
    void MakePagedList(int listRows) {
        MakeGrid(300, 500);
        grid->GetDisplayParam().paged = TRUE;
        // The 411 pixels of page area hold 20 whole rows of 20 pixels; the 21st row is the header.
        FillRows(21);
        // The list's row count includes the header: 101 means list rows 1 to 100, hence 5 pages.
        ASSERT_TRUE(grid->Paginate(listRows, -1, 0));
        ASSERT_EQ(20, grid->GetRowsPerSection());
    }
    SCROLLINFO VerticalBar() {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        grid->GetScrollInfo(SB_VERT, &info, SIF_ALL);
        return info;
    }
};

TEST_F(GridPagingTest, PagesCoverTheListAndTheFirstIsShown) {
    MakePagedList(101);
    EXPECT_EQ(5, grid->GetPageCount());
    EXPECT_EQ(1, grid->GetPageInfo(0)->first);
    EXPECT_EQ(20, grid->GetPageInfo(0)->last);
    EXPECT_EQ(81, grid->GetPageInfo(4)->first);
    EXPECT_EQ(100, grid->GetPageInfo(4)->last);
    ASSERT_FALSE(grid->loadedPages.empty());
    EXPECT_EQ(1, grid->loadedPages.back().first);
}

TEST_F(GridPagingTest, ALongListCompressesItsScrollRangeToKeepTheThumbUsable) {
    MakePagedList(4000);
    RECT client;
    grid->GetClientRect(&client);
    const int page = 20 * 20;
    const int track = client.bottom - 38;
    const int fullMax = 3999 * 20;
    const SCROLLINFO bar = VerticalBar();
    EXPECT_TRUE(grid->IsScrollScaled());
    // The range is chosen so that the thumb comes out 20 pixels long. With a client height of 500
    // the track is 462, nMax is 400 * 462 / 20 = 9240, and the scale is (79980 - 400) / (9240 -
    // 400), about 9.
    EXPECT_EQ(page * track / 20, bar.nMax);
    EXPECT_EQ(page, static_cast<int>(bar.nPage));
    EXPECT_EQ(page * track / bar.nMax, 20);
    EXPECT_FLOAT_EQ(static_cast<float>(fullMax - page) / static_cast<float>(bar.nMax - page),
                    grid->GetScrollScale());
    // Page moves write positions in the compressed range.
    grid->GotoPageByKey(VK_NEXT);
    grid->GotoPageByKey(VK_NEXT);
    const PAGEINFO* third = grid->GetCurPageInfo();
    EXPECT_EQ(41, third->first);
    // List row 41 starts 800 pixels into the full list; at a scale of about 9 the bar stands near
    // 88.
    EXPECT_EQ(static_cast<int>((third->first - 1) * 20 / grid->GetScrollScale()), VerticalBar().nPos);
}

TEST_F(GridPagingTest, PageKeysWrapAroundTheList) {
    MakePagedList(101);
    grid->GotoPageByKey(VK_PRIOR);
    // Page indexes count from 0, so going back from the first of five pages lands on 4.
    EXPECT_EQ(4, grid->GetCurrentPage());
    grid->GotoPageByKey(VK_NEXT);
    EXPECT_EQ(0, grid->GetCurrentPage());
    EXPECT_EQ(1, grid->loadedPages.back().first);
}

TEST_F(GridPagingTest, ABurstOfPageKeysAsksForDataOnce) {
    platform::testing::FakeClock clock;
    MakePagedList(101);
    // Setting up the list may already have asked for data, so counting starts here.
    grid->pageRequests = 0;
    grid->GotoPageByKey(VK_NEXT);
    grid->GotoPageByKey(VK_NEXT);
    AdvanceClock(clock, 30);
    grid->GotoPageByKey(VK_NEXT);
    AdvanceClock(clock, 30);
    // 60 ms after the first press and 30 after the last, nothing has been asked for yet. 30 ms
    // later a single request stands for all three presses, while the page index has counted each
    // of them.
    EXPECT_EQ(0, grid->pageRequests);
    AdvanceClock(clock, 30);
    EXPECT_EQ(1, grid->pageRequests);
    EXPECT_EQ(3, grid->GetCurrentPage());
}

TEST_F(GridPagingTest, TheKeyboardMovesThePageWindowAndWrapsAtBothEnds) {
    MakePagedList(101);
    grid->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    // From rows 1 to 20 a PageUp wraps to the last page, 81 to 100, and the next PageDown wraps
    // back.
    EXPECT_EQ(81, grid->GetCurPageInfo()->first);
    EXPECT_EQ(100, grid->GetCurPageInfo()->last);
    grid->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(1, grid->GetCurPageInfo()->first);
    EXPECT_EQ(20, grid->GetCurPageInfo()->last);
    // PageDown moves by one section's rows.
    grid->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(21, grid->GetCurPageInfo()->first);
    grid->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(1, grid->GetCurPageInfo()->first);
    grid->SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(100, grid->GetCurPageInfo()->last);
    EXPECT_EQ(81, grid->GetCurPageInfo()->first);
}

TEST_F(GridPagingTest, DownPastTheShownRowsMovesThePageByOneRow) {
    MakePagedList(101);
    // Row 20 is the last one shown, so Down has to shift the window: it becomes 2 to 21, not the
    // next page's 21 to 40. Up from row 1 shifts it back in the same way.
    grid->SetFocusCell(20, 0);
    grid->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(2, grid->GetCurPageInfo()->first);
    EXPECT_EQ(21, grid->GetCurPageInfo()->last);
    grid->SetFocusCell(1, 0);
    grid->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(1, grid->GetCurPageInfo()->first);
}

TEST_F(GridPagingTest, APageAreaLowerThanARowStillPagesOneRowAtATime) {
    MakeGrid(300, 100);
    grid->GetDisplayParam().paged = TRUE;
    FillRows(3);
    ASSERT_TRUE(grid->Paginate(10, -1, 0));
    // 100 less 62 less 27 leaves 11 pixels, less than one row, yet a section still counts one row.
    // The 9 data rows therefore make 9 pages.
    EXPECT_EQ(1, grid->GetRowsPerSection());
    EXPECT_EQ(9, grid->GetPageCount());
}

} // namespace
