// The K-line pane's key action, which the page calls when no object took a key: instrument paging,
// the zoom keys, earlier bars, the detail report, the F8 period cycle, and the private keys through
// which the figures ask for zooms and the layout commands set the number of sub-charts; with them the
// request for earlier bars and the pane's two context-menu answers.
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/key_wizard_text.h"

#include "common/messages/registered_messages.h"
#include "platform/base/pointer_token.h"
#include "platform/window/menu.h"

#include <cstring>

namespace {

constexpr UINT kForwardedCommandKey = 18;
constexpr UINT kFigureZoomKey = 1024;
constexpr UINT kIntervalZoomKey = 1025;
constexpr UINT kSubChartCountKey = 1026;
constexpr int kForgetZoomKind = 5;
constexpr int kDetailReportKind = 101;
constexpr int kFinanceMenu = 26034;
constexpr int kTimeAxisMenu = 26033;
constexpr int kPageMenu = 24400;

// The period after F8: the basic periods in turn, 180 minutes back to days; the others stay.
int NextPeriodOf(int period) {
    if (period >= 1 && period <= 8)
        return period + 1;
    if (period == 9)
        return 1;
    if (period == 10)
        return 6;
    return period;
}

// The zoom record whose token the key's two words carry; null for a token of nothing.
const ZoomMessage* ZoomMessageOf(UINT low, UINT high) {
    return static_cast<const ZoomMessage*>(
        platform::PointerFromToken((low & 0xFFFF) | ((high & 0xFFFF) << 16)));
}

} // namespace

void CCutTechAnalysis::AskForEarlierBars(int count) {
    m_askBody.barCount = static_cast<WORD>(count);
    // The ask skips the bars held, so that its answer is the page before them.
    if (m_pMainData != nullptr)
        m_askBody.heldCount = static_cast<WORD>(m_pMainData->GetRawCount());
    m_bRequestPending = 0;
    for (CDrawTechKLine* figure : KLineFigures())
        figure->SetRequestedCount(count);
    RequestKLine(1, -1);
}

int CCutTechAnalysis::RequestEarlierBars() {
    const int count = GetAskedBarCount();
    if (m_pMainData == nullptr || count == 0)
        return 0;
    AskForEarlierBars(count);
    return 1;
}

int CCutTechAnalysis::OnKeyDown(UINT key, UINT a, UINT b) {
    if (key == VK_RETURN && GetKeyWizardTypedText() == "08") {
        ClearKeyWizardText();
        key = VK_F8;
    }
    StockUserInfo* next = nullptr;
    switch (key) {
    case kForwardedCommandKey:
        return 0;
    case VK_PRIOR:
    case VK_NEXT:
        if (m_view != nullptr)
            next = m_view->NextStock(GetStock(), key == VK_NEXT);
        if (key == VK_NEXT)
            RemoveOverlayFigures();
        break;
    case VK_LEFT:
        RequestEarlierBars();
        return 0;
    case VK_UP:
    case VK_DOWN:
        ZoomKey(key == VK_UP);
        return 0;
    case VK_F1:
    case VK_F2:
        OpenDetailReport();
        return 1;
    case VK_F8:
        return PeriodKey(a, b);
    case kFigureZoomKey:
    case kIntervalZoomKey:
        return ZoomRequest(key, ZoomMessageOf(a, b));
    case kSubChartCountKey:
        if (a != b || b == 0)
            return 0;
        SetSubChartCount(static_cast<int>(b));
        return 1;
    default:
        break;
    }
    if (next == nullptr || m_arData.empty())
        return 0;
    m_pMainData = m_arData[0];
    m_askBody.barCount = static_cast<WORD>(ChangeStock(next));
    ApplyFlipList();
    if (m_nPaneMode == 1)
        BuildFinanceBars();
    if (m_view == nullptr || !m_view->IsMultiChart())
        SendAsk();
    return 1;
}

