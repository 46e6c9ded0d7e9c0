/*
 * Drives a paged grid through real windows and checks how a list is cut into pages, which page is
 * shown and which rows the cells then stand for. List row numbers include the header row 0, so a
 * list of 101 rows has data rows 1 to 100. Each test first builds the grid and lays out the pages
 * with Paginate, then sends keys or calls the paging methods. The results are read from the page
 * bounds, the current page and two records on the test grid, loadedPages and pageRequests. Later
 * tests put known instruments behind the rows to check that a search pages on to the right one.
 */
#include "common/stock/stock_user_info.h"
#include "lmr/grid/grid_test_support.h"

#include "platform/testing/fake_clock.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace {

using platform::testing::AdvanceClock;
using platform::testing::RunUntilIdle;

class GridPagingTest : public GridWindowTest {
protected:
    // A paged list in a 500-pixel window: the page area is 500 less 62 less 27, 20 rows a page.
    void MakePagedList(int listRows) {
        // The page area is 411 pixels; with rows of 20 pixels that gives 20 whole rows, and the
        // remaining 11 pixels show no further row.
        MakeGrid(300, 500);
        grid->GetDisplayParam().paged = TRUE;
        // One header row and the 20 rows of a page: the grid holds a page's cells, not the whole
        // list.
        FillRows(21);
        // A failed ASSERT returns from this helper only, so the calling test still runs on after
        // it.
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
    // Data rows 1 to 100 at 20 a page make 5 pages, numbered from 0.
    EXPECT_EQ(5, grid->GetPageCount());
    EXPECT_EQ(1, grid->GetPageInfo(0)->first);
    EXPECT_EQ(20, grid->GetPageInfo(0)->last);
    EXPECT_EQ(81, grid->GetPageInfo(4)->first);
    EXPECT_EQ(100, grid->GetPageInfo(4)->last);
    // Stops the test before back() is called on an empty vector, which is undefined.
    ASSERT_FALSE(grid->loadedPages.empty());
    EXPECT_EQ(1, grid->loadedPages.back().first);
}

TEST_F(GridPagingTest, ALongListCompressesItsScrollRangeToKeepTheThumbUsable) {
    MakePagedList(4000);
    RECT client;
    grid->GetClientRect(&client);
    const int page = 20 * 20;
    const int track = client.bottom - 38;
    // The uncompressed range in pixels: 3999 data rows of 20 pixels, the header row left out.
    const int fullMax = 3999 * 20;
    const SCROLLINFO bar = VerticalBar();
    EXPECT_TRUE(grid->IsScrollScaled());
    // The range is chosen so that the thumb, page * track / nMax, comes out at 20 pixels. With a
    // track of 400, for example, nMax is 400 * 400 / 20 = 8000, where the full range would be
    // 79980.
    EXPECT_EQ(page * track / 20, bar.nMax);
    EXPECT_EQ(page, static_cast<int>(bar.nPage));
    EXPECT_EQ(page * track / bar.nMax, 20);
    // The scale relates the distances the thumb can travel, so the page is taken off both ranges.
    // With the same track of 400 it is (79980 - 400) / (8000 - 400), about 10.47.
    EXPECT_FLOAT_EQ(static_cast<float>(fullMax - page) / static_cast<float>(bar.nMax - page),
                    grid->GetScrollScale());
    // Page moves write positions in the compressed range.
    grid->GotoPageByKey(VK_NEXT);
    grid->GotoPageByKey(VK_NEXT);
    const PAGEINFO* third = grid->GetCurPageInfo();
    EXPECT_EQ(41, third->first);
    // Row 41 starts 800 pixels down the full list; at a scale of 10.47 the bar stands at 76, the
    // fraction cut off.
    EXPECT_EQ(static_cast<int>((third->first - 1) * 20 / grid->GetScrollScale()), VerticalBar().nPos);
}

TEST_F(GridPagingTest, PageKeysWrapAroundTheList) {
    MakePagedList(101);
    grid->GotoPageByKey(VK_PRIOR);
    EXPECT_EQ(4, grid->GetCurrentPage());
    grid->GotoPageByKey(VK_NEXT);
    EXPECT_EQ(0, grid->GetCurrentPage());
    // The wrapped page must also be loaded, not just become the current index.
    EXPECT_EQ(1, grid->loadedPages.back().first);
}

TEST_F(GridPagingTest, ABurstOfPageKeysAsksForDataOnce) {
    platform::testing::FakeClock clock;
    MakePagedList(101);
    // Clears what building the list may have counted, so that the checks below see the key presses
    // alone.
    grid->pageRequests = 0;
    grid->GotoPageByKey(VK_NEXT);
    grid->GotoPageByKey(VK_NEXT);
    AdvanceClock(clock, 30);
    grid->GotoPageByKey(VK_NEXT);
    AdvanceClock(clock, 30);
    // Sixty units after the first two keys and 30 after the third, nothing has been asked for yet.
    // The single request comes within the next 30.
    EXPECT_EQ(0, grid->pageRequests);
    AdvanceClock(clock, 30);
    EXPECT_EQ(1, grid->pageRequests);
    // The page itself moves with each key, from 0 to 3; it is the data request that is held back
    // and merged.
    EXPECT_EQ(3, grid->GetCurrentPage());
}

TEST_F(GridPagingTest, TheKeyboardMovesThePageWindowAndWrapsAtBothEnds) {
    MakePagedList(101);
    // SendMessage returns after the key is handled, so the page can be checked on the next line.
    grid->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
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
    // Grid row 20 is the last one shown, so Down has to slide the window from rows 1 to 20 to rows
    // 2 to 21. The current page's bounds therefore need not fall on a multiple of the page size.
    grid->SetFocusCell(20, 0);
    grid->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(2, grid->GetCurPageInfo()->first);
    EXPECT_EQ(21, grid->GetCurPageInfo()->last);
    grid->SetFocusCell(1, 0);
    grid->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(1, grid->GetCurPageInfo()->first);
}

// The page area is 100 less 62 less 27, 11 pixels, where no 20-pixel row fits. The row count is
// held at one, so data rows 1 to 9 make nine pages.
TEST_F(GridPagingTest, APageAreaLowerThanARowStillPagesOneRowAtATime) {
    MakeGrid(300, 100);
    grid->GetDisplayParam().paged = TRUE;
    FillRows(3);
    ASSERT_TRUE(grid->Paginate(10, -1, 0));
    EXPECT_EQ(1, grid->GetRowsPerSection());
    EXPECT_EQ(9, grid->GetPageCount());
}

// The pages as (first, last) pairs, for comparing a whole layout at once.
std::vector<std::pair<int, int>> PageBounds(TestGrid* grid) {
    std::vector<std::pair<int, int>> bounds;
    for (int i = 0; i < grid->GetPageCount(); ++i)
        bounds.emplace_back(grid->GetPageInfo(i)->first, grid->GetPageInfo(i)->last);
    return bounds;
}

TEST_F(GridPagingTest, AppendedRecordsFillTheLastPageThenOpenTheNext) {
    struct Case {
        const char* what;
        // Counts the header row: 31 stands for data rows 1 to 30.
        int listRows;
        int shownPage;
        int count;
        // The expected result of AppendPage: TRUE when the records opened at least one further
        // page, FALSE when they fitted or there were none.
        BOOL added;
        std::vector<std::pair<int, int>> pages;
        int currentPage;
    };
    // A reader on the last page follows the new records to the newest page, while one on an
    // earlier page stays there. With 25 records after row 40, rows 41 to 60 fill one page and 61
    // to 65 start another, so the reader goes from page 1 to 3.
    const Case cases[] = {
        {"room on the last page", 31, 1, 1, FALSE, {{1, 20}, {21, 31}}, 1},
        {"a full last page read by the user", 41, 1, 1, TRUE, {{1, 20}, {21, 40}, {41, 41}}, 2},
        {"a full last page not read", 41, 0, 1, TRUE, {{1, 20}, {21, 40}, {41, 41}}, 0},
        {"more than a page at once", 41, 1, 25, TRUE, {{1, 20}, {21, 40}, {41, 60}, {61, 65}}, 3},
        {"nothing to add", 31, 1, 0, FALSE, {{1, 20}, {21, 30}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case builds the windows; the later ones lay the same grid out anew.
        if (grid == nullptr)
            MakePagedList(c.listRows);
        else
            ASSERT_TRUE(grid->Paginate(c.listRows, -1, 0));
        // Page keys wrap, so the wanted page is reached from any start. A shownPage beyond the
        // last page would never end the loop.
        while (grid->GetCurrentPage() != c.shownPage)
            grid->GotoPageByKey(VK_NEXT);
        // Drops the loads made while getting to the page, leaving those of AppendPage to be
        // checked.
        grid->loadedPages.clear();
        EXPECT_EQ(c.added, grid->AppendPage(c.count));
        EXPECT_EQ(c.pages, PageBounds(grid));
        EXPECT_EQ(c.currentPage, grid->GetCurrentPage());
        EXPECT_EQ(c.listRows + c.count, grid->GetTotalRows());
        // Only a page switch fills rows again.
        EXPECT_EQ(c.currentPage != c.shownPage, !grid->loadedPages.empty());
    }
}

TEST_F(GridPagingTest, AListWithoutPagesGetsItsFirstPageFromTheFirstAppendedRecord) {
    MakeGrid(300, 500);
    grid->GetDisplayParam().paged = TRUE;
    FillRows(21);
    ASSERT_TRUE(grid->Paginate(41, -1, 0));
    grid->DeletePages();
    // FALSE even though a page now exists: the first page of an empty layout does not count as an
    // added one.
    EXPECT_FALSE(grid->AppendPage(1));
    // The inner parentheses keep the macro from splitting its argument at the commas of the type
    // and the braces.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{1, 1}}), PageBounds(grid));
}

TEST_F(GridPagingTest, ARowAddedInFrontOrBehindKeepsThePagesEndToEnd) {
    using Pages = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        Pages before;
        // TRUE adds the row behind the last one, FALSE in front of the first, which shifts the
        // numbers of all rows by one.
        BOOL forward;
        // The expected result of AdjustPages: TRUE where a page is added, FALSE where the first
        // page takes the row.
        BOOL relaid;
        Pages after;
        int currentPage;
    };
    // Each list is laid out from its end, as a list that follows its newest rows, and shown on its
    // last page.
    const Case cases[] = {
        {"older row in front, first page with room",
         {{1, 10}, {11, 30}},
         FALSE,
         FALSE,
         {{1, 11}, {12, 31}},
         1},
        {"older row in front of a full first page",
         {{1, 20}, {21, 40}},
         FALSE,
         TRUE,
         {{1, 1}, {2, 21}, {22, 41}},
         2},
        {"newest row behind, first page with room", {{1, 10}, {11, 30}}, TRUE, FALSE, {{1, 11}, {12, 31}}, 1},
        {"newest row behind a full first page",
         {{1, 20}, {21, 40}},
         TRUE,
         TRUE,
         {{1, 20}, {21, 40}, {41, 41}},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Paginate counts the header row, so pages ending at row 30 need a list of 31.
        const int listRows = c.before.back().second + 1;
        if (grid == nullptr)
            MakePagedList(listRows);
        else
            ASSERT_TRUE(grid->Paginate(listRows, -1, 0));
        // Paginate fills pages from the front, {1, 20} and {21, 30} for 31 rows. The loop below
        // overwrites those bounds in place, which needs the same number of pages.
        ASSERT_EQ(c.before.size(), static_cast<size_t>(grid->GetPageCount()));
        for (size_t i = 0; i < c.before.size(); ++i)
            *grid->GetPageInfo(static_cast<int>(i)) = PAGEINFO{c.before[i].first, c.before[i].second};
        // From the first page, PageUp wraps to the last one.
        grid->GotoPageByKey(VK_PRIOR);
        ASSERT_EQ(grid->GetPageCount() - 1, grid->GetCurrentPage());
        const int viewed = grid->GetCurPageInfo()->last;
        grid->loadedPages.clear();
        EXPECT_EQ(c.relaid, grid->AdjustPages(c.forward, viewed));
        EXPECT_EQ(c.after, PageBounds(grid));
        EXPECT_EQ(c.currentPage, grid->GetCurrentPage());
        EXPECT_EQ(listRows + 1, grid->GetTotalRows());
        ASSERT_FALSE(grid->loadedPages.empty());
        // The page loaded last must use the new numbering: after a row in front of a full first
        // page, the view begins at row 22 instead of 21.
        EXPECT_EQ(c.after[static_cast<size_t>(c.currentPage)].first, grid->loadedPages.back().first);
    }
}

// List row r is the instrument coded r in six digits.
CodeInfo ListRowCode(int r) {
    char digits[16];
    // Row 75 becomes 000075, so each row of these lists has a code of its own.
    std::snprintf(digits, sizeof digits, "%06d", r);
    CodeInfo code{0x1101, {}};
    std::memcpy(code.code, digits, sizeof code.code);
    return code;
}

// A paged list of instruments whose grid rows show the instruments of the page window.
class InstrumentPagedGrid : public TestGrid {
public:
    explicit InstrumentPagedGrid(int listRows) : instruments(listRows) {
        for (int r = 0; r < listRows; ++r)
            instruments[r].code = ListRowCode(r);
    }
    // Indexed by list row; entry 0 stands for the header row and is on no page.
    std::vector<StockUserInfo> instruments;
    // The list rows of the page loaded last, in the order of the grid rows below the header.
    std::vector<int> shown;

    void LoadPage(PAGEINFO* page) override {
        TestGrid::LoadPage(page);
        shown.clear();
        for (int r = page->first; r <= page->last; ++r)
            shown.push_back(r);
    }
    // Searches the loaded page alone, so an instrument elsewhere is found after its page is
    // loaded. With rows 61 to 80 shown, list row 75 is at index 14 and grid row 15. On a miss row
    // is left as it was.
    int FindRowOfStock(const StockUserInfo* stock, int* row) override {
        for (size_t i = 0; i < shown.size(); ++i)
            if (instruments[shown[i]].code == stock->code) {
                *row = static_cast<int>(i) + GetFixedRowCount();
                return 1;
            }
        return 0;
    }
};

class GridFindAcrossPagesTest : public GridWindowTest {
protected:
    InstrumentPagedGrid* MakeList(int height, int listRows) {
        auto* paged = new InstrumentPagedGrid(listRows);
        grid = paged;
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(
            top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, 300, height, nullptr, nullptr));
        EXPECT_TRUE(
            middle.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, height, top.m_hWnd, nullptr));
        EXPECT_TRUE(
            host.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 300, height, middle.m_hWnd, nullptr));
        EXPECT_NE(0, grid->Create(RECT{0, 0, 300, height}, &host, 0));
        grid->GetDisplayParam().paged = TRUE;
        FillRows(21);
        EXPECT_TRUE(grid->Paginate(listRows, -1, 0));
        return paged;
    }
};

