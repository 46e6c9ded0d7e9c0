#include "lmr/frame/tool_bar_xp.h"

#include <gtest/gtest.h>

#include "lmr/frame/tool_bar_test_support.h"

#include "common/controls/flat_look.h"
#include "lmr/frame/dock_bar_ex.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

constexpr UINT kXpButtons = 31521;
constexpr int kChecked = 32921, kPlain = 32922;
const platform::ToolBarResource kXpButtonTable(kXpButtons, {23, 22}, {16, 15}, {kChecked, kPlain, 0, 32923});

class ToolBarXPTest : public tool_bar_testing::DockedToolBarTest<CToolBarXP, kXpButtons, 600, 200> {
protected:
    COLORREF Painted(CPoint client) {
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RunUntilIdle();
        CClientDC dc(&bar);
        return dc.GetPixel(client.x, client.y);
    }
    CRect Item(int index) {
        CRect rect;
        bar.GetToolBarCtrl().GetItemRect(index, &rect);
        return rect;
    }
};

TEST_F(ToolBarXPTest, LoadingDropsTheBordersAndDrawsDropDownArrows) {
    EXPECT_EQ(bar.m_cxLeftBorder, 0);
    EXPECT_EQ(bar.m_cyTopBorder, 0);
    EXPECT_EQ(bar.m_cyBottomBorder, 0);
    EXPECT_EQ(bar.GetToolBarCtrl().GetExtendedStyle(), static_cast<DWORD>(TBSTYLE_EX_DRAWDDARROWS));
    EXPECT_EQ(bar.GetLayoutDirection(), 0);
}

TEST_F(ToolBarXPTest, ACheckedButtonOffTheMouseHasThePalestFillAndAPlainOneTheFace) {
    bar.GetToolBarCtrl().CheckButton(kChecked);
    const COLORREF high = ::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(Painted(Item(0).CenterPoint()), AdjustColorHls(high, 80, -66));
    EXPECT_EQ(Painted(Item(0).TopLeft() + CSize(0, 5)), high)
        << "framed in the highlight colour " << Item(0).left << "," << Item(0).top;
    EXPECT_EQ(Painted(Item(1).CenterPoint()), AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0));
}

TEST_F(ToolBarXPTest, ASeparatorIsAThinUprightLineAndAWrappedOneCrossesTheBar) {
    const CRect separator = Item(2);
    const COLORREF line = AdjustColorHls(::GetSysColor(COLOR_BTNFACE), -15, 0);
    const int x = (separator.left + separator.right) / 2 - 1;
    EXPECT_EQ(Painted(CPoint(x, separator.top + 5)), line);
    EXPECT_NE(Painted(CPoint(x + 2, separator.top + 5)), line);
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_STATE;
    info.fsState = TBSTATE_ENABLED | TBSTATE_WRAP;
    bar.GetToolBarCtrl().SetButtonInfo(2, &info);
    const CRect wrapped = Item(2);
    EXPECT_EQ(Painted(CPoint(4, wrapped.bottom - 4)), line);
}

} // namespace
