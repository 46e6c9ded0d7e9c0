// The volume-at-price chart's data side: its instrument, its requests, the answers it takes and how
// ticks become buy and sell volume at each price; selection by keys, wheel and click.
#include "lmr/chart/tables/draw_spread.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_ask.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/tables/trend_pane_link.h"
#include "lmr/settings/public_data.h"

#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr WORD kSpreadDayTicks = 0x0601;
constexpr WORD kSpreadPastTicks = 0x0604;
constexpr WORD kSpreadPushedTicks = 0x0A06;
constexpr WORD kSpreadNumberedTicks = 0x0B09;
constexpr int kSpreadDayAskSize = 28;
constexpr int kSpreadPastAskSize = 44;
// Written as a 16-bit value at byte 28 of the past-day request.
constexpr WORD kSpreadFromTheStart = 0xFFFF;
// Tick lists: a 32-bit count at 16, the 24-byte ticks from 20.
constexpr int kSpreadTickCountOffset = 16;
constexpr int kSpreadTicksOffset = 20;
// Must equal sizeof(TickRecord): SpreadTicksFit checks a packet with this number, while the copies
// that follow take sizeof(TickRecord) bytes per tick.
constexpr int kSpreadTickSize = 24;
// Pushed ticks: blocks from 20, each a code, a 32-bit count and that many ticks.
constexpr int kSpreadBlockHead = 12;
// The 32-byte head of a quote-list item before its real-time record.
constexpr int kSpreadQuotePrefix = 32;
constexpr int kSpreadHandleReach = 6;
// The page style that keeps the framework's bit 0x400 on the chart.
constexpr int kSpreadPageStyleBit = 1;

// Only the top four bits decide, so 0x2101 counts as Hong Kong and 0x1101 does not.
bool SpreadIsHongKong(WORD market) {
    return (market & 0xF000) == 0x2000;
}

// The sum is done in 64 bits, so a huge count from the packet cannot wrap round and pass. With a
// length of 68 and ticks from 20, a count of 2 fits exactly (20 + 48) and 3 is refused because it
// would need 92. Negative counts are refused too, which callers rely on before sizing a vector.
bool SpreadTicksFit(int length, long long offset, long long count) {
    return count >= 0 && offset >= 0 && offset + kSpreadTickSize * count <= length;
}

// Bid and ask of the first level in a quote record, by market class; false for an index, whose
// quote makes no tick.
bool SpreadBestPrices(WORD market, const BoundedBytes& quote, LONG* bid, LONG* ask) {
    if (IsIndexMarket(market))
        return false;
    // The ask sits at a different offset in each market class, so reading with the wrong row would
    // pair the bid with an unrelated field.
    switch (market & 0xF000) {
    case 0x4000:
    case 0x5000:
        *bid = quote.Field<LONG>(24);
        *ask = quote.Field<LONG>(32);
        return true;
    case 0x8000:
        *bid = quote.Field<LONG>(16);
        *ask = quote.Field<LONG>(20);
        return true;
    default:
        *bid = quote.Field<LONG>(24);
        *ask = quote.Field<LONG>(64);
        return true;
    }
}

} // namespace

CDrawSpread::CDrawSpread(const RECT& rect, const RECT& margins) : CUODrawObj(rect), m_margins(margins) {
    PlacePlot();
    if (!GetPublicData()->TestWindowStyle(kSpreadPageStyleBit))
        RemoveStyle(kOutsideHongKongStyle);
    SetHelpText("[商品-右小图价]");
}

CDrawSpread::~CDrawSpread() = default;

void CDrawSpread::Serialize(CArchive&) {}

// Derives the plot from m_rect, so it has to run again whenever that rectangle changes. A
// rectangle of 0,0,300,700 with margins 60,30,30,40 gives a plot of 60,30,270,660. An empty
// rectangle with the same margins would end at -30 and -40, so both axes collapse to 0.
void CDrawSpread::PlacePlot() {
    m_plot = RECT{m_rect.left + m_margins.left, m_rect.top + m_margins.top, m_rect.right - m_margins.right,
                  m_rect.bottom - m_margins.bottom};
    if (m_plot.right < 0)
        m_plot.left = m_plot.right = 0;
    if (m_plot.bottom < 0)
        m_plot.top = m_plot.bottom = 0;
}

