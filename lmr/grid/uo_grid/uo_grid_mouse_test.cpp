/*
 * Drives a live grid window with injected mouse and keyboard input and checks what it leaves
 * behind: focus, sort order, sizes, selection marks, dropped rows, tips and commands. The base
 * fixture builds a small grid with known prices and offers press and drag helpers; fixtures
 * derived from it add queued drags, a fixed first column or help mode. Points are taken from cell
 * rectangles in client coordinates, and the drag helpers turn them into screen coordinates for
 * injection. Those helpers run the message loop until it is idle, so a check placed after them
 * sees the finished state.
 */
#include "common/config/config_test_support.h"
#include "lmr/grid/grid_test_support.h"
#include "lmr/grid/keeping_windows_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "platform/base/native_path.h"
#include "platform/gdi/text_api.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/frame_wnd.h"

#include "platform/testing/fake_clock.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_dc.h"

#include <fstream>

namespace {

using platform::testing::RunUntilIdle;

class GridMouseTest : public GridWindowTest {
protected:
    // Presses a second apart, so two presses at one point are never a double-click.
    platform::testing::FakeClock clock;

    // Row 0 is the header, so the six rows leave data rows 1 to 5. Column 0 exists besides the
    // three added here, which become columns 1 to 3.
    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGrid(400, 300);
        FillRows(6);
        grid->AddColumns({new TestColumn(10073, "序"),
                          new TestColumn(10010, "现价", kDefaultItemMask | kColumnCompareAsNumber),
                          new TestColumn(10047, "名称")});
        // Out of order on purpose of the sort checks: ascending brings 1 to the first data row,
        // descending brings 9, and unsorted it holds 5.
        const char* prices[] = {"5", "3", "9", "1", "7"};
        for (int row = 1; row <= 5; ++row) {
            grid->SetItemText(row, 1, CString(std::to_string(row).c_str()));
            grid->SetItemText(row, 2, prices[row - 1]);
        }
        RunUntilIdle();
    }
    // The point is taken by value, so the caller's client point stays as it was and can be used
    // again.
    POINT Screen(POINT client) {
        ::ClientToScreen(grid->m_hWnd, &client);
        return client;
    }
    // Gives a point a few pixels inside the cell's top left corner. Header presses meant as clicks
    // pass a larger dx, because the first pixels of a header cell still grip the divider on its
    // left. EXPECT is used because gtest's ASSERT macros need a function returning void.
    POINT CellPoint(int row, int col, int dx = 5, int dy = 5) {
        RECT rect;
        EXPECT_TRUE(grid->GetCellRect(row, col, &rect));
        return POINT{rect.left + dx, rect.top + dy};
    }
    // Runs the loop after every input, so the grid has dealt with the press before the first move
    // arrives. With equal points it is a press and release without movement.
    void Drag(POINT from, POINT to) {
        platform::testing::AdvanceClock(clock, 1000);
        platform::InjectMouse(WM_MOUSEMOVE, Screen(from));
        RunUntilIdle();
        platform::InjectMouse(WM_LBUTTONDOWN, Screen(from));
        RunUntilIdle();
        platform::InjectMouse(WM_MOUSEMOVE, Screen(to));
        RunUntilIdle();
        platform::InjectMouse(WM_LBUTTONUP, Screen(to));
        RunUntilIdle();
    }
    // Passing WM_RBUTTONDOWN as the message makes it a right click.
    void ClickAt(POINT client, UINT downMessage = WM_LBUTTONDOWN) {
        platform::testing::AdvanceClock(clock, 1000);
        platform::testing::Click(grid->m_hWnd, client, downMessage);
    }
};

TEST_F(GridMouseTest, AClickOnACellMakesItsRowTheFocusRow) {
    ClickAt(CellPoint(3, 2));
    EXPECT_EQ(3, grid->GetFocusCell().row);
    EXPECT_TRUE(grid->GetItemState(3, 2) & kCellInFocusRow);
    ClickAt(CellPoint(4, 3));
    EXPECT_EQ(4, grid->GetFocusCell().row);
    // The mark is read in column 2 although the second click was in column 3: it belongs to the
    // whole row and leaves with the focus.
    EXPECT_FALSE(grid->GetItemState(3, 2) & kCellInFocusRow);
}

