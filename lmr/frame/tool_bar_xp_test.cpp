/*
 * Checks CToolBarXP on a bar docked in a frame window, by reading back painted pixels and by
 * watching its answers during a layout. The painting tests put a button into a state, repaint
 * through Painted and compare the pixel with the colour computed from the same system colours. The
 * layout test swaps in a subclass that records how the place holder is reported, then runs the
 * layout in both directions.
 */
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

#include <vector>

using namespace platform::testing;

namespace {

constexpr UINT kXpButtons = 31521;
constexpr int kChecked = 32921, kPlain = 32922;
// The 0 makes a separator, so the tests find kChecked at index 0, kPlain at 1 and the separator at
// 2.
const platform::ToolBarResource kXpButtonTable(kXpButtons, {23, 22}, {16, 15}, {kChecked, kPlain, 0, 32923});

class ToolBarXPTest : public tool_bar_testing::DockedToolBarTest<CToolBarXP, kXpButtons, 600, 200> {
protected:
    COLORREF Painted(CPoint client) {
        // Forces the paint at once, so the pixel read below shows the state the test has just set.
        bar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RunUntilIdle();
        CClientDC dc(&bar);
        return dc.GetPixel(client.x, client.y);
    }
    // Asked afresh at each call, since a change of style or state can move or resize an item.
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
    // Compares the whole style, so a leftover bit from before loading would fail too.
    EXPECT_EQ(bar.GetToolBarCtrl().GetExtendedStyle(), static_cast<DWORD>(TBSTYLE_EX_DRAWDDARROWS));
    // The docking in SetUp has already laid the bar out, so this also shows that the direction
    // went back to 0.
    EXPECT_EQ(bar.GetLayoutDirection(), 0);
}

TEST_F(ToolBarXPTest, ACheckedButtonOffTheMouseHasThePalestFillAndAPlainOneTheFace) {
    bar.GetToolBarCtrl().CheckButton(kChecked);
    const COLORREF high = ::GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(Painted(Item(0).CenterPoint()), AdjustColorHls(high, 80, -66));
    // Five pixels down the button's left edge, a point on the frame and not on the fill.
    EXPECT_EQ(Painted(Item(0).TopLeft() + CSize(0, 5)), high)
        << "framed in the highlight colour " << Item(0).left << "," << Item(0).top;
    EXPECT_EQ(Painted(Item(1).CenterPoint()), AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0));
}

TEST_F(ToolBarXPTest, ASeparatorIsAThinUprightLineAndAWrappedOneCrossesTheBar) {
    const CRect separator = Item(2);
    const COLORREF line = AdjustColorHls(::GetSysColor(COLOR_BTNFACE), -15, 0);
    // The same sum as in PaintButton; the pixel two to the right must differ, which shows a line
    // and not a block.
    const int x = (separator.left + separator.right) / 2 - 1;
    EXPECT_EQ(Painted(CPoint(x, separator.top + 5)), line);
    EXPECT_NE(Painted(CPoint(x + 2, separator.top + 5)), line);
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_STATE;
    info.fsState = TBSTATE_ENABLED | TBSTATE_WRAP;
    bar.GetToolBarCtrl().SetButtonInfo(2, &info);
    const CRect wrapped = Item(2);
    // The point x 4 is near the bar's left end, where a line starting at client.left + 2 passes
    // but an upright one in the separator's middle does not.
    EXPECT_EQ(Painted(CPoint(4, wrapped.bottom - 4)), line);
}

TEST_F(ToolBarXPTest, AButtonUnderTheMouseIsFilledDarkerAndDarkestWhenAlsoChecked) {
    struct Case {
        bool hot;
        bool checked;
        int lighten, saturate;
    };
    for (const Case& c :
         {Case{true, false, 70, -57}, Case{true, true, 50, -50}, Case{false, true, 80, -66}}) {
        // Set both ways because the cases share one bar, and the check mark would otherwise carry
        // over from the second case.
        bar.GetToolBarCtrl().CheckButton(kPlain, c.checked);
        // An index of -1 leaves no item hot.
        bar.GetToolBarCtrl().SetHotItem(c.hot ? 1 : -1);
        EXPECT_EQ(Painted(Item(1).CenterPoint()),
                  AdjustColorHls(::GetSysColor(COLOR_HIGHLIGHT), c.lighten, c.saturate))
            << "hot " << c.hot << ", checked " << c.checked;
    }
}