// A null stock keeps the current instrument. The levels are not touched here; the next tick list
// replaces them. The style bit is set or removed each time, because the previous instrument may
// have been of the other kind.
void CDrawSpread::SetStock(const StockUserInfo* stock, int, CUOView*) {
    if (stock == nullptr)
        return;
    m_stock.CopyFrom(stock);
    m_priceUnit = GetPriceUnit(&m_stock.code);
    m_priceDecimals = GetPriceDecimals(&m_stock.code);
    m_volumeUnit = GetVolumeUnitOfCode(&m_stock.code, 0);
    if (SpreadIsHongKong(m_stock.code.market))
        RemoveStyle(kOutsideHongKongStyle);
    else
        AddStyle(kOutsideHongKongStyle);
}

// Drops the levels only. The running total that volumes are measured against is reset by
// Accumulate on a fresh start.
void CDrawSpread::ClearData() {
    m_levels.clear();
}

BOOL CDrawSpread::SetRect(const RECT& rect, CUOView* view) {
    if (!CUODrawObj::SetRect(rect, view))
        return FALSE;
    // Comes after the base call, which may refuse the rectangle, because the plot is computed from
    // m_rect.
    PlacePlot();
    m_oldRect = m_rect;
    RecalcGrid();
    return TRUE;
}

BOOL CDrawSpread::OnMouseWheel(UINT, short delta, int x, int y) {
    if (x < m_rect.left || x >= m_rect.right || y < m_rect.top || y >= m_rect.bottom)
        return FALSE;
    // One notch is 120. The division truncates, so a delta of 240 makes two steps and one of 60
    // makes none, though the wheel is still reported as used inside the rectangle.
    const int steps = delta / 120;
    // Each notch is played as an arrow key, so the wheel shows the selection and wraps round the
    // ends just as the keys do.
    for (int i = 0; i < std::abs(steps); ++i)
        OnKeyDown(steps > 0 ? VK_UP : VK_DOWN, 1, 0, m_view);
    return TRUE;
}

// Returns a newly made buffer that the caller has to release. The request takes one of two forms,
// by the history style: 28 bytes for the day, or 44 bytes with a start marker and a date for a
// past day.
BYTE* CDrawSpread::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int,
                           std::vector<StockUserInfo*>*, AskPacketList*, std::vector<int>*) {
    // Without a stock from the caller the request is for the chart's own instrument.
    const StockUserInfo* stock = stockOut != nullptr && *stockOut != nullptr ? *stockOut : &m_stock;
    if (!HasStyle(kHistoryStyle)) {
        if (outLength != nullptr)
            *outLength = kSpreadDayAskSize;
        return NewCodeAsk(kSpreadDayAskSize, kSpreadDayTicks, serial, this, stock->code, 1);
    }
    // A past-day request empties the chart at once, so the levels of another day are not shown
    // while the answer is under way. A day request leaves them until its list arrives.
    ClearData();
    BYTE* ask = NewCodeAsk(kSpreadPastAskSize, kSpreadPastTicks, serial, this, stock->code, 3);
    std::memcpy(ask + 28, &kSpreadFromTheStart, sizeof kSpreadFromTheStart);
    DWORD date = 0;
    // The cast goes across from the view's current cut to the trend interface. It yields null when
    // there is no view, no current cut or a cut without that interface, and the date then stays 0.
    if (auto* trend = dynamic_cast<TrendPaneLink*>(m_view != nullptr ? m_view->GetCurrentCut() : nullptr))
        date = trend->GetShownDate();
    std::memcpy(ask + 32, &date, sizeof date);
    if (outLength != nullptr)
        *outLength = kSpreadPastAskSize;
    return ask;
}

// Sorts answers by a chain of checks: the serial must be current, quotes branch off, and the rest
// must be for this instrument before the type picks a reader.
void CDrawSpread::OnAnswer(const AnswerView& received, CUOView*) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (!IsCurrentAskSerial(packet, length))
        return;
    const bool history = HasStyle(kHistoryStyle) != 0;
    if (IsAnswerType(packet, length, 0)) {
        // Quotes skip the instrument check below because TakeQuote looks for the chart's own item
        // in the list. Hong Kong is left out because Accumulate takes volumes there as single
        // trades, so a quote's running total would be added whole each time.
        if (!history && !SpreadIsHongKong(m_stock.code.market))
            TakeQuote(packet, length);
        return;
    }
    if (!IsAnswerForStock(packet, length, &m_stock))
        return;
    switch (received.Type()) {
    case kSpreadDayTicks:
    case kSpreadPastTicks:
        // A day list that arrives in history mode must not replace the past day's levels. Outside
        // history mode both list types are read.
        if (history && received.Type() != kSpreadPastTicks)
            return;
        TakeTickList(packet, length);
        break;
    case kSpreadPushedTicks:
    case kSpreadNumberedTicks:
        // Pushes belong to the current day and would mix its trades into a past one.
        if (!history)
            TakePushedTicks(packet, length);
        break;
    default:
        break;
    }
}

