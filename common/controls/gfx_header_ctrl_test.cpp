/*
 * Exercises the header with injected mouse input and reads back window pixels, the column order,
 * the cursor and the saved settings. DragTo presses on an item and leaves the button down, so a
 * test can look at the marker and frame before Release finishes the drag. Coordinates are given in
 * the header's client area and converted to screen points for the injection.
 */
#include "common/controls/gfx_header_ctrl.h"

#include "common/config/ini_file.h"
#include "common/controls/gfx_color_manager.h"
#include "common/controls/gfx_list_test_support.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::RunUntilIdle;

class GfxHeaderCtrlTest : public GfxListTest {
protected:
    CGfxHeaderCtrl& Header() { return list.Header(); }
    CPoint ScreenPoint(int x, int y) {
        CPoint at(x, y);
        Header().ClientToScreen(&at);
        return at;
    }
    CRect ItemRect(int position) {
        CRect r;
        Header().GetItemRect(position, &r);
        return r;
    }
    // Presses on the item and moves past the drag distance to x, keeping the button down.
    void DragTo(int position, int x) {
        const CRect from = ItemRect(position);
        const int y = from.CenterPoint().y;
        // The press goes to the middle of the item, away from the dividers, where a press would
        // not start a column drag.
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(from.CenterPoint().x, y));
        platform::InjectMouse(WM_LBUTTONDOWN, ScreenPoint(from.CenterPoint().x, y));
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(from.CenterPoint().x - 6, y));
        ::PostMessage(Header().m_hWnd, WM_NULL, 0, 0);
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(x, y));
        RunUntilIdle();
    }
    void Release(int x) {
        // Only x matters for the drop, so the height of item 0 serves for a release at any item.
        platform::InjectMouse(WM_LBUTTONUP, ScreenPoint(x, ItemRect(0).CenterPoint().y));
        RunUntilIdle();
    }
};

TEST_F(GfxHeaderCtrlTest, ADragShowsTheRedMarkerAndMovesAndSavesTheColumns) {
    const int x = ItemRect(1).CenterPoint().x;
    DragTo(3, x);
    CRect client;
    Header().GetClientRect(&client);
    const int x0 = ItemRect(1).left;
    // The marker's base spans three pixels either side of x0 near the bottom edge, so x0 is red
    // there and x0 + 6 still has the background colour.
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {x0, client.bottom - 2}), RGB(255, 0, 0));
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {x0 + 6, client.bottom - 2}),
              GetColorManager().Color(kColorHeaderBack));
    Release(x);
    // The middle of item 1 means drop position 1, so column 3 goes in front of column 1.
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_STREQ(ReadIniText("GfxLists\\测试列表", "DefColId 1", "", list.GetColumnManager()->FilePath()),
                 "3");
    CGfxListCtrl rebuilt;
    // The first list's window is gone before the second is built, so the order seen below has to
    // come from what was saved.
    list.DestroyWindow();
    Build(rebuilt);
    std::vector<int> ids;
    for (int i = 0; i < rebuilt.GetColumnCount(); ++i)
        ids.push_back(rebuilt.GetColumnId(i));
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 1, 2})) << "a rebuilt list shows the same order";
    // Position 1 now holds column 3, and the width of 100 came along with it.
    EXPECT_EQ(rebuilt.GetColumnWidth(1), 100);
    rebuilt.DestroyWindow();
}

TEST_F(GfxHeaderCtrlTest, DroppingOnItselfOrJustAfterMovesNothing) {
    for (int target : {2, 3}) {
        // Target 2 is the item itself. Target 3 uses a point two pixels past item 2's right edge,
        // which lies in item 3 and gives drop position 3, directly after the source.
        const int x = target < 3 ? ItemRect(target).CenterPoint().x : ItemRect(2).right + 2;
        DragTo(2, x);
        Release(x);
        EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2, 3})) << target;
    }
}

