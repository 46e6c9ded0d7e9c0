// The trend pane's detail box: while the cross cursor is up it reads out the cursor's minute (date,
// time, price, average, change, change ratio, volume and holding), each text led by the marker that
// colours it, and it waits hidden in the price chart's axis column.
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/cut_trend/minute_stamp_parts.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/trend_market_tests.h"

#include "common/stock/market_words.h"
#include "common/stock/stock_user_info.h"

#include <cstdlib>

namespace {

// Turns the slot under the cross cursor into raw values and then into the texts of the info box.
// ShowCursorValues picks the slot, hides the box when the cursor is on no filled slot, and
// otherwise hands a TrendCursorRecord to ShowCursorRecord. That one measures the change from
// CursorBasePrice, has EnsureCursorBox provide the box for the wanted layout and only then fills
// it. The steps share m_pInfoBox and m_dwInfoBoxFlags: different flags mean the old box is deleted
// and a new one is built and docked.
constexpr DWORD kCursorBoxIndexFlags = 0x1;
constexpr DWORD kCursorBoxForexFlags = 0x40;
constexpr DWORD kCursorBoxFlags = 0x100;
constexpr int kCursorChangeFlags = 384;
constexpr int kCursorPercentFlags = 4;
constexpr int kCursorForexPercentFlags = 260;
constexpr WORD kCursorForexClass = 0x8000;

} // namespace

// The last source with a value wins, and zero counts as no value. With a listed close of 10000, an
// override of 10100 in class 0x4000 and a history close of 9900, the history style gives 9900 and
// the other styles 10100. The stock is dereferenced unchecked, so callers test GetStock first, as
// ShowCursorRecord does.
int CCutStockTrend::CursorBasePrice() const {
    const StockUserInfo* stock = const_cast<CCutStockTrend*>(this)->GetStock();
    int base = ListedPreviousClose(*stock);
    const WORD market = Market();
    const WORD cls = MarketClassOf(market);
    if ((cls == 0x4000 || cls == 0x5000 || IsOverrideBaseMarket(market)) && prevCloseOverride != 0)
        base = prevCloseOverride;
    if (HasStyle(TrendStyleHistory) && trendHead.head.day.prevClose != 0)
        base = trendHead.head.day.prevClose;
    return base;
}

void CCutStockTrend::EnsureCursorBox(DWORD flags) {
    // The strip bit is carried over from the current flags; otherwise a caller that leaves it out
    // would force a rebuild and lose the strip.
    flags |= m_dwInfoBoxFlags & kBoxStrip;
    if (m_pInfoBox != nullptr && flags == m_dwInfoBoxFlags)
        return;
    if (m_pInfoBox != nullptr) {
        // The view has to drop its pointer before the box is deleted.
        m_view->RemoveObject(m_pInfoBox);
        delete m_pInfoBox;
        m_pInfoBox = nullptr;
    }
    m_dwInfoBoxFlags = flags;
    EnsureInfoBox(flags);
    PlaceCursorBox();
}

void CCutStockTrend::PlaceCursorBox() {
    if (m_pInfoBox == nullptr || HasFloatingBox() || trendFigure == nullptr ||
        trendFigure->GetGraphics() == nullptr)
        return;
    // Docked in the axis column the price labels leave on the left, or on the right when they stand there.
    RECT chart{};
    trendFigure->GetRect(&chart);
    const CRect margins = trendFigure->GetGraphics()->GetAxisMargins();
    // With chart.left 0 and a left margin of 50 the box spans x 2 to 49; with no left margin,
    // chart.right 800 and a right margin of 50, it spans 751 to 798.
    const RECT column =
        margins.left > 0
            ? RECT{chart.left + 2, chart.top + margins.top, chart.left + margins.left - 1, chart.bottom}
            : RECT{chart.right - margins.right + 1, chart.top + margins.top, chart.right - 2, chart.bottom};
    m_pInfoBox->SetRect(column, m_view);
}

void CCutStockTrend::ShowCursorValues() {
    const StockUserInfo* stock = GetStock();
    if (minutes.empty() || stock == nullptr || m_view == nullptr)
        return;
    // The bound is filledCount, not the size of minutes: with 30 filled slots index 29 is still
    // shown and index 30 hides the box.
    if (GetCursorMode() == 0 || cursorIndex < 0 || cursorIndex >= filledCount) {
        ShowInfoBox(FALSE, RECT{});
        if (m_pInfoBox != nullptr)
            m_view->RedrawObject(this);
        return;
    }
    const auto slot = static_cast<size_t>(cursorIndex);
    TrendCursorRecord record;
    if (!GetSlotDateTime(cursorIndex, &record.time))
        return;
    // The slot's link ends in the seconds, so 93005 gives 5; the time stamp itself is read only
    // down to the minute.
    if (HasStyle(TrendStyleTick))
        record.second = static_cast<int>(SlotLink(minutes[slot]) % 100);
    record.price = minutes[slot].price;
    // The side arrays may be shorter than minutes, so a slot they do not reach reads as 0.
    record.average = slot < minuteAvgPrice.size() ? minuteAvgPrice[slot] : 0;
    record.holding = slot < minuteHolding.size() ? minuteHolding[slot] : 0;
    // Volume is shown in whole hands: 250 with a hand size of 100 gives 2. Indexes, and stocks
    // with no positive hand size, divide by 1, which also avoids a division by zero.
    const int hands = IsStockIndexMarket(Market()) || handSize <= 0 ? 1 : handSize;
    record.volume = slot < minuteVolume.size() ? minuteVolume[slot] / hands : 0;
    ShowCursorRecord(record);
}

