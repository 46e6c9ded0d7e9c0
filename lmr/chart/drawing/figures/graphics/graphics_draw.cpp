// The drawing primitives of a coordinate system: anchored texts, plain, styled and dotted lines,
// marker shapes, the frame and the texts of the axis areas. All draw on the context bound by
// BeginDraw, do nothing without one, and put back every pen, brush, font and colour they select.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/pixel_runs.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Bit of FillShaded's flags that raises the number handed to DrawShadedBar from 1 to 2; no other
// bit is looked at.
constexpr int kShadedHalves = 0x8;
constexpr int kChartIconMarker = 56;
// 32768. The widest offset DrawMarker derives from it is about 1.155 times that, 37837, so a
// corner overflows only when x or y is itself close to the limits of int.
constexpr int kLargestMarker = 1 << 15;

// Single pixels every step pixels: along x when the ends share their y, else down the column x1.
// Only the stretch inside the clip box is walked, the dots keeping their places, so that lines far
// longer than the surface cost nothing.
void DrawPixelRow(CDC& dc, int x1, int y1, int x2, int y2, int step, COLORREF colour) {
    // GetClipBox answers 0 on failure and NULLREGION (1) for an empty clip, so one comparison
    // turns both away. The step test also guards the divisions below.
    RECT clip{};
    if (step <= 0 || dc.GetClipBox(&clip) <= NULLREGION)
        return;
    const bool alongX = y1 == y2;
    // The walk is in long long because the distance between two int ends can pass the range of
    // int: from -2000000000 to 2000000000 is 4000000000.
    long long from = alongX ? std::min(x1, x2) : std::min(y1, y2);
    const long long end =
        std::min<long long>(alongX ? std::max(x1, x2) : std::max(y1, y2), alongX ? clip.right : clip.bottom);
    const long long first = alongX ? clip.left : clip.top;
    // Moves the start into the clip box by whole steps, rounded up, so the dots keep their phase.
    // From -20 with step 3 and a clip starting at 0: (20 + 2) / 3 * 3 = 21, and the first dot is
    // at 1.
    if (from < first)
        from += (first - from + step - 1) / step * step;
    // Catches lines of no length and lines wholly before or behind the clip box. Only the walked
    // axis is cut here; a row above the clip box still passes its dots on to SetPixelsV.
    if (end <= from)
        return;
    // Only the dots are painted; the pixels between them stay as they are. The grid of a chart is
    // thousands of them at every repaint: one pass over the surface, not a call per dot.
    std::vector<POINT> dots;
    // The count rounds up because the first dot is always set and the end is left out: 10 to 20 by
    // 3 gives (10 + 2) / 3 = 4 dots, at 10, 13, 16 and 19.
    dots.reserve(static_cast<size_t>((end - from + step - 1) / step));
    for (long long at = from; at < end; at += step)
        dots.push_back(alongX ? POINT{static_cast<int>(at), y1} : POINT{x1, static_cast<int>(at)});
    platform::SetPixelsV(dc.GetSafeHdc(), dots, colour);
}

// Starts at the last point so that the loop closes the figure. LineTo leaves out its end pixel,
// which the next segment then sets as its start. count must be at least 1.
void DrawMarkerOutline(CDC& dc, const POINT* points, int count) {
    dc.MoveTo(points[count - 1]);
    for (int i = 0; i < count; ++i)
        dc.LineTo(points[i]);
}

} // namespace

// The anchor stays in force for later DrawTextEx calls until it is set again; DrawAxisCaption sets
// it too and does not restore it.
void CGraphics::SetTextAlign(int h, int v) {
    m_alignH = h;
    m_alignV = v;
}

// Moves the anchor point to the top left corner of the measured text, then draws with the font and
// text colour currently selected in the context.
void CGraphics::DrawTextEx(int x, int y, const char* text, int flags) {
    if (m_dc == nullptr || text == nullptr)
        return;
    const int length = static_cast<int>(std::strlen(text));
    SIZE size{};
    GetTextExtentPoint32(*m_dc, text, length, &size);
    double left = x;
    double top = y;
    if (m_alignH == kAlignCentre)
        left -= size.cx / 2.0;
    else if (m_alignH == kAlignRight)
        left -= size.cx;
    if (m_alignV == kAlignMiddle)
        top -= size.cy / 2.0;
    else if (m_alignV == kAlignBottom)
        top -= size.cy;
    // Halves are dropped only here, towards zero: a text 15 wide centred on 100 starts at 92.5 and
    // is drawn at 92.
    const int cornerX = static_cast<int>(left);
    const int cornerY = static_cast<int>(top);
    // The box is drawn before the text, so glyphs lie over its lines. Its bottom edge runs 3 px
    // above the bottom of the measured cell.
    if (flags & kBoxedText) {
        const ColorProperty* frame = m_frameColor.Get();
        ScopedPen pen(*m_dc, EntryPenStyle(*frame), frame->width, frame->colour);
        DrawRectLines(cornerX, cornerY, cornerX + size.cx, cornerY + size.cy - 3);
    }
    TextOut(*m_dc, cornerX, cornerY, text, length);
}