TEST_F(GridMouseTest, HeaderClicksSortExceptOnTheRowNumberColumn) {
    ClickAt(CellPoint(0, 2, 15));
    EXPECT_EQ(2, grid->GetSortColumn());
    EXPECT_STREQ("1", grid->GetItemText(1, 2));
    // A second click on the sorted column turns the order round, so the highest price leads.
    ClickAt(CellPoint(0, 2, 15));
    EXPECT_STREQ("9", grid->GetItemText(1, 2));
    // Column 1 holds the row numbers: the click leaves the sort on column 2.
    ClickAt(CellPoint(0, 1, 15));
    EXPECT_EQ(2, grid->GetSortColumn());
}

TEST_F(GridMouseTest, DraggingAColumnDividerResizesThePreviousColumnDownToNothing) {
    RECT second;
    ASSERT_TRUE(grid->GetCellRect(0, 2, &second));
    RECT first;
    ASSERT_TRUE(grid->GetCellRect(0, 1, &first));
    // Two pixels right of column 2's left divider belongs to column 1's edge.
    Drag(POINT{second.left + 2, 8}, POINT{first.left + 30, 8});
    // The width follows the pointer, not the distance moved: the grip was 2 pixels past the
    // divider, so a width by distance would come to 28.
    EXPECT_EQ(30, grid->GetColumnWidth(1));
    // The divider now stands 30 pixels from the column's left edge. Gripping it one pixel further
    // right and dropping it on that edge closes the column.
    Drag(POINT{first.left + 30 + 1, 8}, POINT{first.left, 8});
    EXPECT_EQ(0, grid->GetColumnWidth(1));
}

TEST_F(GridMouseTest, ARowDraggedLowerThanTwentyPixelsStaysTwentyHigh) {
    grid->SetFixedColumnCount(1);
    grid->ModifyStyleFlags(kGridRowResize, FALSE);
    RECT row2;
    ASSERT_TRUE(grid->GetCellRect(2, 0, &row2));
    // Grips the last pixel of row 2 and asks for a height of 5, which is raised to 20. The x of 5
    // lies in column 0, the fixed one.
    Drag(POINT{5, row2.bottom - 1}, POINT{5, row2.top + 5});
    EXPECT_EQ(20, grid->GetRowHeight(2));
    // Row 5 was not touched: one drag sets the height of the other rows too.
    EXPECT_EQ(20, grid->GetRowHeight(5));
    // Above the minimum the height asked for is taken as it is: 30 pixels below the row's top
    // gives 30.
    Drag(POINT{5, row2.bottom - 1}, POINT{5, row2.top + 30});
    EXPECT_EQ(30, grid->GetRowHeight(2));
    EXPECT_EQ(30, grid->GetRowHeight(4));
}

TEST_F(GridMouseTest, AMovedColumnKeepsItsSortMark) {
    grid->OnFixedRowClick(CCellID(0, 2), -1);
    ASSERT_EQ(2, grid->GetSortColumn());
    // The target is counted before the column is taken out. With columns 0 to 3, target 4 means
    // past the last one, so the column lands at 3 and the sort mark goes with it.
    EXPECT_EQ(1, grid->MoveColumn(2, 4));
    EXPECT_EQ(3, grid->GetSortColumn());
    EXPECT_STREQ("现价", grid->GetItemText(0, 3));
    EXPECT_EQ(1, grid->MoveColumn(3, 1));
    EXPECT_EQ(1, grid->GetSortColumn());
    // This move lies wholly to the right of the sorted column, so the mark stays at 1.
    EXPECT_EQ(1, grid->MoveColumn(2, 3));
    EXPECT_EQ(1, grid->GetSortColumn());
    EXPECT_STREQ("现价", grid->GetItemText(0, 1));
}

} // namespace

