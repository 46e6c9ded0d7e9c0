/*
 * Keeps a figure's selection rectangle, tests whether a point hits a shape, turns a pointer
 * position into value text and places icons on values. The linear coordinate system converts
 * corners from values to pixels, then hands over to the base hit test, which works in pixels.
 * Value tips map pixels to values and icons map values to pixels, both over the same plot edges
 * and value range. The validity checks at the end recognise the sentinel numbers of missing data,
 * and icon drawing applies them before it maps a coordinate.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "common/formula/output_line.h"
#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr DWORD kUntestableShapes = 0x10 | 0x20 | 0x40;
constexpr DWORD kIndicatorMarker = 0x40000;
constexpr DWORD kAreaShapes = 0x4 | 0x80 | 0x200;
constexpr int kItemIconSize = 16;

int g_titleIndent = 0;

bool IsMissingInt(int value) {
    return value == 0x7FFFFFFF || static_cast<unsigned>(value) == 0x80000000u;
}

bool IsMissingDouble(double value) {
    // A float cannot hold 2147483647 and rounds it to 2147483648, so that value counts as missing
    // too.
    return value == 2147483647.0 || value == -2147483648.0 || value == 2147483648.0;
}

int HitTestSegment(const POINT& p, const CRect& r) {
    // The ends are tested before the x range, so a point one pixel beyond an end still hits.
    for (const POINT end : {POINT{r.left, r.top}, POINT{r.right, r.bottom}})
        if (std::abs(p.x - end.x) < 2 && std::abs(p.y - end.y) < 2)
            return 1;
    // The normalised rectangle already runs left to right.
    const int x1 = r.left, y1 = r.top, x2 = r.right, y2 = r.bottom;
    if (p.x < x1 || p.x > x2)
        return 0;
    // A vertical segment would divide by zero below; the range check has already forced p.x to
    // equal x1.
    if (x1 == x2)
        return p.y >= y1 && p.y <= y2 ? 1 : 0;
    const float slope = static_cast<float>(y2 - y1) / static_cast<float>(x2 - x1);
    const float lineY = static_cast<float>(y1) + static_cast<float>(p.x - x1) * slope;
    // The distance is measured vertically: from (10,10) to (110,60) the line is at y 35 for x 60,
    // so y 42 hits and y 43 misses.
    return std::fabs(lineY - static_cast<float>(p.y)) < 8.0f ? 1 : 0;
}

} // namespace

int GetTitleIndent() {
    return g_titleIndent;
}

void CGraphics::SetSelectRect(int left, int top, int right, int bottom, const CGraphics* from, int kind) {
    const CRect given(left, top, right, bottom);
    if (kind == 3) {
        m_selectRect = given;
        return;
    }
    if (kind == 2)
        return;
    if (kind != 0) {
        // An empty stored rectangle means there is nothing to move, so the new one is dropped.
        if (!m_selectRect.IsRectEmpty())
            m_selectRect = given;
        return;
    }
    m_selectRect = given;
    if (!given.IsRectEmpty())
        AddStyle(kSelectionShown);
    if (m_figureList == nullptr || from == nullptr)
        return;
    // The pass skips from, not this, so a figure that selects itself must pass itself or lose its
    // new selection. It also runs for an empty rectangle, which thereby deselects the others.
    for (CGraphics* other : *m_figureList)
        if (other != nullptr && other != from && other->HasStyle(kSelectionShown))
            other->ClearSelectRect();
}

void CGraphics::ClearSelectRect() {
    // A rectangle stored by kind 3 without the style survives this call.
    if (!HasStyle(kSelectionShown))
        return;
    RemoveStyle(kSelectionShown);
    m_selectRect.SetRectEmpty();
}

CRect CGraphics::GetSelectMarkRect() const {
    if (!HasStyle(kSelectionShown))
        return CRect();
    return CRect(m_selectRect.left, m_selectRect.top, m_selectRect.left + g_titleIndent, m_selectRect.bottom);
}

int CGraphics::HitTest(DWORD flags, const POINT* point, CRect* rect, int) {
    if (flags & kUntestableShapes)
        return 2;
    if (point == nullptr || rect == nullptr)
        return 0;
    rect->NormalizeRect();
    // Indicator markers need the owner figure's indicator, which a bare coordinate system lacks.
    if (flags & kIndicatorMarker)
        return 0;
    // PtInRect leaves out the right and bottom edges and needs the normalised order made above.
    if (flags & kAreaShapes)
        return rect->PtInRect(*point) ? 1 : 0;
    return HitTestSegment(*point, *rect);
}

// Overwrites the caller's rectangle with pixels, so passing the same one again would convert it
// twice. A corner coordinate of -1 is kept as -1.
int CUOLinear::HitTest(DWORD flags, const POINT* point, CRect* rect, int index) {
    if (rect != nullptr) {
        POINT topLeft{};
        POINT bottomRight{};
        DataToPointRaw(&topLeft, rect->left, rect->top);
        DataToPointRaw(&bottomRight, rect->right, rect->bottom);
        *rect = CRect(rect->left == -1 ? -1 : topLeft.x, rect->top == -1 ? -1 : topLeft.y,
                      rect->right == -1 ? -1 : bottomRight.x, rect->bottom == -1 ? -1 : bottomRight.y);
    }
    return CGraphics::HitTest(flags, point, rect, index);
}

int CGraphics::GetValueTip(CString* verticalText, const POINT* point) const {
    if (verticalText == nullptr || point == nullptr)
        return 0;
    // Height and unit are divisors below, so zero in either ends with an empty text.
    if (m_plotHeight == 0 || m_valueUnit == 0 || point->y > m_plotBottom) {
        verticalText->Empty();
        return 0;
    }
    const double hi = m_rangeMax;
    const double lo = m_rangeMin;
    const double rows = point->y - m_plotTop;
    double v = 0;
    if (m_scaleType == 4) {
        if (hi <= 0 || lo <= 0) {
            verticalText->Empty();
            return 0;
        }
        // q is the ratio between neighbouring pixel rows: for 10 to 1000 over 200 rows it is
        // 10^0.01, so row 100 gives 1000 / 10 = 100.
        const double q = std::pow(10.0, (std::log10(hi) - std::log10(lo)) / m_plotHeight);
        v = hi / std::pow(q, static_cast<int>(rows));
    } else {
        v = hi - rows * (hi - lo) / m_plotHeight;
    }
    // A point above the plot has negative rows and so a value beyond the maximum, which is
    // rejected here.
    if (v < std::min(lo, hi) || v > std::max(lo, hi)) {
        verticalText->Empty();
        return 0;
    }
    FormatValue(m_valueDecimals, *verticalText, v / m_valueUnit);
    return 1;
}

POINT CGraphics::ItemIconPoint(double x, double y) const {
    double dx = m_xMax - m_xMin;
    double dy = m_rangeMax - m_rangeMin;
    // A range of practically zero would blow up the division, so it counts as 1.
    if (dx > -0.000005 && dx < 0.00005)
        dx = 1;
    if (dy > -0.000005 && dy < 0.00005)
        dy = 1;
    // Scaling over the plot less one icon, then shifting by half, keeps whole icons inside: with
    // 200 pixels and range 0 to 100, value 100 lands at 200 - 184 - 8 = 8.
    const int half = kItemIconSize / 2;
    const int py =
        m_plotBottom - static_cast<int>((m_plotHeight - kItemIconSize) * (y - m_rangeMin) / dy) - half;
    const int px = m_plotLeft + static_cast<int>((m_plotWidth - kItemIconSize) * (x - m_xMin) / dx) + half;
    return POINT{std::clamp(px, m_plotLeft, std::max(m_plotLeft, m_plotRight)),
                 std::clamp(py, m_plotTop, std::max(m_plotTop, m_plotBottom))};
}

void CGraphics::DrawItemIcons(CDC* dc, const GraphicsItemIcon* items, int first, int count,
                              const ColorProperty* style, CImageListEx* images) {
    if (dc == nullptr || items == nullptr || count <= 0 || first < 0 || style == nullptr)
        return;
    CPen pen(style->penStyle, style->width, style->colour);
    platform::ScopedSelect keepPen(dc->GetSafeHdc(), pen.GetSafeHandle());
    if (images == nullptr || images->GetImageCount() <= 0)
        return;
    const int half = kItemIconSize / 2;
    for (int i = 0; i < count; ++i) {
        const GraphicsItemIcon& item = items[i];
        // A sentinel must not reach ItemIconPoint, where the scaled number could exceed the int
        // range of the cast.
        if (!AreDoublesValid({&item.x, &item.y}))
            continue;
        const POINT at = ItemIconPoint(item.x, item.y);
        images->DrawFocused(dc, item.imageIndex, at.x - half, at.y - half, 1, CRect());
    }
}

int CGraphics::GetAxisOption() {
    return GetPublicData()->TestOptionBits(0, 0x2);
}

int CUOLinear::HasGradientOption() {
    return GetPublicData()->TestOptionBits(0x80000000, 0);
}

BOOL CUOLinear::IsValidInt(const int* value) {
    return value != nullptr && !IsMissingInt(*value);
}

BOOL CUOLinear::IsValidFloat(const float* value) {
    return value != nullptr && !IsMissingDouble(static_cast<double>(*value));
}

BOOL IsValidValue(const void* record) {
    if (record == nullptr)
        return FALSE;
    int value = 0;
    // Only the leading bytes are read, as an int, so a record needs no int alignment but must be
    // at least that long.
    std::memcpy(&value, record, sizeof(value));
    return !IsMissingInt(value);
}

BOOL AreValuesValid(std::initializer_list<const void*> records) {
    // Null entries are passed over here, although IsValidValue alone reports null as invalid.
    for (const void* record : records)
        if (record != nullptr && !IsValidValue(record))
            return FALSE;
    return TRUE;
}

BOOL AreDoublesValid(std::initializer_list<const double*> values) {
    for (const double* value : values)
        if (value != nullptr && IsMissingDouble(*value))
            return FALSE;
    return TRUE;
}