// A dotStep other than 0 sets single dots in the entry's colour and needs an entry. With 0 the
// line is solid or styled: by the entry's pen, or by the pen already selected when entry is null.
void CGraphics::DrawLine(int x1, int y1, int x2, int y2, BYTE dotStep, ColorProperty* entry) {
    if (m_dc == nullptr)
        return;
    if (dotStep != 0) {
        if (entry != nullptr)
            DrawPixelRow(*m_dc, x1, y1, x2, y2, dotStep, entry->colour);
        return;
    }
    if (entry == nullptr) {
        m_dc->MoveTo(x1, y1);
        m_dc->LineTo(x2, y2);
        return;
    }
    ScopedPen pen(*m_dc, EntryPenStyle(*entry), entry->width, entry->colour);
    m_dc->MoveTo(x1, y1);
    m_dc->LineTo(x2, y2);
}

void CGraphics::DrawDottedLine(int x1, int y1, int x2, int y2, int step, COLORREF color) {
    if (m_dc != nullptr)
        DrawPixelRow(*m_dc, x1, y1, x2, y2, step, color);
}

void CGraphics::DrawColorLine(int x1, int y1, int x2, int y2, int width, int penStyle) {
    if (m_dc == nullptr)
        return;
    // Styles outside PS_SOLID (0) to PS_NULL (5) fall back to a solid pen.
    const int style = penStyle >= PS_SOLID && penStyle <= PS_NULL ? penStyle : PS_SOLID;
    ScopedPen pen(*m_dc, style, width, ChartColor("分时图, 中间横线"));
    m_dc->MoveTo(x1, y1);
    m_dc->LineTo(x2, y2);
}

// Shape is compared as a whole, so values are not combined as bits: 3 draws nothing, although 1
// and 2 are shapes. Outlines use the selected pen, filled shapes also the selected brush.
void CGraphics::DrawMarker(int x, int y, int shape, int size, const CString& text) {
    if (m_dc == nullptr)
        return;
    // Markers are a few pixels; a size beyond any surface is kept to one so that the corners stay ints.
    const int s = std::clamp(size, -kLargestMarker, kLargestMarker);
    // The arms of the diagonal cross reach s from the centre when measured along the diagonal: s =
    // 4 gives 2.83, cut to 2.
    const int half = static_cast<int>(s * std::sqrt(2.0) / 2);
    // An equilateral triangle of side 2s is s * sqrt(3) high, and its centroid divides that height
    // 1 to 2. For s = 4 the upward triangle reaches 2 below the point and 4 above it.
    const int third = static_cast<int>(s * std::sqrt(3.0) / 3);
    const int twoThirds = static_cast<int>(2 * s * std::sqrt(3.0) / 3);
    const int starY = static_cast<int>(s * std::sqrt(3.0) / 2);
    const POINT up[] = {{x - s, y + third}, {x + s, y + third}, {x, y - twoThirds}};
    const POINT down[] = {{x, y + third}, {x - s, y - twoThirds}, {x + s, y - twoThirds}};
    const POINT diamond[] = {{x - s, y}, {x, y + s}, {x + s, y}, {x, y - s}};
    switch (shape) {
    case 1:
        m_dc->MoveTo(x - s, y);
        m_dc->LineTo(x + s, y);
        m_dc->MoveTo(x, y - s);
        m_dc->LineTo(x, y + s);
        break;
    case 2:
        DrawCross(POINT{x, y}, half);
        break;
    case 4:
        m_dc->MoveTo(x - s, y);
        m_dc->LineTo(x + s, y);
        m_dc->MoveTo(x - s / 2, y + starY);
        m_dc->LineTo(x + s / 2, y - starY);
        m_dc->MoveTo(x - s / 2, y - starY);
        m_dc->LineTo(x + s / 2, y + starY);
        break;
    case 8:
        DrawCircle(x, y, 2);
        break;
    case 16:
        DrawMarkerOutline(*m_dc, up, 3);
        break;
    case 32:
        DrawMarkerOutline(*m_dc, diamond, 4);
        break;
    case 64:
        DrawRectLines(x - s, y - s, x + s, y + s);
        break;
    case 128:
        DrawDisc(x, y, s);
        break;
    case 256:
        m_dc->Polygon(up, 3);
        break;
    case 512:
        m_dc->Polygon(diamond, 4);
        break;
    case 1024:
        m_dc->Rectangle(x - s, y - s, x + s, y + s);
        break;
    case 2048:
        // Inverts what is there and needs no brush, so drawing the same marker twice restores the
        // surface.
        m_dc->PatBlt(x - s / 2, y - s / 2, s, s, DSTINVERT);
        break;
    case 4096:
        m_dc->Polygon(down, 3);
        break;
    case 8192:
        // The icon hangs from the top of the plot; y and size play no part.
        DrawChartIcon(m_dc, kChartIconMarker, x - 12, m_plotTop);
        break;
    case 0x4000:
        TextOut(*m_dc, x - s / 2, y - s / 2, text, text.GetLength());
        break;
    default:
        break;
    }
}

