/*
 * Opens the pop-up picker over an owner window on the headless platform, drives it with clicks,
 * keys and raw messages, and checks the results the owner receives, the layout and single pixels.
 * Results are posted twice, from palette to picker and from picker to owner, so the queue has to
 * run empty before they are compared. The fixture's picker is 300 by 200, and the expected
 * coordinates follow from that size. The last test needs no window and reads the colour table
 * directly.
 */
#include "common/controls/fo_popup_color_palette_wnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/controls/sys_colour_cache.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::Click;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;

// Notes every result the picker passes on, as "message:colour".
class PaletteOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= kColorPaletteChosen && message <= kColorPaletteLineStyle) {
            heard.push_back(std::to_string(message) + ":" + std::to_string(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> heard;
};

// Builds an expected entry in the same form in which PaletteOwner records one.
std::string Heard(UINT message, COLORREF colour) {
    return std::to_string(message) + ":" + std::to_string(colour);
}

class PopupColorPaletteTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 40, nullptr, nullptr));
    }
    void TearDown() override {
        // The picker goes first because it keeps a plain pointer to the owner.
        picker.reset();
        owner.DestroyWindow();
    }
    // Opens the picker as both callers do, under an anchor at the top-left of the screen.
    void Open(COLORREF colour, BOOL lineStyle, CRect anchor = CRect(10, 10, 40, 30)) {
        // Replacing an earlier picker runs its destructor, which destroys its window, so one test
        // can open several in turn.
        picker = std::make_unique<CFOPopupColorPaletteWnd>();
        ASSERT_TRUE(picker->ShowPopup(WS_POPUP | WS_VISIBLE | 1, anchor, &owner, colour, 300, 200, 0));
        picker->GetPalette()->SetLineStyleButton(lineStyle, 1);
        Repaint();
        // Repaint has already emptied the queue, so results left from an earlier picker or from
        // opening are dropped here and the test counts only its own.
        owner.heard.clear();
    }
    void Repaint() {
        picker->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RunUntilIdle();
    }
    CFODropColorPaletteControl& Palette() { return *picker->GetPalette(); }
    CPoint Centre(int cell) { return Palette().CellRect(cell).CenterPoint(); }
    void LoseActivation() {
        // Activating the owner deactivates the picker, which then chooses its current colour;
        // running until idle carries that result through both posts.
        owner.SetActiveWindow();
        RunUntilIdle();
    }
    COLORREF Pixel(int x, int y) { return platform::WindowPixel(picker->GetSafeHwnd(), POINT{x, y}); }

    PaletteOwner owner;
    std::unique_ptr<CFOPopupColorPaletteWnd> picker;
};

TEST_F(PopupColorPaletteTest, ItOpensUnderTheAnchorAndFlipsWhereTheWorkAreaEnds) {
    const CRect work(0, 0, 1000, 700);
    struct Case {
        DWORD style;
        CRect anchor;
        CRect placed;
    };
    // The last case, for example: 730 + 300 passes 1000, so the window goes to the left of the
    // anchor, from 700 - 300 = 400 to 700, while 120 + 200 still fits below.
    const Case cases[] = {
        {1, CRect(100, 100, 130, 120), CRect(100, 120, 400, 320)},
        {1, CRect(800, 100, 830, 120), CRect(530, 120, 830, 320)},
        {1, CRect(800, 600, 830, 620), CRect(530, 400, 830, 600)},
        {0, CRect(100, 100, 130, 120), CRect(130, 120, 430, 320)},
        {0, CRect(700, 100, 730, 120), CRect(400, 120, 700, 320)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.placed, CFOPopupColorPaletteWnd::PopupRect(c.style, c.anchor, 300, 200, work))
            << c.anchor.left;

    CRect area;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &area, 0);
    // Close to the lower-right corner of the real work area, so the window has to flip both ways:
    // its right edge meets the anchor's right and its bottom the anchor's top.
    const CRect anchor(area.right - 40, area.bottom - 20, area.right - 10, area.bottom - 4);
    Open(RGB(255, 0, 0), FALSE, anchor);
    CRect placed;
    picker->GetWindowRect(&placed);
    EXPECT_EQ(CRect(anchor.right - 300, anchor.top - 200, anchor.right, anchor.top), placed);
}