void CCutTechAnalysis::ZoomKey(bool in) {
    const bool cursorShown = m_nCursorMode != 0 && m_pMainData != nullptr && m_nCursorIndex >= 0 &&
                             m_nCursorIndex < m_pMainData->GetCount();
    if (cursorShown) {
        m_dwKeptCursorTime = m_pMainData->GetBar(m_nCursorIndex).date;
        for (CDrawTechKLine* figure : KLineFigures())
            figure->HoldCursor(1, m_dwKeptCursorTime);
    }
    const int count = GetAskedBarCount();
    if (m_nZoomRatio < 0)
        m_nZoomRatio = 0;
    // Zooming in always widens the bars: while every bar is fitted in, the steps narrower than the
    // bars shown would draw the same picture again.
    if (in && m_pMainFigure != nullptr && m_pMainFigure->ShownZoomStep() > ReadZoomStep())
        WriteZoomStep(m_pMainFigure->ShownZoomStep());
    const int result = Zoom(in ? 1 : -1, m_view, FALSE);
    if (m_nCursorIndex > 0 && m_nPaneMode != 1 && m_nPaneMode != 2)
        ShowInfoBox(TRUE, RECT{});
    if (!in && result >= 0 && count > 0)
        AskForEarlierBars(count);
    if (m_nCursorMode != 0) {
        JumpCursorToBar();
        for (CDrawTechKLine* figure : KLineFigures())
            figure->HoldCursor(-1, 0);
    }
    ShareMainZoom(0);
}

void CCutTechAnalysis::OpenDetailReport() {
    if (m_view == nullptr || m_pMainData == nullptr)
        return;
    int count = m_pMainData->GetCount();
    DetailReportRequest request;
    request.kind = kDetailReportKind;
    request.bars = m_pMainData->GetBars();
    request.barCount = &count;
    request.stock = GetStock();
    m_view->OnPaneMessage(static_cast<int>(messages::OpenDetailReportMessage()), &request);
}

int CCutTechAnalysis::PeriodKey(UINT a, UINT b) {
    // A split page of several views changes their periods together through its frame.
    if (m_view != nullptr && !m_view->IsMultiFrameSplit() &&
        (m_view->TestState(2) != 0 || m_view->IsInSplitView()))
        return 0;
    m_bForceReload = 1;
    if (!m_arData.empty())
        m_pMainData = m_arData[0];
    m_nPeriod = b != 0 && a == b ? static_cast<int>(b) : NextPeriodOf(m_nPeriod);
    m_askBody.barCount = static_cast<WORD>(ChangePeriod(m_nPeriod, GetStock(), m_view, 0));
    if (m_view == nullptr || !m_view->IsMultiChart())
        SendAsk();
    return 1;
}

int CCutTechAnalysis::ZoomRequest(UINT key, const ZoomMessage* zoom) {
    if (zoom == nullptr)
        return 0;
    const bool figureZoom = key == kFigureZoomKey;
    if (figureZoom && zoom->kind == kForgetZoomKind) {
        ClearZoomHistory();
        return 1;
    }
    const bool handled = figureZoom ? zoom->kind == 3 || zoom->kind == 4 : zoom->kind == 1 || zoom->kind == 2;
    if (!handled)
        return 0;
    // The step a figure applies: the zoom's kind and values, without the record to remember.
    ApplyZoomRecord(MakeZoomSpec(zoom->kind, zoom->first, zoom->second));
    if (!figureZoom && zoom->remember != nullptr)
        PushZoomHistory(*zoom->remember);
    RedrawPane(m_view);
    return 1;
}

CString* CCutTechAnalysis::GetExtraMenuText(void* menu) {
    const auto* shown = static_cast<CMenu*>(menu);
    return shown != nullptr && shown->GetSafeHmenu() != nullptr ? new CString("返回(&B)") : nullptr;
}

int CCutTechAnalysis::HitTestCommand(POINT, int x, int y) {
    if (m_nPaneMode == 1)
        return kFinanceMenu;
    return IsOnTimeAxis(x, y) ? kTimeAxisMenu : kPageMenu;
}
