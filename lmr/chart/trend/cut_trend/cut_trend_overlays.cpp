// Further instruments drawn over the trend pane's price line: at most three, each a figure of its own
// with its colour and number, its requests, and its answers placed on the pane's slots by clock time.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/trend_answer_reader.h"
#include "lmr/chart/trend/trend_market_tests.h"
#include "lmr/settings/public_data.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/main_window_text.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Adds, feeds and removes the figures that draw other instruments over the pane's price line.
// OnPaneCommand checks a picked instrument and calls AddOverlay, which builds the figure,
// registers it in overlayMap and gives it a zeroed row in overlaySlots. Answers enter through
// OnOverlayAnswer: a day answer rewrites the row and a push sets one minute of it. Both then go
// through FeedOverlay, which hands the row to the figure and notes the count in overlayFilled,
// where the next push carries on. History answers go to the figure itself.
constexpr int kTrendOverlayMostOverlays = 3;
// Overlay numbers start at 0, so three overlays use colour entries 7, 8 and 9.
constexpr short kTrendOverlayFirstOverlayColour = 7;
constexpr DWORD kTrendOverlayStyle = 0x40000;
constexpr DWORD kTrendOverlayAxisStyle = 64;
constexpr int kTrendOverlayQuoteMinuteAt = 8;
constexpr int kTrendOverlayQuoteLatestAt = 32 + 12;
// The tick chart, the past-date caption and the small pane take no overlays.
constexpr DWORD kTrendOverlayRefusingStyles = 0x484000;
// The code the instrument chooser hands the page's pane its pick with (the price chart's figure id).
constexpr int kTrendOverlayChooserCode = 0x20000;
// The code of a formula dragged out of the formula library onto the page.
constexpr int kTrendFormulaDropCode = static_cast<int>(drag_code::ChartViewOnlyToo);

// Compares whole records byte by byte, so two records of one instrument that differ in a single
// field, such as prevClose, count as different.
bool TrendOverlaySameRecord(const StockUserInfo* a, const StockUserInfo* b) {
    return a != nullptr && b != nullptr && std::memcmp(a, b, sizeof(StockUserInfo)) == 0;
}

// The field's full width goes into the key, so a code that fills it needs no terminator. Lookups
// must build their key here too, or they would miss the entry.
CString TrendOverlayOverlayKey(const CodeInfo& code) {
    return CString(code.code, static_cast<int>(sizeof(code.code)));
}

// The clock minute (minutes since midnight) of a minute index of a market; -1 without one.
int TrendOverlayClockMinuteOf(WORD market, int index) {
    // One index can mean different clock times in two markets, so slots are matched by this value
    // and not by index. 09:31 gives 9 * 60 + 31 = 571.
    CTime time;
    if (!MinuteIndexToTime(time, market, index, FALSE))
        return -1;
    return time.GetHour() * 60 + time.GetMinute();
}

const ColorProperty* TrendOverlayOverlayColour(int number) {
    const ColorProperty* entry =
        GetPublicData()->GetColorPropertyAt(static_cast<short>(number + kTrendOverlayFirstOverlayColour));
    return entry != nullptr ? entry : FindChartColor("买卖力道之卖量");
}

} // namespace

int CCutStockTrend::HasOverlays() {
    return overlayMap.empty() ? 0 : 1;
}

CDrawTStockTrendAdd* CCutStockTrend::FindOverlay(const StockUserInfo* stock) const {
    if (stock == nullptr)
        return nullptr;
    const auto found = overlayMap.find(TrendOverlayOverlayKey(stock->code));
    return found != overlayMap.end() ? found->second : nullptr;
}

void CCutStockTrend::RegisterOverlay(const StockUserInfo* stock, CDrawTStockTrendAdd* figure) {
    if (stock == nullptr || figure == nullptr)
        return;
    overlayMap.emplace(TrendOverlayOverlayKey(stock->code), figure);
}

