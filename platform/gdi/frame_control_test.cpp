/*
 * Checks DrawFrameControl by drawing controls onto small canvases and examining the pixels,
 * without stored reference images. Draw turns one colour of a control into a text picture, and the
 * tests compare such pictures, flip them with MirrorRows or count their marks. Borders and fills
 * are read directly with GetPixel. Each picture row ends in a newline, so a control of width w
 * takes w + 1 characters per row in the index sums.
 */
#include <gtest/gtest.h>

#include "platform/gdi/frame_control.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/sys_colors.h"

using platform::testing::Canvas;

namespace {

// The picture as rows of '#' (the colour) and '.'.
std::string Draw(UINT type, UINT state, int w, int h, COLORREF ink) {
    // Pixels the control leaves alone keep RGB(1, 2, 3), which is neither black nor white, so the
    // menu mark test notices any gap in the picture.
    Canvas canvas(w, h, RGB(1, 2, 3));
    RECT r{0, 0, w, h};
    EXPECT_TRUE(DrawFrameControl(canvas.dc, &r, type, state));
    return canvas.Picture(ink);
}

// Flips a picture top to bottom by splitting it at the newlines and joining the rows in reverse:
// rows "ab", "cd" become "cd", "ab". Text after the last newline would be dropped.
std::string MirrorRows(const std::string& picture) {
    std::vector<std::string> rows;
    size_t at = 0;
    for (size_t end; (end = picture.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(picture.substr(at, end - at));
    std::string out;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        out += *it + "\n";
    return out;
}

TEST(DrawFrameControl, PushButtonRaisedSunkenAndAdjusted) {
    Canvas canvas(10, 8);
    RECT r{0, 0, 10, 8};
    EXPECT_TRUE(DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT));
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), GetPixel(canvas.dc, 9, 7));
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetPixel(canvas.dc, 5, 4));
    // The raised border is two pixels wide, so the inner area runs from 0 + 2 to 10 - 2 = 8 across
    // and ends at 8 - 2 = 6 below.
    EXPECT_EQ(2, r.left);
    EXPECT_EQ(8, r.right);
    EXPECT_EQ(6, r.bottom);

    RECT pushed{0, 0, 10, 8};
    DrawFrameControl(canvas.dc, &pushed, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), GetPixel(canvas.dc, 0, 0));
    EXPECT_EQ(10, pushed.right); // unchanged without DFCS_ADJUSTRECT

    // The rectangle still covers the whole control and can be used again. The flat border is one
    // pixel wide, so (1, 1) already has the face colour.
    DrawFrameControl(canvas.dc, &pushed, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_FLAT);
    EXPECT_EQ(GetSysColor(COLOR_3DSHADOW), GetPixel(canvas.dc, 9, 7));
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), GetPixel(canvas.dc, 1, 1));
}

TEST(DrawFrameControl, CheckBoxAndRadioShowTheirState) {
    const COLORREF text = GetSysColor(COLOR_WINDOWTEXT), grey = GetSysColor(COLOR_GRAYTEXT);
    for (UINT kind : {DFCS_BUTTONCHECK, DFCS_BUTTONRADIO}) {
        const std::string off = Draw(DFC_BUTTON, kind, 13, 13, text);
        // A row takes 13 + 1 = 14 characters, so index 6 * 14 + 6 = 90 below is column 6 of row 6,
        // the centre.
        const std::string on = Draw(DFC_BUTTON, kind | DFCS_CHECKED, 13, 13, text);
        const std::string inactive = Draw(DFC_BUTTON, kind | DFCS_CHECKED | DFCS_INACTIVE, 13, 13, grey);
        EXPECT_EQ(std::string::npos, off.find('#')) << kind;
        EXPECT_NE(std::string::npos, on.find('#')) << kind;
        EXPECT_NE(std::string::npos, inactive.find('#')) << kind;
        // The mark sits in the middle of the box.
        EXPECT_EQ('#', on[6 * 14 + 6]) << kind << "\n" << on;
    }
    // The box is a square centred in a wider rectangle.
    Canvas canvas(21, 13, RGB(1, 2, 3));
    // The 13-pixel box starts at (21 - 13) / 2 = 4 and covers columns 4 to 16, so column 3 is
    // still background and column 10 is the middle.
    RECT r{0, 0, 21, 13};
    DrawFrameControl(canvas.dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(RGB(1, 2, 3), GetPixel(canvas.dc, 3, 6));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), GetPixel(canvas.dc, 10, 6));
}

TEST(DrawFrameControl, ScrollArrowsPointTheirWay) {
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    const std::string up = Draw(DFC_SCROLL, DFCS_SCROLLUP, 15, 15, ink);
    const std::string down = Draw(DFC_SCROLL, DFCS_SCROLLDOWN, 15, 15, ink);
    EXPECT_NE(up, down);
    EXPECT_EQ(MirrorRows(up), down) << up << down;
    // The up arrow is narrow at the top.
    const size_t firstRow = up.find('#') / 16, lastRow = up.rfind('#') / 16;
    // Rows are 16 characters apart, but 15 are scanned, which leaves out the newline.
    auto count = [&](size_t row) {
        return std::count(up.begin() + row * 16, up.begin() + row * 16 + 15, '#');
    };
    EXPECT_LT(count(firstRow), count(lastRow));
    // The combo box button shows the same arrow as scrolling down.
    EXPECT_EQ(Draw(DFC_SCROLL, DFCS_SCROLLCOMBOBOX, 15, 15, ink), down);
    // Disabled: grey, no text colour.
    EXPECT_EQ(std::string::npos, Draw(DFC_SCROLL, DFCS_SCROLLUP | DFCS_INACTIVE, 15, 15, ink).find('#'));
}

TEST(DrawFrameControl, CaptionButtonsAndMenuMarks) {
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    std::vector<std::string> glyphs;
    for (UINT kind : {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE}) {
        glyphs.push_back(Draw(DFC_CAPTION, kind, 16, 14, ink));
        EXPECT_NE(std::string::npos, glyphs.back().find('#')) << kind;
    }
    // Compares each pair once, six for four glyphs. All were drawn at one size, so a difference
    // comes from the shape.
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_NE(glyphs[i], glyphs[j]);

    // Menu marks are black on white.
    for (UINT kind : {DFCS_MENUCHECK, DFCS_MENUBULLET, DFCS_MENUARROW}) {
        const std::string black = Draw(DFC_MENU, kind, 12, 12, RGB(0, 0, 0));
        const std::string white = Draw(DFC_MENU, kind, 12, 12, RGB(255, 255, 255));
        // Every pixel is one or the other.
        for (size_t i = 0; i < black.size(); ++i)
            EXPECT_TRUE(black[i] == '\n' || black[i] != white[i]) << kind << " at " << i;
        EXPECT_NE(std::string::npos, black.find('#'));
    }
    Canvas canvas(4, 4);
    RECT r{0, 0, 4, 4};
    // An unknown type and a null rectangle are reported by FALSE.
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &r, 99, 0));
    EXPECT_FALSE(DrawFrameControl(canvas.dc, nullptr, DFC_BUTTON, 0));
}

} // namespace
