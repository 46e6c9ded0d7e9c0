// The K-line pane's cursor line drawn and erased group by group, the mouse pointer taken back to the
// bar the zoom keys kept, the search for a time (the bar of that time centred, earlier bars asked for
// while the time lies before the loaded ones) and the bar locate that goes on after each answer.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kOutOfRangeText = "查找时间不在数据范围！";
// Answers of a bar search: the time lies before the first bar, or cannot be placed.
constexpr int kBeforeBars = -1;
constexpr int kNotPlaced = -2;

// A minute-form time of a day, week or month chart is searched as its date.
DWORD SearchedKey(DWORD time, int period) {
    if ((period != 6 && period != 7 && period != 8) || time / 10000 <= 2100)
        return time;
    return (time % 100000000) / 1000000 * 100 + (time / 100000000) * 10000 + (time % 1000000) / 10000 +
           19900000;
}

// The bar of a time in the figure: its index, kBeforeBars or kNotPlaced.
int BarOfTime(CDrawTechKLine* figure, DWORD time) {
    int index = -1;
    const int found = figure->TimeToIndex(static_cast<double>(time), &index);
    if (found == 0)
        return figure->GetBars() != nullptr && figure->dataCount > 0 ? kBeforeBars : kNotPlaced;
    return found > 0 && index >= 0 ? index : kNotPlaced;
}

// The first visible bar that puts the bar in the middle of the figure's window.
int CentredFirstVisible(const CDrawTechKLine* figure, int index) {
    const int visible = figure->GetVisibleCount();
    const int half = visible / 2;
    if (figure->dataCount < half + index)
        return figure->dataCount - visible;
    return std::max(index - half, 0);
}

} // namespace

std::vector<CDrawTechKLine*> CCutTechAnalysis::LineGroupHeads() const {
    std::vector<CDrawTechKLine*> heads;
    for (const CDragObjManager* group : m_arGroups) {
        auto* first = dynamic_cast<CDrawTechKLine*>(group->GetFirstObject());
        const CTechAnalysisObj* indicator = first != nullptr ? first->GetIndicator() : nullptr;
        if (indicator != nullptr && !indicator->HasOwnOutDisp() && first->GetGraphics() != nullptr)
            heads.push_back(first);
    }
    return heads;
}

int CCutTechAnalysis::EraseCursorColumn(int x0, int x1, int skipTop) {
    int dy = skipTop;
    for (CDrawTechKLine* head : LineGroupHeads()) {
        const CRect chart = head->GetGraphics()->GetChartRect();
        RECT strip{x0, chart.top + dy, x1, chart.bottom};
        RepaintRect(strip);
        dy = 0;
    }
    return 1;
}

int CCutTechAnalysis::DrawCursorColumn(CDC* dc, POINT point, int skipTop) {
    for (CDrawTechKLine* head : LineGroupHeads()) {
        const CRect chart = head->GetGraphics()->GetChartRect();
        dc->MoveTo(point.x, chart.top + skipTop + 1);
        dc->LineTo(point.x, chart.bottom);
    }
    return 1;
}

void CCutTechAnalysis::JumpCursorToBar() {
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (main == nullptr || m_pMainData == nullptr || m_view == nullptr)
        return;
    if (GetPublicData()->TestOptionBits(kCrossOption, 0) && m_dwKeptCursorTime != 0) {
        const int index = KLineDataFindBar(m_pMainData, m_dwKeptCursorTime, nullptr);
        if (index >= 0) {
            const POINT at = ShowCursorLabelsAt(index, m_view);
            POINT device = at;
            m_view->LogicalToDevicePoint(&device);
            if (HWND window = m_view->GetSafeHwnd()) {
                ::ClientToScreen(window, &device);
                ::SetCursorPos(device.x, device.y);
            }
        }
    }
    m_dwKeptCursorTime = 0;
}

void CCutTechAnalysis::EndTimeSearch(BOOL outOfRange) {
    m_bTimeSearch = 0;
    m_nTimeSearchCount = 0;
    m_dwSearchTime = 0;
    m_dwSearchFirstBar = 0;
    if (outOfRange)
        AfxMessageBox(kOutOfRangeText, MB_OK);
}

void CCutTechAnalysis::SearchTime(DWORD time) {
    const bool continuing = m_bTimeSearch != 0 && time == m_dwSearchTime;
    m_dwSearchTime = time;
    const DWORD key = SearchedKey(time, m_nPeriod);
    m_bTimeSearch = 1;
    auto* first = dynamic_cast<CDrawTechKLine*>(GetFirstGroup() != nullptr ? GetFirstGroup()->GetFirstObject()
                                                                           : nullptr);
    if (first == nullptr)
        return;
    const int index = BarOfTime(first, key);
    if (index == kBeforeBars) {
        const DWORD firstBar =
            m_pMainData != nullptr && m_pMainData->GetCount() > 0 ? m_pMainData->GetBar(0).date : 0;
        // An answer that brought no earlier bar ends the search, as does a server with nothing older:
        // asking again would bring none either.
        if ((continuing && firstBar == m_dwSearchFirstBar) || GetAskedBarCount() == 0) {
            EndTimeSearch(TRUE);
            return;
        }
        m_dwSearchFirstBar = firstBar;
        AskForEarlierBars(GetAskedBarCount());
        if (!m_bAskAccepted)
            EndTimeSearch(TRUE);
        return;
    }
    if (index == kNotPlaced) {
        EndTimeSearch(TRUE);
        return;
    }
    LocateBar(index);
    EndTimeSearch(FALSE);
    Layout(m_view, 0, nullptr);
}

void CCutTechAnalysis::LocateBar(int index) {
    // The cursor index follows the window, so that laying the pane out keeps the bar in view.
    for (CDrawTechKLine* figure : KLineFigures()) {
        figure->SetFirstVisible(m_view, CentredFirstVisible(figure, index), TRUE);
        m_nCursorIndex = figure->GetFirstVisible();
    }
}

int CCutTechAnalysis::ContinueLocate() {
    if (const StockUserInfo* stock = GetStock())
        m_keptLocateCode = stock->code;
    if (IsJumpToNewest() || m_bSameLocateStock == 0)
        return 0;
    auto* first = dynamic_cast<CDrawTechKLine*>(GetFirstGroup() != nullptr ? GetFirstGroup()->GetFirstObject()
                                                                           : nullptr);
    if (first != nullptr && m_bMoreHistory)
        first->centreDate = m_bMoreHistory;
    // No locate time, no locate.
    const int index = first != nullptr && first->centreDate != 0
                          ? BarOfTime(first, static_cast<DWORD>(first->centreDate))
                          : kNotPlaced;
    if (index == kBeforeBars) {
        m_bMoreHistory = first->centreDate;
        AskForEarlierBars(GetAskedBarCount());
        if (!m_bAskAccepted)
            m_bMoreHistory = 0;
    }
    if (index < 0)
        return 0;
    LocateBar(index);
    m_bMoreHistory = 0;
    return 1;
}
