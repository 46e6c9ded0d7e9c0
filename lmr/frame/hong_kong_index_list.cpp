/*
 * Fills the Hong Kong index submenu each time it is updated and turns a chosen item back into an
 * instrument for the page frame to open. Both handlers call HongKongIndexInstruments afresh and
 * keep nothing between them, so a command id stands for a place in the list as it is when the
 * command arrives.
 */
#include "lmr/frame/hong_kong_index_list.h"

#include "lmr/frame/refilled_popup.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/drag_records.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"

#include <algorithm>

namespace {

constexpr WORD kHongKongIndexMarket = 0x2300;
// A first position with this bit set means the kind lists nothing.
constexpr SHORT kNoFirstPosition = static_cast<SHORT>(0x8000);

} // namespace

std::vector<StockUserInfo*> HongKongIndexInstruments() {
    std::vector<StockUserInfo*> listed;
    // The index market itself, not the class's main board in its place.
    const auto found = GetBourseRegistry().find(kHongKongIndexMarket);
    const CUOBourseInfo* bourse = found != GetBourseRegistry().end() ? found->second : nullptr;
    if (bourse == nullptr || bourse->kindCount < 1)
        return listed;
    // The low byte of a market word picks its kind; for 0x2300 that is entry 0.
    const MarketKindEntry& kind = bourse->kinds[kHongKongIndexMarket & 0xFF];
    if ((kind.firstPosition & kNoFirstPosition) != 0 || kind.stockCount < 1)
        return listed;
    // A count that runs past the market's list is cut: first position 3, count 10 and 8
    // instruments give positions 3 to 7.
    const int end = std::min(kind.firstPosition + kind.stockCount, bourse->GetStockCount());
    // Positions without an instrument are skipped, so a place in the result can differ from the
    // market position.
    for (int position = kind.firstPosition; position < end; ++position)
        if (StockUserInfo* stock = bourse->GetStockAt(position))
            listed.push_back(stock);
    return listed;
}

void CUOChildFrame::OnUpdateHongKongIndexList(CCmdUI* pCmdUI) {
    CMenu* menu = EmptiedPopupOf(pCmdUI);
    if (menu == nullptr)
        return;
    const std::vector<StockUserInfo*> listed = HongKongIndexInstruments();
    UINT id = kFirstHongKongIndexCommand;
    for (const StockUserInfo* stock : listed) {
        // Further instruments get no item, since their ids would run into other commands.
        if (id > kLastHongKongIndexCommand)
            break;
        menu->AppendMenu(MF_STRING, id++, stock->GetName());
    }
    // Keeps the submenu from being empty, and leaves an item with the placeholder id in it.
    if (menu->GetMenuItemCount() == 0)
        menu->AppendMenu(MF_STRING | MF_GRAYED, kHongKongIndexPlaceholder, "无");
    EndRefill(pCmdUI, menu);
}

void CUOChildFrame::OnHongKongIndexCommand(UINT id) {
    const std::vector<StockUserInfo*> listed = HongKongIndexInstruments();
    // An id below the first wraps round to a huge unsigned value, so this one comparison refuses
    // both ends.
    const size_t k = id - kFirstHongKongIndexCommand;
    if (k >= listed.size())
        return;
    PageOpenParam record;
    record.Reset();
    record.SetKey(&listed[k]->code);
    messages::SendDragRecord(m_hWnd, kDragInstrument, record);
}
