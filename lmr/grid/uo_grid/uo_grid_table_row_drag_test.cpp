/*
 * Runs TrackRowDrag against real windows and checks when a drag starts, which cursor it shows and
 * whether the page receives the instrument. TrackRowDrag holds the thread in its own message loop
 * until the drag ends, so Drag queues the whole pointer path first and calls it afterwards.
 * DropNotingPage records the drops that arrive, and CursorNotingTable records the cursor at chosen
 * points of the path.
 */
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <filesystem>

#include <string>

namespace {

using platform::testing::RunUntilIdle;

// The page the table lies in; notes the instruments dragged to it.
class DropNotingPage : public CViewCutPage {
public:
    std::vector<std::string> drops;

protected:
    // Copies what it needs into a string at once, because the record is a local variable of
    // TrackRowDrag and is gone after the message returns. The message is then passed on as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kTableDragMessage) {
            const auto* record = reinterpret_cast<const TableDragRecord*>(lParam);
            // The drag code does not set kind, so the 1 in the expected texts is the record's
            // default. The code is cut to six characters, having no terminator to rely on.
            drops.push_back(std::to_string(record->kind) + " " + std::string(record->stock->code.code, 6) +
                            (record->table != nullptr && reinterpret_cast<HWND>(wParam) == record->table->m_hWnd
                                 ? " from the table"
                                 : " from elsewhere"));
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
};

// Notes the cursor shown while a drag runs, whenever the drag loop hands it a probe.
constexpr UINT kCursorProbe = WM_USER + 77;
// The probe is neither a mouse nor a key message, so the drag loop dispatches it to the window
// like any other. It arrives after the move queued before it and thus sees the cursor set by that
// move.
class CursorNotingTable : public CUOGridTable {
public:
    std::vector<HCURSOR> cursors;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kCursorProbe)
            cursors.push_back(::GetCursor());
        return CUOGridTable::WindowProc(message, wParam, lParam);
    }
};

class RowDragTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // The drag cursors are the program's own pictures.
        std::filesystem::create_directories(platform::testing::InProgramFolder("res"));
        // Existing copies are overwritten, so that each test of the fixture can run this step
        // again.
        for (const char* cursor : {"28542.cur", "28543.cur"})
            std::filesystem::copy_file(std::string(LMR_RUNTIME_DIR "/res/") + cursor,
                                       platform::testing::InProgramFolder(std::string("res/") + cursor),
                                       std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(window.CreateEx(0, nullptr, "tables", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
        page = new DropNotingPage;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &window, 200,
                                 nullptr));
        // Put in place before the columns are made and the table is shown, so that both go to the
        // table that notes cursors.
        table = std::make_unique<CursorNotingTable>();
        MakeColumns({10047, 10058, 10049});
        ShowTableIn(page);
        ListStocks();
        // Name and code stay in place as the columns scroll.
        Table()->SetFixedColumnCount(2);
        // The drag hands over the focused stock, not the one under the pointer. Focus therefore
        // goes to row 2, the row the tests press in, which holds 600001.
        Table()->SetFocusCell(2, Table()->GetFixedColumnCount());
        RunUntilIdle();
    }
    RECT Cell(int row, WORD id) {
        RECT rect{};
        EXPECT_TRUE(Table()->GetCellRect(row, Table()->FindColumnIndex(id), &rect));
        return rect;
    }
    // Queues the pointer's way for the drag loop, then presses at the start.
    int Drag(POINT from, std::vector<std::pair<UINT, POINT>> steps) {
        // Has to happen before the call below, which would otherwise wait in its loop with nothing
        // to end it.
        for (const auto& [message, at] : steps)
            ::PostMessage(Table()->m_hWnd, message, message == WM_KEYDOWN ? VK_ESCAPE : 0,
                          message == WM_KEYDOWN || message == kCursorProbe ? 0 : MAKELPARAM(at.x, at.y));
        const int started = Table()->TrackRowDrag(MK_LBUTTON, from.x, from.y);
        // Clears out the steps that the drag did not take: all of them if none started, or the
        // button release queued behind an Escape.
        RunUntilIdle();
        return started;
    }

    DropNotingPage* page = nullptr;
};

