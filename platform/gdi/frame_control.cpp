/*
 * Draws the standard button, scroll, caption and menu control parts with ordinary GDI calls.
 * DrawFrameControl checks its arguments and hands a copy of the rectangle to one routine per
 * control type. Those build on shared helpers: ButtonFace paints the raised or sunken body,
 * GlyphIn picks the symbol's colour and offset, and Arrow, CheckMark and FlatMark draw symbols.
 * Just the push button changes the copy, so it is the one control whose rectangle DFCS_ADJUSTRECT
 * shrinks.
 */
#include "platform/gdi/frame_control.h"

#include <algorithm>

#include "platform/gdi/device_context.h"
#include "platform/gdi/edges.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

enum class Direction { Up, Down, Left, Right };

void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A figure filled and outlined in one colour.
template <typename Draw> void Solid(HDC dc, COLORREF color, Draw draw) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HBRUSH brush = CreateSolidBrush(color);
    {
        // The block ends both selections before the pen and brush are deleted; GDI objects must
        // not be deleted while selected in a DC.
        platform::ScopedSelect usePen(dc, pen);
        platform::ScopedSelect useBrush(dc, brush);
        draw();
    }
    DeleteObject(brush);
    DeleteObject(pen);
}

// A filled triangle pointing one way, centred in r, of height about a third of r's smaller side.
void Arrow(HDC dc, const RECT& r, Direction d, COLORREF color) {
    // In a 16 by 16 box at the origin the size is 16 / 3 = 5, so half is 4 and h is 2: an up arrow
    // has its tip at (8, 6) and its base from (4, 10) to (12, 10). The lower limit of 2 keeps a
    // triangle in tiny boxes.
    const int size = std::max(2, std::min(r.right - r.left, r.bottom - r.top) / 3);
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const int half = size - 1, h = size / 2;
    POINT p[3];
    switch (d) {
    case Direction::Up:
        p[0] = {cx, cy - h}, p[1] = {cx - half, cy - h + half}, p[2] = {cx + half, cy - h + half};
        break;
    case Direction::Down:
        p[0] = {cx, cy + h}, p[1] = {cx - half, cy + h - half}, p[2] = {cx + half, cy + h - half};
        break;
    case Direction::Left:
        p[0] = {cx - h, cy}, p[1] = {cx - h + half, cy - half}, p[2] = {cx - h + half, cy + half};
        break;
    case Direction::Right:
        p[0] = {cx + h, cy}, p[1] = {cx + h - half, cy - half}, p[2] = {cx + h - half, cy + half};
        break;
    }
    Solid(dc, color, [&] { Polygon(dc, p, 3); });
}

// The check mark: a short stroke down and a long one up, three pixels thick, about 7 by 7.
void CheckMark(HDC dc, const RECT& r, COLORREF color) {
    const int x = (r.left + r.right) / 2 - 3, y = (r.top + r.bottom) / 2 - 3;
    for (int i = 0; i < 7; ++i) {
        // Column tops run y + 2, 3, 4, then 3, 2, 1, 0, so the stroke turns at the third column.
        // The size is fixed and does not follow r.
        const int top = i < 3 ? y + 2 + i : y + 4 - (i - 2);
        Fill(dc, RECT{x + i, top, x + i + 1, top + 3}, color);
    }
}

// The raised face of a button, sunk while pushed, or a one-pixel frame when flat.
void ButtonFace(HDC dc, RECT& r, UINT state) {
    // Flat wins over pushed and checked, and leaves r one pixel smaller on each side; the edge
    // below takes two.
    if (state & DFCS_FLAT) {
        Fill(dc, r, GetSysColor(COLOR_3DSHADOW));
        InflateRect(&r, -1, -1);
        Fill(dc, r, GetSysColor(COLOR_3DFACE));
        return;
    }
    const bool down = state & (DFCS_PUSHED | DFCS_CHECKED);
    DrawEdge(dc, &r, down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
}

// Glyph colour, with the disabled look (grey with a highlight copy one pixel down-right).
template <typename Glyph> void GlyphIn(RECT r, UINT state, Glyph glyph) {
    // r is a copy, so the pushed shift moves the symbol and not the caller's rectangle.
    if (state & DFCS_PUSHED)
        OffsetRect(&r, 1, 1);
    if (state & DFCS_INACTIVE) {
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        // The highlight goes first so that the grey copy covers it where they overlap.
        glyph(shadow, GetSysColor(COLOR_3DHILIGHT));
        glyph(r, GetSysColor(COLOR_3DSHADOW));
        return;
    }
    glyph(r, GetSysColor(COLOR_BTNTEXT));
}

// Largest centred square: 20 by 13 gives side 13 and starts 3 pixels in, the odd pixel going to
// the right.
RECT Square(const RECT& r) {
    const int side = std::min(r.right - r.left, r.bottom - r.top);
    const int left = r.left + (r.right - r.left - side) / 2, top = r.top + (r.bottom - r.top - side) / 2;
    return RECT{left, top, left + side, top + side};
}

// The flat box or circle of the standard check boxes and radio buttons: a one-pixel frame in the
// shadow colour round the paper, the tick or the dot in the ink.
void FlatMark(HDC dc, const RECT& box, UINT state, COLORREF paper, COLORREF ink) {
    const bool radio = state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK);
    HPEN frame = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
    HBRUSH face = CreateSolidBrush(paper);
    {
        platform::ScopedSelect usePen(dc, frame);
        platform::ScopedSelect useBrush(dc, face);
        if (radio)
            Ellipse(dc, box.left, box.top, box.right, box.bottom);
        else
            Rectangle(dc, box.left, box.top, box.right, box.bottom);
    }
    DeleteObject(face);
    DeleteObject(frame);
    if (!(state & DFCS_CHECKED))
        return;
    const COLORREF mark = (state & DFCS_BUTTON3STATE) ? GetSysColor(COLOR_3DSHADOW) : ink;
    if (!radio) {
        CheckMark(dc, box, mark);
        return;
    }
    HBRUSH dot = CreateSolidBrush(mark);
    {
        platform::ScopedSelect useBrush(dc, dot);
        platform::ScopedSelect usePen(dc, GetStockObject(NULL_PEN));
        // The inset is fixed: in a 13-pixel box the dot's bounds run from 4 to 10. The null pen
        // leaves it without an outline.
        Ellipse(dc, box.left + 4, box.top + 4, box.right - 3, box.bottom - 3);
    }
    DeleteObject(dot);
}

