#include "common/controls/gfx_list_tip.h"

#include "common/controls/gfx_list_test_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

class GfxListTipTest : public GfxListTest {
protected:
    void SetUp() override {
        GfxListTest::SetUp();
        list.SetFocus();
    }
    int TextWidth(const CString& text) {
        CClientDC dc(&list);
        HGDIOBJ old = dc.SelectObject(reinterpret_cast<HFONT>(list.SendMessage(WM_GETFONT)));
        SIZE size{};
        ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
        dc.SelectObject(old);
        return size.cx;
    }
    CGfxListTip& tip = list.Tip();
};

TEST_F(GfxListTipTest, OnlyATextWiderThanTheCellLeavesRoomForShowsOverTheCell) {
    const CString text = "上证指数成分股";
    const int offset = 5;
    const int fits = TextWidth(text) + 2 * offset + 3;
    const struct {
        int width;
        bool shown;
    } cases[] = {{fits, false}, {fits - 1, true}};
    for (const auto& c : cases) {
        const CRect cell(20, 30, 20 + c.width, 47);
        tip.ShowTip(cell, text, offset);
        EXPECT_EQ(tip.IsWindowVisible() != FALSE, c.shown) << c.width;
        if (!c.shown)
            continue;
        CRect shown;
        tip.GetWindowRect(&shown);
        CPoint corner(cell.left + offset, cell.top);
        list.ClientToScreen(&corner);
        EXPECT_EQ(shown.TopLeft(), corner);
        EXPECT_EQ(shown.Width(), TextWidth(text) + 3);
        EXPECT_EQ(::GetCapture(), tip.m_hWnd);
        tip.ShowTip(CRect(0, 0, 5, 17), "再一次", offset);
        EXPECT_EQ(tip.CellRect(), CRect(-offset - 1, -1, c.width - offset, 18))
            << "a shown tip ignores the next";
    }
}

TEST_F(GfxListTipTest, EmptyTextsAndCellsShowNothing) {
    tip.ShowTip(CRect(0, 0, 5, 17), "", 5);
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.ShowTip(CRect(0, 0, 0, 17), "很长的文字很长的文字", 5);
    EXPECT_FALSE(tip.IsWindowVisible());
}

TEST_F(GfxListTipTest, KeysAndPressesGoOnToTheWindowsBelowAndHideTheTip) {
    Fill({{"1", "", "x"}});
    CRect row;
    list.GetItemRect(0, &row, LVIR_BOUNDS);
    row.right = row.left + 10;
    tip.ShowTip(row, "很长的文字很长的文字", 5);
    ASSERT_TRUE(tip.IsWindowVisible());
    tip.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(tip.IsWindowVisible()) << "still inside the cell";
    tip.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_NE(::GetCapture(), tip.m_hWnd);
    MSG posted{};
    ASSERT_TRUE(::PeekMessage(&posted, list.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(posted.wParam, static_cast<WPARAM>(VK_DOWN));

    tip.ShowTip(row, "很长的文字很长的文字", 5);
    ASSERT_TRUE(tip.IsWindowVisible());
    tip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_FALSE(tip.IsWindowVisible());
    ASSERT_TRUE(::PeekMessage(&posted, list.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE))
        << "the press reaches the list under the tip";
    CPoint expected(2, 2);
    tip.ClientToScreen(&expected);
    list.ScreenToClient(&expected);
    EXPECT_EQ(CPoint(static_cast<short>(LOWORD(posted.lParam)), static_cast<short>(HIWORD(posted.lParam))),
              expected);
    platform::testing::RunUntilIdle();
}

TEST_F(GfxListTipTest, TheListOffersTheTipOnceForACutOffCellUnderTheMouse) {
    Fill({{"1", "", "这是一段放不下的很长很长的说明文字"}, {"2", "", "短"}});
    CRect cell, other;
    list.GetSubItemRect(0, kTextId, LVIR_BOUNDS, cell);
    list.GetSubItemRect(1, kNumberId, LVIR_BOUNDS, other);
    list.ModifyGfxStyle(GLS_CELLTIPS, 0);
    platform::testing::MoveMouse(list.m_hWnd, cell.CenterPoint());
    EXPECT_FALSE(tip.IsWindowVisible()) << "without the style no tip";
    list.ModifyGfxStyle(0, GLS_CELLTIPS);
    platform::testing::MoveMouse(list.m_hWnd, other.CenterPoint());
    platform::testing::MoveMouse(list.m_hWnd, cell.CenterPoint());
    EXPECT_TRUE(tip.IsWindowVisible());
    tip.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    platform::testing::RunUntilIdle();
    platform::testing::MoveMouse(list.m_hWnd, cell.CenterPoint() + CPoint(1, 0));
    EXPECT_FALSE(tip.IsWindowVisible()) << "not again in the same cell";
}

} // namespace