// The cell is shrunk by two pixels on each side, and PtInRect counts the left edge in but the
// right edge out. So left + 2 and right - 3 start a drag, left + 1 and right - 2 do not.
TEST_F(RowDragTest, OnlyTheInsideOfANameOrCodeCellStartsADrag) {
    const RECT name = Cell(2, 10047);
    const RECT code = Cell(2, 10058);
    const RECT price = Cell(2, 10049);
    const RECT header = Cell(0, 10047);
    const int middle = (name.top + name.bottom) / 2;
    const struct {
        const char* where;
        POINT at;
        int started;
    } cases[] = {
        {"inside the name", {name.left + 2, middle}, 1},
        {"inside the code", {code.right - 3, middle}, 1},
        {"on the name's left edge", {name.left + 1, middle}, 0},
        {"on the code's right edge", {code.right - 2, middle}, 0},
        {"in the price column", {(price.left + price.right) / 2, middle}, 0},
        {"in the header", {(header.left + header.right) / 2, (header.top + header.bottom) / 2}, 0},
    };
    for (const auto& c : cases) {
        // Forty pixels sideways at the same height, so that each drag that does start also ends in
        // a drop.
        const POINT away{c.at.x + 40, c.at.y};
        EXPECT_EQ(c.started, Drag(c.at, {{WM_MOUSEMOVE, away}, {WM_LBUTTONUP, away}}))
            << c.where;
        if (c.started == 0) {
            // A refused press must return before the mouse is captured.
            EXPECT_EQ(nullptr, ::GetCapture()) << c.where;
        }
    }
    // Exactly two drops for six presses, one for each case that started.
    EXPECT_EQ((std::vector<std::string>{"1 600001 from the table", "1 600001 from the table"}), page->drops);
}

TEST_F(RowDragTest, OnlyASidewaysDragThatEndsByReleaseHandsTheInstrumentOver) {
    const RECT name = Cell(2, 10047);
    const POINT press{(name.left + name.right) / 2, (name.top + name.bottom) / 2};
    // Straight down: the release has the same x as the press, which is the one coordinate the drag
    // compares.
    const POINT below{press.x, press.y + 40};
    // 600 pixels to the right lies beyond the 500 pixel wide window, so the cursor for outside the
    // grid is due.
    const POINT outside{press.x + 600, press.y};
    ASSERT_EQ(1, Drag(press, {{WM_MOUSEMOVE, below}, {kCursorProbe, below}, {WM_LBUTTONUP, below}}));
    EXPECT_TRUE(page->drops.empty()) << "no sideways movement";
    // The release comes after the Escape and far to the side; it would count as a drop if the loop
    // were still running.
    ASSERT_EQ(1, Drag(press, {{WM_MOUSEMOVE, outside}, {kCursorProbe, outside}, {WM_KEYDOWN, outside},
                              {WM_LBUTTONUP, outside}}));
    EXPECT_TRUE(page->drops.empty()) << "Escape ends the drag";
    ASSERT_EQ(1, Drag(press, {{WM_MOUSEMOVE, outside}, {WM_LBUTTONUP, outside}}));
    EXPECT_EQ(std::vector<std::string>{"1 600001 from the table"}, page->drops);
    EXPECT_EQ(nullptr, ::GetCapture());
    const HCURSOR inGrid = ::LoadCursor(nullptr, MAKEINTRESOURCE(28542));
    const HCURSOR outOfGrid = ::LoadCursor(nullptr, MAKEINTRESOURCE(28543));
    ASSERT_NE(nullptr, inGrid);
    // If both ids loaded the same picture, the comparison below could not tell inside from
    // outside.
    ASSERT_NE(inGrid, outOfGrid);
    // One probe ran in each of the first two drags, first inside the grid, then outside. Handles
    // can be compared because LoadCursor returns the same shared handle for the same resource.
    EXPECT_EQ((std::vector<HCURSOR>{inGrid, outOfGrid}), static_cast<CursorNotingTable*>(Table())->cursors);
}

} // namespace