void CCutStockTrend::ShowCursorRecord(const TrendCursorRecord& record) {
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr || GetCurrentMainFrame(m_view) == nullptr)
        return;
    const int base = CursorBasePrice();
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    const WORD market = Market();
    const bool forex = MarketClassOf(market) == kCursorForexClass;
    const MinuteStampParts at = MinuteStampPartsOf(record.time);
    // A minute without a price shows no change rather than a fall by the whole base.
    const LONG change = record.price > 0 ? record.price - base : 0;
    CStringArray texts;
    CString text;
    if (IsStockIndexMarket(market) && HasFloatingBox()) {
        // The strip of an index: time, level, change and volume.
        const int tradeDate = GetMarketTradeDate(stock);
        // The stamp's parts are packed like the trade date, so 5 January 2024 becomes 20240105. A
        // minute of another day shows the raw stamp instead of a clock time.
        if (tradeDate == at.Year() * 10000 + at.month * 100 + at.day)
            text.Format("+%02d:%02d", at.hour, at.minute);
        else
            text.Format("+%ld", record.time);
        texts.Add(text);
        texts.Add(CUODrawObj::FormatLong(record.price, base, unit, decimals, 0));
        texts.Add(CUODrawObj::FormatLong(change, 0, unit, decimals, kCursorChangeFlags));
        texts.Add(CUODrawObj::FormatLong(record.volume, 0, 1, 0, 0));
        // The box must exist in this layout before the texts go in, since a change of flags
        // replaces it.
        EnsureCursorBox(kCursorBoxIndexFlags);
        UpdateInfoBox(texts, 0, m_view);
        return;
    }
    // The first matching style decides the date, so a tick chart shows month and day even if
    // another style is set too.
    if (HasStyle(TrendStyleTick)) {
        text.Format("+%02d-%02d", at.month, at.day);
    } else if (HasStyle(TrendStyleHistory)) {
        const LONG shown = trendHead.head.day.date;
        // 20240105 splits into 24, 01 and 05.
        text.Format("+%02d-%02d-%02d", shown / 10000 % 100, shown / 100 % 100, shown % 100);
    } else if (HasStyle(TrendStyleMultiDay)) {
        text.Format("+%02d-%02d-%02d", at.Year() % 100, at.month, at.day);
    } else {
        const int tradeDate = GetMarketTradeDate(stock);
        // Only the year comes from the trade date; month and day stay the stamp's, and a zero
        // trade date falls back to the stamp's year.
        const int year = tradeDate != 0 ? tradeDate / 10000 : at.Year();
        text.Format("+%02d-%02d-%02d", year % 100, at.month, at.day);
    }
    texts.Add(text);
    if (HasStyle(TrendStyleTick))
        text.Format("+%02d:%02d:%02d", at.hour, at.minute, record.second);
    else
        text.Format("+%02d:%02d", at.hour, at.minute);
    texts.Add(text);
    texts.Add(CUODrawObj::FormatLong(record.price, base, unit, decimals, 0));
    texts.Add(CUODrawObj::FormatLong(record.average, base, unit, decimals, 0));
    texts.Add(CUODrawObj::FormatLong(change, 0, unit, decimals, kCursorChangeFlags));
    // The base goes in as a magnitude, so the sign comes from the change alone: base 10000 and
    // price 10030 pass 3000.0 and 10000.
    CUODrawObj::FormatDouble(change * 100.0, 0, std::abs(base), 2, text,
                             forex ? kCursorForexPercentFlags : kCursorPercentFlags);
    texts.Add(text);
    // Forex ends after six texts, the others after eight, and the flags passed below have to match
    // that count.
    if (!forex) {
        texts.Add(CUODrawObj::FormatLong(record.volume, 0, 1, 0, 0));
        texts.Add(CUODrawObj::FormatLong(record.holding, 0, 1, 0, 0));
    }
    EnsureCursorBox(forex ? kCursorBoxForexFlags : kCursorBoxFlags);
    UpdateInfoBox(texts, 0, m_view);
}