namespace {

// Presses, moves through the points and ends with the given input, all queued before the grid sees
// the press, as a user's hand outruns the message loop.
class GridDragTest : public GridMouseTest {
protected:
    enum class End { Release, Escape, RightPress };
    // Nothing is handled until the single RunUntilIdle at the end, so moves, keys and release are
    // already waiting when the grid handles the press.
    void DragThrough(POINT from, std::initializer_list<POINT> path, End end = End::Release) {
        platform::testing::AdvanceClock(clock, 1000);
        platform::InjectMouse(WM_MOUSEMOVE, Screen(from));
        platform::InjectMouse(WM_LBUTTONDOWN, Screen(from));
        // With an empty path the release falls on the pressed point.
        POINT last = from;
        for (POINT point : path) {
            platform::InjectMouse(WM_MOUSEMOVE, Screen(point));
            last = point;
        }
        if (end == End::Escape) {
            platform::InjectKey(VK_ESCAPE, true);
            platform::InjectKey(VK_ESCAPE, false);
        } else if (end == End::RightPress) {
            platform::InjectMouse(WM_RBUTTONDOWN, Screen(last));
            platform::InjectMouse(WM_RBUTTONUP, Screen(last));
        }
        // The left button goes up after Escape or a right press as well, so it is not still held
        // when the next drag begins.
        platform::InjectMouse(WM_LBUTTONUP, Screen(last));
        RunUntilIdle();
    }
    // Starts at 1 to leave out column 0, so the list shows the order of the three added columns.
    std::vector<WORD> ColumnIds() {
        std::vector<WORD> ids;
        for (int col = 1; col < grid->GetColumnCount(); ++col)
            ids.push_back(grid->GetColumnDescriptor(col)->GetColumnId());
        return ids;
    }
};

TEST_F(GridDragTest, AHeaderDraggedOntoAnotherColumnMovesThereHoweverTheDragEnds) {
    const End ends[] = {End::Release, End::Escape, End::RightPress};
    for (End end : ends) {
        // Builds a fresh grid for each ending, since the drag before it changed the column order.
        // The last SetUp is matched by the TearDown that gtest runs after the test.
        TearDown();
        SetUp();
        // "名称" onto the left half of "序": it goes before it.
        DragThrough(CellPoint(0, 3, 20), {CellPoint(0, 2, 30), CellPoint(0, 1, 3)}, end);
        // The path crosses column 2 first, but the place is decided by the last point: column 3
        // goes before column 1, giving the order 3, 1, 2 of the old columns.
        EXPECT_EQ((std::vector<WORD>{10047, 10073, 10010}), ColumnIds()) << static_cast<int>(end);
        EXPECT_EQ(nullptr, CWnd::GetCapture());
        // No sort column is reported as -1, the state of a new grid.
        EXPECT_EQ(-1, grid->GetSortColumn()) << "a drag is no click";
    }
}

TEST_F(GridDragTest, AGhostFollowsTheDragAndGoesWithIt) {
    std::vector<HWND> ghosts;
    ServiceHandle createDragGhost = GetGridFrameHooks().createDragGhost.Fill([&](CWnd* owner,
                                                                                 const RECT& cell) {
        auto ghost = std::make_unique<CWnd>();
        EXPECT_TRUE(ghost->CreateEx(0, nullptr, "ghost", WS_POPUP, cell.left, cell.top,
                                    cell.right - cell.left, cell.bottom - cell.top, owner->m_hWnd, nullptr));
        // Ownership of the window object goes to the grid with the return value. The handle is
        // kept apart, so the test can still ask about the window once the object is gone.
        ghosts.push_back(ghost->m_hWnd);
        return ghost;
    });
    // A focus instrument that is not null is what lets rows be dragged; the case table in the next
    // test shows the refusal without one.
    grid->focusStock = reinterpret_cast<StockUserInfo*>(&grid);
    DragThrough(CellPoint(2, 2), {CellPoint(3, 2), CellPoint(4, 2)});
    createDragGhost.Reset();
    // Two moves, yet one ghost: it is made once for the drag.
    ASSERT_EQ(1u, ghosts.size());
    EXPECT_FALSE(::IsWindow(ghosts[0]));
    // Each pair is the row dragged and the row it was dropped on. The focus then follows to the
    // drop row.
    EXPECT_EQ((std::vector<std::pair<int, int>>{{2, 4}}), grid->droppedRows);
    EXPECT_EQ(4, grid->GetFocusCell().row);
    EXPECT_TRUE(grid->GetItemState(4, 2) & kCellInFocusRow);
    EXPECT_FALSE(grid->GetItemState(2, 2) & kCellInFocusRow);
}

TEST_F(GridDragTest, RowsAreNotDraggedWithoutAnInstrumentOrOnAStaleSort) {
    // Each case allows or spoils one condition of a row drag; an empty list means that no drop was
    // made.
    struct Case {
        const char* name;
        bool stock;
        bool staleSort;
        std::vector<std::pair<int, int>> dropped;
    } cases[] = {
        {"draggable", true, false, {{2, 4}}},
        {"no instrument", false, false, {}},
        {"stale sort", true, true, {}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        grid->focusStock = c.stock ? reinterpret_cast<StockUserInfo*>(&grid) : nullptr;
        // Sets the sort column in the display parameters without a header click, so they name a
        // sort that the rows never went through.
        if (c.staleSort)
            grid->GetDisplayParam().sortColumn = 2;
        DragThrough(CellPoint(2, 2), {CellPoint(3, 2), CellPoint(4, 2)});
        EXPECT_EQ(c.dropped, grid->droppedRows) << c.name;
        // Refused or not, the press ends with the pointer's row in focus and nothing captured.
        EXPECT_EQ(c.dropped.empty() ? 2 : 4, grid->GetFocusCell().row) << c.name;
        EXPECT_EQ(nullptr, CWnd::GetCapture()) << c.name;
    }
}

TEST_F(GridDragTest, ARowDroppedOutsideGoesToThePartnerWhenTheTableAllowsIt) {
    // A window beside the grid that keeps the drops it is handed.
    RecordKeepingWindow<GridDropRecord> partner(kGridDropOutsideMessage);
    ASSERT_TRUE(
        partner.CreateEx(0, nullptr, "partner", WS_POPUP | WS_VISIBLE, 500, 0, 100, 100, nullptr, nullptr));
    grid->GetDisplayParam().partnerWnd = &partner;
    // A real record here, because its address is compared with the one handed to the partner.
    StockUserInfo stock{};
    grid->focusStock = &stock;
    // Screen point inside the partner, which covers 500 to 600 across and 0 to 100 down. It is
    // turned into client coordinates because DragThrough converts its points back.
    POINT outside{520, 20};
    ::ScreenToClient(grid->m_hWnd, &outside);
    // The refused pass comes first and both use the same partner, so a single record at the end
    // shows that the first pass sent nothing.
    for (BOOL allowed : {FALSE, TRUE}) {
        grid->dropsOutside = allowed;
        DragThrough(CellPoint(2, 2), {CellPoint(3, 2), outside});
    }
    ASSERT_EQ(1u, partner.records.size());
    EXPECT_EQ(1, partner.records[0].kind);
    EXPECT_EQ(grid, partner.records[0].grid);
    EXPECT_EQ(&stock, partner.records[0].stock);
    // A drop outside is not also counted as a drop on one of the grid's own rows, in either pass.
    EXPECT_TRUE(grid->droppedRows.empty());
    // The partner is a local object, so the grid lets go of its address before it is destroyed.
    grid->GetDisplayParam().partnerWnd = nullptr;
    partner.DestroyWindow();
}

TEST_F(GridDragTest, AStillPressOnADraggableRowIsAnOrdinaryClick) {
    grid->focusStock = reinterpret_cast<StockUserInfo*>(&grid);
    ClickAt(CellPoint(3, 2));
    EXPECT_EQ(3, grid->GetFocusCell().row);
    EXPECT_TRUE(grid->droppedRows.empty());
    EXPECT_EQ(nullptr, CWnd::GetCapture());
}

// Selection by the mouse: the first column is fixed, so presses there and on the corner choose
// whole rows or everything; a cell grid (no list mode) drags out rectangles.
class GridSelectionTest : public GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        grid->SetFixedColumnCount(1);
        RunUntilIdle();
    }
    // Which non-fixed data cells carry the selected mark, row by row ("." unmarked, "x" marked).
    std::string Marks() {
        // One group of three marks per data row, for columns 1 to 3, each closed by a space. "...
        // xxx xxx xxx ... " means that rows 2 to 4 are selected whole.
        std::string marks;
        for (int row = 1; row < grid->GetRowCount(); ++row) {
            for (int col = 1; col < grid->GetColumnCount(); ++col)
                marks += (grid->GetItemState(row, col) & kCellSelected) ? 'x' : '.';
            marks += ' ';
        }
        return marks;
    }
};

