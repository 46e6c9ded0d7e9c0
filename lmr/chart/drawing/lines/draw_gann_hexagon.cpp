/*
 * Turns a start price, a factor and a start date into a numbered hexagon figure, paints it and
 * lets clicks mark its numbers. RecalcLayout computes the geometry without the pan offset, the
 * numbers, the highlight and the date's angle once per reset. Draw then paints the background,
 * spokes, cross, rings and caption, adding the pan offset as it goes. DrawRings also stores the
 * rectangle of a number it writes, and OnCellClick tests against those, so a number can be hit
 * only after it has been drawn. EditSettings clears the layout flag, which makes the next drawing
 * build the layout again.
 */
#include "lmr/chart/drawing/lines/draw_gann_hexagon.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"

// The object base releases its stock copy inline.
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNCREATE(CDrawGannHexagon, CDrawGannBase)

namespace {

constexpr BYTE kGannHexagonIdAttribute = 2;
constexpr double kGannDegree = 3.14159265358979323846 / 180.0;
constexpr int kGannSpokes = 12;

double GannCos(double degrees) {
    return std::cos(degrees * kGannDegree);
}

double GannSin(double degrees) {
    return std::sin(degrees * kGannDegree);
}

// Degrees run counter-clockwise from the right: y is subtracted because device y grows downwards.
// The casts cut towards zero, so points on opposite sides of c stay mirror images.
POINT GannPolar(POINT c, double length, double degrees) {
    return POINT{c.x + static_cast<int>(length * GannCos(degrees)), c.y - static_cast<int>(length * GannSin(degrees))};
}

void GannLine(CDC* dc, POINT from, POINT to) {
    dc->MoveTo(from);
    dc->LineTo(to);
}

// The text's left (or top): after the point when it lies past the origin, centred when level, before
// it otherwise.
int GannPlace(int at, int origin, int extent) {
    if (at > origin)
        return at;
    if (at == origin)
        return at - extent / 2;
    return at - extent;
}

} // namespace

CDrawGannHexagon::CDrawGannHexagon() {
    AssignObjectID(kObjectId, kGannHexagonIdAttribute);
    SetHelpText("[江恩六角]");
}

CString CDrawGannHexagon::GetCaption() {
    CString format;
    // Formatted in two passes: the doubled percent signs survive the first, which only fills in
    // the decimals. With 2 decimals the price field becomes %.2f for the second pass.
    format.Format("江恩六角  起始时间:%%d   起始价格:%%.%df   变换系数:%%.3f", m_priceDecimals);
    CString caption;
    caption.Format(format, m_startDate, static_cast<double>(m_startPrice), static_cast<double>(m_factor));
    return caption;
}

POINT CDrawGannHexagon::GetOrigin() {
    return POINT{centre.x + m_pan.x, centre.y + m_pan.y};
}

int CDrawGannHexagon::RecalcLayout() {
    if (CDrawGannBase::RecalcLayout() != 0)
        return 1;
    // The font is chosen while the layout is built, so a zoom change shows in the text only once
    // the layout is built again.
    ReplaceOwnFont(m_zoom <= kZoomNormal, TRUE);
    // Adding 0.5 before the cast rounds to the nearest number: price 10 with factor 10 gives
    // 100.5, cut to 100.
    const int highlighted = static_cast<int>(m_startPrice * m_factor + 0.5f);
    CRect grid;
    GetGridRect(grid);
    if (grid.IsRectEmpty())
        return 0;
    centre = POINT{grid.left + grid.Width() / 2, grid.top + grid.Height() / 2};
    // Half the shorter side, so the outermost hexagon fits both ways; a width of 460 with at least
    // that height gives 230 and rings 14.375 pixels apart.
    radius = std::min(grid.Width(), grid.Height()) / 2;
    const double step = radius / 16.0;
    for (int k = 0; k < kRings; ++k) {
        const int perSide = k + 1;
        // Ring k holds 6 * (k + 1) numbers, so 3 * k * (k + 1) come before it. Ring 5 starts at 91
        // and ring 15 at 721. Within a ring, side i starts perSide * i later: 100 is ring 5, side
        // 1, j = 3, since 91 + 6 + 3 = 100.
        const int first = 1 + 3 * k * (k + 1);
        const double ringRadius = (k + 1) * step;
        for (int i = 0; i < kSides; ++i) {
            SideParam& side = rings[k][i];
            side.start = GannPolar(centre, ringRadius, startAngle + 60 * i);
            side.end = GannPolar(centre, ringRadius, startAngle + 60 * (i + 1));
            // Marks stay while a side keeps its count.
            if (side.count != perSide) {
                side.count = perSide;
                side.numbers.assign(static_cast<size_t>(perSide), NumberParam{});
            }
            for (int j = 0; j < perSide; ++j) {
                NumberParam& number = side.numbers[static_cast<size_t>(j)];
                number.number = first + perSide * i + j;
                // Only the highlight bit is rewritten; the rise and fall bits in the same word
                // belong to the user.
                number.flags = number.number == highlighted ? number.flags | kHighlighted : number.flags & ~kHighlighted;
            }
        }
    }
    timeAngle = 0;
    // A date of -1 stands for no date and leaves the angle at 0.
    if (m_startDate != -1) {
        const int day = m_startDate % 100;
        const int month = m_startDate % 10000 / 100;
        // One month counts as 30 degrees and one day as one, from 21 March at 0, which matches the
        // month labels of DrawSpokes. 20240421 gives 30; 20240101 gives -60 - 20 = -80.
        timeAngle = (month - 3) * 30 + (day - 21);
    }
    return 0;
}

