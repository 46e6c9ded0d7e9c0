/*
 * Checks the icon, small-icon and list views of CListCtrl on a real window: where items stand,
 * what a point hits, how arrow keys move, how scrolling behaves and which colours are painted. The
 * fixture makes a parent that logs notifications and two image lists, and each test calls MakeList
 * before anything else. Expected places follow from the 300 x 200 window and the cell size.
 * Position gives places in the view, Rect in the client area, so the two differ once the list has
 * scrolled.
 */
#include <gtest/gtest.h>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

// The icon, small-icon and list views: items on a grid of cells, found by position and by key.
namespace {

using platform::testing::NotifyParent;
using platform::testing::PressKey;

// The images are filled with this one colour, so a single pixel shows whether an icon was drawn.
const COLORREF kIconColour = RGB(200, 20, 30);

// The list, its parent's log and the image lists are shared by the helpers, so the order matters:
// SetUp creates the parent, MakeList the list inside it.
class ListViewGridTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // Gives the size of the structure behind each notification. The item-changing codes need
        // all of NMLISTVIEW, because a test later reads iItem and the old and new states from the
        // log; for the rest the common header is enough.
        parent.recordSize = [](UINT code) -> size_t {
            return code == LVN_ITEMCHANGED || code == LVN_ITEMCHANGING ? sizeof(NMLISTVIEW) : sizeof(NMHDR);
        };
        parent.Create();
        normal = platform::testing::SolidImages(32, {kIconColour});
        small = platform::testing::SolidImages(16, {kIconColour});
    }
    void TearDown() override {
        list.DestroyWindow();
        ImageList_Destroy(normal);
        ImageList_Destroy(small);
        CommonControlTest::TearDown();
    }
    // A 300 x 200 list of `count` items named "项目0", "项目1"...
    void MakeList(DWORD style, int count) {
        // ASSERT_TRUE leaves only this helper on failure, not the test that called it.
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 300, 200),
                                CWnd::FromHandle(parent.hwnd), 7));
        list.SendMessage(LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(normal));
        list.SendMessage(LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(small));
        for (int i = 0; i < count; ++i)
            list.InsertItem(i, (std::string("项目") + std::to_string(i)).c_str(), 0);
        // Lets pending messages run before the log is cleared, so that a test sees only the
        // notifications its own actions cause.
        platform::testing::RunUntilIdle();
        parent.log.clear();
    }
    POINT Position(int i) {
        // Starts at a place no cell has, so a failed call cannot pass for item 0's (0, 0).
        POINT p{-1, -1};
        EXPECT_TRUE(list.GetItemPosition(i, &p));
        return p;
    }
    RECT Rect(int i, UINT code) {
        CRect r;
        list.GetItemRect(i, &r, code);
        return r;
    }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    int Focused() { return list.GetNextItem(-1, LVNI_FOCUSED); }

    NotifyParent parent;
    CListCtrl list;
    HIMAGELIST normal = nullptr, small = nullptr;
};