TEST_F(GridSelectionTest, DraggingFromTheFixedColumnSelectsTheRowsBetween) {
    // The cases share one grid, so each drag must also replace the selection before it. They cover
    // a drag down, a drag up and a press without movement, which selects its own row.
    struct Case {
        int from;
        int to;
        const char* marks;
    } cases[] = {
        {2, 4, "... xxx xxx xxx ... "},
        {4, 1, "xxx xxx xxx xxx ... "},
        {3, 3, "... ... xxx ... ... "},
    };
    for (const Case& c : cases) {
        Drag(CellPoint(c.from, 0), CellPoint(c.to, 0));
        EXPECT_EQ(c.marks, Marks()) << c.from << " to " << c.to;
    }
}

TEST_F(GridSelectionTest, TheCornerSelectsEveryDataCellAndAPlainPressClearsIt) {
    ClickAt(CellPoint(0, 0));
    // The header release takes the highlight off the focus row, the first data row.
    EXPECT_EQ("... xxx xxx xxx xxx ", Marks());
    // Marks leaves out the header row and the fixed column, so these two cells are checked by
    // themselves.
    EXPECT_FALSE(grid->GetItemState(0, 1) & kCellSelected);
    EXPECT_FALSE(grid->GetItemState(2, 0) & kCellSelected);
    ClickAt(CellPoint(3, 2));
    // What remains marked is the new focus row, which list mode highlights across its width.
    EXPECT_EQ("... ... xxx ... ... ", Marks());
}

