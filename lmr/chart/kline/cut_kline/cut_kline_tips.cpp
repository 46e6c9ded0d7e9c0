// The K-line pane's small services to its neighbours: the texts of the two cursor tips while the
// pointer moves, the main chart's vertical zoom shared with the indicators drawn on it, the point
// record a page asks for, the instrument told to the view, the adjustment its holders ask about, the
// figures' right margin and the reset of the bar locate.
#include "lmr/chart/drawing/figures/draw_tip.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/stock/stock_user_info.h"
#include "common/store/ex_rights_adjust.h"

#include <cstdlib>
#include <cstring>

namespace {

// The adjustment options of the first option word: "日线图, 自动除权" turns the adjustment on,
// "日线图, 向后除权" makes it backward.
constexpr DWORD kAutoAdjustOption = 0x40000;
constexpr DWORD kBackwardAdjustOption = 0x80000;

// Day, week, month and the custom period.
bool IsAdjustablePeriod(int period) {
    return period >= 6 && period <= 9;
}

bool IsZoomed(const CDrawTechKLine* figure) {
    return figure->fixedMin != 0 && figure->fixedMax != 0;
}

} // namespace

BOOL CCutTechAnalysis::FillTips(CDrawTechKLine* figure, int index, int x, int y) {
    if (!figure->GetValueText(&m_tip, index, POINT{x, y}, 0))
        m_tip.ForgetAxisTexts();
    if (!m_tip.horizontal.IsEmpty()) {
        CString time;
        m_tip.horizontal = GetBarTimeTextOf(time, m_tip.horizontal);
    }
    const BOOL marker = m_tip.text.IsEmpty() && figure->GetMarkerTip(&m_tip, index, x, y) != 0;
    if (m_pTimeTip != nullptr)
        m_pTimeTip->SetTipText(m_tip.horizontal);
    if (m_pValueTip != nullptr)
        m_pValueTip->SetTipText(m_tip.vertical);
    return marker;
}

void CCutTechAnalysis::UpdateCursorTips(int x, int y, int index) {
    for (CDrawTechKLine* figure : KLineFigures()) {
        RECT r{};
        // An overlay's area lies inside the figure it is laid over: that figure is the one meant.
        if (!figure->IsStacked() && ::PtInRect(figure->GetRect(&r), POINT{x, y})) {
            m_pActiveFigure = figure;
            break;
        }
    }
    auto* figure = dynamic_cast<CDrawTechKLine*>(m_pActiveFigure);
    if (figure == nullptr)
        return;
    if (index < 0)
        index = figure->IndexAtPoint(POINT{x, y}, TRUE);
    FillTips(figure, index, x, y);
}

void CCutTechAnalysis::AnnounceStock() {
    StockUserInfo* stock = GetStock();
    if (m_view == nullptr || stock == nullptr)
        return;
    TabListNotice record;
    record.stock = stock;
    m_view->OnViewCommand(CUOView::kNoticeTabList, &record);
}

void CCutTechAnalysis::ResetMainZoom() {
    if (m_view == nullptr || !m_view->IsViewType(CUOView::kViewTypeKLine) || m_arGroups.empty())
        return;
    bool dragged = false;
    for (CDrawTechKLine* figure : KLineFigures())
        dragged = dragged || (figure->IsActive() && figure->dragged != 0);
    auto* first = dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetFirstObject());
    if (!dragged || first == nullptr || !IsZoomed(first))
        return;
    for (int i = 0; i < m_arGroups[0]->GetCount(); ++i)
        if (auto* member = dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetObject(i)))
            member->fixedMin = member->fixedMax = 0;
}

void CCutTechAnalysis::ShareMainZoom(int dragging) {
    CDrawTechKLine* first =
        m_arGroups.empty() ? nullptr : dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetFirstObject());
    if (first == nullptr)
        return;
    if (dragging && (!first->axisPressed || m_ptAxisDrag.x == 0 || m_ptAxisDrag.y == 0))
        return;
    // Up the axis zooms in, down out; the overlaid instruments take the same step on their own
    // prices.
    if (dragging && m_ptLastMouse.y != m_ptAxisDrag.y) {
        const BOOL zoomIn = m_ptLastMouse.y < m_ptAxisDrag.y;
        first->StepValueZoom(zoomIn);
        for (CDrawTechKLine* figure : KLineFigures())
            if (figure != first && figure->stockData != nullptr && figure->stockData != m_pMainData)
                figure->StepValueZoom(zoomIn);
    }
    // The overlaid instruments keep the bounds of their own prices.
    for (int i = 1; i < m_arGroups[0]->GetCount(); ++i) {
        auto* member = dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetObject(i));
        if (member == nullptr || (member->stockData != nullptr && member->stockData != m_pMainData))
            continue;
        member->fixedMax = first->fixedMax;
        member->fixedMin = first->fixedMin;
    }
    if (!dragging)
        return;
    m_ptAxisDrag = m_ptLastMouse;
    Layout(m_view, 0, nullptr);
}

BOOL CCutTechAnalysis::GetPointInfo(int, int x, int y, void* out) {
    auto* record = static_cast<ChartPointRecord*>(out);
    if (record == nullptr)
        return FALSE;
    if (x > 0 && y > 0) {
        // The hit test picks the figure under the point; its bar there is the one recorded.
        HitTestHandles(x, y, m_view, 1, 0);
        const int index = m_pActiveFigure != nullptr ? m_pActiveFigure->IndexAtPoint(POINT{x, y}, TRUE) : -1;
        if (m_pMainData != nullptr && m_pMainData->GetBars() != nullptr && index >= 0 &&
            index < m_pMainData->GetCount())
            std::memcpy(record->bar, &m_pMainData->GetBar(index), sizeof(record->bar));
    }
    if (const StockUserInfo* stock = GetStock()) {
        std::memcpy(record->code, &stock->code, sizeof(record->code));
        std::memcpy(record->name, stock->name, sizeof(record->name));
        std::memcpy(record->abbreviation, stock->abbreviation, sizeof(record->abbreviation));
        record->previousClose = stock->prevClose;
        record->averageVolume = stock->avgVolume5;
    }
    record->value = static_cast<float>(std::atof(m_tip.vertical));
    record->period = m_nPeriod;
    return TRUE;
}

// Only bars of whole days are adjusted. The forward adjustment is the automatic one alone, the
// backward one both options: a backward option without the automatic one adjusts nothing.
BOOL CCutTechAnalysis::WantsAdjustedBars() const {
    return IsAdjustablePeriod(m_nPeriod) && GetPublicData()->TestOptionBits(kAutoAdjustOption, 0) &&
           !GetPublicData()->TestOptionBits(kBackwardAdjustOption, 0);
}

BOOL CCutTechAnalysis::WantsAdjustedBars2() const {
    return IsAdjustablePeriod(m_nPeriod) &&
           GetPublicData()->TestOptionBits(kAutoAdjustOption | kBackwardAdjustOption, 0);
}

DWORD CCutTechAnalysis::ExRightsMode() const {
    if (WantsAdjustedBars())
        return kExRightsForward;
    return WantsAdjustedBars2() ? kExRightsBackward : 0;
}

int CCutTechAnalysis::SetRightMargin(int bars) {
    for (CDragObjManager* group : m_arGroups)
        for (int i = 0; i < group->GetCount(); ++i)
            if (auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i)))
                figure->rightBlankBars = bars;
    return static_cast<int>(m_arGroups.size());
}

void CCutTechAnalysis::ResetLocateState() {
    m_bSameLocateStock = 0;
    m_keptLocateCode = CodeInfo{};
}