// Equal start and end points make Arc draw the whole ellipse, as an outline without filling,
// unlike DrawDisc.
void CGraphics::DrawCircle(int x, int y, int r) {
    if (m_dc != nullptr)
        m_dc->Arc(x - r, y - r, x + r, y + r, x, y + r, x, y + r);
}

void CGraphics::DrawCross(POINT p, int r) {
    if (m_dc == nullptr)
        return;
    m_dc->MoveTo(p.x - r, p.y - r);
    m_dc->LineTo(p.x + r, p.y + r);
    m_dc->MoveTo(p.x - r, p.y + r);
    m_dc->LineTo(p.x + r, p.y - r);
}

void CGraphics::DrawDisc(int x, int y, int r) {
    if (m_dc != nullptr)
        m_dc->Ellipse(x - r, y - r, x + r, y + r);
}

// Only the outline is drawn, and the right and bottom coordinates get pixels of their own, whereas
// Rectangle in DrawMarker stops one pixel short of them.
void CGraphics::DrawRectLines(int left, int top, int right, int bottom) {
    if (m_dc == nullptr)
        return;
    // One closed polyline draws the same pixels as four joined lines, in one pass.
    const POINT corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    m_dc->Polyline(corners, 5);
}

void CGraphics::DrawFrame(ColorProperty* entry, int inset) {
    if (m_dc == nullptr || entry == nullptr || !HasStyle(kDrawFrame))
        return;
    ScopedPen pen(*m_dc, EntryPenStyle(*entry), entry->width, entry->colour);
    DrawRectLines(m_outerRect.left + inset, m_outerRect.top + inset, m_outerRect.right - inset,
                  m_outerRect.bottom - inset);
}

void CGraphics::DrawAxisCaption(const char* text, int side) {
    if (m_dc == nullptr)
        return;
    ScopedFont font(*m_dc, GetFont(4));
    SetTextAlign(side, kAlignMiddle);
    // Any side other than kAlignRight takes its x from the left edge of the plot.
    const int x = side == kAlignRight ? m_plotRight - 8 : m_plotLeft + 8;
    DrawTextEx(x, m_plotBottom + m_margins.bottom / 2 + 1, text, kPlainText);
}

void CGraphics::DrawUnitText(const char* text, int atBottom) {
    if (m_dc == nullptr || text == nullptr)
        return;
    ScopedFont font(*m_dc, GetFont(5));
    // Without grid rows the whole plot height counts as one row, which also avoids dividing by
    // zero.
    const int row = m_yGrids > 0 ? m_plotHeight / m_yGrids : m_plotHeight;
    CRect cell(m_plotLeft - m_margins.left + 8, m_plotTop, m_plotLeft - 4, m_plotTop + row);
    if (atBottom) {
        cell.top = m_plotBottom - row;
        cell.bottom = m_plotBottom - 1;
        // DT_CALCRECT changes the rectangle it is given, so a copy is measured. The text then
        // rests on the bottom of the row; text taller than the row starts at the row's top and is
        // cut off below.
        CRect needed = cell;
        DrawText(*m_dc, text, -1, &needed, DT_WORDBREAK | DT_CALCRECT);
        cell.top = std::max<LONG>(cell.top, cell.bottom - needed.Height());
    }
    DrawText(*m_dc, text, -1, &cell, DT_WORDBREAK);
}

void CGraphics::FillShaded(int left, int top, int right, int bottom, ColorProperty* entry, int flags) {
    if (m_dc == nullptr || entry == nullptr)
        return;
    // The colour travels as a float, which holds every whole number up to 2^24 and so a 24-bit
    // colour exactly.
    GetPublicData()->DrawShadedBar(*m_dc, RECT{left, top, right, bottom}, (flags & kShadedHalves) ? 2 : 1,
                                   static_cast<float>(entry->colour), 0);
}

void CGraphics::CopyLineStyle(ColorProperty* to, const ColorProperty* from) {
    if (to != nullptr && from != nullptr && to != from)
        *to = *from;
}
