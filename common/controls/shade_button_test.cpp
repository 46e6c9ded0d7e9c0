#include "common/controls/shade_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/controls/control_test_parent.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_injection.h"

namespace {

using platform::testing::ControlParentTest;
using platform::testing::Log;
using platform::testing::RunUntilIdle;

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 30;

COLORREF toColor(RGBQUAD q) {
    return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// The ramp entry i between the system's shadow, face and highlight colours, worked out apart from
// the button: dark to mid over the first half, mid to light over the second.
COLORREF rampColour(int i) {
    COLORREF dark = GetSysColor(COLOR_BTNSHADOW), mid = GetSysColor(COLOR_BTNFACE),
             light = GetSysColor(COLOR_BTNHIGHLIGHT);
    auto channel = [i](int d, int m, int l) {
        return i < 128 ? ((128 - i) * d + i * m) / 128 : ((255 - i) * m + (i - 127) * l) / 128;
    };
    return RGB(channel(GetRValue(dark), GetRValue(mid), GetRValue(light)),
               channel(GetGValue(dark), GetGValue(mid), GetGValue(light)),
               channel(GetBValue(dark), GetBValue(mid), GetBValue(light)));
}

// The soft bump's base index at a column and a stored row (counted from the bottom), granularity 8.
int softBumpBase(int x, int storedRow, int w, int h) {
    auto cube = [](int t) { return t * t * t / 16384; };
    int a = storedRow * 255 / h - 127, b = (w - x) * 255 / w - 127;
    return std::clamp(128 + 120 * (cube(a) + cube(b)) / 128, 8, 247);
}

int brightness(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c);
}

// The parent is a class-library window, so owner-drawing comes back to the button as it does in a
// dialog; what it does not handle still reaches the recording procedure.
class ShadeButtonTest : public ControlParentTest {
protected:
    void SetUp() override {
        ControlParentTest::SetUp();
        ASSERT_TRUE(parentWnd_.SubclassWindow(parent));
    }
    CxShadeButton* MakeShaded(LPCSTR text, DWORD style, RECT rect, int id) {
        HWND hwnd = Make("BUTTON", text, style, rect, id);
        auto* button = new CxShadeButton;
        buttons_.emplace_back(button);
        EXPECT_TRUE(button->SubclassWindow(hwnd));
        button->ApplyShade(CxShadeButton::kSoftBump, 8, 10, 0, 0);
        button->Invalidate();
        RunUntilIdle();
        return button;
    }
    void TearDown() override {
        for (auto& b : buttons_)
            if (b->m_hWnd)
                b->UnsubclassWindow();
        parentWnd_.UnsubclassWindow();
        ControlParentTest::TearDown();
        buttons_.clear();
    }
    POINT ScreenPoint(HWND hwnd, POINT client) {
        ClientToScreen(hwnd, &client);
        return client;
    }
    // The sum of the interior's brightness (the frame and the focus margin left out).
    long InteriorBrightness(HWND hwnd) {
        long sum = 0;
        for (int y = 6; y < kButtonHeight - 6; ++y)
            for (int x = 6; x < kButtonWidth - 6; ++x)
                sum += brightness(platform::WindowPixel(hwnd, {x, y}));
        return sum;
    }
    std::vector<std::unique_ptr<CxShadeButton>> buttons_;
    CWnd parentWnd_;
};

TEST_F(ShadeButtonTest, FaceIsTheSoftBumpWithGrainOfEightRampSteps) {
    CxShadeButton* b = MakeShaded("", BS_PUSHBUTTON, {10, 10, 10 + kButtonWidth, 10 + kButtonHeight}, 1);
    std::set<COLORREF> seen;
    for (int y = 3; y < kButtonHeight - 3; ++y)
        for (int x = 3; x < kButtonWidth - 3; ++x) {
            COLORREF shown = platform::WindowPixel(b->m_hWnd, {x, y});
            int base = softBumpBase(x, kButtonHeight - 1 - y, kButtonWidth, kButtonHeight);
            bool withinGrain = false;
            for (int n = -8; n <= 8 && !withinGrain; ++n)
                withinGrain = rampColour(base + n) == shown;
            ASSERT_TRUE(withinGrain) << "at " << x << "," << y;
            seen.insert(shown);
        }
    EXPECT_GT(seen.size(), 10u) << "the grain is visible";
}

TEST_F(ShadeButtonTest, HoverLightensAndPressShowsTheLightFaceMovedIntoASunkenFrame) {
    CxShadeButton* b = MakeShaded("", BS_PUSHBUTTON, {10, 10, 10 + kButtonWidth, 10 + kButtonHeight}, 1);
    HWND h = b->m_hWnd;
    long normal = InteriorBrightness(h);
    COLORREF normalTop = platform::WindowPixel(h, {20, 0});

    platform::testing::MoveMouse(h, {40, 15});
    EXPECT_TRUE(b->IsHover());
    EXPECT_GT(InteriorBrightness(h), normal);

    platform::InjectMouse(WM_LBUTTONDOWN, ScreenPoint(h, {40, 15}));
    RunUntilIdle();
    const CShadeDib& pressed = b->Face(CxShadeButton::kPressedFace);
    ASSERT_TRUE(pressed.IsValid());
    // The focus dashes the press brought lie 4 pixels in: the face is compared inside them.
    for (int y = 5; y < kButtonHeight - 6; ++y)
        for (int x = 5; x < kButtonWidth - 6; ++x) {
            BYTE index = pressed.Bits()[(kButtonHeight - 1 - y) * pressed.RowBytes() + x];
            ASSERT_EQ(platform::WindowPixel(h, {x + 1, y + 1}), toColor(pressed.PaletteEntry(index)))
                << "at " << x << "," << y;
        }
    EXPECT_EQ(platform::WindowPixel(h, {20, 0}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(normalTop, GetSysColor(COLOR_BTNSHADOW));
    platform::InjectMouse(WM_LBUTTONUP, ScreenPoint(h, {40, 15}));
    RunUntilIdle();
}

TEST_F(ShadeButtonTest, DraggingOffAndBackTogglesThePushedLookWithoutAClick) {
    CxShadeButton* b = MakeShaded("OK", BS_PUSHBUTTON, {10, 10, 10 + kButtonWidth, 10 + kButtonHeight}, 7);
    HWND h = b->m_hWnd;
    platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(h, {40, 15}));
    platform::InjectMouse(WM_LBUTTONDOWN, ScreenPoint(h, {40, 15}));
    RunUntilIdle();
    EXPECT_TRUE(b->GetState() & BST_PUSHED);
    platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(h, {200, 150}));
    RunUntilIdle();
    EXPECT_FALSE(b->GetState() & BST_PUSHED);
    platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(h, {30, 10}));
    RunUntilIdle();
    EXPECT_TRUE(b->GetState() & BST_PUSHED);
    EXPECT_TRUE(Log().Codes(7).empty());
    platform::InjectMouse(WM_LBUTTONUP, ScreenPoint(h, {30, 10}));
    RunUntilIdle();
    EXPECT_EQ(Log().Codes(7), std::vector<int>{BN_CLICKED});
}