TEST_F(ListViewGridTest, IconViewFillsRowsOfCellsWithTheIconAboveTheLabel) {
    // 300 / 75 makes four cells to a row, so item 5 is second in the second row, at (75, 75).
    MakeList(LVS_ICON, 6);
    // Cells of 75 x 75: four to a row.
    struct Case {
        int item;
        POINT pos;
    } cases[] = {{0, {0, 0}}, {1, {75, 0}}, {3, {225, 0}}, {4, {0, 75}}, {5, {75, 75}}};
    for (const Case& c : cases) {
        POINT p = Position(c.item);
        EXPECT_EQ(p.x, c.pos.x) << c.item;
        EXPECT_EQ(p.y, c.pos.y) << c.item;
    }
    RECT icon = Rect(5, LVIR_ICON), label = Rect(5, LVIR_LABEL);
    EXPECT_EQ(icon.right - icon.left, 32);
    EXPECT_EQ(icon.bottom - icon.top, 32);
    // Compares doubled centres, which avoids halves: item 5's cell runs from 75 to 150, a sum of
    // 225. A 32-pixel icon cannot be centred exactly in 75 pixels, hence the tolerance of 1.
    EXPECT_NEAR(icon.left + icon.right, 2 * 75 + 75, 1); // centred in its cell
    EXPECT_GE(label.top, icon.bottom);
    EXPECT_NEAR(label.left + label.right, icon.left + icon.right, 1);
    EXPECT_LE(label.right - label.left, 75);

    // (260, 120) lies in the fourth cell of the second row, which six items leave empty. The last
    // point is inside item 5's cell but beside its icon, and that counts as nowhere too.
    struct Hit {
        POINT pt;
        int item;
        UINT flags;
    } hits[] = {{Centre(Rect(1, LVIR_ICON)), 1, LVHT_ONITEMICON},
                {Centre(Rect(5, LVIR_LABEL)), 5, LVHT_ONITEMLABEL},
                {{260, 120}, -1, LVHT_NOWHERE},
                {{icon.left - 2, icon.top + 2}, -1, LVHT_NOWHERE}};
    for (const Hit& h : hits) {
        LVHITTESTINFO info{};
        info.pt = h.pt;
        EXPECT_EQ(list.HitTest(&info), h.item) << h.pt.x << "," << h.pt.y;
        EXPECT_EQ(info.flags, h.flags) << h.pt.x << "," << h.pt.y;
    }

    list.RedrawWindow();
    EXPECT_EQ(platform::WindowPixel(list, Centre(Rect(5, LVIR_ICON))), kIconColour);
    EXPECT_EQ(platform::WindowPixel(list, POINT{icon.left - 3, icon.top + 5}), GetSysColor(COLOR_WINDOW));
}

// Moves an item freely, then lets each kind of arrangement put the items back on the grid.
TEST_F(ListViewGridTest, ItemsCanBePlacedAndArrangedAgain) {
    MakeList(LVS_ICON, 6);
    EXPECT_TRUE(list.SetItemPosition(0, POINT{180, 110}));
    EXPECT_EQ(Position(0).x, 180);
    EXPECT_EQ(Position(0).y, 110);
    EXPECT_EQ(Rect(0, LVIR_BOUNDS).left, 180);
    EXPECT_EQ(Position(1).x, 75); // the others stay in their cells
    LVHITTESTINFO info{};
    info.pt = Centre(Rect(0, LVIR_ICON));
    EXPECT_EQ(list.HitTest(&info), 0);

    // Snapping rounds to the nearest cell corner: 180 is nearer to 150 than to 225, and 110 nearer
    // to 75 than to 150.
    EXPECT_TRUE(list.Arrange(LVA_SNAPTOGRID));
    EXPECT_EQ(Position(0).x, 150);
    EXPECT_EQ(Position(0).y, 75);
    // 200 / 75 gives two cells to a column, so item 1 is below item 0 and item 2 starts the next
    // column. Aligned to the top again, item 2 is third in the first row, at 150.
    EXPECT_TRUE(list.Arrange(LVA_ALIGNLEFT)); // columns of two cells, 200 pixels high
    EXPECT_EQ(Position(0).x, 0);
    EXPECT_EQ(Position(1).x, 0);
    EXPECT_EQ(Position(1).y, 75);
    EXPECT_EQ(Position(2).x, 75);
    EXPECT_TRUE(list.Arrange(LVA_ALIGNTOP));
    EXPECT_EQ(Position(2).x, 150);
    EXPECT_EQ(Position(2).y, 0);

    CSize old = list.SetIconSpacing(100, 80);
    EXPECT_EQ(old.cx, 75);
    EXPECT_EQ(old.cy, 75);
    EXPECT_EQ(Position(1).x, 100);
    EXPECT_EQ(Position(3).y, 80); // three of 100 to a row
    // -1 for both restores the default cell of 75.
    list.SetIconSpacing(-1, -1);
    EXPECT_EQ(Position(1).x, 75);

    // Nothing is placed in the report view, and an arranged list stays arranged.
    list.DestroyWindow();
    // With LVS_AUTOARRANGE the call succeeds, yet the item is back in its cell at once. In the
    // report view the call itself fails.
    MakeList(LVS_ICON | LVS_AUTOARRANGE, 3);
    EXPECT_TRUE(list.SetItemPosition(0, POINT{180, 110}));
    EXPECT_EQ(Position(0).x, 0);
    list.DestroyWindow();
    MakeList(LVS_REPORT, 3);
    EXPECT_FALSE(list.SetItemPosition(0, POINT{180, 110}));
    EXPECT_FALSE(list.Arrange(LVA_DEFAULT));
}

