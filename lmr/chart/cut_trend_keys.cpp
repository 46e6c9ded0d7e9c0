// The keys the view hands the trend pane: Page Up and Page Down take the previous or next instrument
// and defer the request set, End and Home step through the bottom charts, Up and Down change the
// tick chart's size.
#include "lmr/chart/cut_trend.h"
#include "lmr/chart/draw_trend_series.h"
#include "lmr/chart/trend_market_tests.h"
#include "lmr/chart/uo_base_main_frame.h"
#include "lmr/chart/uo_view.h"

#include "common/stock/stock_user_info.h"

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
constexpr int kTrendKeyLargestTickSize = 9;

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

int CCutStockTrend::OnKeyDown(UINT key, UINT, UINT) {
    if (GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    switch (key) {
    case kTrendKeyKeyTab:
        return 1;
    case kTrendKeyKeyPageUp:
    case kTrendKeyKeyPageDown: {
        if (HasStyle(TrendStyleHistory) || m_view == nullptr)
            return 1;
        StockUserInfo* next = m_view->NextStock(GetStock(), key == kTrendKeyKeyPageDown);
        if (next == nullptr)
            return 1;
        ChangeStock(next);
        if (HasStyle(TrendStyleMultiDay)) {
            multiDayReload = 1;
            SendAsk();
            return 1;
        }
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
        if (HasStyle(TrendStyleTick) && tickSize > 0) {
            --tickSize;
            SendAsk();
        }
        return 1;
    case kTrendKeyKeyDown:
        if (HasStyle(TrendStyleTick) && tickSize < kTrendKeyLargestTickSize) {
            ++tickSize;
            SendAsk();
        }
        return 1;
    default:
        return 0;
    }
}