TEST_F(GridSelectionTest, ACellGridDragsOutARectangleAndTheSelectionStyleGatesIt) {
    // Outside list mode the drag marks just the cells between its two corners: rows 2 to 4 of
    // column 2, not whole rows.
    grid->ClearStyleFlags(kGridListMode);
    Drag(CellPoint(2, 2), CellPoint(4, 2));
    EXPECT_EQ("... .x. .x. .x. ... ", Marks());
    const CellRange range = grid->GetSelectedCellRange();
    EXPECT_EQ((std::vector<int>{2, 2, 4, 2}),
              (std::vector<int>{range.minRow, range.minCol, range.maxRow, range.maxCol}));
    // Without the selection style the same gesture marks no rectangle, and the earlier one is gone
    // too. The press still moves the focus to row 1.
    grid->ClearStyleFlags(kGridSelection);
    Drag(CellPoint(1, 1), CellPoint(5, 2));
    EXPECT_EQ("xxx ... ... ... ... ", Marks()); // only the focus row
}

TEST_F(GridSelectionTest, ControlASelectsEveryDataCell) {
    ClickAt(CellPoint(2, 1));
    // Control goes down before A and comes up after it, so A arrives with Control held.
    platform::InjectKey(VK_CONTROL, true);
    platform::InjectKey('A', true);
    platform::InjectKey('A', false);
    platform::InjectKey(VK_CONTROL, false);
    RunUntilIdle();
    // Unlike a press on the corner, this leaves the focus row marked as well.
    EXPECT_EQ("xxx xxx xxx xxx xxx ", Marks());
}

TEST_F(GridSelectionTest, APressOnTheSelectedCellsDragsTheInstrumentOutOrDropsTheSelection) {
    // The owner of a grid that lists instruments: keeps the notifications it is sent.
    RecordKeepingWindow<GridNotifyRecord> owner(WM_NOTIFY);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, host.m_hWnd, nullptr));
    // Notifications go to the grid's parent, so the recording window has to become the parent
    // first.
    grid->SetParent(&owner);
    grid->ModifyStyleFlags(kGridNotify, FALSE);
    grid->ClearStyleFlags(kGridListMode);
    StockUserInfo stock{};
    stock.code.market = 0x1101;
    // Copies the six characters without a terminator; the clipboard check at the end compares just
    // as many.
    std::memcpy(stock.code.code, "600036", 6);
    struct Case {
        const char* what;
        bool moved;
        std::vector<int> notedCodes;
        const char* marksAfter;
    };
    const Case cases[] = {
        {"moved: the drag starts", true, {kGridNotifyBeginDrag}, "... .x. .x. .x. ... "},
        {"released where pressed: the selection goes", false, {}, "... ... ... ... ... "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.records.clear();
        // Without an instrument rows are not dragged: the drag selects.
        grid->focusStock = nullptr;
        Drag(CellPoint(2, 2), CellPoint(4, 2));
        ASSERT_EQ("... .x. .x. .x. ... ", Marks());
        // Set after the selecting drag, because with an instrument in place the first drag would
        // have moved a row instead.
        grid->focusStock = &stock;
        // Row 3 lies inside the selected rows 2 to 4, so this press lands on the selection.
        const POINT from = CellPoint(3, 2);
        Drag(from, c.moved ? POINT{from.x + 30, from.y + 12} : from);
        std::vector<int> codes;
        // Other notifications may arrive as well; just the start of a drag is counted.
        for (const GridNotifyRecord& note : owner.records)
            if (static_cast<int>(note.hdr.code) == kGridNotifyBeginDrag) {
                codes.push_back(kGridNotifyBeginDrag);
                // The selection's top left cell.
                EXPECT_EQ(2, note.row);
                EXPECT_EQ(2, note.col);
            }
        EXPECT_EQ(c.notedCodes, codes);
        EXPECT_EQ(c.marksAfter, Marks());
        EXPECT_TRUE(grid->droppedRows.empty());
    }
    // The dragged instrument travels as its code text.
    ASSERT_TRUE(::OpenClipboard(grid->m_hWnd));
    // The text comes from the first case, since the second starts no drag. The handle belongs to
    // the clipboard, so it is locked and read but not freed.
    HANDLE text = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(0, std::memcmp("600036", static_cast<const char*>(::GlobalLock(text)), 6));
    ::GlobalUnlock(text);
    ::CloseClipboard();
    // The instrument is a local, so the grid must not keep its address after the test body ends.
    grid->focusStock = nullptr;
}

