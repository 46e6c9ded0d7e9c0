/*
 * Checks the colours, the number of repaints and the menu presses of CButtonXP with real windows
 * on the headless backend. One button has the ordinary id 7 and counts its paints; the other has a
 * menu id and gets a window only in the test that needs it. Expected colours are worked out from
 * the system colours in the same way as the drawing code does.
 */
#include "common/controls/button_xp.h"
#include "common/controls/flat_look.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

// Counts its paints.
class CountingButton : public CButtonXP {
public:
    explicit CountingButton(int id) : CButtonXP(id) {}
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // Counts requests to draw, so a repaint that changes no pixel is noticed as well.
        ++paints;
        CButtonXP::DrawItem(dis);
    }
    int paints = 0;
};

class ButtonXPTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "row", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(button.Create("确定", CButtonXP::kCreateStyle, CRect(10, 10, 110, 40), &parent, 7));
        // Lets the first paint happen here, so the counts in the tests start from a settled
        // button.
        RunUntilIdle();
    }
    void TearDown() override {
        button.DestroyWindow();
        parent.DestroyWindow();
        RunUntilIdle();
        // Removes the menu runner that a test installed. It holds references to that test's local
        // variables, so it must not outlive the test.
        platform::BringStatesToRest();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(button.m_hWnd, {x, y}); }
    static COLORREF Face() { return AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0); }
    CWnd parent;
    CountingButton button{7};
    CButtonXP menuButton{CButtonXP::kSwingIndicatorsMenu};
};

TEST_F(ButtonXPTest, EnteringRepaintsOnceInTheHoverColoursAndLeavingOnceInTheNormalOnes) {
    EXPECT_EQ(At(0, 0), Face()) << "the outline merges into the face";
    // Row 3 lies inside the outline but near the top edge, away from the centred caption.
    EXPECT_EQ(At(50, 3), Face());
    const int before = button.paints;
    platform::testing::MoveMouse(button.m_hWnd, {20, 10});
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(button.paints, before + 1);
    EXPECT_EQ(At(0, 0), ::GetSysColor(COLOR_HIGHLIGHT));
    // 80 and -66 are the amounts DrawItem uses for hover; a press would use 50 and -50.
    EXPECT_EQ(At(50, 3), AdjustColorHls(::GetSysColor(COLOR_HIGHLIGHT), 80, -66));
    platform::testing::MoveMouse(button.m_hWnd, {30, 12});
    EXPECT_EQ(button.paints, before + 1) << "further moves do not repaint";
    platform::testing::MoveMouse(parent.m_hWnd, {250, 80});
    EXPECT_FALSE(button.IsHovered());
    // Exactly two paints for the whole visit: one on entering and one on leaving.
    EXPECT_EQ(button.paints, before + 2);
    EXPECT_EQ(At(0, 0), Face());
}

TEST_F(ButtonXPTest, ADisabledButtonUnderTheMouseKeepsTheNormalColours) {
    platform::testing::MoveMouse(button.m_hWnd, {20, 10});
    // Disabling repaints the button while the pointer rests on it, so both conditions hold at once
    // and the disabled one must win.
    button.EnableWindow(FALSE);
    RunUntilIdle();
    EXPECT_EQ(At(0, 0), Face());
    EXPECT_EQ(At(50, 3), Face());
    EXPECT_TRUE(button.IsHovered()) << "still hovered until the mouse leaves";
}

TEST_F(ButtonXPTest, OnlyTheMenuButtonsAskTheProgramsMenuAndAreNotPressed) {
    int asked = 0;
    // Stores the id only if the runner was given this very button, and -1 otherwise, so a mix-up
    // of buttons shows up in the comparison.
    CButtonXP::Menus() = [&](CButtonXP& pressed, int id) { asked = &pressed == &menuButton ? id : -1; };
    ASSERT_TRUE(menuButton.Create("摆动", CButtonXP::kCreateStyle, CRect(120, 10, 220, 40), &parent,
                                  CButtonXP::kSwingIndicatorsMenu));
    platform::testing::Click(menuButton.m_hWnd, {20, 10});
    EXPECT_EQ(asked, CButtonXP::kSwingIndicatorsMenu);
    asked = 0;
    platform::testing::Click(button.m_hWnd, {20, 10});
    // Still 0, so the runner was not called at all; a call for the other button would have left
    // -1.
    EXPECT_EQ(asked, 0) << "an ordinary button clicks";
    // The ids are written out and not taken from the class constants, so a changed constant fails
    // here. 28778 is the first id past the three indicator menus.
    const struct {
        int id;
        bool menu;
    } cases[] = {{28775, true}, {28776, true}, {28777, true}, {30049, true}, {28778, false}, {7, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CButtonXP::IsMenuCommand(c.id), c.menu) << c.id;
    // TearDown handles just the other button, so this one goes here, before the parent.
    menuButton.DestroyWindow();
}

} // namespace
