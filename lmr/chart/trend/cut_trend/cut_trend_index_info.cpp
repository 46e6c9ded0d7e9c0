// The index trend's information items ("信息地雷"): the index's list of the day comes as the answer to
// the information request of the pane's first request set, or pushed later; each item marks the
// minute of its clock time. The pointer near a marked minute shows the titles of its items; a double
// click there, or Ctrl+Enter on the cursor's minute, opens the minute's first item in the
// information window.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/chart/trend/cut_trend/trend_slot_info.h"
#include "lmr/chart/trend/draw_trend_index.h"

#include "common/stock/minute_axis.h"
#include "platform/window/win_messages.h"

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
    std::unique_ptr<InfoMineList> list = TakeTrendInfoAnswer(received);
    if (!list)
        return FALSE;
    infoLoaded = 1;
    infoList = std::move(list);
    MarkInfoPoints(&minutes, pointCount);
    return TRUE;
}

void CCutMajorIndexTrend::OnPush(void* event, CUOView*) {
    std::unique_ptr<InfoMineList> list = TakeTrendInfoPush(event);
    if (!list)
        return;
    infoList = std::move(list);
    MarkInfoPoints(&minutes, pointCount);
}

int CCutMajorIndexTrend::SlotOfItem(const InfoIndex& item) const {
    const StockUserInfo* index = const_cast<CCutMajorIndexTrend*>(this)->GetStock();
    // An item outside the trading periods marks the day's first minute.
    const int hhmm = static_cast<int>(item.lSecondKey / 100);
    return index != nullptr ? std::max(ClockTimeToMinuteIndex(index->code.market, hhmm), 0) : 0;
}

void CCutMajorIndexTrend::MarkInfoPoints(std::vector<TrendMinuteRecord>* slots, int count) {
    if (!infoList || slots == nullptr || count <= 0)
        return;
    MarkTrendInfoSlots(*infoList, slots, count, [this](const InfoIndex& item) { return SlotOfItem(item); });
    if (m_view != nullptr)
        RedrawPane();
}

BOOL CCutMajorIndexTrend::OpenSlotItem(int slot) {
    return OpenTrendSlotItem(infoList.get(), minutes, filledCount, slot,
                             m_view != nullptr ? m_view->GetSafeHwnd() : nullptr, GetStock())
               ? TRUE
               : FALSE;
}

BOOL CCutMajorIndexTrend::OnLButtonDblClk(UINT, int x, int y, CUOView*) {
    if (trendFigure == nullptr || minutes.empty() ||
        !trendFigure->GetGraphics()->GetChartRect().PtInRect(POINT{x, y}))
        return FALSE;
    const int filled = std::min(filledCount, static_cast<int>(minutes.size()));
    const int slot = m_nCursorIndex;
    const bool linked = slot >= 0 && slot < filled && SlotLink(minutes[static_cast<size_t>(slot)]) != 0;
    return OpenSlotItem(linked ? slot : LinkedSlotNear(slot));
}

int CCutMajorIndexTrend::LinkedSlotNear(int slot) const {
    const int filled = std::min(filledCount, static_cast<int>(minutes.size()));
    for (int s = std::max(slot - kIndexInfoSearchSlots, 0);
         s < std::min(slot + kIndexInfoSearchSlots, filled); ++s)
        if (SlotLink(minutes[static_cast<size_t>(s)]) != 0)
            return s;
    return -1;
}

int CCutMajorIndexTrend::HitTestHandles(int x, int y, CUOView* view, int message, int flags) {
    const int result = CIndexTrendPaneBase::HitTestHandles(x, y, view, message, flags);
    if (message == WM_MOUSEMOVE)
        ShowValueTip(static_cast<UINT>(flags), x, y, view, 0);
    return result;
}

int CCutMajorIndexTrend::ShowValueTip(UINT, int x, int y, CUOView*, int) {
    if (m_view == nullptr || trendFigure == nullptr || minutes.empty() || !infoList ||
        !trendFigure->GetGraphics()->GetChartRect().PtInRect(POINT{x, y}))
        return 0;
    const int slot = LinkedSlotNear(trendFigure->IndexAtPoint(POINT{x, y}, FALSE));
    const InfoIndexSub* entry = FlaggedSlotEntry(infoList.get(), minutes, slot);
    if (entry == nullptr)
        return 0;
    CString lines;
    int number = 0;
    for (INT_PTR k = 0; k < entry->arrRecords.GetSize(); ++k) {
        const InfoIndex& item = *entry->arrRecords[k];
        if (SlotOfItem(item) != slot)
            continue;
        CString line = TrendInfoTipLine(++number, item);
        line.Trim();
        // The entry holds the items of other minutes too: the lines are joined, none trails.
        if (number > 1)
            lines += "\r\n";
        lines += line;
    }
    return ShowTrendInfoTip(m_view, "大盘信息地雷", x, y, lines);
}
