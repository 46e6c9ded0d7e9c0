// A layered window keeps the opacity it is given; a window without the style takes none.
#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/layered_window.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

class WindowLayeredTest : public WindowTest {};

TEST_F(WindowLayeredTest, OnlyALayeredWindowTakesAnOpacity) {
    HWND plain = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 100, 100});
    EXPECT_FALSE(SetLayeredWindowAttributes(plain, 0, 180, LWA_ALPHA));
    EXPECT_FALSE(GetLayeredWindowAttributes(plain, nullptr, nullptr, nullptr));
    SetWindowLong(plain, GWL_EXSTYLE, GetWindowLong(plain, GWL_EXSTYLE) | WS_EX_LAYERED);
    ASSERT_TRUE(SetLayeredWindowAttributes(plain, RGB(1, 2, 3), 180, LWA_ALPHA));
    COLORREF key = 0;
    BYTE alpha = 0;
    DWORD flags = 0;
    ASSERT_TRUE(GetLayeredWindowAttributes(plain, &key, &alpha, &flags));
    EXPECT_EQ(alpha, 180);
    EXPECT_EQ(key, RGB(1, 2, 3));
    EXPECT_EQ(flags, static_cast<DWORD>(LWA_ALPHA));
    DestroyWindow(plain);
}

} // namespace