void CDrawSpread::TakeTickList(const BYTE* packet, int length) {
    if (length < kSpreadTicksOffset)
        return;
    const LONG count =
        ReadFieldWithin<LONG>(packet, static_cast<size_t>(length), kSpreadTickCountOffset).value_or(0);
    // Checked before anything is cleared, so a list that does not fit its packet leaves the
    // present levels in place.
    if (!SpreadTicksFit(length, kSpreadTicksOffset, count))
        return;
    // Needed for an empty list as well: Accumulate returns at once on a count of 0 and would leave
    // the old levels standing.
    ClearData();
    // The past day's reference comes from a variable shared outside this object. A value of 0
    // makes Accumulate fall back to the previous close.
    const LONG reference = HasStyle(kHistoryStyle) ? historyReferencePrice : 0;
    // The ticks are copied out because they start at byte 20 of a raw buffer, which need not be
    // aligned for TickRecord.
    std::vector<TickRecord> ticks(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(ticks.data(), packet + kSpreadTicksOffset, ticks.size() * sizeof(TickRecord));
    Accumulate(ticks.data(), count, TRUE, reference);
}

// Steps through the blocks until one carries the chart's code, adds its ticks and stops there. A
// block with 2 ticks takes 12 + 48 bytes, so after one at 20 the next starts at 80.
void CDrawSpread::TakePushedTicks(const BYTE* packet, int length) {
    long long offset = kSpreadTicksOffset;
    while (offset + kSpreadBlockHead <= length) {
        CodeInfo code{};
        std::memcpy(&code, packet + offset, sizeof code);
        // A count that cannot be read becomes -1, which the fit check refuses, so the walk ends
        // there.
        const LONG count =
            ReadFieldWithin<LONG>(packet, static_cast<size_t>(length), static_cast<size_t>(offset) + 8)
                .value_or(-1);
        if (!SpreadTicksFit(length, offset + kSpreadBlockHead, count))
            return;
        if (IsSameCode(&code, &m_stock.code)) {
            std::vector<TickRecord> ticks(static_cast<size_t>(count));
            if (count > 0)
                std::memcpy(ticks.data(), packet + offset + kSpreadBlockHead,
                            ticks.size() * sizeof(TickRecord));
            Accumulate(ticks.data(), count, FALSE, 0);
            return;
        }
        // The count is known to be zero or more here, so the offset grows by at least 12 and the
        // loop must end.
        offset += kSpreadBlockHead + static_cast<long long>(kSpreadTickSize) * count;
    }
}

// Turns a quote into a single tick whose volume is the day's total so far. Accumulate keeps only
// the growth: after a total of 10000, a quote of 10300 adds 300 and the same quote again adds
// nothing.
void CDrawSpread::TakeQuote(const BYTE* packet, int length) {
    const BYTE* item = nullptr;
    if (FindQuoteItem(packet, length, m_stock.code, &item) < 0)
        return;
    const BoundedBytes quote = BoundedBytes(item, static_cast<size_t>(packet + length - item))
                                   .Part(kSpreadQuotePrefix, static_cast<size_t>(length));
    TickRecord tick{};
    if (!SpreadBestPrices(m_stock.code.market, quote, &tick.bid, &tick.ask))
        return;
    tick.price = quote.Field<LONG>(12);
    tick.volume = quote.Field<DWORD>(16);
    Accumulate(&tick, 1, FALSE, 0);
}

// The smallest price step in stored units: a unit of 1000 with 2 decimals gives 10.
LONG CDrawSpread::PriceTick() const {
    if (m_priceDecimals < 1)
        return 1;
    return static_cast<LONG>(m_priceUnit / std::pow(10.0, m_priceDecimals));
}

// Keeps the list sorted from the highest price down without duplicates. With levels at 10300 and
// 10200, a price of 10250 is inserted between them. The returned pointer holds only until the next
// insertion, which may move the levels.
CDrawSpread::Level* CDrawSpread::FindOrAddLevel(LONG price) {
    const auto at = std::lower_bound(m_levels.begin(), m_levels.end(), price,
                                     [](const Level& level, LONG wanted) { return level.price > wanted; });
    if (at != m_levels.end() && at->price == price)
        return &*at;
    return &*m_levels.insert(at, Level{price, 0, 0});
}

void CDrawSpread::Accumulate(const TickRecord* ticks, int count, BOOL fresh, LONG reference) {
    // Without a main frame for the view the ticks are dropped and no state changes.
    if (count <= 0 || GetCurrentMainFrame(m_view) == nullptr)
        return;
    m_priceUnit = GetCodePriceUnit(&m_stock.code);
    m_priceDecimals = GetCodeDecimals(&m_stock.code);
    m_referencePrice = reference != 0 ? reference : m_stock.prevClose;
    if (fresh) {
        m_lastCumulative = 0;
        // Has to be read before the clearing. The early redraw matters when no tick adds a level,
        // because the method then returns before its last redraw.
        const bool hadLevels = !m_levels.empty();
        ClearData();
        if (hadLevels && m_view != nullptr)
            m_view->RedrawObject(this);
    }
    // Hong Kong ticks carry their own volume. Elsewhere the field is the day's total, so totals of
    // 100, 250, 250 and 400 count as trades of 100, 150, none and 150.
    const bool ownVolumes = SpreadIsHongKong(m_stock.code.market);
    for (int i = 0; i < count; ++i) {
        const TickRecord& tick = ticks[i];
        const auto field = static_cast<LONG>(tick.volume);
        // Skipped before the running total is stored; otherwise a zero would reset it and the next
        // tick would add the whole day's volume again.
        if (field == 0)
            continue;
        const long long traded = ownVolumes ? field : static_cast<long long>(field) - m_lastCumulative;
        // Stored even when the total falls, so later growth is measured from the new figure: 500,
        // 480, 520 counts 500, nothing, then 40.
        m_lastCumulative = field;
        if (traded < 1)
            continue;
        Level* level = FindOrAddLevel(tick.price);
        // The bid is tested first, so a tick whose bid and ask both equal its price counts as
        // sold.
        if (tick.price == tick.bid) {
            level->sell += traded;
        } else if (tick.price == tick.ask) {
            level->buy += traded;
        } else {
            // Widened before subtracting, so that prices far apart cannot overflow 32 bits.
            const long long toBid = std::llabs(static_cast<long long>(tick.price) - tick.bid);
            const long long toAsk = std::llabs(static_cast<long long>(tick.price) - tick.ask);
            // A trade midway is shared by whole halves: 301 gives 150 to each side and the odd
            // unit is not counted.
            if (toBid == toAsk) {
                level->sell += traded / 2;
                level->buy += traded / 2;
            } else if (toBid < toAsk) {
                level->sell += traded;
            } else {
                level->buy += traded;
            }
        }
    }
    if (m_levels.empty())
        return;
    Rescale();
    RecalcGrid();
    if (m_view != nullptr)
        m_view->RedrawObject(this);
}

// The largest volume and the largest distance from the reference, which never falls below half the
// rows' worth of price ticks, so a quiet day still spans a readable scale.
void CDrawSpread::Rescale() {
    // With a reference of 10000, 20 rows and a price step of 10, the top is at least 10100, a
    // distance of 100. A level at 10250 widens the half range to 250.
    const double floorTop =
        std::floor(m_referencePrice + (m_rowCount / 2) * static_cast<double>(PriceTick()) + 0.5);
    const auto floor = static_cast<LONG>(static_cast<long long>(floorTop) - m_referencePrice);
    m_maxVolume = 0;
    long long range = 0;
    for (const Level& level : m_levels) {
        m_maxVolume = std::max({m_maxVolume, level.sell, level.buy});
        // The distance is taken without its sign, because one half range serves both sides of the
        // reference.
        range = std::max(range, std::llabs(static_cast<long long>(level.price) - m_referencePrice));
    }
    m_halfRange = static_cast<LONG>(std::max<long long>(range, floor));
}

RECT CDrawSpread::GetHandleRect(int handle, CUOView* view) {
    POINT point{};
    GetHandlePoint(&point, handle);
    // The reach is added in device coordinates and the square converted back, so a handle stays
    // the same size on screen at any zoom. Without a view the point is used as it is.
    if (view != nullptr)
        view->LogicalToDevicePoint(&point);
    RECT square{point.x - kSpreadHandleReach, point.y - kSpreadHandleReach, point.x + kSpreadHandleReach,
                point.y + kSpreadHandleReach};
    if (view != nullptr)
        view->DeviceToLogicalRect(&square);
    return square;
}

int CDrawSpread::HitTestHandles(int x, int y, CUOView* view, int message, int) {
    // Handles are tried first, so a press on one does not also move the selection. Other messages
    // never change the selection.
    for (int handle = 1; handle <= 8; ++handle) {
        const RECT square = GetHandleRect(handle, view);
        if (x >= square.left && x < square.right && y >= square.top && y < square.bottom)
            return handle;
    }
    if (message == WM_LBUTTONDOWN && x >= m_rect.left && x < m_rect.right && y >= m_rect.top &&
        y < m_rect.bottom)
        SelectAtY(y);
    return 0;
}

// The level nearest the price under the pointer (the lower one on a tie); below the lowest level the
// last one, above the highest none. A single level has no neighbour and stays unselectable.
void CDrawSpread::SelectAtY(int y) {
    const int height = m_plot.bottom - m_plot.top;
    // Selection reads what was last drawn, so the price list must reach the last bar index before
    // it is used for lookups.
    if (height <= 0 || m_lastBarIndex < 1 || static_cast<int>(m_barPrice.size()) <= m_lastBarIndex)
        return;
    // The inverse of the price scale, in doubles so the fraction survives. In a plot from 30 to
    // 660 showing 9700 to 10300, y = 345 lies halfway up and gives 10000.
    const auto price = static_cast<LONG>(static_cast<double>(m_plot.bottom - y) / height *
                                             (static_cast<double>(m_topPrice) - m_bottomPrice) +
                                         m_bottomPrice);
    int selected = -1;
    if (price < m_barPrice[static_cast<size_t>(m_lastBarIndex)]) {
        selected = m_lastBarIndex;
    } else {
        for (int i = 0; i < m_lastBarIndex; ++i) {
            const LONG high = m_barPrice[static_cast<size_t>(i)];
            const LONG low = m_barPrice[static_cast<size_t>(i) + 1];
            if (price <= high && price >= low) {
                // Between 10020 and 10000, a price of 10015 picks the upper level (5 against 15),
                // while 10010 picks the lower one.
                selected = high - price < price - low ? i : i + 1;
                break;
            }
        }
    }
    if (selected < 0)
        return;
    m_cursorShown = TRUE;
    m_cursorIndex = selected;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
}

// The index runs from the highest price at 0 to the lowest at m_lastBarIndex. A key left unhandled
// goes on to the base class.
BOOL CDrawSpread::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    bool handled = true;
    switch (key) {
    case VK_ESCAPE:
        // Escape is used up only when there is a selection to hide; otherwise the base class gets
        // it.
        handled = m_cursorShown != 0;
        m_cursorShown = FALSE;
        break;
    case VK_END:
        handled = m_cursorShown != 0;
        if (handled)
            m_cursorIndex = m_lastBarIndex;
        break;
    case VK_HOME:
        handled = m_cursorShown != 0;
        if (handled)
            m_cursorIndex = 0;
        break;
    case VK_UP:
        // Moves towards higher prices and wraps from 0 to the last level. The first press only
        // shows the selection, starting at the lowest price.
        if (m_cursorShown)
            m_cursorIndex = m_cursorIndex - 1 < 0 ? m_lastBarIndex : m_cursorIndex - 1;
        else if (m_lastBarIndex != 0) {
            m_cursorShown = TRUE;
            m_cursorIndex = m_lastBarIndex;
        }
        break;
    case VK_DOWN:
        // The mirror of VK_UP: it starts at the highest price and wraps from the last level to 0.
        if (m_cursorShown)
            m_cursorIndex = m_cursorIndex + 1 > m_lastBarIndex ? 0 : m_cursorIndex + 1;
        else if (m_lastBarIndex != 0) {
            m_cursorShown = TRUE;
            m_cursorIndex = 0;
        }
        break;
    default:
        handled = false;
        break;
    }
    if (view != nullptr)
        view->RedrawObject(this);
    return handled ? TRUE : CUODrawObj::OnKeyDown(key, repeat, flags, view);
}
