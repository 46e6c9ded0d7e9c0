// The trend pane's cross cursor on the keys: End, Home, Left and Right move it over the day's
// minutes and every chart of the pane follows it; Enter shows it again, Escape hides it and Delete
// takes the overlaid instruments away.
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_cursor.h"

#include "lmr/settings/public_data.h"
#include "platform/window/input_api.h"
#include "platform/window/win_messages.h"

namespace {
constexpr UINT kTrendCursorKeyEnter = 13;
constexpr UINT kTrendCursorKeyEscape = 27;
constexpr UINT kTrendCursorKeyDelete = 46;
constexpr UINT kTrendCursorKeyF9 = 120;
} // namespace

std::vector<CDrawTechKLine*> CCutStockTrend::CursorFigures() const {
    std::vector<CDrawTechKLine*> figures;
    const auto add = [&figures](CDrawTechKLine* figure) {
        if (figure != nullptr)
            figures.push_back(figure);
    };
    switch (bottomChart) {
    case 49:
        add(buySellPowerFigure);
        break;
    case 50:
        add(volumeRatioFigure);
        break;
    case 51:
        add(totalHoldingFigure);
        break;
    case 52:
        add(compareTrendFigure);
        break;
    default:
        break;
    }
    add(trendFigure);
    add(volumeFigure);
    if (GetCursorMode() != 0)
        add(indicatorFigure);
    return figures;
}

int CCutStockTrend::ScrollFigures(int step, int reset) {
    // Scrolling hides a shown cross first; a reset only asks whether a figure was scrolled.
    if (reset == 0 && GetCursorMode() == 1)
        CCutBase::OnEscape();
    int scrolled = 0;
    for (CUODrawObj* object : m_arFigures) {
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(object); figure != nullptr)
            scrolled += figure->PageCursor(step, reset);
    }
    return scrolled;
}

void CCutStockTrend::MoveCursor(int slot, int y, CUOView* view) {
    if (HasStyle(TrendStyleSmall))
        return;
    cursorIndex = slot;
    m_nCursorIndex = slot;
    FillCursorLabels(slot);
    if (slot < 0) {
        m_ptCross = POINT{-1, -1};
        ShowCursorValues();
        RedrawPane();
        return;
    }
    for (CDrawTechKLine* figure : CursorFigures())
        figure->MoveCursorTo(slot, view, nullptr);
    m_ptCross = POINT{static_cast<LONG>(trendFigure->GetSlotX(slot)), y};
    m_ptCursorMouse = m_ptCross;
    ShowCursorValues();
    // The title shows the values of the cursor's minute; the cross is drawn over the new picture.
    RedrawPane();
}

void CCutStockTrend::OnCursorIndex(int index, int y, CUOView* view) {
    if (index < 0)
        MoveCursor(-1, y, view != nullptr ? view : m_view);
}

BOOL CCutStockTrend::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    if (m_pActiveFigure != nullptr && m_pActiveFigure->OnKeyDown(key, repeat, flags, view))
        return TRUE;
    if (trendFigure == nullptr)
        return FALSE;
    const bool shown = GetCursorMode() != 0 && cursorIndex >= 0;
    const int first = trendFigure->GetFirstVisible();
    int c = cursorIndex;
    switch (key) {
    case kTrendCursorKeyEnter:
        break;
    case kTrendCursorKeyEscape:
        // Escape first takes a scrolled figure back; the key then stays the page's.
        if (ScrollFigures(0, 1) != 0)
            return FALSE;
        // A hidden cursor leaves Escape to the page, which goes back with it.
        if (!shown)
            return FALSE;
        SetCursorMode(0);
        MoveCursor(-1, 0, view);
        Layout(m_rect, m_view, 0);
        return TRUE;
    case kTrendCursorKeyDelete:
        RemoveOverlays(nullptr, FALSE, TRUE);
        RedrawPane();
        return TRUE;
    case kTrendCursorKeyF9:
        return InfoKey();
    default: {
        const TrendCursorSpan span{filledCount, first, trendFigure->GetVisibleCount(),
                                   trendFigure->GetVisibleEnd()};
        const TrendCursorStep step =
            StepTrendCursor(key, span, cursorIndex, shown, GetKeyState(VK_CONTROL) < 0);
        if (!step.taken)
            return FALSE;
        if (!shown && filledCount > 0) {
            GetPublicData()->SetOptionBits(kCrossOption, 0);
            SetCursorMode(1);
            cursorIndex = -1;
        }
        c = step.slot;
    }
    }
    if (c >= 0 && c < filledCount)
        MoveCursor(c, trendFigure->ValueToY(minutes[static_cast<size_t>(c)].price), view);
    if (trendFigure->GetFirstVisible() != first)
        RedrawPane();
    return TRUE;
}

int CCutStockTrend::HitTestHandles(int x, int y, CUOView* view, int message, int flags) {
    CCutBase::HitTestHandles(x, y, view, message, flags);
    const int result = HitTestTrendSlot(m_pActiveFigure, POINT{x, y}, filledCount,
                                        [&](int slot) { MoveCursor(slot, y, view); });
    // The pointer over a marked minute shows that minute's reports.
    if (message == WM_MOUSEMOVE)
        ShowValueTip(static_cast<UINT>(flags), x, y, view, 0);
    return result;
}

BOOL CCutStockTrend::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    return DragTrendCursor(m_pActiveFigure, handle, POINT{x, y}, view, flags, filledCount, cursorIndex,
                           [&](int slot) { MoveCursor(slot, y, view); });
}

HCURSOR CCutStockTrend::GetHandleCursor(int handle) {
    return TrendHandleCursor(m_pActiveFigure, handle);
}