TEST_F(GfxHeaderCtrlTest, ADropPastTheLastItemMovesTheColumnToTheEnd) {
    CRect client;
    Header().GetClientRect(&client);
    // Past the last item the drop position is 4, the item count, so the marker stands at the right
    // edge of item 3 and column 1 goes to the end.
    const int x = ItemRect(3).right + 20;
    DragTo(1, x);
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {ItemRect(3).right, client.bottom - 2}), RGB(255, 0, 0));
    Release(x);
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 2, 3, 1}));
}

// The frame is as wide as the dragged item and as high as the header, centred on the mouse; it
// shows over the rows, outside the header.
TEST_F(GfxHeaderCtrlTest, TheDraggedItemIsInvertedAndItsFrameFollowsTheMouseOverTheRows) {
    const COLORREF back = GetColorManager().Color(kColorHeaderBack);
    const auto inverted = [](COLORREF c) {
        return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c));
    };
    const CRect source = ItemRect(3);
    const int x = ItemRect(2).CenterPoint().x, further = x + 30;
    // Twenty pixels below the header, so the mouse is over the rows and the moves arrive through
    // the header's capture.
    const int y = source.Height() + 20;
    CPoint atRows(0, y);
    Header().MapWindowPoints(&list, &atRows, 1);
    // The frame is centred on the mouse, so its left side lies half an item width to the left, and
    // the mouse's own height falls on that side between the corners.
    const auto edge = [&](int mouseX) { return CPoint(mouseX - source.Width() / 2, atRows.y); };
    // Read before the drag starts, as the plain row colour that the later pixels are compared
    // with.
    const COLORREF rows = platform::WindowPixel(list.m_hWnd, edge(x));
    DragTo(3, x);
    // Four pixels in and one down lies in the item's margin, clear of the caption, so the pixel is
    // pure background, here inverted.
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {source.left + 4, 1}), inverted(back))
        << "the dragged item";
    for (int mouseX : {x, further}) {
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(mouseX, y));
        RunUntilIdle();
        EXPECT_EQ(platform::WindowPixel(list.m_hWnd, edge(mouseX)), inverted(rows)) << mouseX;
        EXPECT_EQ(platform::WindowPixel(list.m_hWnd, edge(mouseX) + CPoint(source.Width() - 1, 0)),
                  inverted(rows))
            << mouseX;
    }
    // The mouse has moved on by 30 pixels, so the frame's earlier left side must show the row
    // colour again.
    EXPECT_EQ(platform::WindowPixel(list.m_hWnd, edge(x)), rows) << "the last frame is erased";
    Release(further);
    EXPECT_EQ(platform::WindowPixel(list.m_hWnd, edge(further)), rows);
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {ItemRect(3).left + 4, 1}), back);
}

TEST_F(GfxHeaderCtrlTest, AFixedColumnsDividerShowsTheArrowAndADoubleClickThereFitsNothing) {
    // The long text in the first column gives a fit something to widen, so an unchanged width
    // shows that the double click was held back.
    Fill({{"123456789012345678901234", "1", "a"}});
    const int y = ItemRect(0).CenterPoint().y;
    const struct {
        const char* what;
        int position;
        LPCSTR cursor;
        bool fits;
    } cases[] = {
        {"the first column's width is fixed", 0, IDC_ARROW, false},
        {"the number column's is free", 1, IDC_SIZEWE, true},
    };
    for (const auto& c : cases) {
        const int divider = ItemRect(c.position).right;
        const int width = list.GetColumnWidth(c.position);
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(divider, y));
        RunUntilIdle();
        EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, c.cursor)) << c.what;
        // Two clicks on the same point make the double click.
        platform::testing::Click(Header().m_hWnd, {divider, y});
        platform::testing::Click(Header().m_hWnd, {divider, y});
        RunUntilIdle();
        EXPECT_EQ(list.GetColumnWidth(c.position) > width, c.fits) << c.what;
    }
}

} // namespace