TEST_F(ShadeButtonTest, DisabledTextIsDrawnTwiceAndFocusShowsDashesInsetFour) {
    HWND hwnd = Make("BUTTON", "确定", BS_PUSHBUTTON, {10, 10, 10 + kButtonWidth, 10 + kButtonHeight}, 1);
    CxShadeButton button;
    ASSERT_TRUE(button.SubclassWindow(hwnd));
    // A blue ramp, so that grey and white inside the frame can only be text.
    button.SetRampColours(RGB(0, 0, 255), RGB(0, 0, 200), RGB(0, 0, 150));
    button.ApplyShade(CxShadeButton::kSoftBump, 8, 10, 0, 0);
    auto isGrey = [](COLORREF c) { return c == GetSysColor(COLOR_GRAYTEXT); };
    // The face has no red: a pixel with red is text, grey or the light copy beneath it.
    auto isText = [](COLORREF c) { return GetRValue(c) >= 128; };
    auto count = [&](auto predicate) {
        int n = 0;
        for (int y = 2; y < kButtonHeight - 3; ++y)
            for (int x = 2; x < kButtonWidth - 3; ++x)
                n += predicate(x, y);
        return n;
    };
    auto greyAt = [&](int x, int y) { return isGrey(platform::WindowPixel(hwnd, {x, y})); };
    button.Invalidate();
    RunUntilIdle();
    EXPECT_EQ(count(greyAt), 0);

    button.EnableWindow(FALSE);
    RunUntilIdle();
    int grey = count(greyAt);
    ASSERT_GT(grey, 0);
    // Below and right of the grey text lies its light copy.
    int shadowed = count([&](int x, int y) {
        return greyAt(x, y) && isText(platform::WindowPixel(hwnd, {x + 1, y + 1}));
    });
    EXPECT_GE(shadowed * 10, grey * 9);

    button.EnableWindow(TRUE);
    SetFocus(hwnd);
    RunUntilIdle();
    // The darkest and lightest ramp entries alternate along the frame, 4 pixels in.
    const COLORREF dark = RGB(0, 0, 150), light = RGB(0, 0, 255);
    EXPECT_EQ(platform::WindowPixel(hwnd, {5, 4}), dark);
    EXPECT_EQ(platform::WindowPixel(hwnd, {6, 4}), light);
    EXPECT_EQ(platform::WindowPixel(hwnd, {7, 4}), dark);
    // The upright dash is stored bottom-up: its top pixel is row 21 of 22, a light one.
    EXPECT_EQ(platform::WindowPixel(hwnd, {4, 5}), light);
    EXPECT_EQ(platform::WindowPixel(hwnd, {4, 6}), dark);
    button.UnsubclassWindow();
}

