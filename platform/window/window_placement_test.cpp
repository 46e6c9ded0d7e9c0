#include "platform/window/window_placement.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace {

class WindowPlacementTest : public WindowTest {};

TEST_F(WindowPlacementTest, RestoresTheNormalRectangle) {
    HWND hwnd = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {10, 20, 210, 120});
    WINDOWPLACEMENT placement{};
    ASSERT_TRUE(::GetWindowPlacement(hwnd, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    EXPECT_EQ(placement.rcNormalPosition.left, 10);
    EXPECT_EQ(placement.rcNormalPosition.bottom, 120);
    ::MoveWindow(hwnd, 0, 0, 50, 50, TRUE);
    ASSERT_TRUE(::SetWindowPlacement(hwnd, &placement));
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 210);
    EXPECT_FALSE(::GetWindowPlacement(nullptr, &placement));
    ::DestroyWindow(hwnd);
}

} // namespace
