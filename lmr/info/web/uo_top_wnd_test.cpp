/*
 * Checks the colour picker against a small window of a known colour put on the screen before the
 * pick starts. One test clicks over that patch and lets the handler end the pick, the other ends
 * it with a key; both expect the picker window to be gone afterwards.
 */
#include "lmr/info/web/uo_top_wnd.h"

#include "lmr/info/web/web_test_support.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_api.h"
#include "platform/window/paint_api.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace web_testing;

class ScreenColourPickTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // A patch of a colour no other window uses, somewhere on the screen.
        patch = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {700, 500, 760, 540});
        HDC dc = ::GetDC(patch);
        RECT all{0, 0, 60, 40};
        HBRUSH brush = ::CreateSolidBrush(RGB(12, 200, 34));
        ::FillRect(dc, &all, brush);
        ::DeleteObject(brush);
        ::ReleaseDC(patch, dc);
    }
    // The picker's shared state outlives a test, so it is brought to rest while the fixture's
    // windows still exist.
    void TearDown() override {
        platform::BringStatesToRest();
        WebViewTest::TearDown();
    }
    HWND patch = nullptr;
    std::vector<COLORREF> picked;
};

TEST_F(ScreenColourPickTest, AClickHandsOnThePixelUnderItAndTheSettingsEndThePick) {
    StartScreenColourPick(main, [&](COLORREF colour) {
        picked.push_back(colour);
        EndScreenColourPick();
    });
    EXPECT_TRUE(IsScreenColourPickActive());
    // The point lies inside the patch, which spans 700 to 760 and 500 to 540, so finding another
    // window there proves that the picker is on top.
    HWND picker = ::WindowFromPoint(POINT{720, 520});
    ASSERT_NE(picker, patch) << "the picker covers the screen";
    Click(picker, {720, 520});
    EXPECT_EQ(picked, std::vector<COLORREF>{RGB(12, 200, 34)});
    EXPECT_FALSE(IsScreenColourPickActive());
    EXPECT_FALSE(::IsWindow(picker));
}

TEST_F(ScreenColourPickTest, AnyKeyEndsThePickWithoutAColour) {
    StartScreenColourPick(main, [&](COLORREF colour) { picked.push_back(colour); });
    // The picker gets the focus next, as key presses go to the focused window.
    HWND picker = ::WindowFromPoint(POINT{720, 520});
    ::SetFocus(picker);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(picked.empty());
    EXPECT_FALSE(IsScreenColourPickActive());
    EXPECT_FALSE(::IsWindow(picker));
}

} // namespace