TEST_F(ListViewGridTest, ArrowKeysGoToTheNeighbouringCell) {
    MakeList(LVS_ICON, 6);
    // PressKey names no window, so the list takes the focus first.
    list.SetFocus();
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Drops the notifications of the initial selection, so the first change in the log comes from
    // the first key.
    parent.log.clear();
    // The steps form one path, each starting where the last ended. The rows are 0 1 2 3 and 4 5,
    // so Down from 1 reaches 5, and keys with no neighbour in their direction leave the focus
    // alone.
    struct Step {
        UINT vk;
        int focused;
    } steps[] = {{VK_RIGHT, 1}, {VK_DOWN, 5}, {VK_DOWN, 5},  {VK_LEFT, 4},  {VK_UP, 0},
                 {VK_END, 5},   {VK_UP, 1},   {VK_RIGHT, 2}, {VK_RIGHT, 3}, {VK_RIGHT, 3}};
    for (const Step& s : steps) {
        PressKey(s.vk);
        EXPECT_EQ(Focused(), s.focused) << s.vk;
        EXPECT_EQ(list.GetSelectedCount(), 1u);
        EXPECT_EQ(list.GetItemState(s.focused, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    }
    // GetNextItem looks the same ways; with a state it goes on to the nearest item that has it.
    struct Next {
        int start;
        UINT flags;
        int found;
    } nexts[] = {{1, LVNI_BELOW, 5},
                 {5, LVNI_ABOVE, 1},
                 {4, LVNI_TORIGHT, 5},
                 {2, LVNI_TOLEFT, 1},
                 {5, LVNI_BELOW, -1},
                 {0, LVNI_TORIGHT | LVNI_SELECTED, 3},
                 {3, LVNI_TOLEFT | LVNI_SELECTED, -1}};
    for (const Next& n : nexts)
        EXPECT_EQ(list.GetNextItem(n.start, static_cast<int>(n.flags)), n.found) << n.start << " " << n.flags;
    // The parent heard the selection move: item 0 lost it, item 1 got it.
    ASSERT_GE(parent.log.size(), 2u);
    // Keeps only changes in which the selected bit differs between old and new state, since focus
    // changes are reported with the same code.
    std::vector<std::pair<int, UINT>> changes;
    for (const auto& n : parent.log)
        if (n.code == LVN_ITEMCHANGED &&
            (n.As<NMLISTVIEW>().uNewState ^ n.As<NMLISTVIEW>().uOldState) & LVIS_SELECTED)
            changes.push_back({n.As<NMLISTVIEW>().iItem, n.As<NMLISTVIEW>().uNewState & LVIS_SELECTED});
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0], std::make_pair(0, 0u));
    EXPECT_EQ(changes[1], std::make_pair(1, static_cast<UINT>(LVIS_SELECTED)));
}

