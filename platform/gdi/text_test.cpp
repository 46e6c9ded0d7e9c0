/*
 * Draws and measures text on small in-memory canvases, reads the pixels back one by one and checks
 * them against what the measuring calls report. Many checks reduce a canvas to the box around its
 * non-white pixels, so they need a white canvas, and exact colour checks also need antialiasing
 * off, which the fixture arranges. Expected positions are mostly computed from measured extents
 * instead of fixed glyph sizes. Fonts made here are selected, used, swapped out for a stock font
 * and only then deleted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/text_api.h"

using platform::testing::Canvas;

namespace {

// Text pixels come out in exactly the text colour.
class Text : public ::testing::Test {
protected:
    // Smoothed glyph edges would mix text and background colours and break the tests that count
    // exact colours.
    void SetUp() override { platform::SetTextAntialiasing(false); }
    // The setting belongs to no DC and outlives the test, so it is put back even after the
    // clipping test, whose loop ends with it off.
    void TearDown() override { platform::SetTextAntialiasing(true); }
};

// Bounding box of the pixels that are not white; empty when there are none.
RECT InkBox(HDC dc, int width, int height) {
    // The box starts inside out, so the first ink pixel sets all four edges. Without ink it stays
    // {width, height, 0, 0}, which fails a left < right check.
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (GetPixel(dc, x, y) != RGB(255, 255, 255)) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                // Right and bottom are exclusive: a single pixel at (3, 5) gives {3, 5, 4, 6}.
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

// A negative height sets the em size, a positive one the cell height. The caller owns the font and
// must delete it.
HFONT Font(LONG height, const char* face, LONG weight = FW_NORMAL) {
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // strncpy adds no terminator when the name fills the limit; the last byte stays zero because
    // lf starts zeroed.
    std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirect(&lf);
}

SIZE Extent(HDC dc, const char* s) {
    SIZE size{};
    // The count is in bytes, so a Chinese character in GBK counts as two.
    GetTextExtentPoint32(dc, s, static_cast<int>(std::strlen(s)), &size);
    return size;
}

TEST_F(Text, TextOutInkStaysInsideTheMeasuredExtent) {
    for (const char* face : {"Arial", "宋体", "Courier New"})
        for (const char* s : {"Hello", "上海市场", "A股123"}) {
            Canvas c(200, 60);
            HFONT font = Font(-16, face);
            SelectObject(c.dc, font);
            SetBkMode(c.dc, TRANSPARENT);
            TextOut(c.dc, 10, 10, s, static_cast<int>(std::strlen(s)));
            const SIZE size = Extent(c.dc, s);
            const RECT ink = InkBox(c.dc, 200, 60);
            EXPECT_GT(size.cx, 0) << face;
            EXPECT_LT(ink.left, ink.right) << face << " " << s;
            EXPECT_GE(ink.left, 10) << face;
            // One pixel of slack lets the last glyph lean past its advance width. Top and bottom
            // get none.
            EXPECT_LE(ink.right, 10 + size.cx + 1) << face;
            EXPECT_GE(ink.top, 10) << face;
            EXPECT_LE(ink.bottom, 10 + size.cy) << face;
            SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
            DeleteObject(font);
        }
}

TEST_F(Text, OpaqueBackgroundFillsExactlyTheTextCell) {
    Canvas c(120, 40);
    SetBkColor(c.dc, RGB(0, 0, 255));
    SetTextColor(c.dc, RGB(255, 255, 0));
    // Four bytes: one each for A and b, two for the Chinese character.
    TextOut(c.dc, 5, 7, "Ab国", 4);
    const SIZE size = Extent(c.dc, "Ab国");
    int blueOrInk = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 120; ++x) {
            const bool inside = x >= 5 && x < 5 + size.cx && y >= 7 && y < 7 + size.cy;
            const COLORREF p = GetPixel(c.dc, x, y);
            // Checks both directions: no cell pixel may stay white, and no pixel outside the cell
            // may be touched.
            EXPECT_EQ(inside, p != RGB(255, 255, 255)) << x << "," << y;
            blueOrInk += p == RGB(0, 0, 255) || p == RGB(255, 255, 0);
        }
    // Each cell pixel must be pure background or pure text colour. A 30 by 16 cell must give
    // exactly 480; a blended pixel would make the count fall short.
    EXPECT_EQ(blueOrInk, size.cx * size.cy);
}

TEST_F(Text, HeightsFollowLogfontSign) {
    Canvas c(4, 4);
    HFONT em = Font(-20, "Arial");
    HFONT cell = Font(20, "Arial");
    TEXTMETRIC tm{};
    SelectObject(c.dc, em);
    GetTextMetrics(c.dc, &tm);
    EXPECT_GT(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    // With an em of 20, the part of the cell beyond it is internal leading: a height of 23 means a
    // leading of 3.
    EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 20);
    SelectObject(c.dc, cell);
    GetTextMetrics(c.dc, &tm);
    // Here 20 is the height of the whole cell, with one pixel allowed for rounding.
    EXPECT_NEAR(tm.tmHeight, 20, 1);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(em);
    DeleteObject(cell);
}

TEST_F(Text, BoldIsWiderAndExtentsAddUp) {
    Canvas c(4, 4);
    HFONT regular = Font(-14, "Tahoma"), bold = Font(-14, "Tahoma", FW_BOLD);
    SelectObject(c.dc, regular);
    const SIZE normalSize = Extent(c.dc, "Wide text");
    INT widths[2];
    // The range includes both ends, so A to B fills two entries. Their sum equals the extent of
    // "AB" only if no kerning is applied between them.
    GetCharWidth(c.dc, 'A', 'B', widths);
    EXPECT_EQ(widths[0] + widths[1], Extent(c.dc, "AB").cx);
    SelectObject(c.dc, bold);
    EXPECT_GT(Extent(c.dc, "Wide text").cx, normalSize.cx);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(regular);
    DeleteObject(bold);
}

TEST_F(Text, DrawTextAlignsWithinTheRectangle) {
    const char* s = "Stock";
    const RECT r{20, 10, 180, 50};
    LONG left = 0, top = 0;
    SIZE size{};
    for (UINT align : {DT_LEFT, DT_CENTER, DT_RIGHT}) {
        Canvas c(200, 60);
        size = Extent(c.dc, s);
        RECT rr = r;
        DrawText(c.dc, s, -1, &rr, align | DT_SINGLELINE | DT_VCENTER);
        const RECT ink = InkBox(c.dc, 200, 60);
        if (align == DT_LEFT) {
            // DT_LEFT comes first in the list, so its ink is the reference for the other two.
            // Comparing ink with ink cancels the blank space before the first glyph.
            left = ink.left;
            top = ink.top;
            continue;
        }
        // The rectangle is 160 wide. A text 36 wide moves by 62 when centred and by 124 when
        // right-aligned.
        const int shift = align == DT_CENTER ? (160 - size.cx) / 2 : 160 - size.cx;
        EXPECT_EQ(ink.left, left + shift) << align;
        EXPECT_EQ(ink.top, top) << align;
    }
    // Vertically centred: the text cell sits in the middle of the 40-pixel-high rectangle.
    Canvas c(200, 60);
    // The coloured background makes the whole cell count as ink, so the top found is the cell's
    // and not that of the tallest letter. A cell 16 high must start at 10 + 12 = 22.
    SetBkColor(c.dc, RGB(0, 0, 255));
    RECT rr = r;
    DrawText(c.dc, s, -1, &rr, DT_SINGLELINE | DT_VCENTER);
    EXPECT_EQ(InkBox(c.dc, 200, 60).top, 10 + (40 - size.cy) / 2);
}

TEST_F(Text, CalcRectAgreesWithTextExtent) {
    Canvas c(4, 4);
    const SIZE one = Extent(c.dc, "国");
    struct Case {
        const char* text;
        UINT format;
        int width;
        const char* measured; // the text whose extent gives the width
        int lines;
    };
    // A single & is dropped and && gives one, unless DT_NOPREFIX keeps them. Without wrapping the
    // widest line sets the width. Chinese text may break between any two characters here, while a
    // word wider than the rectangle stays whole, so a width of 0 grows to that of "alpha".
    const Case cases[] = {
        {"Hello world", DT_SINGLELINE, 500, "Hello world", 1},
        {"&File", DT_SINGLELINE, 500, "File", 1},
        {"A&&B", DT_SINGLELINE, 500, "A&B", 1},
        {"&File", DT_SINGLELINE | DT_NOPREFIX, 500, "&File", 1},
        {"one\ntwo three", 0, 500, "two three", 2},
        {"上海市场", DT_WORDBREAK, one.cx * 2, "上海", 2},
        {"alpha beta", DT_WORDBREAK, 0, "alpha", 2},
    };
    for (const auto& k : cases) {
        // The rectangle starts with no height, so the height checked below must come from
        // DrawText.
        RECT r{10, 20, 10 + k.width, 20};
        const int height = DrawText(c.dc, k.text, -1, &r, k.format | DT_CALCRECT);
        EXPECT_EQ(r.right - r.left, Extent(c.dc, k.measured).cx) << k.text;
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(height, k.lines * one.cy) << k.text;
        EXPECT_EQ(r.bottom - r.top, height) << k.text;
    }
}

TEST_F(Text, EndEllipsisKeepsTheTextInsideAndClipsTheRest) {
    Canvas c(300, 40);
    const char* s = "A rather long caption for a narrow cell";
    const int width = Extent(c.dc, s).cx / 2;
    RECT r{0, 0, width, 30};
    DrawText(c.dc, s, -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_LE(r.right, width);
    // The shortened text must still use over half the width, which rules out an empty result.
    EXPECT_GT(r.right, width / 2);
    RECT draw{0, 0, width, 30};
    // Without the ellipsis flag the full text is drawn, about twice as wide as the rectangle, so
    // only clipping can keep its ink inside.
    DrawText(c.dc, s, -1, &draw, DT_SINGLELINE);
    EXPECT_LE(InkBox(c.dc, 300, 40).right, width);
}

// A window repainted in parts draws a text cut by the part's edge: the pixels inside must be the
// ones the whole text gives there, whatever the glyphs' smoothing and the underline.
TEST_F(Text, TextCutByItsClipInksInsideItExactlyWhatTheWholeTextInksThere) {
    for (const bool smooth : {true, false})
        for (const bool underline : {false, true})
            for (const char* face : {"宋体", "Arial", "Courier New"}) {
                platform::SetTextAntialiasing(smooth);
                LOGFONT log{};
                log.lfHeight = -13;
                log.lfWeight = FW_BOLD;
                log.lfUnderline = underline;
                std::strcpy(log.lfFaceName, face);
                HFONT font = CreateFontIndirect(&log);
                const char* text = "股票+12.34%gy";
                // Selects the font and releases it again within each call, so it can be deleted
                // after the last canvas.
                const auto draw = [&](Canvas& canvas, const RECT* clip) {
                    SelectObject(canvas.dc, font);
                    SetBkMode(canvas.dc, TRANSPARENT);
                    SetTextColor(canvas.dc, RGB(200, 30, 60));
                    ExtTextOut(canvas.dc, 3, 4, clip != nullptr ? ETO_CLIPPED : 0, clip, text,
                               static_cast<UINT>(std::strlen(text)), nullptr);
                    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
                };
                Canvas whole(140, 24, RGB(20, 40, 60));
                draw(whole, nullptr);
                // Edges through the first glyph, the middle of the line and the underline.
                for (const RECT& clip : {RECT{6, 7, 140, 24}, RECT{0, 0, 50, 13}, RECT{31, 9, 77, 18}}) {
                    // Both canvases need the same background, because smoothed pixels blend with
                    // it.
                    Canvas cut(140, 24, RGB(20, 40, 60));
                    draw(cut, &clip);
                    int differing = 0;
                    for (int y = 0; y < 24; ++y)
                        for (int x = 0; x < 140; ++x) {
                            const bool inside =
                                x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                            // Outside the clip the background must be untouched. Differences are
                            // counted so that a failure gives one message per clip, not up to
                            // 3360.
                            const COLORREF expected = inside ? GetPixel(whole.dc, x, y) : RGB(20, 40, 60);
                            differing += GetPixel(cut.dc, x, y) != expected;
                        }
                    EXPECT_EQ(0, differing)
                        << face << (smooth ? " smooth" : "") << (underline ? " underlined" : "") << " clip "
                        << clip.left << "," << clip.top;
                }
                DeleteObject(font);
            }
}

// The longest unbroken run of the colour along one row (or one column) of the canvas.
int LongestRun(HDC dc, int size, COLORREF color, bool columns) {
    // One size serves as width and height, so the canvas must be square.
    int longest = 0;
    for (int line = 0; line < size; ++line)
        for (int at = 0, run = 0; at < size; ++at) {
            // The run starts anew on each line and after each other colour: ink, ink, blank, ink
            // counts 1, 2, 0, 1, and the longest is 2.
            run = GetPixel(dc, columns ? line : at, columns ? at : line) == color ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

// Strike-out is a bar as long as the line through its letters, level or turned with the line.
TEST_F(Text, StrikeOutCrossesTheWholeLineLevelOrTurned) {
    const COLORREF ink = RGB(0, 0, 0);
    // Escapement is in tenths of a degree, so 900 is a quarter turn.
    for (const int escapement : {0, 900}) {
        SCOPED_TRACE(escapement);
        SIZE extent{};
        int runs[2] = {};
        for (const bool struck : {false, true}) {
            LOGFONT log{};
            log.lfHeight = -16;
            log.lfEscapement = escapement;
            log.lfStrikeOut = struck;
            std::strcpy(log.lfFaceName, "Arial");
            HFONT font = CreateFontIndirect(&log);
            Canvas canvas(80, 80);
            SelectObject(canvas.dc, font);
            SetBkMode(canvas.dc, TRANSPARENT);
            SetTextColor(canvas.dc, ink);
            GetTextExtentPoint32(canvas.dc, "Hello", 5, &extent);
            TextOut(canvas.dc, 10, escapement != 0 ? 70 : 10, "Hello", 5); // a turned line runs upwards
            // The flag is the index: 0 holds the plain text, 1 the struck one. A turned bar is
            // vertical and is therefore searched by columns.
            runs[struck] = LongestRun(canvas.dc, 80, ink, escapement != 0);
            SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
            DeleteObject(font);
        }
        // The letters alone must stay under half the line's length, so the long run required next
        // can only come from the bar.
        EXPECT_LT(runs[0], extent.cx / 2);
        EXPECT_GE(runs[1], extent.cx - 1);
    }
}

TEST_F(Text, EscapementTurnsTheLineAroundItsReferencePoint) {
    LOGFONT log{};
    log.lfHeight = -16;
    std::strcpy(log.lfFaceName, "Arial");
    HFONT flat = CreateFontIndirect(&log);
    log.lfEscapement = 900; // a quarter turn counterclockwise: the line runs upwards
    HFONT upright = CreateFontIndirect(&log);
    const char* text = "Hello";

    Canvas canvas(80, 80);
    SelectObject(canvas.dc, flat);
    SIZE extent{};
    // Measured with the level font, so cx is the line's length and cy its height before turning.
    GetTextExtentPoint32(canvas.dc, text, 5, &extent);
    SelectObject(canvas.dc, upright);
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOut(canvas.dc, 20, 70, text, 5);
    const RECT box = InkBox(canvas.dc, 80, 80);
    // The ink lies right of x = 20 (the glyphs' tops face left) and above y = 70.
    EXPECT_GE(box.left, 20);
    // Turning swaps the roles: the height now limits x and the length limits y. An extent of 34 by
    // 18 allows x from 20 to 39 and y from 35 to 71.
    EXPECT_LE(box.right, 20 + extent.cy + 1);
    EXPECT_LE(box.bottom, 71);
    EXPECT_GE(box.top, 70 - extent.cx - 1);
    EXPECT_GT(box.bottom - box.top, box.right - box.left); // taller than wide

    // An opaque background fills the turned cell, not the flat one.
    Canvas opaque(80, 80);
    SelectObject(opaque.dc, upright);
    SetBkColor(opaque.dc, RGB(0, 0, 255));
    TextOut(opaque.dc, 20, 70, text, 5);
    // A point near the far end of the turned line, (21, 38) for a length of 34.
    EXPECT_EQ(RGB(0, 0, 255), GetPixel(opaque.dc, 21, 70 - extent.cx + 2));
    // This point, (52, 72) for the same length, would be filled if the cell were laid out level.
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(opaque.dc, 20 + extent.cx - 2, 72));
    // Both DCs still hold the upright font, so both must let go of it before it is deleted.
    SelectObject(canvas.dc, GetStockObject(SYSTEM_FONT));
    SelectObject(opaque.dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(flat);
    DeleteObject(upright);
}

} // namespace