TEST_F(GridFindAcrossPagesTest, TheFocusGoesToTheInstrumentWhereverTheListHoldsIt) {
    struct Case {
        int height, listRows, wanted;
        bool found;
        int focusRow;
    };
    // 500 pixels give 20 rows a page; 100 pixels a page area lower than a row, one row a page.
    const Case cases[] = {
        {500, 101, 7, true, 7},    // on the page shown: no paging
        {500, 101, 75, true, 15},  // three page keys on, the window starts at 61
        {500, 101, 100, true, 20}, // the last row
        {500, 101, 101, false, 0}, // not in the list
        {100, 10, 9, true, 1},     // a page of one row still finds it
        {100, 10, 11, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        InstrumentPagedGrid* paged = MakeList(c.height, c.listRows);
        // Only the code is set, as the lookup above compares nothing else.
        StockUserInfo wanted;
        wanted.code = ListRowCode(c.wanted);
        EXPECT_EQ(c.found, grid->FindAcrossPages(&wanted) != FALSE);
        if (c.found) {
            EXPECT_EQ(c.focusRow, grid->GetFocusCell().row);
            // The focus row counts the header and shown does not: focus row 15 is shown[14], list
            // row 61 + 14 = 75.
            EXPECT_EQ(c.wanted, paged->shown[c.focusRow - 1]);
            EXPECT_TRUE(grid->GetItemState(c.focusRow, 0) & kCellInFocusRow);
        }
        // Destroying the top window takes its child windows with it. The next case creates windows
        // on the same top, middle and host objects, so they must be free of theirs by then.
        top.DestroyWindow();
        RunUntilIdle();
    }
}

} // namespace
