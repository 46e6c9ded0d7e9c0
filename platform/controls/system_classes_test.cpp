/*
 * Checks that the dialog class can be looked up and a window made from it with no registration
 * call beforehand.
 */
#include <gtest/gtest.h>

#include "platform/window/system_classes.h"

TEST(SystemClasses, DialogClassIsThereWithoutRegistering) {
    WNDCLASS wc{};
    ASSERT_TRUE(GetClassInfo(nullptr, WC_DIALOG, &wc));
    EXPECT_NE(wc.lpfnWndProc, nullptr);
    HWND dialog = CreateWindowEx(0, WC_DIALOG, "d", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    DestroyWindow(dialog);
}