void Button(HDC dc, LPRECT rect, UINT state) {
    if ((state & 0x1F) == DFCS_BUTTONPUSH) {
        ButtonFace(dc, *rect, state);
        return;
    }
    const RECT box = Square(*rect);
    const bool grey = state & (DFCS_INACTIVE | DFCS_PUSHED);
    const COLORREF paper = GetSysColor(grey ? COLOR_3DFACE : COLOR_WINDOW);
    const COLORREF ink = GetSysColor(state & DFCS_INACTIVE ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
    if (state & DFCS_FLAT) {
        FlatMark(dc, box, state, paper, ink);
        return;
    }
    if (state & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK)) {
        if (state & DFCS_BUTTONRADIOMASK) {
            Solid(dc, RGB(0, 0, 0), [&] { Ellipse(dc, box.left, box.top, box.right, box.bottom); });
            return;
        }
        // Three discs, each painted over the last: the highlight starts one pixel down and right
        // and the paper lies inside both, which leaves a shadow crescent at the upper left and a
        // light one at the lower right. Another order would hide the bevel.
        Solid(dc, GetSysColor(COLOR_3DSHADOW),
              [&] { Ellipse(dc, box.left, box.top, box.right, box.bottom); });
        Solid(dc, GetSysColor(COLOR_3DHILIGHT),
              [&] { Ellipse(dc, box.left + 1, box.top + 1, box.right, box.bottom); });
        Solid(dc, paper, [&] { Ellipse(dc, box.left + 2, box.top + 2, box.right - 1, box.bottom - 1); });
        if (state & DFCS_CHECKED) {
            // For a 13-pixel side the dot is 13 / 3 = 4 wide and starts at (13 - 4) / 2 = 4.
            const int side = box.right - box.left, dot = std::max(2, side / 3);
            const int left = box.left + (side - dot) / 2, top = box.top + (side - dot) / 2;
            Solid(dc, ink, [&] { Ellipse(dc, left, top, left + dot, top + dot); });
        }
        return;
    }
    // Two rings come off each side, so a 13-pixel box leaves 9 by 9 for the paper, enough for the
    // 7-pixel mark.
    RECT inner = box;
    DrawEdge(dc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, inner, paper);
    if (state & DFCS_CHECKED)
        CheckMark(dc, inner, (state & DFCS_BUTTON3STATE) ? GetSysColor(COLOR_3DSHADOW) : ink);
}

void Scroll(HDC dc, LPRECT rect, UINT state) {
    const UINT kind = state & 0xFF;
    if (kind == DFCS_SCROLLSIZEGRIP || kind == DFCS_SCROLLSIZEGRIPRIGHT) {
        Fill(dc, *rect, GetSysColor(COLOR_3DFACE));
        // Diagonal ridges in the bottom-right corner: highlight, then two shadow lines.
        const int size = std::min(rect->right - rect->left, rect->bottom - rect->top);
        // Diagonals run from the right edge down to the bottom row, three in every group of four,
        // so the fourth keeps the face colour. k + 3 < size leaves each line at least one pixel:
        // at size 16, k = 12 and line = 2 draw just the corner pixel.
        for (int k = 0; k + 3 < size; k += 4)
            for (int line = 0; line < 3; ++line) {
                const COLORREF color = GetSysColor(line == 0 ? COLOR_3DHILIGHT : COLOR_3DSHADOW);
                for (int i = 0; i <= size - 1 - k - line - 1; ++i)
                    SetPixel(dc, rect->right - 1 - i, rect->bottom - size + k + line + 1 + i, color);
            }
        return;
    }
    RECT face = *rect;
    // The checked bit is masked out because ButtonFace would sink the face for it; caption buttons
    // do pass it on.
    ButtonFace(dc, face, state & ~DFCS_CHECKED);
    const Direction d = kind == DFCS_SCROLLUP      ? Direction::Up
                        : kind == DFCS_SCROLLLEFT  ? Direction::Left
                        : kind == DFCS_SCROLLRIGHT ? Direction::Right
                                                   : Direction::Down;
    GlyphIn(*rect, state, [&](const RECT& r, COLORREF c) { Arrow(dc, r, d, c); });
}