// Gives null for a missing instrument, the pane's own record, a record already drawn, or a fourth
// overlay. While there is room, a differing record whose code is already overlaid gets the
// existing figure back instead of a new one.
CDrawTStockTrendAdd* CCutStockTrend::AddOverlay(StockUserInfo* stock, CUOView* view) {
    if (stock == nullptr || TrendOverlaySameRecord(GetStock(), stock))
        return nullptr;
    for (const auto& entry : overlayMap) {
        if (TrendOverlaySameRecord(entry.second->GetOverlayStock(), stock))
            return nullptr;
    }
    if (static_cast<int>(overlayMap.size()) >= kTrendOverlayMostOverlays) {
        CUOBaseMainFrame* frame = GetCurrentMainFrame(view);
        MessageBox(frame != nullptr ? frame->GetFrameWindow() : nullptr, "超出最大叠加支数，不能再叠加！",
                   "叠加提示", MB_ICONWARNING);
        return nullptr;
    }
    // Overlays are drawn on the pane's own valueScale, so its mode is switched here and switched
    // back in RemoveOverlays once none is left.
    CDrawTStockTrend::SwitchScaleMode(&valueScale, &scaleMode, 1);
    if (CDrawTStockTrendAdd* found = FindOverlay(stock))
        return found;
    // Held by raw pointer in m_arFigures, the child list and overlayMap, and as a key of
    // overlaySlots. Its life ends in DeleteOverlayFigure.
    auto* figure = new CDrawTStockTrendAdd(RECT{}, RECT{0, 0, historyMargin, 0}, 0);
    figure->SetParent(this);
    figure->GetGraphics()->AddStyle(kTrendOverlayAxisStyle);
    figure->SetTrendPane(this);
    m_arFigures.push_back(figure);
    AddChild(figure);
    figure->SetView(view);
    figure->AddStyle(kTrendOverlayStyle);
    figure->SetStock(stock);
    figure->SetOverlayStock(stock);
    figure->SetDataCount(pointCount);
    // Read before RegisterOverlay, so the size counts the overlays already there: the first gets
    // 0, the third 2.
    figure->overlayNumber = static_cast<int>(overlayMap.size());
    figure->lineStyle = TrendOverlayOverlayColour(figure->overlayNumber);
    RegisterOverlay(stock, figure);
    // Answers are written at the pane's slot numbers, so the row is as long as the pane has slots.
    // A figure with an empty row is passed over when fed.
    overlaySlots[figure].assign(static_cast<size_t>(std::max(pointCount, 0)), TrendMinuteRecord{0, 0, 0});
    if (trendFigure != nullptr) {
        RECT r{};
        trendFigure->GetRect(&r);
        figure->MoveTo(r);
    }
    zoomStep = -1;
    SetZoomStep(0, view);
    if (CUOBaseMainFrame* frame = GetCurrentMainFrame(view);
        frame != nullptr && frame->GetFrameWindow() != nullptr) {
        CString text;
        text.Format("1&%d", static_cast<int>(overlayMap.size()));
        messages::SendMainWindowText(frame->GetFrameWindow(), main_offset::OverlayCount, text);
    }
    return figure;
}

int CCutStockTrend::OnPaneCommand(int code, LPARAM data) {
    // Only the chooser's code and the formula library's drop carry a notice record; the page's other
    // codes carry other data.
    const auto* record = reinterpret_cast<const PaneNotifyRecord*>(data);
    if (code == kTrendFormulaDropCode)
        return TakeDroppedFormula(record);
    if (code != kTrendOverlayChooserCode)
        return 0;
    // The kind is tested before data is read as a StockUserInfo, as other notices may carry
    // something else.
    if (HasStyle(kTrendOverlayRefusingStyles) || record == nullptr ||
        record->kind != PaneNotifyRecord::kOverlayStock || record->data == nullptr ||
        GetCurrentMainFrame(m_view) == nullptr)
        return 0;
    // Only the code is taken from the notice; the figure is given the record looked up here.
    StockUserInfo* chosen = GetStockByCodeInfo(&static_cast<const StockUserInfo*>(record->data)->code, TRUE);
    if (chosen == nullptr)
        return 0;
    // Overlay minutes are matched by clock time without a date, so another trading day would land
    // on the same slots unnoticed.
    if (GetMarketTradeDate(GetStock()) != GetMarketTradeDate(chosen)) {
        WarnOtherTradingDay();
        return 0;
    }
    // The price axis a drag had set by hand gives way to one that holds every line.
    if (trendFigure != nullptr)
        trendFigure->manualTop = trendFigure->manualBottom = 0;
    CDrawTStockTrendAdd* figure = AddOverlay(chosen, m_view);
    if (figure == nullptr || m_view == nullptr)
        return 0;
    if (trendFigure != nullptr)
        figure->flipped = trendFigure->flipped;
    m_view->RemoveAllObjects();
    AttachToView(m_view, TRUE);
    m_view->RecalcLayout();
    SendAsk();
    return 0;
}