TEST_F(GridMouseTest, OnlyThePriceTextItselfIsHit) {
    RECT rect;
    ASSERT_TRUE(grid->GetCellRect(3, 2, &rect));
    const int nearRight = rect.right - 2;
    const int nearLeft = rect.left + 1;
    const int middle = (rect.left + rect.right) / 2;
    // Left and right aligned text is hit at its own edge and missed at the far one. A centred cell
    // is hit near both edges.
    struct Case {
        UINT format;
        int x;
        bool hit;
    } cases[] = {
        {DT_RIGHT, nearRight, true}, {DT_RIGHT, nearLeft, false}, {DT_LEFT, nearLeft, true},
        {DT_LEFT, nearRight, false}, {DT_CENTER, nearLeft, true}, {DT_CENTER, nearRight, true},
        {DT_LEFT, middle, false},
    };
    for (const Case& c : cases) {
        UINT format = c.format;
        grid->SetItemFormat(3, 2, &format);
        CCellID hit;
        EXPECT_EQ(c.hit, grid->HitTestPriceText(c.x, rect.top + 5, &hit) != FALSE)
            << c.format << " at " << c.x;
        // The cell is checked on a hit alone; the test expects nothing of it after a miss.
        if (c.hit) {
            EXPECT_TRUE(hit.row == 3 && hit.col == 2);
        }
    }
    // Centred text is hit across the cell, so the misses that follow come from the content and not
    // from the point chosen.
    UINT centred = DT_CENTER;
    grid->SetItemFormat(3, 2, &centred);
    grid->SetItemText(3, 2, GetZeroValueText());
    EXPECT_FALSE(grid->HitTestPriceText(middle, rect.top + 5, nullptr)) << "placeholder";
    grid->SetItemText(3, 2, "");
    EXPECT_FALSE(grid->HitTestPriceText(middle, rect.top + 5, nullptr)) << "empty";
    const POINT header = CellPoint(0, 2);
    const POINT name = CellPoint(3, 3);
    EXPECT_FALSE(grid->HitTestPriceText(header.x, header.y, nullptr)) << "header";
    EXPECT_FALSE(grid->HitTestPriceText(name.x, name.y, nullptr)) << "another column";
}

} // namespace