void Caption(HDC dc, LPRECT rect, UINT state) {
    RECT face = *rect;
    ButtonFace(dc, face, state);
    const UINT kind = state & 0xFF;
    GlyphIn(*rect, state, [&](const RECT& r, COLORREF c) {
        const int w = r.right - r.left, h = r.bottom - r.top;
        // Symbols keep a quarter of the width and height free on each side: 16 by 14 at the origin
        // gives x from 4 to 12 and y from 3 to 11.
        const int left = r.left + w / 4, top = r.top + h / 4, right = r.right - w / 4,
                  bottom = r.bottom - h / 4;
        switch (kind) {
        case DFCS_CAPTIONCLOSE:
            // One row per step for both strokes. The count comes from the width, so the cross
            // slants at 45 degrees whatever the height.
            for (int i = 0; i < right - left; ++i) {
                Fill(dc, RECT{left + i, top + i, left + i + 2, top + i + 1}, c);
                Fill(dc, RECT{right - i - 2, top + i, right - i, top + i + 1}, c);
            }
            break;
        case DFCS_CAPTIONMIN:
            Fill(dc, RECT{left, bottom - 2, right - 2, bottom}, c);
            break;
        case DFCS_CAPTIONMAX:
            Fill(dc, RECT{left, top, right, top + 2}, c);
            Fill(dc, RECT{left, top, left + 1, bottom}, c);
            Fill(dc, RECT{right - 1, top, right, bottom}, c);
            Fill(dc, RECT{left, bottom - 1, right, bottom}, c);
            break;
        case DFCS_CAPTIONRESTORE: {
            const int step = std::max(2, (right - left) / 3);
            // k = 0 outlines the rear window, up and to the right; k = 1 the front one, down and
            // to the left. A symbol 8 wide gives a step of 2.
            for (int k : {0, 1}) {
                const RECT b{left + step * (1 - k), top + step * k, right - step * k,
                             bottom - step * (1 - k)};
                Fill(dc, RECT{b.left, b.top, b.right, b.top + 2}, c);
                Fill(dc, RECT{b.left, b.top, b.left + 1, b.bottom}, c);
                Fill(dc, RECT{b.right - 1, b.top, b.right, b.bottom}, c);
                Fill(dc, RECT{b.left, b.bottom - 1, b.right, b.bottom}, c);
            }
            break;
        }
        default: {
            HFONT font =
                CreateFont(-(bottom - top), 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
            {
                platform::ScopedSelect useFont(dc, font);
                const COLORREF oldColor = SetTextColor(dc, c);
                const int oldMode = SetBkMode(dc, TRANSPARENT);
                // Zero alignment makes the given point the text's top left corner. Colour, mode
                // and alignment belong to the caller's DC, so all three are put back.
                const UINT oldAlign = SetTextAlign(dc, 0);
                TextOut(dc, left + (right - left) / 4, top, "?", 1);
                SetTextAlign(dc, oldAlign);
                SetBkMode(dc, oldMode);
                SetTextColor(dc, oldColor);
            }
            DeleteObject(font);
            break;
        }
        }
    });
}

void Menu(HDC dc, LPRECT rect, UINT state) {
    // Menu symbols are black on white in any state: just the low byte, the kind, is read.
    Fill(dc, *rect, RGB(255, 255, 255));
    const COLORREF ink = RGB(0, 0, 0);
    switch (state & 0xFF) {
    case DFCS_MENUCHECK:
        CheckMark(dc, *rect, ink);
        break;
    case DFCS_MENUBULLET: {
        const RECT box = Square(*rect);
        const int side = box.right - box.left, dot = std::max(2, side / 3);
        const int left = box.left + (side - dot) / 2, top = box.top + (side - dot) / 2;
        Solid(dc, ink, [&] { Ellipse(dc, left, top, left + dot, top + dot); });
        break;
    }
    case DFCS_MENUARROWRIGHT:
        // This arrow serves right-to-left menus, whose submenus open to the left.
        Arrow(dc, *rect, Direction::Left, ink);
        break;
    default:
        Arrow(dc, *rect, Direction::Right, ink);
        break;
    }
}

} // namespace

BOOL DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    if (!rect || !platform::FindDC(dc))
        return FALSE;
    RECT r = *rect;
    switch (type) {
    case DFC_BUTTON:
        Button(dc, &r, state);
        break;
    case DFC_SCROLL:
        Scroll(dc, &r, state);
        break;
    case DFC_CAPTION:
        Caption(dc, &r, state);
        break;
    case DFC_MENU:
    case DFC_POPUPMENU:
        Menu(dc, &r, state);
        break;
    default:
        return FALSE;
    }
    if (state & DFCS_ADJUSTRECT)
        *rect = r;
    return TRUE;
}
