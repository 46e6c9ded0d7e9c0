// The information items ("信息地雷") of the days a K-line shows: the instrument's list arrives by answer
// or by push, marks the day bars it names, and Ctrl+Space opens the cursor day's first item.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"

#include "common/config/info_index_records.h"
#include "common/config/info_request.h"
#include "common/stock/stock_user_info.h"

BOOL CCutTechAnalysis::TakeInfoMineAnswer(const AnswerView& received, CUOView* view) {
    // Every answer of the page comes here first: the others are passed over before any copy.
    if (received.Type() != kInfoIndexRequest && received.Type() != kInfoIndexRequest2)
        return FALSE;
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr)
        return FALSE;
    // An index's items are filed under the code its information names it by.
    StockUserInfo own = *stock;
    CCutMajorIndexTrend::MapIndexCodeAlias(&own);
    StockUserInfo answered{};
    answered.code = received.Code();
    CCutMajorIndexTrend::MapIndexCodeAlias(&answered);
    if (!IsSameCode(&own.code, &answered.code))
        return FALSE;
    std::unique_ptr<InfoMineList> list = TakeInfoIndexAnswer(received.Record(), kInfoPageAfterClose);
    if (!list)
        return FALSE;
    UpdateInfoMines(std::move(list), view);
    return TRUE;
}

void CCutTechAnalysis::OnPush(void* event, CUOView* view) {
    CCutBase::OnPush(event, view);
    if (view == nullptr)
        view = m_view;
    if (view != nullptr && view->IsMultiChart())
        return;
    if (std::unique_ptr<InfoMineList> list = TakeInfoPush(event, kAfterCloseInfoPush))
        UpdateInfoMines(std::move(list), view);
}

void CCutTechAnalysis::UpdateInfoMines(std::unique_ptr<InfoMineList> list, CUOView* view) {
    std::vector<InfoMineItem> items(static_cast<size_t>(list->GetCount()));
    for (int i = 0; i < list->GetCount(); ++i) {
        items[static_cast<size_t>(i)].entry = list->GetEntry(i);
        items[static_cast<size_t>(i)].date = static_cast<DWORD>(list->GetEntry(i)->lGroupKey);
    }
    const bool anyItem = !items.empty();
    BuildDayMarks(&items, nullptr, 0, std::move(list));
    if (m_pMainData == nullptr)
        return;
    // The bars are prepared afresh, so the marks fall on them as the period and the ex-rights
    // adjustment show them.
    RebuildFigures(m_pMainData, view, 1, 0, nullptr);
    CDrawTechKLine* main = FigureWithId(kMainFigureId);
    if (m_nCursorMode == 0 && main != nullptr && !main->HasStyle(kOverlayFigureStyle)) {
        m_nCursorIndex = m_pMainData->GetCount() - 1;
        for (CDrawTechKLine* figure : KLineFigures())
            figure->MoveCursorTo(m_nCursorIndex, view, nullptr);
    }
    if (anyItem)
        RedrawPane(view);
}

void CCutTechAnalysis::OpenCursorBarInfo(CUOView* view) {
    if (!m_bHasInfoMines || m_pMainData == nullptr)
        return;
    const InfoIndex* item = nullptr;
    if (m_nCursorIndex >= 0 && m_nCursorIndex < m_pMainData->GetCount()) {
        const StockDayMarkPtr* mark = m_arDayMarks.Find(m_pMainData->GetBar(m_nCursorIndex).markValue);
        const InfoIndexSub* entry = mark != nullptr && mark->hasInfoMine ? mark->infoMine.entry : nullptr;
        if (entry != nullptr && entry->arrRecords.GetSize() > 0)
            item = entry->arrRecords[0];
    }
    InfoPopupRequest request;
    request.window = view->GetSafeHwnd();
    request.keyFormat = "%s盘后资讯路径";
    request.item = item;
    request.stock = GetStock();
    request.list = m_pInfoIndexList.get();
    request.pathFile = "infopath.ini";
    request.mode = 2;
    ShowInfoPopup(request);
}