TEST_F(ToolBarXPTest, ADropDownPressedOnItsArrowStaysUnpressedAndOnItsBodyLightensOnlyTheArrow) {
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_STYLE;
    info.fsStyle = BTNS_DROPDOWN;
    ASSERT_TRUE(bar.GetToolBarCtrl().SetButtonInfo(1, &info));
    // Read after the change of style, as a drop-down button may be wider than a plain one.
    const CRect button = Item(1);
    const CPoint body(button.left + 4, button.CenterPoint().y);
    // Inside the 13 pixels of the arrow part but near the top, clear of the triangle drawn around
    // mid-height, so the fill is what gets read.
    const CPoint arrow(button.right - 6, button.top + 3);
    struct Case {
        CPoint pressedAt;
        COLORREF bodyFill;
        COLORREF arrowFill;
    };
    // Pressed on the body, the body is darkest and the arrow part has its own pale fill; pressed
    // on the arrow, both parts have the plain hot fill.
    const Case cases[] = {
        {body, AdjustColorHls(::GetSysColor(COLOR_HIGHLIGHT), 50, -50),
         AdjustColorHls(::GetSysColor(COLOR_HIGHLIGHT), 70, -66)},
        {arrow, AdjustColorHls(::GetSysColor(COLOR_HIGHLIGHT), 70, -57),
         AdjustColorHls(::GetSysColor(COLOR_HIGHLIGHT), 70, -57)},
    };
    for (const Case& c : cases) {
        MoveMouse(bar.m_hWnd, c.pressedAt);
        // Comes after the mouse move, so that whatever hot item the move leaves is replaced.
        bar.GetToolBarCtrl().SetHotItem(1);
        // PaintButton asks for the key state while painting, so the button has to stay down until
        // both pixels are read.
        KeyDown(VK_LBUTTON);
        EXPECT_EQ(Painted(body), c.bodyFill) << "pressed at " << c.pressedAt.x;
        EXPECT_EQ(Painted(arrow), c.arrowFill) << "pressed at " << c.pressedAt.x;
        KeyUp(VK_LBUTTON);
    }
}

// Notes what the bar reports of its control's place holder while and after it lays itself out.
class PlaceHolderProbe : public CToolBarXP {
public:
    static constexpr int kPlaceHolder = 4321;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Calls the bar's own override first, so what is noted includes its change to the hidden
        // bit.
        const LRESULT result = CToolBarXP::DefWindowProc(message, wParam, lParam);
        if (message == TB_GETBUTTON && lParam != 0) {
            const auto* button = reinterpret_cast<const TBBUTTON*>(lParam);
            if (button->idCommand == kPlaceHolder)
                reportedHidden.push_back((button->fsState & TBSTATE_HIDDEN) != 0);
        }
        return result;
    }
    // One entry for each read of the place holder, in order.
    std::vector<bool> reportedHidden;
};

class ToolBarXPLayoutTest
    : public tool_bar_testing::DockedToolBarTest<PlaceHolderProbe, kXpButtons, 600, 200> {};

TEST_F(ToolBarXPLayoutTest, AControlsPlaceHolderIsReportedHiddenInARowAndShownInAColumn) {
    TBBUTTONINFO info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_COMMAND;
    // With a command the separator becomes a control's place holder; without one, DefWindowProc
    // would leave it alone.
    info.idCommand = PlaceHolderProbe::kPlaceHolder;
    ASSERT_TRUE(bar.GetToolBarCtrl().SetButtonInfo(2, &info));
    struct Case {
        DWORD mode;
        bool hidden;
    };
    for (const Case& c : {Case{LM_HORZ | LM_HORZDOCK, true}, Case{LM_VERTDOCK, false}}) {
        // Drops the reads made by docking or by the previous case.
        bar.reportedHidden.clear();
        bar.CalcDynamicLayout(-1, c.mode);
        // With no reads noted the loop below would pass without checking anything.
        ASSERT_FALSE(bar.reportedHidden.empty()) << "the layout reads the place holder";
        for (bool hidden : bar.reportedHidden)
            EXPECT_EQ(hidden, c.hidden) << "mode " << c.mode;
        EXPECT_EQ(bar.GetLayoutDirection(), 0) << "only while the layout runs";
    }
    bar.reportedHidden.clear();
    TBBUTTON stored{};
    bar.SendMessage(TB_GETBUTTON, 2, reinterpret_cast<LPARAM>(&stored));
    // Expects exactly one entry: a single read was sent, and the stored state is not hidden even
    // though the row layout reported it so.
    EXPECT_EQ(bar.reportedHidden, std::vector<bool>{false}) << "outside a layout, the state as stored";
}

} // namespace