namespace {

// A main frame that records the commands it is sent instead of acting on them.
class CommandRecordingFrame : public CFrameWnd {
public:
    std::vector<WPARAM> commands;
    // Commands stop here and reach no handler of the frame; other messages take the usual way.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND) {
            commands.push_back(wParam);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Starts every test in help mode and collects the tips as "title|text" instead of showing them.
class GridHelpModeTest : public GridMouseTest {
protected:
    static constexpr DWORD kHelpMode = 0x10000000;
    void SetUp() override {
        GridMouseTest::SetUp();
        UseTestProgramFolder();
        services.Fill(GetSettingsHooks().showDataTip,
                      [this](int, int, const CString& title, const CString& text, int, int) {
                          tips.push_back(std::string(title) + "|" + std::string(text));
                      });
        GetPublicData()->SetOptionBits(kHelpMode, 0);
    }
    // The option bits live in the public data, not in the fixture, so they are cleared here even
    // when a test ends with help mode still on.
    void TearDown() override {
        GetPublicData()->ClearOptionBits(kHelpMode, 0);
        GridMouseTest::TearDown();
    }
    static bool InHelpMode() { return GetPublicData()->TestOptionBits(kHelpMode, 0); }
    std::vector<std::string> tips;
    // Declared after the tips and therefore destroyed before them, while the list that its
    // callback appends to still exists.
    ServiceSet services;
};

TEST_F(GridHelpModeTest, APressIsIgnoredAndTheReleaseShowsTheGridsHelpOnce) {
    const std::string file =
        platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))) + "HelpID.cfg";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the click. Binary mode keeps the line ends as written.
    std::ofstream(file, std::ios::binary) << "[报价表]\r\n行情列表,双击进入走势\r\n[其他]\r\n别的\r\n";
    grid->SetHelpText("[报价表]");
    ClickAt(CellPoint(3, 2));
    EXPECT_NE(3, grid->GetFocusCell().row);
    // The help text names a section: its heading becomes the title, and the lines up to the next
    // heading become the text.
    EXPECT_EQ(std::vector<std::string>{"[报价表]|行情列表,双击进入走势\r\n"}, tips);
    EXPECT_FALSE(InHelpMode());
    // Out of help mode the next click is a click again.
    ClickAt(CellPoint(3, 2));
    EXPECT_EQ(3, grid->GetFocusCell().row);
    EXPECT_EQ(1u, tips.size());
}

TEST_F(GridHelpModeTest, ARightReleaseAsksTheMainFrameForContextHelp) {
    auto* frame = new CommandRecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "主", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    ServiceHandle mainWindow = GetSettingsHooks().getMainWindow.Fill([frame] { return frame->m_hWnd; });
    ClickAt(CellPoint(2, 2), WM_RBUTTONDOWN);
    EXPECT_EQ(std::vector<WPARAM>{0xE145}, frame->commands);
    // The recording frame swallowed the command, so that loop never ran. Help mode is still on for
    // the second half of the test.
    EXPECT_TRUE(InHelpMode()) << "the frame's own help loop ends help mode";

    // Without a frame as main window the right release only ends help mode.
    mainWindow.Reset();
    mainWindow = GetSettingsHooks().getMainWindow.Fill([this] { return top.m_hWnd; });
    ClickAt(CellPoint(2, 2), WM_RBUTTONDOWN);
    EXPECT_FALSE(InHelpMode());
    // Still the one command from the first click: the second asked no frame for help.
    EXPECT_EQ(1u, frame->commands.size());
    frame->DestroyWindow();
}

// The option is read once for the program folder, at the first press.
TEST_F(GridMouseTest, WithTheOptionOnAPressOnANameOpensTheCompanyInformation) {
    UseTestProgramFolder();
    const std::string file =
        platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))) + "FilterMenu.cfg";
    // Must be written before the first press, because the option is not read again after it.
    std::ofstream(file, std::ios::binary) << "[选项]\r\n报价点击名称是否打开F10=1\r\n";
    // A frame deletes itself with its window.
    auto* frame = new CommandRecordingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100)));
    grid->childFrame = frame;
    // Neither the price column nor the fixed column opens anything; the name is column 3.
    ClickAt(CellPoint(2, 2));
    ClickAt(CellPoint(2, 0));
    EXPECT_TRUE(frame->commands.empty()) << "only the name column opens it";
    ClickAt(CellPoint(4, 3));
    EXPECT_EQ(std::vector<WPARAM>{30014}, frame->commands);
    EXPECT_EQ(4, grid->GetFocusCell().row) << "the press still moves the focus";
    ClickAt(CellPoint(0, 3, 15));
    EXPECT_EQ(1u, frame->commands.size()) << "a header press sorts";
    // Cleared before the frame goes, because destroying the window also deletes the object that
    // the grid points to.
    grid->childFrame = nullptr;
    frame->DestroyWindow();
}

TEST_F(GridMouseTest, TheBackgroundIsLeftToThePaint) {
    CClientDC dc(grid);
    // A nonzero answer tells Windows that the background has been dealt with, so it is not erased
    // before the paint.
    EXPECT_EQ(TRUE, grid->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc())));
}

} // namespace