// Works from the apothem, cos(30) * radius, the distance from the centre to the middle of a side.
// With radius 230 and angle 0, phi is 0, so a is 230 and b is 199. At 30 degrees the lengths are
// the same but wide is set, and DrawCross swaps them between its arms.
void CDrawGannHexagon::CrossLengths(int* a, int* b, BOOL* wide) const {
    const int u = timeAngle % 60;
    *wide = std::abs(u) >= 15 && std::abs(u) <= 45;
    int phi = 0;
    // The remainder keeps the sign of the angle: -80 leaves -20 and phi 10, the same as 40 leaves,
    // which is the same direction within a 60 degree sector.
    if (u < 0)
        phi = std::abs(u + 30);
    else if (u > 0 && u <= 30)
        phi = 30 - u;
    else if (u > 30)
        phi = u - 30;
    const double inner = GannCos(30) * radius;
    *a = static_cast<int>(inner / GannCos(30 - phi));
    *b = static_cast<int>(inner / GannCos(phi));
}

void CDrawGannHexagon::Draw(CDC* dc, const RECT& clip) {
    CDrawGannBase::Draw(dc, clip);
    if (dc == nullptr)
        return;
    // Transparent text keeps the lines that run behind the numbers and labels; the old mode is put
    // back at the end.
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    {
        // The inner block ends the pen and the font before the caption is drawn, so DrawCaption
        // starts from what the DC held before.
        ScopedPen pen(dc->m_hDC, PS_SOLID, 1, ChartColor("竖线"));
        ScopedFont font(dc->m_hDC, m_ownFont.get());
        FillBackground(dc);
        const POINT c = GetOrigin();
        DrawSpokes(dc, c);
        DrawCross(dc, c);
        if (!::IsRectEmpty(&clip))
            DrawRings(dc, clip);
    }
    DrawCaption(dc);
    dc->SetBkMode(oldMode);
}

void CDrawGannHexagon::DrawSpokes(CDC* dc, POINT c) {
    ScopedTextColor colour(dc->m_hDC, ChartColor("名称文本"));
    for (int f = 0; f < kGannSpokes; ++f) {
        const double angle = startAngle + 30 * f;
        // Even spokes run to a vertex, odd ones to the middle of a side, which is nearer the
        // centre by the factor cos(30).
        const double length = f % 2 == 0 ? radius : static_cast<int>(GannCos(30) * radius);
        const POINT end = GannPolar(c, length, angle);
        GannLine(dc, c, end);
        CString label;
        // Spoke 0 is March; spoke 9 gives 12 % 12 = 0, which the label turns into December.
        const int month = (f + 3) % 12;
        label.Format("21/%d", month == 0 ? 12 : month);
        const SIZE size = TextExtentOf(*dc, label);
        int x = end.x;
        int y = end.y;
        if (end.x < c.x)
            x -= size.cx;
        else if (end.x == c.x)
            x -= size.cx / 2;
        if (end.y < c.y)
            y -= size.cy;
        else if (end.y == c.y)
            y -= size.cy / 2;
        ::TextOut(dc->m_hDC, x, y, label, label.GetLength());
    }
}

// The cross follows the start date's angle; its rays end on the outer hexagon, at a vertex or at the
// middle of a side, and so do the two further rays at 120 and 240 degrees from it.
void CDrawGannHexagon::DrawCross(CDC* dc, POINT c) {
    int a = 0;
    int b = 0;
    BOOL wide = FALSE;
    CrossLengths(&a, &b, &wide);
    {
        ScopedPen pen(dc->m_hDC, PS_SOLID, 2, kCrossColour);
        for (int f = 0; f < 4; ++f) {
            // Neighbouring arms are 90 degrees apart, 30 more than a sector, so where one pair
            // meets a vertex the other meets the middle of a side. The pairs therefore take
            // opposite lengths.
            const int length = f % 2 == 0 ? (wide ? b : a) : (wide ? a : b);
            GannLine(dc, c, GannPolar(c, length, startAngle + 90 * f + timeAngle));
        }
    }
    ScopedPen pen(dc->m_hDC, PS_SOLID, 2, kRayColour);
    for (int ray = 0; ray < 2; ++ray) {
        const int e = (ray + 1) * 120 + timeAngle;
        const int within = e % 60;
        // 120 and 240 are multiples of 60, so both rays sit at the same place within a sector as
        // the cross's even arms and get the same length.
        GannLine(dc, c, GannPolar(c, within < 15 || within > 45 ? a : b, startAngle + e));
    }
}

