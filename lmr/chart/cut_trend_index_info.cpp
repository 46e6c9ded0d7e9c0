// The index trend's information items ("信息地雷"): the index's list of the day comes as the answer to
// the information request of the pane's first request set, or pushed later; each item marks the
// minute of its clock time, and a double click near a marked minute opens the minute's first item in
// the information window.
#include "lmr/chart/answer_view.h"
#include "lmr/chart/ask_records.h"
#include "lmr/chart/cut_trend_index.h"
#include "lmr/chart/draw_trend_index.h"
#include "lmr/chart/info_mine_list.h"
#include "lmr/chart/uo_view.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/minute_axis.h"

#include <algorithm>

namespace {

// How far from the cross's minute a double click still finds a marked one.
constexpr int kIndexInfoSearchSlots = 3;

} // namespace

void CCutMajorIndexTrend::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!IsCurrentAskSerial(received.Data(), received.Length()))
        return;
    if (TakeInfoAnswer(received))
        return;
    CIndexTrendPaneBase::OnAnswer(received, view);
}

BOOL CCutMajorIndexTrend::TakeInfoAnswer(const AnswerView& received) {
    const StockUserInfo* index = GetStock();
    if (!(received.Code() == indexInfo.code) && (index == nullptr || !(received.Code() == index->code)))
        return FALSE;
    auto list = std::make_unique<InfoMineList>();
    if (!list->TakeIndexAnswer(received.Record()))
        return FALSE;
    infoLoaded = 1;
    infoList = std::move(list);
    MarkInfoPoints(&minutes, pointCount);
    return TRUE;
}

void CCutMajorIndexTrend::OnPush(void* event, CUOView*) {
    int length = 0;
    const BYTE* packet = WholePacketOf(event, &length);
    std::unique_ptr<InfoMineList> list = TakeIntradayInfoPush(packet, length, CurrentInfoAskSerial());
    if (!list)
        return;
    infoList = std::move(list);
    MarkInfoPoints(&minutes, pointCount);
}

void CCutMajorIndexTrend::MarkInfoPoints(std::vector<TrendMinuteRecord>* slots, int count) {
    if (!infoList || slots == nullptr || count <= 0)
        return;
    const StockUserInfo* index = GetStock();
    const int n = std::min(count, static_cast<int>(slots->size()));
    for (int e = 0; e < infoList->GetCount(); ++e) {
        const InfoIndexSub* entry = infoList->GetEntry(e);
        for (INT_PTR k = 0; k < entry->arrRecords.GetSize(); ++k) {
            const int hhmm = static_cast<int>(entry->arrRecords[k]->lSecondKey / 100);
            // An item outside the trading periods marks the day's first minute.
            const int slot =
                index != nullptr ? std::max(ClockTimeToMinuteIndex(index->code.market, hhmm), 0) : 0;
            if (slot >= n)
                continue;
            TrendMinuteRecord& marked = (*slots)[static_cast<size_t>(slot)];
            marked.spare = static_cast<SHORT>(marked.spare | 1);
            marked.volume = InfoMineList::TokenOf(e);
        }
    }
    if (m_view != nullptr)
        RedrawPane();
}

BOOL CCutMajorIndexTrend::OpenSlotItem(int slot) {
    if (!infoList || slot < 0 || slot >= std::min(filledCount, static_cast<int>(minutes.size())) ||
        (SlotFlag(minutes[static_cast<size_t>(slot)]) & 1) == 0)
        return FALSE;
    const InfoIndexSub* entry = infoList->EntryOfToken(SlotLink(minutes[static_cast<size_t>(slot)]));
    if (entry == nullptr || entry->arrRecords.GetSize() == 0)
        return FALSE;
    InfoPopupRequest request;
    request.window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
    request.item = entry->arrRecords[0];
    request.stock = GetStock();
    request.list = infoList.get();
    request.pathFile = "infopath.ini";
    request.keyFormat = "%s分时资讯路径";
    ShowInfoPopup(request);
    return TRUE;
}

BOOL CCutMajorIndexTrend::OnLButtonDblClk(UINT, int x, int y, CUOView*) {
    if (trendFigure == nullptr || minutes.empty() ||
        !trendFigure->GetGraphics()->GetChartRect().PtInRect(POINT{x, y}))
        return FALSE;
    const int filled = std::min(filledCount, static_cast<int>(minutes.size()));
    const auto linked = [this](int s) { return SlotLink(minutes[static_cast<size_t>(s)]) != 0; };
    int slot = m_nCursorIndex;
    if (slot < 0 || slot >= filled || !linked(slot)) {
        slot = -1;
        for (int s = std::max(m_nCursorIndex - kIndexInfoSearchSlots, 0);
             s < std::min(m_nCursorIndex + kIndexInfoSearchSlots, filled) && slot < 0; ++s)
            if (linked(s))
                slot = s;
    }
    return OpenSlotItem(slot);
}
