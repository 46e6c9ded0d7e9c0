/*
 * Checks the tool window: its button grid while drawing and folded, the shortcuts, and the colour
 * painted on a button. Drawing is already on when a test body begins, so the first F9 or
 * StartFertigBtnClick ends it.
 */
#include <gtest/gtest.h>

#include "inkpane/surface_test_support.h"
#include "inkpane/tool_buttons.h"

namespace inkpane::testing {
namespace {

using InkpaneToolBar = SurfaceTest;

RECT ClientRechteck(HWND window) {
    RECT r;
    ::GetClientRect(window, &r);
    return r;
}

TEST_F(InkpaneToolBar, StartShowsTheButtonsInPairsAndFertigHidesThem) {
    HWND ellipse = ::GetDlgItem(form_.m_hWnd, WerkzeugBefehl(kEllipse));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_TRUE(::IsWindowVisible(ellipse));
    EXPECT_EQ(ClientRechteck(form_.m_hWnd).right, 52);
    EXPECT_GT(ClientRechteck(form_.m_hWnd).bottom, 300);
    RECT dicke1, dicke2;
    ::GetWindowRect(::GetDlgItem(form_.m_hWnd, kBefehlDicke1), &dicke1);
    ::GetWindowRect(::GetDlgItem(form_.m_hWnd, kBefehlDicke1 + 1), &dicke2);
    // Two buttons share a row, 25 pixels apart with equal tops.
    EXPECT_EQ(dicke2.left - dicke1.left, 25);
    EXPECT_EQ(dicke2.top, dicke1.top);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(form_.m_hWnd, kBefehlZusatzCol1))) << "no extra colours set";

    // Sent the way a clicked button reports itself, so the path through WindowProc to
    // BefehlAusfuehren is tested too.
    SendMessage(form_.m_hWnd, WM_COMMAND, MAKEWPARAM(WerkzeugBefehl(kEllipse), BN_CLICKED),
                reinterpret_cast<LPARAM>(ellipse));
    EXPECT_EQ(form_.Zustand().Modus, kEllipse);
    EXPECT_TRUE(form_.KnopfGedrueckt(WerkzeugBefehl(kEllipse)));
    EXPECT_FALSE(form_.KnopfGedrueckt(WerkzeugBefehl(kStift)));

    form_.StartFertigBtnClick();
    EXPECT_FALSE(::IsWindowVisible(ellipse));
    // Folded, the client area is as high as the Start button alone.
    EXPECT_EQ(ClientRechteck(form_.m_hWnd).bottom, 27);
}

TEST_F(InkpaneToolBar, ShortcutsChooseWidthColourAndTool) {
    EXPECT_TRUE(form_.Tastendruck('1', ssCtrl));
    EXPECT_EQ(form_.Zustand().Sdicke, 3);
    EXPECT_TRUE(form_.Tastendruck('2', ssAlt));
    EXPECT_EQ(form_.Zustand().FarbMode, 2);
    EXPECT_TRUE(form_.Tastendruck('6', ssShift | ssAlt));
    EXPECT_EQ(form_.Zustand().Scol, 0u);
    EXPECT_TRUE(form_.Tastendruck('E', ssShift | ssAlt));
    EXPECT_EQ(form_.Zustand().Modus, kEllipseGefuellt);
    EXPECT_TRUE(form_.Tastendruck('Z', ssCtrl));
    EXPECT_EQ(form_.Zustand().Modus, kZoomansicht);
    EXPECT_FALSE(form_.Tastendruck('Q', ssAlt));
    EXPECT_TRUE(form_.Tastendruck(VK_F9, 0));
    // F9 toggles: state 1 to 0 here and back to 1 below.
    EXPECT_EQ(form_.WinZustand(), 0);
    EXPECT_FALSE(form_.Tastendruck('2', ssCtrl)) << "nothing but Start while not drawing";
    EXPECT_TRUE(form_.Tastendruck(VK_F9, 0));
    EXPECT_EQ(form_.WinZustand(), 1);
}

TEST_F(InkpaneToolBar, ColourButtonsShowTheirColour) {
    ::UpdateWindow(form_.m_hWnd);
    // Invalidating and updating the button makes it paint at once, so the pixel read below is a
    // fresh one.
    HWND rot = ::GetDlgItem(form_.m_hWnd, kBefehlDeckCol1);
    ::InvalidateRect(rot, nullptr, TRUE);
    ::UpdateWindow(rot);
    HDC dc = GetDC(rot);
    const RECT r = ClientRechteck(rot);
    // The middle lies inside the filled square, clear of its grey edge.
    EXPECT_EQ(GetPixel(dc, r.right / 2, r.bottom / 2), RGB(255, 0, 0));
    ReleaseDC(rot, dc);
}

} // namespace
} // namespace inkpane::testing