void CDrawGannHexagon::DrawRings(CDC* dc, const RECT& clip) {
    const POINT origin = GetOrigin();
    const COLORREF plain = ChartColor("固定文本");
    for (SideParam (&ring)[kSides] : rings) {
        for (SideParam& side : ring) {
            // Sides have count 0 until the first layout; the divisions below need a positive
            // count.
            if (side.count <= 0)
                continue;
            const double dx = static_cast<double>(side.end.x - side.start.x) / side.count;
            const double dy = static_cast<double>(side.end.y - side.start.y) / side.count;
            for (int j = 0; j < side.count; ++j) {
                NumberParam& number = side.numbers[static_cast<size_t>(j)];
                // A number stands at the end of its step, so the last one sits on the side's end
                // vertex and the start vertex is left to the previous side. In ring 1, 7 is
                // half-way and 8 on the vertex.
                const POINT at{static_cast<int>(side.start.x + (j + 1) * dx + m_pan.x),
                               static_cast<int>(side.start.y + (j + 1) * dy + m_pan.y)};
                if (!::PtInRect(&clip, at) || number.number >= kFirstUnwritten)
                    continue;
                CString text;
                text.Format("%d", number.number);
                const SIZE size = TextExtentOf(*dc, text);
                RECT box{GannPlace(at.x, origin.x, size.cx), GannPlace(at.y, origin.y, size.cy), 0, 0};
                box.right = box.left + size.cx;
                box.bottom = box.top + size.cy;
                {
                    ScopedTextColor colour(dc->m_hDC, number.flags & kHighlighted ? RGB(255, 0, 0) : plain);
                    ::DrawText(dc->m_hDC, text, -1, &box, DT_SINGLELINE | DT_BOTTOM);
                }
                // Kept with the pan offset included, so OnCellClick can compare it directly with a
                // mouse point.
                number.textRect = CRect(box);
                number.textRect.InflateRect(1, 1);
                if (number.flags & (kRiseMark | kFallMark)) {
                    ScopedPen frame(dc->m_hDC, PS_SOLID, 1, ChartColor(number.flags & kRiseMark ? "上涨" : "下跌"));
                    const CRect& r = number.textRect;
                    dc->MoveTo(r.left, r.top);
                    dc->LineTo(r.right, r.top);
                    dc->LineTo(r.right, r.bottom);
                    dc->LineTo(r.left, r.bottom);
                    dc->LineTo(r.left, r.top);
                }
            }
            GannLine(dc, POINT{side.end.x + m_pan.x, side.end.y + m_pan.y},
                     POINT{side.start.x + m_pan.x, side.start.y + m_pan.y});
        }
    }
}

BOOL CDrawGannHexagon::OnCellClick(POINT point) {
    for (SideParam (&ring)[kSides] : rings) {
        for (SideParam& side : ring) {
            for (NumberParam& number : side.numbers) {
                // A rectangle that was never filled in is empty and contains no point, so
                // unwritten numbers cannot be marked.
                if (!number.textRect.PtInRect(point))
                    continue;
                const UINT mark = number.flags & (kRiseMark | kFallMark);
                number.flags &= ~(kRiseMark | kFallMark);
                number.flags |= mark == 0 ? kRiseMark : (mark == kRiseMark ? kFallMark : 0);
                RedrawTool();
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CDrawGannHexagon::EditSettings() {
    if (m_view == nullptr)
        return FALSE;
    GannHexagonSettings settings{m_startPrice, m_factor, m_startDate};
    if (!m_view->EditGannSettings(kHexagonSettingsKind, &settings))
        return FALSE;
    // Compared as floats: the record holds doubles, and a typed 0.1 differs from the double made
    // out of 0.1f though the stored value would be the same.
    const bool changed = static_cast<float>(settings.startPrice) != m_startPrice ||
                         static_cast<float>(settings.factor) != m_factor || settings.startDate != m_startDate;
    m_startPrice = static_cast<float>(settings.startPrice);
    m_factor = static_cast<float>(settings.factor);
    m_startDate = settings.startDate;
    m_startTime = -1;
    if (!changed)
        return FALSE;
    m_layoutDone = 0;
    RedrawTool();
    return TRUE;
}