TEST_F(ShadeButtonTest, CheckingARadioClearsItsGroupAndDoubleClickIsTwoPresses) {
    CxShadeButton* first =
        MakeShaded("一", BS_AUTORADIOBUTTON | WS_GROUP, {10, 10, 10 + kButtonWidth, 10 + kButtonHeight}, 1);
    CxShadeButton* second =
        MakeShaded("二", BS_AUTORADIOBUTTON, {10, 50, 10 + kButtonWidth, 50 + kButtonHeight}, 2);
    CxShadeButton* push = MakeShaded("三", BS_PUSHBUTTON | WS_GROUP, {10, 90, 10 + kButtonWidth, 120}, 3);
    EXPECT_EQ(first->Kind(), CxShadeButton::kRadio);
    first->SetCheck(BST_CHECKED);
    RunUntilIdle();
    EXPECT_EQ(first->GetCheck(), BST_CHECKED);
    platform::testing::Click(second->m_hWnd, {20, 10});
    EXPECT_EQ(second->GetCheck(), BST_CHECKED);
    EXPECT_EQ(first->GetCheck(), BST_UNCHECKED);

    push->SetCheck(BST_CHECKED);
    EXPECT_EQ(push->GetCheck(), BST_UNCHECKED) << "a push button holds no check";
    Log().Clear();
    platform::testing::DoubleClick(push->m_hWnd, {20, 10});
    EXPECT_EQ(Log().Codes(3), (std::vector<int>{BN_CLICKED, BN_CLICKED}));
}

struct ShadeFaceCase {
    int effect;
    BYTE granularity;
    int width, height;
    int lowest, highest; // the indexes the face may hold; -1: no face at all
};

TEST_F(ShadeButtonTest, FacesByEffectGranularityAndSize) {
    const ShadeFaceCase cases[] = {
        {0, 8, 40, 20, 120, 136},  // plain noise, 128 +- 8
        {12, 8, 40, 20, 120, 136}, // an unknown effect is the plain noise
        {0, 0, 40, 20, 128, 129},  // granularity 0: one step of noise at most
        {7, 8, 5, 20, -1, -1},     // too narrow for the hard bump's caps: the plain fill
        {7, 8, 40, 1, -1, -1},     // too low for it
        {7, 8, 40, 20, 0, 255},    // wide enough: drawn
        {8, 8, 40, 20, 0, 255},    // metal
    };
    int id = 10;
    for (const ShadeFaceCase& c : cases) {
        HWND hwnd = Make("BUTTON", "", BS_PUSHBUTTON, {10, 10, 10 + c.width, 10 + c.height}, id++);
        CxShadeButton button;
        ASSERT_TRUE(button.SubclassWindow(hwnd));
        button.ApplyShade(c.effect, c.granularity, 10, 0, 0);
        const CShadeDib& face = button.Face(CxShadeButton::kNormalFace);
        if (c.lowest < 0) {
            EXPECT_FALSE(face.IsValid()) << "effect " << c.effect;
            button.Invalidate();
            RunUntilIdle();
            if (c.width >= 5 && c.height >= 5) {
                EXPECT_EQ(platform::WindowPixel(hwnd, {c.width / 2, c.height / 2}),
                          GetSysColor(COLOR_BTNFACE));
            }
        } else {
            ASSERT_TRUE(face.IsValid());
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x) {
                    int v = face.Bits()[y * face.RowBytes() + x];
                    ASSERT_TRUE(v >= c.lowest && v <= c.highest) << "effect " << c.effect << " value " << v;
                }
        }
        button.UnsubclassWindow();
        DestroyWindow(hwnd);
    }
}

TEST(ShadeDibTest, TintAboveAHundredActsAsAHundredAndRowsArePadded) {
    CShadeDib dib;
    ASSERT_TRUE(dib.Create(5, 3, 8));
    EXPECT_EQ(dib.RowBytes(), 8u);
    EXPECT_EQ(dib.PaletteSize(), 256);
    dib.SetPaletteEntry(7, 10, 20, 30);
    dib.TintPalette(RGB(200, 100, 50), 150);
    EXPECT_EQ(toColor(dib.PaletteEntry(7)), RGB(200, 100, 50));
    dib.PutPixelIndex(1, 0, 9); // the top row is stored last
    EXPECT_EQ(dib.Bits()[2 * dib.RowBytes() + 1], 9);
    dib.PutPixelIndex(5, 0, 9); // outside: ignored
    ASSERT_TRUE(dib.Create(9, 1, 3));
    EXPECT_EQ(dib.PaletteSize(), 16);
    EXPECT_EQ(dib.RowBytes(), 8u);
}

} // namespace
