/*
 * Works out both fans as numbered pieces, clips them to the chart and paints them one after
 * another. GetHandleCount stores the number of positive ratios in levelCount, and the part numbers
 * are derived from it, so it has to run after a ratio changes and before a part is asked for.
 * DrawParts runs it first, then asks the virtual GetSegment for the parts in turn and skips the
 * empty ones, which lets the speed fan share the loop while answering for fewer parts. Level
 * handles read the level settings directly and do not depend on the count.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_fan.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"

#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGannLevels[] = {0.125, 0.25, 0.333, 0.5};
constexpr double kSpeedLevels[] = {0.5, 0.75};
const LevelToolKind kGannKind{"上下甘线", kGannLevels, 4, false, LevelToolKind::Fill::None};
const LevelToolKind kSpeedKind{"阻速线", kSpeedLevels, 2, false, LevelToolKind::Fill::None};

// A fan takes the first c entries of its table; an entry draws when its state is 1, whatever its ratio.
bool IsFanLevelOn(const LevelSettings& levels, int k) {
    // The finite test keeps a bad ratio out of the pixel arithmetic. A ratio of 0 with state 1
    // passes and gives a horizontal line at A's price.
    return levels.states[k] == 1 && std::isfinite(levels.ratios[k]);
}

bool IsOffChart(POINT p) {
    return p.x == CDrawLine::kNoPixel || p.y == CDrawLine::kNoPixel;
}

} // namespace

CDrawLGannLine::CDrawLGannLine(const RECT& rect, DrawLineHost* host)
    : CDrawLGannLine(rect, host, kGannKind, "spline") {}

CDrawLGannLine::CDrawLGannLine(const RECT& rect, DrawLineHost* host, const LevelToolKind& toolKind,
                               const char* defaultsKey)
    : CDrawLLevelTool(rect, host, toolKind, defaultsKey) {
    AddStyle(kRightOpen);
    LoadToolDefaults(defaultsKey);
}

// Refreshes levelCount as well as answering: four positive ratios give 4 * 4 + 5 = 21, three give
// 17.
int CDrawLGannLine::GetHandleCount() {
    levelCount = levels.CountPositive();
    return 4 * levelCount + 5;
}

// With four levels parts 13 to 16 answer 0 to 3, and the time fan follows at 17 to 20.
int CDrawLGannLine::PriceFanLevel(int part) const {
    const int k = part - (2 * levelCount + 5);
    return k >= 0 && k < levelCount ? k : -1;
}

int CDrawLGannLine::TimeFanLevel(int part) const {
    const int k = part - (3 * levelCount + 5);
    return k >= 0 && k < levelCount ? k : -1;
}

CMathBreakLine CDrawLGannLine::PriceFanSegment(int k) {
    const DrawLineAnchors& s = GetDrawAnchors();
    if (!IsFanLevelOn(levels, k))
        return CMathBreakLine();
    const double price = s.first.y + (s.second.y - s.first.y) * levels.ratios[k];
    if (!IsLevelValueUsable(price))
        return CMathBreakLine();
    return ClipSegmentToChart(s.first, CDoublePoint{s.second.x, price}, GetStyle());
}

CMathBreakLine CDrawLGannLine::GetSegment(int index) {
    const DrawLineAnchors& s = GetDrawAnchors();
    if (index >= 1 && index <= 4)
        return ClipAnchorBoxSide(index - 1);
    if (const int k = PriceFanLevel(index); k >= 0)
        return PriceFanSegment(k);
    // Style 0 ends the Gann diagonal at B, while the fan lines take the line's own style and run
    // on.
    if (index == DiagonalPart())
        return ClipSegmentToChart(s.first, s.second, 0);
    const int k = TimeFanLevel(index);
    if (k < 0 || !IsFanLevelOn(levels, k))
        return CMathBreakLine();
    const RECT box = AnchorsToScreen(s);
    // Interpolated in pixels, while the price fan interpolates in prices: from 100 to 300 a ratio
    // of 0.25 gives 150. The double keeps the subtraction from overflowing when a side holds the
    // no-pixel mark, which is tested just after.
    const double reach = box.left + (static_cast<double>(box.right) - box.left) * levels.ratios[k];
    if (IsOffChart(POINT{box.left, box.top}) || IsOffChart(POINT{box.right, box.bottom}) ||
        !IsLevelValueUsable(reach))
        return CMathBreakLine();
    const POINT f{box.left, box.top}, g{static_cast<int>(reach), box.bottom};
    if (f.x == g.x && f.y == g.y)
        return CMathBreakLine();
    return ExtendOnChart(f, g, GetStyle());
}

POINT* CDrawLGannLine::GetHandlePoint(POINT* out, int handle) {
    *out = POINT{-1, -1};
    if (handle == 1 || handle == 2) {
        *out = handle == 1 ? POINT{m_rect.left, m_rect.top} : POINT{m_rect.right, m_rect.bottom};
        return out;
    }
    // Handles 4 and up stand for the table entries from 0; handle 3 gives -1 here and stays at
    // (-1, -1).
    const int k = handle - 4;
    if (k < 0 || k >= LevelSettings::kCount || !levels.IsShown(k))
        return out;
    const DrawLineAnchors& s = GetDrawAnchors();
    // Handle prices are cut to whole units: from 1000 to 1101 a ratio of 0.125 gives 12 and so
    // 1012, while the fan line runs through 1012.625.
    const double d = std::trunc((s.second.y - s.first.y) * levels.ratios[k]);
    const double price = std::trunc(s.first.y + d);
    if (!IsLevelValueUsable(price))
        return out;
    const POINT a = DataToScreen(s.first), b = DataToScreen(s.second);
    const POINT level = DataToScreen(CDoublePoint{s.first.x, price});
    // Equal rows would make the division below divide by zero.
    if (IsOffChart(a) || IsOffChart(b) || IsOffChart(level) || a.y == b.y)
        return out;
    // Where the diagonal reaches the level's row.
    const double x =
        a.x + (static_cast<double>(level.y) - a.y) * (static_cast<double>(b.x) - a.x) / (b.y - a.y);
    // With A at (100, 50) and B at (300, 250) a level on row 100 gets x 150; a row outside A and B
    // is off the drawn diagonal.
    if (level.y < std::min(a.y, b.y) || level.y > std::max(a.y, b.y))
        return out;
    *out = POINT{static_cast<int>(std::lround(x)), level.y};
    return out;
}

HCURSOR CDrawLGannLine::GetHandleCursor(int handle) {
    return ::LoadCursor(nullptr, handle < 0 ? IDC_SIZEALL : IDC_SIZENWSE);
}

BOOL CDrawLGannLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (host == nullptr || !host->GetDataRect().PtInRect(POINT{x, y}))
        return 0;
    if (handle < 0 || handle == 1 || handle == 2)
        return DragTwoPoints(handle, x, y, view);
    return 0;
}

void CDrawLGannLine::DrawParts(CDC* dc, int first) {
    const int count = GetHandleCount();
    for (int part = first; part <= count; ++part) {
        const CMathBreakLine piece = GetSegment(part);
        if (piece.IsEmpty())
            continue;
        const int priceLevel = PriceFanLevel(part);
        const int k = priceLevel >= 0 ? priceLevel : TimeFanLevel(part);
        if (k < 0) {
            DrawSegment(dc, piece);
            continue;
        }
        // The pen lasts for one turn of the loop, so box and diagonal parts do not pick up a
        // level's colour.
        ScopedPen levelPen(dc->m_hDC, static_cast<int>(pen.lopnStyle), pen.lopnWidth.x, levels.colours[k]);
        DrawSegment(dc, piece);
    }
}

void CDrawLGannLine::DrawShape(CDC* dc) {
    DrawParts(dc, 1);
}

CDrawLSpeedLine::CDrawLSpeedLine(const RECT& rect, DrawLineHost* host)
    : CDrawLGannLine(rect, host, kSpeedKind, "QevSpeedLine") {}

POINT* CDrawLSpeedLine::GetHandlePoint(POINT* out, int handle) {
    *out = handle == 1   ? POINT{m_rect.left, m_rect.top}
           : handle == 2 ? POINT{m_rect.right, m_rect.bottom}
                         : POINT{-1, -1};
    return out;
}

BOOL CDrawLSpeedLine::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    if (handle < 0 || handle == 1 || handle == 2)
        return DragTwoPoints(handle, x, y, view);
    return 0;
}

CMathBreakLine CDrawLSpeedLine::GetSegment(int index) {
    if (const int k = PriceFanLevel(index); k >= 0)
        return PriceFanSegment(k);
    if (index == DiagonalPart()) {
        const DrawLineAnchors& s = GetDrawAnchors();
        return ClipSegmentToChart(s.first, s.second, GetStyle());
    }
    return CMathBreakLine();
}

void CDrawLSpeedLine::DrawShape(CDC* dc) {
    DrawParts(dc, 0);
}
