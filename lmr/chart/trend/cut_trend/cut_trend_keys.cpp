// Clicks and the keys the view hands the trend pane: a click into a chart switches the cross cursor
// and one into the price title opens the instrument chooser; Page Up and Page Down take the previous or next
// instrument and defer the request set, End and Home step through the bottom charts, Up and Down change the
// tick chart's size or the multi-day trend's count of days, and the commands of the indicator
// sub-chart and of the day count arrive as key 18 with the command.
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/paint_dc.h"
#include "platform/window/wnd.h"

#include <algorithm>

namespace {

constexpr UINT kTrendKeyKeyTab = 9;
constexpr UINT kTrendKeyKeyPageUp = 33;
constexpr UINT kTrendKeyKeyPageDown = 34;
constexpr UINT kTrendKeyKeyEnd = 35;
constexpr UINT kTrendKeyKeyHome = 36;
constexpr UINT kTrendKeyKeyUp = 38;
constexpr UINT kTrendKeyKeyDown = 40;
constexpr UINT kTrendKeyKeyMultiply = 106;
constexpr UINT kTrendKeyKeyDivide = 111;
constexpr UINT kTrendKeyKeyFullStop = 190;
constexpr UINT kTrendKeyKeySlash = 191;
constexpr UINT kTrendKeyCommand = 18;
constexpr int kTrendKeyLargestTickSize = 9;
// The day-count commands are this base plus the earlier days they add (kTwoDaysCommand: one). The
// base is no command of the trend: the report pages' own command of that number is another thing.
constexpr UINT kTrendKeyNoDays = kTwoDaysCommand - 1;
constexpr int kTrendKeyMostEarlierDays = 9;
constexpr const char* kTrendKeyCombinedBlock = "综合板块";

} // namespace

void CCutStockTrend::StepBottomChart(BOOL forward) {
    const WORD cls = MarketClassOf(Market());
    if (HasStyle(TrendStyleTick) || cls == 0x8000 || cls == 0x5000 || m_view == nullptr)
        return;
    const bool futures = cls == 0x4000;
    switch (bottomChart) {
    case 48:
        bottomChart = forward ? (futures ? 51 : 49) : 50;
        break;
    case 49:
        bottomChart = 53;
        break;
    case 50:
        bottomChart = forward ? 48 : 49;
        break;
    case 51:
        bottomChart = forward ? 49 : 48;
        break;
    case 53:
        bottomChart = forward ? 50 : (futures ? 51 : 48);
        break;
    default:
        break;
    }
    RECT draw{};
    m_view->GetDrawRect(&draw);
    const RECT place = ::IsRectEmpty(&draw) ? m_rect : draw;
    SetRect(place, m_view);
    SetRect(place, m_view);
    if (!forward && bottomChart == 50 && volumeRatioFigure != nullptr)
        volumeRatioFigure->SetCursor(cursorIndex, m_view, nullptr);
    if (bottomChart == 49 || bottomChart == 51)
        SendAsk();
}

BOOL CCutStockTrend::OnLButtonDown(UINT flags, int x, int y, CUOView* view) {
    auto* volumeButtons =
        volumeFigure != nullptr ? static_cast<CDrawBitBut*>(volumeFigure->GetButtonBar()) : nullptr;
    if (volumeButtons != nullptr && volumeButtons->OnLButtonDown(x, y, view))
        return TRUE;
    if (!GetPublicData()->TestOptionBits(kCrossOption, 0))
        GetPublicData()->SetOptionBits(kCrossOption, 0);
    if (CCutBase::OnLButtonDown(flags, x, y, view)) {
        RECT volumeRect{};
        if (!HasStyle(TrendStyleSmall) && totalHoldingFigure != nullptr && volumeFigure != nullptr)
            totalHoldingFigure->MoveTo(*volumeFigure->GetRect(&volumeRect));
        if (CDrawTechKLine* first = AxisFigure(); first != nullptr && first->axisPressed) {
            axisWarned = 0;
            dragStart = POINT{x, y};
        }
        return TRUE;
    }
    for (CUODrawObj* object : m_arFigures) {
        RECT area{};
        auto* figure = dynamic_cast<CDrawTechKLine*>(object);
        if (figure != nullptr && !::PtInRect(figure->GetRect(&area), POINT{x, y}))
            figure->ClearHoverIfOut(x, y);
    }
    const auto inChart = [x, y](CIntradayFigure* figure) {
        return figure != nullptr && figure->GetGraphics()->GetChartRect().PtInRect(CPoint(x, y));
    };
    if (inChart(trendFigure) || inChart(volumeFigure) || inChart(indicatorFigure)) {
        SetCursorMode(GetCursorMode() == 0 ? 1 : 0);
        MoveCursorCrossTo(x, y);
        Layout(m_rect, m_view, 0);
    }
    if (m_pActiveFigure == nullptr)
        return FALSE;
    pressedFigure = m_pActiveFigure;
    HitOverlayName(x, y);
    if (trendFigure != nullptr && trendFigure->GetGraphics()->GetTitleRect().PtInRect(CPoint(x, y)))
        SendFrameCommand(m_view, kChooseInstrumentCommand);
    return FALSE;
}

