/*
 * Ties a list of information items to a trend pane's minutes through two fields of the minute
 * records. Marking sets the lowest bit of a record's spare field and stores the entry's token in
 * its volume field. Opening a slot goes through the lookup, which tests the flag and turns the
 * token back into an entry. A token is made from an entry's index, so it has to be looked up in
 * the list that was used for marking.
 */
#include "lmr/chart/trend/cut_trend/trend_slot_info.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/info_mine_list.h"

#include "common/config/info_index_records.h"
#include "lmr/tables/command_ids.h"

#include <algorithm>
#include <cstring>

std::unique_ptr<InfoMineList> TakeTrendInfoAnswer(const AnswerView& received) {
    return TakeInfoIndexAnswer(received.Record(), kInfoPageIntraday);
}

std::unique_ptr<InfoMineList> TakeTrendInfoPush(const void* event) {
    return TakeInfoPush(event, kIntradayInfoPush);
}

void MarkTrendInfoSlots(const InfoMineList& list, std::vector<TrendMinuteRecord>* slots, int count,
                        const std::function<int(const InfoIndex& item)>& slotOf) {
    // Count is cut to the vector's size, so an answer of slotOf beyond either is skipped below.
    const int n = std::min(count, static_cast<int>(slots->size()));
    for (int e = 0; e < list.GetCount(); ++e) {
        const InfoIndexSub* entry = list.GetEntry(e);
        for (INT_PTR k = 0; k < entry->arrRecords.GetSize(); ++k) {
            const int slot = slotOf(*entry->arrRecords[k]);
            if (slot < 0 || slot >= n)
                continue;
            TrendMinuteRecord& marked = (*slots)[static_cast<size_t>(slot)];
            // The flag is ORed in to keep the other bits of spare. When two entries fall in one
            // minute, the later one's token stays, as volume holds just one.
            marked.spare = static_cast<SHORT>(marked.spare | 1);
            marked.volume = InfoMineList::TokenOf(e);
        }
    }
}

const InfoIndexSub* FlaggedSlotEntry(const InfoMineList* list, const std::vector<TrendMinuteRecord>& minutes,
                                     int slot) {
    if (list == nullptr || slot < 0 || slot >= static_cast<int>(minutes.size()) ||
        (SlotFlag(minutes[static_cast<size_t>(slot)]) & 1) == 0)
        return nullptr;
    return list->EntryOfToken(SlotLink(minutes[static_cast<size_t>(slot)]));
}

CString TrendInfoTipLine(int number, const InfoIndex& item) {
    CString line;
    // The length is bounded by the array, because a title that fills szTitle has no closing zero.
    line.Format(
        "%i、%s", number,
        CString(item.szTitle, static_cast<int>(strnlen(item.szTitle, sizeof(item.szTitle)))).GetString());
    return line;
}

bool OpenTrendSlotItem(const InfoMineList* list, const std::vector<TrendMinuteRecord>& minutes,
                       int filledCount, int slot, HWND window, const StockUserInfo* stock) {
    if (slot >= filledCount)
        return false;
    const InfoIndexSub* entry = FlaggedSlotEntry(list, minutes, slot);
    if (entry == nullptr || entry->arrRecords.GetSize() == 0)
        return false;
    InfoPopupRequest request;
    request.window = window;
    request.item = entry->arrRecords[0];
    request.stock = stock;
    request.list = list;
    request.pathFile = "infopath.ini";
    request.keyFormat = "%s分时资讯路径";
    ShowInfoPopup(request);
    return true;
}

int ShowTrendInfoTip(CUOView* view, const char* title, int x, int y, const CString& lines) {
    if (lines.IsEmpty())
        return 0;
    TextPair tip;
    tip.title = title;
    tip.first = x;
    tip.second = y;
    tip.text = lines;
    // The tip lives on this stack frame, so its address is good only during the call.
    return view->OnPaneMessage(static_cast<int>(kPaneTipCommand), &tip);
}
