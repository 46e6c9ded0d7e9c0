// The option report's table painted headless: cells in their own colours, grey disabled rows,
// dotted lines under every second row, the prompt of an empty list and the blue header.
#include "lmr/tools/dialogs/gbq_list_ctrl.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

namespace {

using platform::testing::RunUntilIdle;

// Hears the list's sideways-scroll notice.
class NoticeParent : public CWnd {
public:
    int scrolled = 0;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == CGbqListCtrl::kScrolledNotice) {
            ++scrolled;
            return TRUE;
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class GbqListCtrlTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "期权", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 400, 300), &parent, 3));
        list.InsertColumn(0, "行使价", LVCFMT_CENTER, 120);
        list.InsertColumn(1, "买价", LVCFMT_RIGHT, 120);
        list.InsertColumn(2, "卖价", LVCFMT_LEFT, 120);
        RunUntilIdle();
    }
    void TearDown() override {
        list.DestroyWindow();
        parent.DestroyWindow();
    }
    void Paint() {
        list.Invalidate();
        list.Header().Invalidate();
        RunUntilIdle();
    }
    bool Shows(HWND window, const CRect& r, COLORREF colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (platform::WindowPixel(window, {x, y}) == colour)
                    return true;
        return false;
    }
    CRect RowRect(int row) {
        CRect bounds;
        list.GetItemRect(row, &bounds, LVIR_BOUNDS);
        return bounds;
    }

    NoticeParent parent;
    CGbqListCtrl list;
};

TEST_F(GbqListCtrlTest, AnEmptyListAsksForRecordsUntilItHasARow) {
    Paint();
    CRect header;
    list.Header().GetItemRect(0, &header);
    const CRect prompt(0, header.bottom + 10, 400, header.bottom + 40);
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_TRUE(Shows(list.m_hWnd, prompt, text));
    list.InsertRow(0, "");
    Paint();
    const CRect below(0, RowRect(0).bottom + 4, 400, 290);
    EXPECT_FALSE(Shows(list.m_hWnd, below, text));
}

TEST_F(GbqListCtrlTest, EverySecondRowIsUnderlinedWithDots) {
    for (int row = 0; row < 5; ++row)
        list.InsertRow(row, "10.00");
    Paint();
    for (int row = 0; row < 5; ++row) {
        const CRect bounds = RowRect(row);
        const CRect line(0, bounds.bottom + 1, 400, bounds.bottom + 2);
        EXPECT_EQ(Shows(list.m_hWnd, line, CGbqListCtrl::kSeparatorColour), row == 1 || row == 3) << row;
    }
}

TEST_F(GbqListCtrlTest, ADisabledRowIsGreyWhateverItsCellsColoursAndValuesFollowTheDecimals) {
    const int row = list.InsertRow(0, "甲", RGB(255, 0, 0), RGB(255, 255, 255));
    list.SetCellValue(row, 1, 2.345f, 2, RGB(255, 0, 0), static_cast<COLORREF>(-1));
    list.SetCellValue(row, 2, 2.6f, 0);
    EXPECT_STREQ(list.GetItemText(row, 1), "2.35");
    EXPECT_STREQ(list.GetItemText(row, 2), "3");
    Paint();
    const CRect bounds = RowRect(row);
    EXPECT_TRUE(Shows(list.m_hWnd, bounds, RGB(255, 0, 0)));
    list.EnableRow(row, 0);
    EXPECT_EQ(list.IsRowEnabled(row), 0);
    Paint();
    EXPECT_FALSE(Shows(list.m_hWnd, bounds, RGB(255, 0, 0)));
    EXPECT_TRUE(Shows(list.m_hWnd, bounds, ::GetSysColor(COLOR_GRAYTEXT)));
    EXPECT_EQ(list.SetCellBold(4, 0, 1), 0) << "no such row";
    EXPECT_EQ(list.SetRowValue(row, 77), 1);
    EXPECT_EQ(list.GetRowValue(row), 77);
}

TEST_F(GbqListCtrlTest, TheHeaderWritesBlueAndTheParentHearsOfSidewaysScrolls) {
    Paint();
    CRect item;
    list.Header().GetItemRect(1, &item);
    EXPECT_TRUE(Shows(list.Header().m_hWnd, item, CGbqHeaderCtrl::kCaptionColour));
    list.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(parent.scrolled, 1);
}

} // namespace