TEST_F(PopupColorPaletteTest, TheGridStripAndEtchedLinesOfA300By200Picker) {
    Open(RGB(255, 0, 0), TRUE);
    // A margin of 2 on both sides leaves 296 pixels, which is 37 for each of the eight columns;
    // the last one runs from 261 to 298.
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(2 + 37 * column, Palette().CellRect(column).left);
        EXPECT_EQ(37, Palette().CellRect(column).Width());
    }
    // Six rows share 160 pixels, which does not divide evenly, so only the grid's outer edges are
    // checked.
    EXPECT_EQ(14, Palette().CellRect(0).top);
    EXPECT_EQ(174, Palette().CellRect(47).bottom);
    EXPECT_EQ(298, Palette().CellRect(47).right);
    EXPECT_EQ(CRect(2, 180, 298, 198), Palette().ButtonStripRect());
    // The current colour is one of the cells, so no swatch is shown and the whole strip takes
    // clicks.
    EXPECT_EQ(CRect(2, 180, 298, 198), Palette().ButtonHitRect());
    const SysColourCache& colours = GetSysColourCache();
    // Etched lines: shadow over white, at the top and over the strip.
    EXPECT_EQ(colours.shadow, Pixel(100, 10));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(100, 11));
    EXPECT_EQ(colours.shadow, Pixel(100, 176));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(100, 177));
    // The raised frame round the whole client area.
    EXPECT_EQ(RGB(255, 255, 255), Pixel(0, 0));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(299, 199));
    // Red (row 3, column 2) is current: framed in white inside and black outside.
    const CRect red = Palette().CellRect(17);
    // The index counts from zero along the rows: 2 * 8 + 1 = 17.
    EXPECT_EQ(RGB(255, 0, 0), Palette().CellColor(17));
    EXPECT_EQ(RGB(255, 255, 255), Pixel(red.left + 1, red.CenterPoint().y));
    EXPECT_EQ(RGB(0, 0, 0), Pixel(red.left - 1, red.CenterPoint().y));
    EXPECT_EQ(RGB(255, 0, 0), Pixel(red.CenterPoint().x, red.CenterPoint().y));
}

TEST_F(PopupColorPaletteTest, WhatEachClickAndKeyPostsToTheCaller) {
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF blue = RGB(0, 0, 255);
    struct Case {
        const char* name;
        BOOL lineStyle;
        std::function<void(PopupColorPaletteTest&)> act;
        std::vector<std::string> heard;
    };
    // Cell 22 is blue (2 * 8 + 6), and y 189 lies in the middle of the strip. With the line-style
    // half on, x 20 hits that half and x 250 hits the other; with it off, x 20 asks for more
    // colours too. The trailing Chosen entry comes from the lost activation and carries the
    // current colour, which is still red unless a cell was clicked. The line-style case expects no
    // such entry.
    const Case cases[] = {
        {"a colour",
         TRUE,
         [](auto& t) { Click(t.picker->GetSafeHwnd(), t.Centre(22)); },
         {Heard(kColorPaletteChosen, blue), Heard(kColorPaletteChosen, blue)}},
        {"more colours",
         TRUE,
         [](auto& t) { Click(t.picker->GetSafeHwnd(), CPoint(250, 189)); },
         {Heard(kColorPaletteMoreColors, red), Heard(kColorPaletteChosen, red)}},
        {"more colours, whole strip",
         FALSE,
         [](auto& t) { Click(t.picker->GetSafeHwnd(), CPoint(20, 189)); },
         {Heard(kColorPaletteMoreColors, red), Heard(kColorPaletteChosen, red)}},
        {"line style",
         TRUE,
         [](auto& t) { Click(t.picker->GetSafeHwnd(), CPoint(20, 189)); },
         {Heard(kColorPaletteLineStyle, red)}},
        {"escape",
         TRUE,
         [](auto&) { PressKey(VK_ESCAPE); },
         {Heard(kColorPaletteCancelled, red), Heard(kColorPaletteChosen, red)}},
        {"enter",
         TRUE,
         [](auto&) { PressKey(VK_RETURN); },
         {Heard(kColorPaletteChosen, red), Heard(kColorPaletteChosen, red)}},
        {"tab",
         TRUE,
         [](auto&) { PressKey(VK_TAB); },
         {Heard(kColorPaletteMoreColors, red), Heard(kColorPaletteChosen, red)}},
        {"clicked elsewhere", TRUE, [](auto&) {}, {Heard(kColorPaletteChosen, red)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(red, c.lineStyle);
        // PressKey names no window, so the picker must hold the focus to get the key.
        picker->SetFocus();
        RunUntilIdle();
        c.act(*this);
        // For the "clicked elsewhere" case this is the whole action.
        LoseActivation();
        EXPECT_EQ(c.heard, owner.heard);
        EXPECT_FALSE(picker->IsWindowVisible());
    }
}

TEST_F(PopupColorPaletteTest, DraggingChoosesWhereTheButtonIsReleased) {
    Open(RGB(255, 0, 0), FALSE);
    const HWND window = picker->GetSafeHwnd();
    platform::testing::MoveMouse(window, Centre(0));
    ::SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre(0).x, Centre(0).y));
    ::SendMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Centre(9).x, Centre(9).y));
    ::SendMessage(window, WM_LBUTTONUP, 0, MAKELPARAM(Centre(30).x, Centre(30).y));
    RunUntilIdle();
    ASSERT_FALSE(owner.heard.empty());
    // Only the first result matters here, since hiding the pop-up may add another.
    EXPECT_EQ(Heard(kColorPaletteChosen, Palette().CellColor(30)), owner.heard.front());

    // Released beside the grid and the strip: nothing until the picker loses activation, which
    // then takes the last colour passed over.
    Open(RGB(255, 0, 0), FALSE);
    // The press at cell 5 and the move to cell 12 each change the current colour. The release at x
    // 1 lies left of the grid, which starts at 2, so it chooses nothing by itself.
    const HWND again = picker->GetSafeHwnd();
    ::SendMessage(again, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Centre(5).x, Centre(5).y));
    ::SendMessage(again, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Centre(12).x, Centre(12).y));
    ::SendMessage(again, WM_LBUTTONUP, 0, MAKELPARAM(1, 100));
    RunUntilIdle();
    EXPECT_TRUE(owner.heard.empty());
    LoseActivation();
    EXPECT_EQ(std::vector<std::string>{Heard(kColorPaletteChosen, Palette().CellColor(12))}, owner.heard);
}