void CCutStockTrend::WarnOtherTradingDay() {
    ::MessageBox(nullptr, "请叠加相同交易周期内商品!", "提示: ", MB_OK);
}

// Returns 1 when the last overlay dropped was of another day, and 0 when it was the pane's own
// instrument or nothing was dropped.
int CCutStockTrend::RemoveOverlaysOfOtherDays() {
    const StockUserInfo* own = GetStock();
    if (own == nullptr)
        return 0;
    const CString ownKey = TrendOverlayOverlayKey(own->code);
    const int tradeDate = GetMarketTradeDate(own);
    // Removal waits until the loop is over, because RemoveOverlay erases from overlayMap and would
    // invalidate the iterator the loop stands on.
    std::vector<StockUserInfo> dropped;
    int lastWasOther = 0;
    for (const auto& [key, overlay] : overlayMap) {
        const StockUserInfo* stock = overlay->GetOverlayStock();
        if (stock == nullptr)
            continue;
        const bool itself = key == ownKey;
        if (itself || GetMarketTradeDate(stock) != tradeDate) {
            dropped.push_back(*stock);
            lastWasOther = itself ? 0 : 1;
        }
    }
    for (const StockUserInfo& stock : dropped)
        RemoveOverlay(&stock);
    return lastWasOther;
}

// Callers erase the overlayMap entry first. Here the pointer leaves the view, both lists and
// overlaySlots before it is deleted. The selection is an overlay number, which may belong to
// another figure after renumbering, so it is reset.
void CCutStockTrend::DeleteOverlayFigure(CDrawTStockTrendAdd* figure) {
    CDrawTStockTrendAdd::SetSelected(-1);
    if (m_view != nullptr)
        m_view->RemoveObject(figure);
    m_arFigures.erase(std::remove(m_arFigures.begin(), m_arFigures.end(), figure), m_arFigures.end());
    m_children.erase(std::remove(m_children.begin(), m_children.end(), figure), m_children.end());
    overlaySlots.erase(figure);
    figure->FreeData();
    delete figure;
}

void CCutStockTrend::RemoveOverlay(const StockUserInfo* stock) {
    CDrawTStockTrendAdd* figure = FindOverlay(stock);
    if (figure == nullptr)
        return;
    overlayMap.erase(TrendOverlayOverlayKey(stock->code));
    DeleteOverlayFigure(figure);
}

// With neither which nor hit given, all overlays go. hit takes the overlay whose number is
// selected. which is compared by address, so an equal copy of a record matches nothing, unlike
// RemoveOverlay, which goes by code.
void CCutStockTrend::RemoveOverlays(const StockUserInfo* which, BOOL hit, BOOL relayout) {
    if (overlayMap.empty()) {
        CDrawTStockTrend::SwitchScaleMode(&valueScale, &scaleMode, 0);
        return;
    }
    const bool all = which == nullptr && !hit;
    for (auto it = overlayMap.begin(); it != overlayMap.end();) {
        CDrawTStockTrendAdd* figure = it->second;
        const bool goes = all || (hit && figure->overlayNumber == CDrawTStockTrendAdd::GetSelected()) ||
                          (which != nullptr && figure->GetOverlayStock() == which);
        if (goes) {
            // Erasing comes before the figure is deleted and gives the next iterator, so the loop
            // goes on from a valid place.
            it = overlayMap.erase(it);
            DeleteOverlayFigure(figure);
        } else {
            ++it;
        }
    }
    // Closes the gap a removal leaves: the two left of three become 0 and 1, in the map's order,
    // with colour entries 7 and 8. AddOverlay counts on this when it takes the map's size as the
    // next free number.
    int number = 0;
    for (auto& entry : overlayMap) {
        entry.second->overlayNumber = number;
        entry.second->lineStyle = TrendOverlayOverlayColour(number);
        ++number;
    }
    CDrawTStockTrend::SwitchScaleMode(&valueScale, &scaleMode, overlayMap.empty() ? 0 : 1);
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    if (relayout && !HasStyle(TrendStyleTick | TrendStyleMultiDay))
        SendAsk();
}

