#include "common/controls/list_ctrl_ex.h"

#include "common/controls/list_base_test_support.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::MoveMouse;
using platform::testing::RunUntilIdle;

class ListCtrlExTest : public ListBaseTest {
protected:
    // The news-feed browser's list: owner-drawn, no header, whole rows selected.
    void MakeFeedList(LONG fontHeight) {
        MakeList(LVS_OWNERDRAWFIXED | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS);
        list.AttachScrollBar();
        list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
        list.SetBkColor(RGB(250, 250, 240));
        list.SetTextColor(RGB(20, 20, 20));
        LOGFONT log{};
        log.lfHeight = fontHeight;
        std::strcpy(log.lfFaceName, "宋体");
        font.CreateFontIndirect(&log);
        list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
        for (int i = 0; i < 40; ++i)
            AddRow(i, ("新闻" + std::to_string(i)).c_str(), 500 + i, "2026-12-20", "编辑部");
        RunUntilIdle();
    }
    COLORREF Pixel(int x, int y) {
        list.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        return platform::WindowPixel(list.GetSafeHwnd(), POINT{x, y});
    }
    CRect Row(int item) {
        CRect rect;
        list.GetItemRect(item, &rect, LVIR_BOUNDS);
        return rect;
    }
    void TearDown() override {
        ListBaseTest::TearDown();
        font.DeleteObject();
    }
    CFont font;
};

TEST_F(ListCtrlExTest, RowsAreTwiceTheCharacterHeightOrTheCellHeightAsGiven) {
    struct Case {
        LONG lfHeight;
        int row;
    };
    for (const Case c : {Case{-12, 24}, Case{16, 16}, Case{-9, 18}}) {
        MakeFeedList(c.lfHeight);
        EXPECT_EQ(c.row, Row(0).Height()) << c.lfHeight;
        EXPECT_EQ(c.row, Row(1).top - Row(0).top) << c.lfHeight;
        TearDown();
    }
}

TEST_F(ListCtrlExTest, ASelectedRowIsPaintedWholeInTheHighlightWithOrWithoutFocus) {
    MakeFeedList(-12);
    EXPECT_EQ(507, DataOf(7));
    EXPECT_EQ("编辑部", std::string(list.GetItemText(7, 2)));
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    const CRect row = Row(1);
    // Points in the empty parts of the three cells and of an unselected row.
    const int y = row.top + 2;
    const int xs[] = {410, 590, 700};
    owner.SetFocus();
    for (int x : xs)
        EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Pixel(x, y)) << "shown always, x " << x;
    list.SetFocus();
    RunUntilIdle();
    for (int x : xs)
        EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), Pixel(x, y)) << "focused, x " << x;
    EXPECT_EQ(RGB(250, 250, 240), Pixel(410, Row(2).top + 2));
    // The text of the focused selection is in the highlight's text colour (white, smoothed at its
    // edges).
    ASSERT_EQ(RGB(255, 255, 255), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    int nearWhite = 0;
    for (int x = row.left + 2; x < row.left + 60; ++x)
        for (int yy = row.top; yy < row.bottom; ++yy) {
            const COLORREF c = platform::WindowPixel(list.GetSafeHwnd(), POINT{x, yy});
            nearWhite += GetRValue(c) > 240 && GetGValue(c) > 240 && GetBValue(c) > 240;
        }
    EXPECT_GT(nearWhite, 5);
}

TEST_F(ListCtrlExTest, AHotRowShowsTheHandAndTheSkinnedBarCoversTheListsOwn) {
    MakeFeedList(-12);
    // With two-click activation only a selected row turns hot.
    list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_TWOCLICKACTIVATE, LVS_EX_TWOCLICKACTIVATE);
    EXPECT_EQ(DWORD(LVS_EX_FULLROWSELECT | LVS_EX_TWOCLICKACTIVATE), list.GetExtendedStyle());
    MoveMouse(list.GetSafeHwnd(), POINT{30, Row(3).top + 5});
    EXPECT_EQ(-1, list.HotItem());
    EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    MoveMouse(list.GetSafeHwnd(), POINT{32, Row(3).top + 5});
    EXPECT_EQ(3, list.HotItem());
    EXPECT_EQ(::LoadCursor(nullptr, IDC_HAND), ::GetCursor());
    MoveMouse(list.GetSafeHwnd(), POINT{32, Row(4).top + 5});
    EXPECT_EQ(-1, list.HotItem());
    EXPECT_EQ(::LoadCursor(nullptr, IDC_ARROW), ::GetCursor());

    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetScrollBarInfo(list.GetSafeHwnd(), OBJID_VSCROLL, &info));
    CRect covered;
    ASSERT_NE(nullptr, list.GetScrollBar().GetSafeHwnd());
    list.GetScrollBar().GetWindowRect(&covered);
    EXPECT_EQ(CRect(info.rcScrollBar), covered);
}

} // namespace
