#include "lmr/chart/trend/cut_trend/trend_slot_info.h"

#include "lmr/chart/tables/info_mine_list.h"

#include <algorithm>

bool OpenTrendSlotItem(const InfoMineList* list, const std::vector<TrendMinuteRecord>& minutes,
                       int filledCount, int slot, HWND window, const StockUserInfo* stock) {
    if (list == nullptr || slot < 0 || slot >= std::min(filledCount, static_cast<int>(minutes.size())) ||
        (SlotFlag(minutes[static_cast<size_t>(slot)]) & 1) == 0)
        return false;
    const InfoIndexSub* entry = list->EntryOfToken(SlotLink(minutes[static_cast<size_t>(slot)]));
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
