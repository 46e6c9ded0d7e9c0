// The trend pane's information items: the instrument's list arrives by answer or by push, and each
// item marks the minute of its time, so the price chart can show that news came out then.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/cut_trend/trend_slot_info.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/stock/minute_axis.h"
#include "common/stock/stock_lookup.h"
#include "lmr/tables/command_ids.h"
#include "platform/window/input_api.h"

#include <algorithm>

namespace {

// The strip along the top of the price chart where a double click opens the minute's information.
constexpr int kInfoStripHeight = 17;
// The tip looks this many slots to both sides, ends included; the double click's range leaves out
// its right end, so it reaches one slot less that way.
constexpr int kInfoSearchSlots = 3;
// What Ctrl+F9 answers, whether or not the cursor's minute had an item to open.
constexpr int kInfoKeyOpenedItem = 2;
constexpr int kInfoKeyFindByCode = 4;

// The high bit of GetKeyState is set while the key is down; the mask drops the low toggle bit.
bool InfoKeyHeld(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

} // namespace

// FALSE leaves the old list and its marks untouched, so the answer can still be tried as another
// kind; the list is replaced only once a new one has been decoded.
BOOL CCutStockTrend::TakeInfoAnswer(const AnswerView& received) {
    if (!IsAnswerForStock(received.Data(), received.Length(), nullptr))
        return FALSE;
    std::unique_ptr<InfoMineList> list = TakeTrendInfoAnswer(received);
    if (!list)
        return FALSE;
    infoLoaded = infoShown = 1;
    infoList = std::move(list);
    PlaceInfoMarks(&minutes, pointCount);
    return TRUE;
}

void CCutStockTrend::OnPush(void* event, CUOView*) {
    if (m_view == nullptr || m_view->IsSpecialMode() || HasStyle(kNoPushStyles))
        return;
    std::unique_ptr<InfoMineList> list = TakeTrendInfoPush(event);
    if (!list)
        return;
    // A decoded list without entries still replaces the old one, and placing the marks then only
    // clears them.
    infoList = std::move(list);
    PlaceInfoMarks(&minutes, pointCount);
}

void CCutStockTrend::PlaceInfoMarks(std::vector<TrendMinuteRecord>* slots, int count) {
    // The tick chart keeps each tick's time where the minutes keep their information token.
    if (!infoList || slots == nullptr || count <= 0 || HasStyle(TrendStyleTick))
        return;
    // The count may exceed the vector, so the clearing loop stops at the smaller of the two.
    const int n = std::min(count, static_cast<int>(slots->size()));
    for (int i = 0; i < n; ++i) {
        TrendMinuteRecord& slot = (*slots)[static_cast<size_t>(i)];
        // Both fields are reset before marking; otherwise minutes marked from a replaced list
        // would keep a link into a list that no longer exists.
        slot.spare = 0;
        slot.volume = 0;
    }
    MarkTrendInfoSlots(*infoList, slots, count, [this](const InfoIndex& item) {
        // Dividing by 100 drops the seconds: 100030 becomes 1000, so items at 10:00:00 and
        // 10:00:30 share one slot. The date plays no part.
        return ClockTimeToMinuteIndex(Market(), static_cast<int>(item.lSecondKey / 100));
    });
    RedrawPane();
}

// The point only decides whether the strip was hit; the slot comes from cursorIndex, not from x.
int CCutStockTrend::OpenSlotInformation(int x, int y) {
    if (trendFigure == nullptr || minutes.empty() || !infoList)
        return 0;
    const CRect chart = trendFigure->GetGraphics()->GetChartRect();
    if (x < chart.left || x >= chart.right || y < chart.top || y >= chart.top + kInfoStripHeight)
        return 0;
    // Capping by the vector's size keeps the lambda's index in range even if filledCount runs
    // ahead.
    const int filled = std::min(filledCount, static_cast<int>(minutes.size()));
    int slot = cursorIndex;
    const auto linked = [this](int s) { return SlotLink(minutes[static_cast<size_t>(s)]) != 0; };
    // The cursor's own slot wins; otherwise the leftmost linked slot from three before to two
    // after is taken. With a mark on 30, cursor 33 searches 30 to 35 and finds it, while cursor 27
    // searches 24 to 29 and does not. With no hit, slot stays -1.
    if (slot < 0 || slot >= filled || !linked(slot)) {
        const int first = std::max(cursorIndex - kInfoSearchSlots, 0);
        const int end = std::min(cursorIndex + kInfoSearchSlots, filled);
        slot = -1;
        for (int s = first; s < end && slot < 0; ++s) {
            if (linked(s))
                slot = s;
        }
    }
    return OpenSlotItem(slot);
}

int CCutStockTrend::OpenSlotItem(int slot) {
    return OpenTrendSlotItem(infoList.get(), minutes, filledCount, slot,
                             m_view != nullptr ? m_view->GetSafeHwnd() : nullptr, GetStock())
               ? 1
               : 0;
}

// Shift is tested before Ctrl, so holding both sends the frame command.
int CCutStockTrend::InfoKey() {
    if (InfoKeyHeld(VK_SHIFT)) {
        SendFrameCommand(m_view, kInfoMinesCommand);
        return 1;
    }
    if (InfoKeyHeld(VK_CONTROL)) {
        OpenSlotItem(cursorIndex);
        return kInfoKeyOpenedItem;
    }
    // The instrument the user last chose elsewhere, by its code or else by its typed code text.
    StockUserInfo* chosen = GetStockByCodeInfo(nullptr, FALSE);
    if (chosen == nullptr)
        chosen = FindStockByCode(GetCurrentPageParam()->GetTitle(), 0, kInfoKeyFindByCode, FALSE);
    const StockUserInfo* current = GetStock();
    // The instrument changes only if both are index markets or neither is; a pane without an
    // instrument takes whichever was found.
    if (chosen != nullptr && (current == nullptr || IsStockIndexMarket(chosen->code.market) ==
                                                        IsStockIndexMarket(current->code.market))) {
        ChangeStock(chosen);
        SendAsk();
    }
    return 1;
}

int CCutStockTrend::ShowValueTip(UINT, int x, int y, CUOView*, int) {
    if (m_view == nullptr || trendFigure == nullptr || minutes.empty() || !infoList)
        return 0;
    const CRect chart = trendFigure->GetGraphics()->GetChartRect();
    if (x < chart.left || x >= chart.right || y < chart.top || y >= chart.bottom)
        return 0;
    const int filled = std::min(filledCount, static_cast<int>(minutes.size()));
    const int under = trendFigure->IndexAtPoint(POINT{x, y}, FALSE);
    int slot = -1;
    // Unlike the double click, this starts from the slot under the pointer and takes the leftmost
    // linked one, which may lie left of a nearer mark.
    for (int s = std::max(under - kInfoSearchSlots, 0);
         s <= under + kInfoSearchSlots && s < filled && slot < 0; ++s) {
        if (SlotLink(minutes[static_cast<size_t>(s)]) != 0)
            slot = s;
    }
    const InfoIndexSub* entry = FlaggedSlotEntry(infoList.get(), minutes, slot);
    if (entry == nullptr)
        return 0;
    // Each day of a multi-day trend takes pointsPerDay + 1 slots, so the remainder is the minute
    // within the day: with 240 points, slot 271 gives 271 % 241 = 30.
    const int minute = HasStyle(TrendStyleMultiDay) ? slot % (pointsPerDay + 1) : slot;
    CString lines;
    int number = 0;
    for (INT_PTR k = 0; k < entry->arrRecords.GetSize(); ++k) {
        const InfoIndex* item = entry->arrRecords[k];
        // An entry can hold items of other minutes too; these are skipped before counting, so the
        // numbers in the tip run without gaps.
        if (ClockTimeToMinuteIndex(Market(), item->lSecondKey / 100) != minute)
            continue;
        if (++number > 1)
            lines += "\r\n";
        lines += TrendInfoTipLine(number, *item);
    }
    return ShowTrendInfoTip(m_view, "个股信息地雷", x, y, lines);
}