void CCutStockTrend::TakeDayCountCommand(UINT command) {
    if (HasStyle(TrendStyleTick)) {
        RemoveStyle(TrendStyleTick);
        multiDays = 0;
    }
    if (static_cast<int>(command) - static_cast<int>(kTrendKeyNoDays) == multiDays)
        return;
    if (command != kDayTrendCommand) {
        AddStyle(TrendStyleMultiDay);
        zoomStep = -1;
        SetZoomStep(0, m_view);
    }
    // The page of the combined block starts the day's average afresh with each day count.
    const StockLinkParam* page = m_view != nullptr ? m_view->GetPageRecord() : nullptr;
    OnMenu(command, page != nullptr && page->GetName() == kTrendKeyCombinedBlock ? -1 : 0);
    RemoveStyle(TrendStyleTick);
    multiDayReload = 1;
    SendAsk();
}

int CCutStockTrend::StepDays(BOOL more) {
    if (HasStyle(TrendStyleTick)) {
        if (more ? tickSize < kTrendKeyLargestTickSize : tickSize > 0) {
            tickSize += more ? 1 : -1;
            SendAsk();
        }
        return 1;
    }
    if (more) {
        if (!HasStyle(TrendStyleMultiDay))
            multiDays = 0;
        if (multiDays >= kTrendKeyMostEarlierDays)
            return 0;
        AddStyle(TrendStyleMultiDay);
        OnMenu(kTrendKeyNoDays + 1 + static_cast<UINT>(multiDays), 0);
        // A multi-chart view asks for all its charts together.
        if (m_view == nullptr || !m_view->IsMultiChart())
            SendAsk();
        return 1;
    }
    const UINT fewer = kTrendKeyNoDays - 1 + static_cast<UINT>(std::max(multiDays, 0));
    if (fewer > kTrendKeyNoDays && fewer <= kTwelveDaysCommand) {
        AddStyle(TrendStyleMultiDay);
        OnMenu(fewer, 0);
    } else if (HasStyle(TrendStyleMultiDay)) {
        ClearTrendStyle(TrendStyleMultiDay);
        if (m_view != nullptr)
            m_view->RecalcLayout();
        OnMenu(kDayTrendCommand, 0);
        SendAsk();
    }
    return 1;
}

int CCutStockTrend::OnKeyDown(UINT key, UINT value, UINT) {
    if (GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    switch (key) {
    case kTrendKeyKeyTab:
        return 1;
    case kTrendKeyCommand:
        if (kTrendIndicatorCommands.Contains(value)) {
            SetIndicatorVisibility(value);
            SetIndicatorFormula(value);
            ReadIndicatorVisibility();
            if (m_view != nullptr) {
                m_view->RecalcLayout();
                RedrawPane();
            }
        } else if (value == kDayTrendCommand || (value > kTrendKeyNoDays && value <= kTwelveDaysCommand)) {
            TakeDayCountCommand(value);
        }
        return 0;
    case kTrendKeyKeyPageUp:
    case kTrendKeyKeyPageDown: {
        if (HasStyle(TrendStyleHistory) || m_view == nullptr)
            return 1;
        StockUserInfo* next = m_view->NextStock(GetStock(), key == kTrendKeyKeyPageDown);
        if (next == nullptr)
            return 1;
        const BOOL multiDay = HasStyle(TrendStyleMultiDay);
        ChangeStock(next);
        if (multiDay) {
            AddStyle(TrendStyleMultiDay);
            OnMenu(kTrendKeyNoDays + static_cast<UINT>(std::max(multiDays, 0)), 0);
            multiDayReload = 1;
            SendAsk();
            return 1;
        }
        // The detail strip may have grown for the new instrument's texts: the pane is placed again.
        RECT draw{};
        m_view->GetDrawRect(&draw);
        if (m_pInfoBox != nullptr && !::IsRectEmpty(&draw))
            SetRect(draw, m_view);
        if (!m_view->IsSpecialMode())
            StartAskTimer();
        return 1;
    }
    case kTrendKeyKeyEnd:
    case kTrendKeyKeyMultiply:
    case kTrendKeyKeyFullStop:
        StepBottomChart(TRUE);
        return 1;
    case kTrendKeyKeyHome:
    case kTrendKeyKeyDivide:
    case kTrendKeyKeySlash:
        StepBottomChart(FALSE);
        return 1;
    case kTrendKeyKeyUp:
        return StepDays(FALSE);
    case kTrendKeyKeyDown:
        return StepDays(TRUE);
    default:
        return 0;
    }
}