void CCutStockTrend::MoveOverlays(const RECT& rect) {
    for (auto& entry : overlayMap)
        entry.second->MoveTo(rect);
}

void CCutStockTrend::ZoomOverlays(int step, CUOView* view, int visible) {
    for (auto& entry : overlayMap)
        entry.second->SetZoom(step, view, nullptr, visible);
}

// Uses the overlay's own price unit, decimals and previous close, but the pane's valueScale.
void CCutStockTrend::FeedOverlay(CDrawTStockTrendAdd* figure, int filled, int firstChanged, CUOView* view) {
    const StockUserInfo* stock = figure->GetOverlayStock();
    std::vector<TrendMinuteRecord>& records = overlaySlots[figure];
    if (stock == nullptr || records.empty())
        return;
    figure->SetValueLimits(GetCodePriceUnit(&stock->code), GetCodeDecimals(&stock->code), FALSE);
    void* series[] = {records.data()};
    TrendDataPack pack;
    pack.count = std::min(filled, static_cast<int>(records.size()));
    // A quote that arrives with nothing filled passes 0 - 1 = -1 here.
    pack.firstChanged = std::max(firstChanged, 0);
    pack.reference = stock->prevClose;
    figure->OnUpdate(pack.WithSeries(series), &valueScale, view);
    overlayFilled[figure] = pack.count;
}

int CCutStockTrend::OnOverlayAnswer(const AnswerView& received, CUOView* view) {
    if (overlayMap.empty())
        return 0;
    const BYTE* answer = received.Data();
    const int length = received.Length();
    const WORD paneMarket = GetStock() != nullptr ? GetStock()->code.market : 0;
    if (received.Type() == 0x0A01) {
        if (GetBourseInfo(paneMarket) == nullptr)
            return 0;
        // Pushes carry the instruments that moved: each overlay takes its own item or waits.
        for (auto& entry : overlayMap)
            TakeOverlayQuote(entry.second, answer, length, view);
        return 0;
    }
    CDrawTStockTrendAdd* figure = nullptr;
    // Requester and code must both match, so an answer for an instrument the figure does not show
    // is left alone.
    for (auto& entry : overlayMap) {
        if (AskRequesterId(entry.second) == received.Requester() &&
            entry.second->GetOverlayStock() != nullptr &&
            entry.second->GetOverlayStock()->code == received.Code())
            figure = entry.second;
    }
    if (figure == nullptr)
        return 0;
    if (received.Type() == 0x0302)
        return TakeOverlayDay(figure, answer, length, view);
    if ((received.Type() == 0x0304 || received.Type() == 0x0309) &&
        HasStyle(TrendStyleSmall | TrendStyleMultiDay | TrendStyleHistory))
        return figure->OnOverlayAnswer(received.Record(), view, multiDays);
    return 0;
}

// The slot of the pane whose clock minute is the overlay market's minute, from start on; -1 when none.
int CCutStockTrend::FindSlotOfClock(int clock, int start, int end) const {
    // Slots are read as minute indexes of the pane's market, and end itself is not searched. A
    // clock of 571 gives the slot whose own time is 09:31.
    const WORD market = Market();
    for (int s = std::max(start, 0); s < end; ++s) {
        if (TrendOverlayClockMinuteOf(market, s) == clock)
            return s;
    }
    return -1;
}

