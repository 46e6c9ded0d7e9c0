/*
 * Exercises the static control through real windows: mouse handling and notifications, colours,
 * owner drawing, bitmaps and icons. Each test makes its controls under the fixture's parent, sends
 * messages or input, and then reads either the parent's log or a pixel of the painted window. The
 * log gathers entries from creation onwards, so a test that counts entries clears it first. Images
 * stay the test's own and are deleted after the controls that show them.
 */
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/static_control.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"

namespace {

using namespace platform::testing;

class StaticTest : public ControlParentTest {};

TEST_F(StaticTest, OnlySsNotifyStaticsTakeTheMouseAndTellTheParent) {
    HWND quiet = Make("STATIC", "q", SS_LEFT, {10, 10, 100, 30}, 1);
    HWND loud = Make("STATIC", "l", SS_LEFT | SS_NOTIFY, {10, 40, 100, 60}, 2);
    // WM_NCHITTEST takes screen coordinates. The two points lie 30 apart vertically, as do the
    // controls' tops (10 and 40), so both probe the same spot within their control.
    EXPECT_EQ(Send(quiet, WM_NCHITTEST, 0, MAKELPARAM(115, 115)), HTTRANSPARENT);
    EXPECT_EQ(Send(loud, WM_NCHITTEST, 0, MAKELPARAM(115, 145)), HTCLIENT);
    EXPECT_EQ(Send(quiet, WM_GETDLGCODE), DLGC_STATIC);
    platform::testing::FakeClock clock;
    Click(loud, {5, 5});
    // Puts the single click too far back to pair with the first press of the double click.
    clock.Advance(2000);
    DoubleClick(loud, {5, 5});
    EnableWindow(loud, FALSE);
    // The first STN_CLICKED is from the single click; the double click adds another one and then
    // STN_DBLCLK.
    EXPECT_EQ(Log().Codes(2), (std::vector<int>{STN_CLICKED, STN_CLICKED, STN_DBLCLK, STN_DISABLE}));
    EXPECT_TRUE(Log().Codes(1).empty());
}

TEST_F(StaticTest, TextSitsOnTheParentsBrushAndFramesUseTheSystemColours) {
    Log().colorBrush = CreateSolidBrush(RGB(200, 10, 10));
    HWND text = Make("STATIC", "", SS_LEFT, {10, 10, 100, 30}, 1);
    HWND frame = Make("STATIC", "", SS_GRAYFRAME, {10, 40, 100, 60}, 2);
    HWND rect = Make("STATIC", "", SS_BLACKRECT, {10, 70, 100, 90}, 3);
    Paint(text);
    Paint(frame);
    Paint(rect);
    // The text is empty, so a pixel in the middle shows the background brush alone.
    EXPECT_EQ(platform::WindowPixel(text, {50, 10}), RGB(200, 10, 10));
    EXPECT_EQ(Log().colorMessages.front(), static_cast<UINT>(WM_CTLCOLORSTATIC));
    // A frame is only an outline, so the probe is on the left edge, x = 0; the filled rectangle is
    // probed inside.
    EXPECT_EQ(platform::WindowPixel(frame, {0, 5}), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(platform::WindowPixel(rect, {40, 10}), GetSysColor(COLOR_3DDKSHADOW));
    DestroyWindow(text);
    DeleteObject(Log().colorBrush);
}

TEST_F(StaticTest, OwnerDrawnStaticAndImages) {
    HWND owner = Make("STATIC", "", SS_OWNERDRAW, {10, 10, 60, 30}, 4);
    Log().Clear();
    Paint(owner);
    ASSERT_EQ(Log().draws.size(), 1u);
    EXPECT_EQ(Log().draws[0].CtlType, static_cast<UINT>(ODT_STATIC));
    EXPECT_EQ(Log().draws[0].CtlID, 4u);

    HWND picture = Make("STATIC", "", SS_BITMAP, {10, 40, 60, 80}, 5);
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, bitmap);
    RECT all{0, 0, 4, 4};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(mem, &all, green);
    // A bitmap can be selected into only one device context at a time, so it is taken out before
    // the control gets it.
    SelectObject(mem, old);
    DeleteDC(mem);
    EXPECT_EQ(Send(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)), 0);
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessage(picture, STM_GETIMAGE, IMAGE_BITMAP, 0)), bitmap);
    Paint(picture);
    EXPECT_EQ(platform::WindowPixel(picture, {1, 1}), RGB(0, 255, 0));

    // An icon made from the same picture, with a mask that keeps every pixel.
    HBITMAP mask = CreateBitmap(4, 4, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, bitmap};
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    HWND iconStatic = Make("STATIC", "", SS_ICON | SS_CENTERIMAGE, {70, 40, 90, 60}, 6);
    // STM_SETICON carries the icon in wParam, whereas STM_SETIMAGE has the kind there and the
    // handle in lParam.
    Send(iconStatic, STM_SETICON, reinterpret_cast<WPARAM>(icon));
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(iconStatic, STM_GETICON, 0, 0)), icon);
    Paint(iconStatic);
    // The 4x4 icon is centred in a 20x20 control, so it covers 8 to 11 both ways: (9, 9) is inside
    // it and (1, 1) outside.
    EXPECT_EQ(platform::WindowPixel(iconStatic, {9, 9}), RGB(0, 255, 0));
    EXPECT_NE(platform::WindowPixel(iconStatic, {1, 1}), RGB(0, 255, 0));
    DestroyWindow(iconStatic);
    DestroyIcon(icon);
    DestroyWindow(picture);
    DeleteObject(bitmap);
    DeleteObject(mask);
    DeleteObject(green);
}

} // namespace
