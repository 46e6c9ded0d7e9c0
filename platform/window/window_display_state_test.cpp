// What the display is told of top-level windows beyond their place: kept above the others, covering
// the whole screen, asking for attention.
#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/flash_window.h"
#include "platform/window/window_test_support.h"

using namespace platform;
using namespace platform::testing;

namespace {

class DisplayStateTest : public WindowTest {
protected:
    static HeadlessBackend::NativeWindow native(HWND hwnd) {
        HeadlessBackend::NativeWindow out;
        EXPECT_TRUE(Headless()->Native(hwnd, &out));
        return out;
    }
    static FLASHWINFO flash(HWND hwnd, DWORD flags, UINT count = 0, DWORD timeout = 0) {
        return FLASHWINFO{sizeof(FLASHWINFO), hwnd, flags, count, timeout};
    }
};

TEST_F(DisplayStateTest, TopmostWindowsAreKeptAboveByTheDisplay) {
    HWND made = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE);
    HWND born = ::CreateWindowEx(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                 nullptr, nullptr, nullptr);
    EXPECT_FALSE(native(made).keptAbove);
    EXPECT_TRUE(native(born).keptAbove);
    ::SetWindowPos(made, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(native(made).keptAbove);
    ::SetWindowPos(made, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_FALSE(native(made).keptAbove);
    ::DestroyWindow(made);
    ::DestroyWindow(born);
}

TEST_F(DisplayStateTest, AMaximisedWindowWithoutCaptionCoversTheScreenAndComesBack) {
    HWND main = CreateTestWindow(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 900, 700});
    ::ShowWindow(main, SW_SHOWMAXIMIZED);
    EXPECT_FALSE(native(main).fullScreen);

    // Full screen: a bordered pop-up shown maximised.
    ::SetWindowLong(main, GWL_STYLE, static_cast<LONG>(0x80880000));
    ::ShowWindow(main, SW_SHOWMAXIMIZED);
    const SIZE screen = Headless()->ScreenSize();
    RECT window, client;
    ::GetWindowRect(main, &window);
    ::GetClientRect(main, &client);
    EXPECT_EQ(window.right - window.left, screen.cx);
    EXPECT_EQ(window.bottom - window.top, screen.cy);
    EXPECT_EQ(client.bottom, screen.cy - 2); // nothing but the one-pixel border
    EXPECT_TRUE(native(main).fullScreen);
    EXPECT_TRUE(native(main).shown);

    // Back to the overlapped window, shown normally and then maximised: a caption again.
    ::SetWindowLong(main, GWL_STYLE, static_cast<LONG>(0xCF0000));
    ::ShowWindow(main, SW_SHOWNORMAL);
    ::ShowWindow(main, SW_SHOWMAXIMIZED);
    ::GetClientRect(main, &client);
    EXPECT_FALSE(native(main).fullScreen);
    EXPECT_TRUE(native(main).shown);
    EXPECT_LT(client.bottom, screen.cy - 2);
    ::DestroyWindow(main);
}

// A style set with SetWindowLong takes effect at the window's next placing, as on Windows: a window
// made visible so (an embedded dialog before its modal loop shows it) appears on the display then; a
// visible bit cleared so leaves the picture there until the window is hidden.
TEST_F(DisplayStateTest, AStyleMadeVisibleShowsAtTheNextPlacingAndAClearedOneKeepsThePicture) {
    HWND made = CreateTestWindow(nullptr, WS_POPUP, {0, 0, 300, 200});
    ::SetWindowLong(made, GWL_STYLE, static_cast<LONG>(WS_VISIBLE));
    ::MoveWindow(made, 10, 20, 400, 100, TRUE);
    EXPECT_TRUE(native(made).shown);
    ::ShowWindow(made, SW_SHOWNORMAL); // the modal loop's show finds it shown already
    EXPECT_TRUE(native(made).shown);

    ::SetWindowLong(made, GWL_STYLE, static_cast<LONG>(WS_POPUP));
    ::MoveWindow(made, 0, 0, 400, 100, TRUE);
    EXPECT_TRUE(native(made).shown);
    ::ShowWindow(made, SW_HIDE);
    EXPECT_FALSE(native(made).shown);
    ::DestroyWindow(made);
}

TEST_F(DisplayStateTest, FlashingAsksForAttentionUntilItsCountOrTheFrontOrAStop) {
    FakeClock clock;
    HWND main = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE);
    HWND other = CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE);
    ::SetActiveWindow(other);

    // Five flashes 200 ms apart: a second in all.
    FLASHWINFO counted = flash(main, FLASHW_TRAY, 5, 200);
    EXPECT_FALSE(::FlashWindowEx(&counted));
    EXPECT_TRUE(native(main).attention);
    AdvanceClock(clock, 999);
    EXPECT_TRUE(native(main).attention);
    AdvanceClock(clock, 1);
    EXPECT_FALSE(native(main).attention);

    FLASHWINFO untilFront = flash(main, FLASHW_ALL | FLASHW_TIMERNOFG);
    EXPECT_FALSE(::FlashWindowEx(&untilFront));
    AdvanceClock(clock, 60000);
    EXPECT_TRUE(native(main).attention);
    ::SetActiveWindow(main);
    EXPECT_FALSE(native(main).attention);

    FLASHWINFO untilStopped = flash(main, FLASHW_TRAY | FLASHW_TIMER);
    ::FlashWindowEx(&untilStopped);
    FLASHWINFO stop = flash(main, FLASHW_STOP);
    EXPECT_TRUE(::FlashWindowEx(&stop));
    EXPECT_FALSE(native(main).attention);

    FLASHWINFO stale = flash(reinterpret_cast<HWND>(0x7FFFFFF0), FLASHW_TRAY);
    EXPECT_FALSE(::FlashWindowEx(&stale));
    EXPECT_FALSE(::FlashWindowEx(nullptr));
    ::DestroyWindow(main);
    ::DestroyWindow(other);
}

} // namespace