// Puts one price on the slot of its clock time. Nothing changes when the push lacks the
// instrument, its item is cut short or its minute lies outside the pane's hours.
void CCutStockTrend::TakeOverlayQuote(CDrawTStockTrendAdd* figure, const BYTE* answer, int length,
                                      CUOView* view) {
    const StockUserInfo* stock = figure->GetOverlayStock();
    std::vector<TrendMinuteRecord>& records = overlaySlots[figure];
    const BYTE* entry = nullptr;
    if (stock == nullptr || records.empty() ||
        FindCodeInRecordAnswer(answer, length, &entry, stock->code) < 0 || entry == nullptr)
        return;
    const size_t left = static_cast<size_t>(answer + length - entry);
    const std::optional<WORD> minute = ReadFieldWithin<WORD>(entry, left, kTrendOverlayQuoteMinuteAt);
    const std::optional<LONG> latest = ReadFieldWithin<LONG>(entry, left, kTrendOverlayQuoteLatestAt);
    if (!minute || !latest)
        return;
    const int clock = TrendOverlayClockMinuteOf(stock->code.market, *minute);
    // One day's slots are enough to search; the earlier days are added as an offset afterwards.
    const int match = clock < 0 ? -1 : FindSlotOfClock(clock, 0, std::min(pointsPerDay, pointCount));
    if (match < 0)
        return;
    // Today lies behind the figure's earlier days: two of them with 241 slots each turn slot 5
    // into 487.
    const int offset = static_cast<int>(figure->dayAnswers.size()) * pointsPerDay;
    const int filled = overlayFilled[figure];
    const int target = match + offset;
    if (target >= static_cast<int>(records.size()))
        return;
    // Minutes passed over repeat the last price: with 10 filled and target 14, slots 10 to 13 copy
    // slot 9. With nothing filled, slot 0 takes the new price so that the copies have one to start
    // from.
    if (target - filled > 1) {
        if (filled == 0)
            records[0].price = *latest;
        for (int s = std::max(filled, 1); s < target; ++s)
            records[static_cast<size_t>(s)] = records[static_cast<size_t>(s) - 1];
    }
    records[static_cast<size_t>(target)].price = *latest;
    // The newest minute is drawn too: the count runs one past it.
    FeedOverlay(figure, std::max(filled, target + 1), filled - 1, view);
}

// Rebuilds the row from zeros, so nothing of an earlier answer or another pane length remains.
// Without a main frame, a readable answer or the records of both markets it returns 0 and leaves
// the row as it was.
int CCutStockTrend::TakeOverlayDay(CDrawTStockTrendAdd* figure, const BYTE* answer, int length,
                                   CUOView* view) {
    TrendAnswerItems items;
    const StockUserInfo* stock = figure->GetOverlayStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr ||
        !ReadTrendAnswerItems(answer, length, 0x0302, &items))
        return 0;
    const MarketKindEntry* kind = GetMarketTypeEntry(stock->code.market);
    if (kind == nullptr || GetBourseInfo(stock->code.market) == nullptr || GetBourseInfo(Market()) == nullptr)
        return 0;
    std::vector<TrendMinuteRecord>& records = overlaySlots[figure];
    records.assign(static_cast<size_t>(std::max(pointCount, 0)), TrendMinuteRecord{0, 0, 0});
    figure->SetDataCount(pointCount);
    int count = items.count;
    // -1, also used when the field cannot be read, cuts nothing. Otherwise delay / 60 items are
    // left off the end while the day is incomplete: with 900 and 241 slots, 100 items are below
    // 226 and 85 are used, while 230 are used in full.
    const SHORT delay = ReadFieldWithin<SHORT>(kind, sizeof(MarketKindEntry), 66).value_or(-1);
    if (delay != -1 && items.count < pointsPerDay - delay / 60)
        count = std::max(items.count - delay / 60, 0);
    // Each minute of the overlay lands on the pane's slot of the same clock time; minutes outside
    // the pane's hours are dropped.
    int search = 0;
    int filled = 0;
    // Stops at what the pane itself has filled, so the overlay does not run ahead of the price
    // line.
    const int end = std::min(filledCount, static_cast<int>(records.size()));
    for (int p = 0; p < count; ++p) {
        const int clock = TrendOverlayClockMinuteOf(stock->code.market, p);
        const int slot = clock < 0 ? -1 : FindSlotOfClock(clock, search, end);
        if (slot < 0)
            continue;
        records[static_cast<size_t>(slot)].price = items.Field<LONG>(p, 0);
        // The next minute is looked for from this slot on, so matches go forward and the earlier
        // part is not walked again. A dropped minute leaves the start where it was.
        search = slot;
        filled = slot + 1;
    }
    FeedOverlay(figure, filled, 0, view);
    if (view != nullptr)
        view->RedrawObject(this);
    // Also reached when no minute matched; the figure has then been fed a count of 0.
    return 1;
}
