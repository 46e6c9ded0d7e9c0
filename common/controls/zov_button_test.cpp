#include "common/controls/zov_button.h"

#include <gtest/gtest.h>

#include "common/controls/global_ui_data.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::RunUntilIdle;

class ZovButtonTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            parent.CreateEx(0, nullptr, "row", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, nullptr));
        ASSERT_TRUE(
            button.Create("设置", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &parent, 7));
        RunUntilIdle();
    }
    void TearDown() override {
        button.DestroyWindow();
        parent.DestroyWindow();
        RunUntilIdle();
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(button.m_hWnd, {x, y}); }
    COLORREF System(int slot) { return GetGlobalUiData().Colours().crSystem[slot]; }
    // Pixels inside the border lighter than the face: only the highlight shadow of the text.
    int CountLighterThanFace() {
        COLORREF face = System(0);
        int n = 0;
        for (int y = 3; y < 27; ++y)
            for (int x = 3; x < 97; ++x) {
                COLORREF c = At(x, y);
                n += GetRValue(c) > GetRValue(face) + 8 && GetGValue(c) > GetGValue(face) + 8 &&
                     GetBValue(c) > GetBValue(face) + 8;
            }
        return n;
    }
    CWnd parent;
    CZovButton button;
};

TEST_F(ZovButtonTest, A3DButtonFollowsTheMouseOnlyWhilePressedAndAFlatOneShowsItsBorderOnHover) {
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    platform::testing::MoveMouse(button.m_hWnd, {20, 10});
    EXPECT_FALSE(button.IsHovered());
    EXPECT_EQ(At(20, 0), System(2)) << "3-D: highlight at the top";

    platform::InjectMouse(WM_LBUTTONDOWN, {100 + 10 + 20, 100 + 10 + 10});
    RunUntilIdle();
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(At(20, 0), System(5)) << "pressed: dark shadow at the top";
    platform::InjectMouse(WM_LBUTTONUP, {100 + 10 + 20, 100 + 10 + 10});
    RunUntilIdle();

    button.SetFaceStyle(CZovButton::kFaceFlat);
    platform::testing::MoveMouse(parent.m_hWnd, {250, 80});
    button.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(At(20, 0), System(0)) << "flat: no border away from the mouse";
    platform::testing::MoveMouse(button.m_hWnd, {20, 10});
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(At(20, 0), System(2));
    platform::testing::MoveMouse(parent.m_hWnd, {250, 80});
    EXPECT_FALSE(button.IsHovered());
}

TEST_F(ZovButtonTest, DisabledTextHasAHighlightShadowAndAMissingBitmapHidesTheButton) {
    EXPECT_EQ(CountLighterThanFace(), 0);
    button.EnableWindow(FALSE);
    RunUntilIdle();
    EXPECT_GT(CountLighterThanFace(), 0);

    button.SetToolTipText(nullptr);
    EXPECT_EQ(button.GetWindow(GW_CHILD), nullptr);
    EXPECT_TRUE(button.IsWindowVisible());
    button.LoadBitmaps(39999);
    EXPECT_FALSE(button.IsWindowVisible());
}

} // namespace