TEST_F(ListViewGridTest, SmallIconViewPutsTheLabelBesideTheIcon) {
    MakeList(LVS_SMALLICON | LVS_SINGLESEL, 8);
    RECT icon = Rect(1, LVIR_ICON), label = Rect(1, LVIR_LABEL);
    EXPECT_EQ(icon.right - icon.left, 16);
    EXPECT_EQ(label.left, icon.right);
    EXPECT_EQ(label.top, icon.top);
    // Item 1 stands in the second cell of the first row, so its x is the cell width.
    int cell = Position(1).x;
    EXPECT_GE(cell, 16 + list.GetStringWidth("项目1"));
    EXPECT_EQ(Position(1).y, 0);
    // As many cells to a row as fit, then the next row.
    int perRow = 300 / cell;
    EXPECT_EQ(Position(perRow).x, 0);
    EXPECT_EQ(Position(perRow).y, Rect(0, LVIR_BOUNDS).bottom);

    list.SetFocus();
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.RedrawWindow();
    // Two pixels in from the label's right edge, where the highlight shows and not the text.
    EXPECT_EQ(platform::WindowPixel(list, POINT{label.right - 2, label.top + 1}),
              GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_NE(platform::WindowPixel(list, Centre(icon)), kIconColour); // a selected icon is tinted
    EXPECT_EQ(platform::WindowPixel(list, Centre(Rect(2, LVIR_ICON))), kIconColour);
    RECT other = Rect(2, LVIR_LABEL);
    EXPECT_EQ(platform::WindowPixel(list, POINT{other.left + 2, other.top + 1}), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListViewGridTest, ListViewRunsDownColumnsAndScrollsByColumns) {
    MakeList(LVS_LIST | WS_HSCROLL, 40);
    // In the list view the width of column 0 is the width of every cell, so later columns begin at
    // multiples of 90.
    list.SetColumnWidth(0, 90);
    EXPECT_EQ(list.GetColumnWidth(0), 90);
    RECT client;
    list.GetClientRect(&client);
    // Item 0 starts at y 0, so its bottom edge is the row height. The client height is read from
    // the window because the horizontal scroll bar takes part of the 200 pixels.
    int rowHeight = Rect(0, LVIR_BOUNDS).bottom;
    int rows = client.bottom / rowHeight;
    // Items 1 and 2 must share the first column for the Down step below.
    ASSERT_GT(rows, 2);
    EXPECT_EQ(Position(1).y, rowHeight);
    EXPECT_EQ(Position(rows).x, 90);
    EXPECT_EQ(Position(rows).y, 0);
    EXPECT_EQ(Rect(rows + 1, LVIR_ICON).left, 90);

    list.SetFocus();
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PressKey(VK_RIGHT);
    // One column to the right is one column's worth of items further on.
    EXPECT_EQ(Focused(), 1 + rows);
    PressKey(VK_LEFT);
    PressKey(VK_LEFT); // nothing to the left of the first column
    EXPECT_EQ(Focused(), 1);
    PressKey(VK_DOWN);
    EXPECT_EQ(Focused(), 2);

    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &si));
    // Rounded up, so a partly filled column counts. With 10 rows, 40 items take 4 columns and nMax
    // is 359, the last pixel and not the width.
    int columns = (40 + rows - 1) / rows;
    EXPECT_EQ(si.nMax, columns * 90 - 1);
    list.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    // One line is a whole column, so the top item becomes the first of the second column.
    EXPECT_EQ(list.GetTopIndex(), rows);
    EXPECT_EQ(Rect(rows, LVIR_BOUNDS).left, 0);
    PressKey(VK_END); // the last item comes into view
    CRect last = Rect(39, LVIR_BOUNDS);
    EXPECT_GE(last.left, 0);
    EXPECT_LE(last.right, client.right);
    // The view stops only at column boundaries, so the top index stays a multiple of the rows.
    EXPECT_EQ(list.GetTopIndex() % rows, 0);
    list.SendMessage(WM_HSCROLL, SB_LEFT);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(ListViewGridTest, IconViewScrollsDownToItsLastRow) {
    MakeList(LVS_ICON, 20); // more rows of 75 than 200 pixels show
    RECT client;
    list.GetClientRect(&client);
    // Taken from the client width, which the vertical scroll bar narrows. If three cells fit, 20
    // items need 7 rows and nMax is 7 * 75 - 1 = 524.
    int perRow = client.right / 75;
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
    EXPECT_EQ(si.nMax, (20 + perRow - 1) / perRow * 75 - 1);
    EXPECT_EQ(si.nPage, static_cast<UINT>(client.bottom));
    EXPECT_TRUE(list.EnsureVisible(19, FALSE));
    RECT bounds = Rect(19, LVIR_BOUNDS);
    EXPECT_LE(bounds.bottom, client.bottom);
    EXPECT_GT(bounds.top, 0);
    POINT origin{};
    list.SendMessage(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(&origin));
    // The origin is the scrolled distance: subtracting it turns a place in the view into one in
    // the client area.
    EXPECT_EQ(Position(19).y - origin.y, bounds.top);
    LVHITTESTINFO info{};
    // Hit tests use client coordinates, so the point comes from Rect and needs no correction for
    // scrolling.
    info.pt = Centre(Rect(19, LVIR_ICON));
    EXPECT_EQ(list.HitTest(&info), 19);
    list.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(Rect(0, LVIR_BOUNDS).top, 0);
}

} // namespace