TEST_F(PopupColorPaletteTest, AColourOfNoCellShowsASwatchThatTakesNoClick) {
    const COLORREF foreign = RGB(12, 34, 56);
    Open(foreign, TRUE);
    EXPECT_EQ(foreign, Pixel(288, 189)) << "inside the swatch";
    // The swatch takes the strip's right end: the hit rectangle stops at 275 instead of 298, so a
    // click at 288 misses it.
    EXPECT_EQ(CRect(2, 180, 275, 198), Palette().ButtonHitRect());
    ::SendMessage(picker->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(288, 189));
    ::SendMessage(picker->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(288, 189));
    RunUntilIdle();
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(PopupColorPaletteTest, ArrowKeysWalkTheGridAndWrap) {
    struct Case {
        int from;
        UINT key;
        int to;
    };
    // Moves past the end wrap by 48: 47 + 1 gives 0, 3 - 8 gives 43 and 43 + 8 gives 3. Left from
    // cell 0 is the exception and stays, while left from 8 crosses into the row above.
    const Case cases[] = {
        {47, VK_RIGHT, 0}, {0, VK_LEFT, 0},  {3, VK_UP, 43},  {43, VK_DOWN, 3},
        {8, VK_LEFT, 7},   {7, VK_RIGHT, 8}, {20, VK_UP, 12}, {20, VK_DOWN, 28},
    };
    Open(RGB(255, 0, 0), FALSE);
    picker->SetFocus();
    for (const Case& c : cases) {
        Palette().SetCurrentColor(Palette().CellColor(c.from));
        PressKey(c.key);
        EXPECT_EQ(Palette().CellColor(c.to), Palette().GetCurrentColor()) << c.from << " key " << c.key;
    }
    // A colour of no cell starts from the first.
    Palette().SetCurrentColor(RGB(12, 34, 56));
    PressKey(VK_RIGHT);
    EXPECT_EQ(Palette().CellColor(1), Palette().GetCurrentColor());
    // Arrow keys change the current colour without posting a result.
    EXPECT_TRUE(owner.heard.empty());
}

TEST_F(PopupColorPaletteTest, ASystemColourChangeReadsTheSharedColoursAgainButNotTheMetrics) {
    Open(RGB(255, 0, 0), FALSE);
    SysColourCache& cache = GetSysColourCache();
    // The cache is shared by the whole process, so it is copied here and put back at the end; a
    // failed EXPECT does not stop the test before that.
    const SysColourCache kept = cache;
    // Made-up values, so that a field that is read again can be told from one left alone.
    cache.face = 1;
    cache.selection = 2;
    cache.colourDepth = 3;
    cache.screenWidth = 7;
    picker->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(cache.face, ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(cache.selection, ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(cache.colourDepth, kept.colourDepth) << "the screen's depth is read with the colours";
    EXPECT_EQ(cache.screenWidth, 7) << "metrics are read at start only";
    cache = kept;
}

TEST(ColorPaletteTable, SixRowsLightToDarkOverEightHues) {
    // No Create call is needed: InitColors alone fills the cells.
    CFODropColorPaletteControl palette;
    palette.InitColors();
    struct Case {
        int row, column;
        COLORREF colour;
    };
    const Case cases[] = {
        {0, 0, RGB(255, 255, 255)}, {5, 0, RGB(0, 0, 0)},       {2, 1, RGB(255, 0, 0)},
        {3, 2, RGB(255, 128, 0)},   {5, 2, RGB(128, 64, 64)},   {0, 3, RGB(255, 255, 192)},
        {4, 4, RGB(0, 128, 0)},     {1, 5, RGB(128, 255, 255)}, {3, 6, RGB(0, 0, 192)},
        {5, 7, RGB(64, 0, 64)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.colour, palette.CellColor(c.row * 8 + c.column)) << c.row << "," << c.column;
}

} // namespace
