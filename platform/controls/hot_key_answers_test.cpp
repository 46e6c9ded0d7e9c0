// What a hot-key box answers besides its combination: the keys it wants, focus taken by a click and
// shown by a redraw, which keys clear it, and its colours asked of the parent.
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/hot_key.h"

namespace {

using namespace platform::testing;

class HotKeyAnswersTest : public ControlParentTest {};

TEST_F(HotKeyAnswersTest, AClickTakesTheFocusAndEachFocusChangeRedraws) {
    HWND box = Make(HOTKEY_CLASS, "", WS_TABSTOP, {10, 10, 150, 32}, 7);
    HWND other = Make(HOTKEY_CLASS, "", WS_TABSTOP, {10, 40, 150, 62}, 8);
    ::SetFocus(other);
    RunUntilIdle();
    Click(box, {20, 10});
    EXPECT_EQ(GetFocus(), box);
    ::SetFocus(other);
    EXPECT_TRUE(GetUpdateRect(box, nullptr, FALSE));
    EXPECT_TRUE(GetUpdateRect(other, nullptr, FALSE));
}

TEST_F(HotKeyAnswersTest, DeleteAndEscapeClearAndAModifierAloneChangesNothing) {
    HWND box = Make(HOTKEY_CLASS, "", WS_TABSTOP, {10, 10, 150, 32}, 7);
    EXPECT_EQ(Send(box, WM_GETDLGCODE), DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS);
    Send(box, HKM_SETHOTKEY, MAKEWORD('K', HOTKEYF_ALT));
    EXPECT_TRUE(GetUpdateRect(box, nullptr, FALSE));
    ::SetFocus(box);
    PressKey(VK_CONTROL);
    EXPECT_EQ(Send(box, HKM_GETHOTKEY), MAKEWORD('K', HOTKEYF_ALT));
    EXPECT_TRUE(Log().Codes(7).empty());
    PressKey(VK_DELETE);
    EXPECT_EQ(Send(box, HKM_GETHOTKEY), 0);
    Send(box, HKM_SETHOTKEY, MAKEWORD(VK_F2, 0));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Send(box, HKM_GETHOTKEY), 0);
    // With a modifier held, Backspace is a combination like any other.
    KeyDown(VK_CONTROL);
    PressKey(VK_BACK);
    KeyUp(VK_CONTROL);
    EXPECT_EQ(Send(box, HKM_GETHOTKEY), MAKEWORD(VK_BACK, HOTKEYF_CONTROL));
    EXPECT_EQ(Log().Codes(7), (std::vector<int>{EN_CHANGE, EN_CHANGE, EN_CHANGE}));
}

TEST_F(HotKeyAnswersTest, TheBoxIsFilledWithTheBrushItsParentChooses) {
    Log().colorBrush = CreateSolidBrush(RGB(0, 120, 200));
    HWND box = Make(HOTKEY_CLASS, "", WS_TABSTOP, {10, 10, 150, 32}, 7);
    Log().Clear();
    Paint(box);
    EXPECT_EQ(Log().colorMessages, std::vector<UINT>{WM_CTLCOLOREDIT});
    EXPECT_EQ(platform::WindowPixel(box, {130, 11}), RGB(0, 120, 200));
    DestroyWindow(box);
    DeleteObject(Log().colorBrush);
}

} // namespace
