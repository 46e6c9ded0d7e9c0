// The trend pane's marks over its picture: while the cross cursor is shown, a dot on the price line
// and one on the average line at the cursor's minute; while a price change is signalled, a dot in
// the direction's colour on the last filled minute. Each mark's old place is restored from the
// view's picture before it moves.
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"

#include "platform/gdi/cdc.h"
#include "platform/window/paint_dc.h"

namespace {

constexpr int kMarkPrice = 1;
constexpr int kMarkAverage = 2;
constexpr int kMarkLastPoint = 3;
constexpr int kMarkRising = 1;
constexpr int kMarkFalling = 2;

} // namespace

BOOL CCutStockTrend::MarkPointOf(int slot, int value, POINT* point) {
    if (trendFigure == nullptr || slot < 0 || slot >= filledCount || slot >= pointCount)
        return FALSE;
    const double x = trendFigure->GetSlotX(slot);
    if (x < 0)
        return FALSE;
    long time = 0;
    GetMinuteTime(slot, &time);
    const POINT mapped =
        trendFigure->DataToPoint(CDoublePoint{static_cast<double>(time), static_cast<double>(value)});
    if (mapped.y == 0x7FFFFFFF)
        return FALSE;
    *point = POINT{static_cast<LONG>(x), mapped.y};
    return TRUE;
}

void CCutStockTrend::ClearMark(RECT* mark) {
    RepaintRect(*mark);
    *mark = RECT{};
}

void CCutStockTrend::DrawCursorMarks(CDC* dc, POINT point) {
    DrawLastPointMark(dc);
    const RECT area = GetCursorRect();
    const bool inside = trendFigure != nullptr && point.x >= 0 && point.x >= area.left &&
                        point.x < area.right && point.y >= area.top && point.y < area.bottom;
    ClearMark(&m_rcMarker1);
    ClearMark(&m_rcMarker2);
    if (!inside)
        return;
    const int slot = cursorIndex == -1 ? trendFigure->IndexAtPoint(point, FALSE) : cursorIndex;
    const auto at = static_cast<size_t>(slot);
    // The minutes may have been cut (fewer days) since the cursor was placed.
    if (slot < 0 || slot >= filledCount || at >= minutes.size() || at >= minuteAvgPrice.size())
        return;
    POINT mark{};
    if (!MarkPointOf(slot, minutes[at].price, &mark))
        return;
    DrawMarker(dc, mark, kMarkPrice, -1);
    // The tick chart has no average line.
    if (!HasStyle(TrendStyleTick) && MarkPointOf(slot, minuteAvgPrice[at], &mark))
        DrawMarker(dc, mark, kMarkAverage, -1);
}

void CCutStockTrend::DrawLastPointMark(CDC* dc) {
    ClearMark(&m_rcMarker3);
    if (!blinkOn || (priceDirection != kMarkRising && priceDirection != kMarkFalling))
        return;
    const int slot = filledCount - 1;
    POINT mark{};
    if (slot >= 0 && MarkPointOf(slot, minutes[static_cast<size_t>(slot)].price, &mark))
        DrawMarker(dc, mark, kMarkLastPoint, priceDirection);
}

void CCutStockTrend::RefreshLastPointMark(int now) {
    if (m_view == nullptr)
        return;
    if (now != 0 && m_view->GetWnd() != nullptr) {
        CClientDC dc(m_view->GetWnd());
        m_view->PrepareDC(&dc, nullptr);
        DrawLastPointMark(&dc);
        return;
    }
    m_view->RedrawObject(this);
}
