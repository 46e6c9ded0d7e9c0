/*
 * Lays another instrument's minute line over a trend chart and keeps that instrument's earlier
 * days. An answer is checked, its date is settled against the trade dates of the market, and the
 * day then goes either into the current day or into the cache of past days. Setting the overlay's
 * instrument computes the bounds of its trading day, which decide later whether the day is over
 * and whether an answer may move the dates on. The selected overlay's number is one static value
 * shared by all overlays, with -1 for none.
 */
#include "lmr/chart/trend/draw_trend_overlay.h"

#include "lmr/chart/framework/uo_view.h"

#include "common/config/comm_notify_record.h"
#include "common/config/hq_time_man.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/market_kind.h"
#include "common/stock/minute_axis.h"
#include "common/stock/stock_lookup.h"
#include "common/store/code_table_file.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kFuturesClass = 0x4000;
constexpr DWORD kReplayStyle = 0x800000;
constexpr int kWholeDayMinutes = 1440;
constexpr int kLastSecond = 59;
constexpr time_t kOneDay = 24 * 60 * 60;
constexpr int kCodeOffset = 8;
// A market whose trading periods make this kind keeps list A's night session on the next day.
constexpr int kNightPeriodKind = 6;

// In these tables the group lists are compared with the market's group, the word lists with the
// exact market word.
constexpr WORD kNightDateGroups[] = {0x5900, 0x5380, 0x4400, 0x5D80, 0x5DD0, 0x5DE0, 0x5E10, 0x5E20};
constexpr WORD kListAGroups[] = {0x5900, 0x5DE0, 0x5DA0, 0x5E10, 0x5E20, 0x5D80};
constexpr WORD kListAWords[] = {0x5380, 0x53A0, 0x4400, 0x4401, 0x4402, 0x4403, 0x4404, 0x4281,
                                0x4282, 0x4283, 0x4285, 0x4287, 0x4288, 0x428B, 0x428C};
constexpr WORD kListBGroups[] = {0x4180, 0x4380, 0x5D90, 0x5DD0};
constexpr WORD kListBWords[] = {0x4284, 0x4286, 0x4289, 0x428A};

SHORT& SelectedOverlay() {
    static SHORT selected = -1;
    return selected;
}

template <size_t N> bool Holds(const WORD (&list)[N], WORD value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

bool InNightList(const WORD* groupsBegin, const WORD* groupsEnd, const WORD* wordsBegin, const WORD* wordsEnd,
                 WORD market) {
    return std::find(groupsBegin, groupsEnd, GetMarketGroup(market)) != groupsEnd ||
           std::find(wordsBegin, wordsEnd, market) != wordsEnd;
}

bool InListA(WORD market) {
    return InNightList(std::begin(kListAGroups), std::end(kListAGroups), std::begin(kListAWords),
                       std::end(kListAWords), market);
}

bool InListB(WORD market) {
    return InNightList(std::begin(kListBGroups), std::end(kListBGroups), std::begin(kListBWords),
                       std::end(kListBWords), market);
}

bool KeepsOwnTradeDate(WORD market) {
    return IsSameClass(market, kFuturesClass) || Holds(kNightDateGroups, GetMarketGroup(market));
}

// The number of trading periods the market's kind uses.
int TradingPeriodKind(WORD market) {
    int count = 0;
    const TradingPeriod* periods = GetTradingPeriods(market, &count);
    if (periods == nullptr)
        return 0;
    // A negative opening time marks an unused period and isn't counted.
    return static_cast<int>(
        std::count_if(periods, periods + count, [](const TradingPeriod& p) { return p.open >= 0; }));
}

// Trading minutes of a kind entry: 241 without one, one more for a count ending in 9.
int MinutesOfKind(WORD market) {
    const MarketKindEntry* entry = GetMarketTypeEntry(market);
    const int minutes = entry != nullptr ? entry->totalMinutes : 0;
    if (minutes < 1)
        return TrendHistoryRecord::kDayPoints;
    // For example, 239 minutes become 240, while 240 and 241 stay as they are.
    return minutes % 10 == 9 ? minutes + 1 : minutes;
}

LONG OwnTradeDate(WORD market) {
    const CUOBourseInfo* own = FindBourseInfo(market);
    return own != nullptr ? own->tradeDate : 0;
}

LONG BourseTradeDate(WORD market) {
    const CUOBourseInfo* bourse = GetBourseInfo(market);
    return bourse != nullptr ? bourse->tradeDate : 0;
}

// The clock time of another date at the same time of day.
time_t MoveToDate(time_t when, LONG date) {
    const CTime at(when);
    // The date is a decimal yyyymmdd number, split by division; hour, minute and second come from
    // the old time.
    return CTime(date / 10000, date / 100 % 100, date % 100, at.GetHour(), at.GetMinute(), at.GetSecond())
        .GetTime();
}

} // namespace

CDrawTStockTrendAdd::CDrawTStockTrendAdd(const RECT& rect, const RECT& margins, DWORD style)
    : CDrawTStockTrend(rect, margins, style), clock([] { return std::time(nullptr); }) {
    currentDay.Init();
}

CDrawTStockTrendAdd::~CDrawTStockTrendAdd() {
    // A removed overlay leaves no selection behind.
    if (IsSelected())
        SetSelected(-1);
}

void CDrawTStockTrendAdd::ReleaseSeriesBuffers() {
    for (std::vector<int>& buffer : seriesBuffers) {
        // Clearing alone keeps the capacity; the shrink asks for the memory back as well.
        buffer.clear();
        buffer.shrink_to_fit();
    }
}

void CDrawTStockTrendAdd::MoveTo(RECT rect) {
    // The qualified call goes straight to the intraday figure and passes by the direct base class.
    CIntradayFigure::MoveTo(rect);
}

BOOL CDrawTStockTrendAdd::OnLButtonDown(UINT, int, int, CUOView*) {
    // A press on the figure is left unhandled; selection happens through HitTitle.
    return FALSE;
}

BOOL CDrawTStockTrendAdd::IsSelected() const {
    return SelectedOverlay() == overlayNumber;
}

void CDrawTStockTrendAdd::SetSelected(SHORT number) {
    SelectedOverlay() = number;
}

SHORT CDrawTStockTrendAdd::GetSelected() {
    return SelectedOverlay();
}

int CDrawTStockTrendAdd::HitTitle(DWORD packed, int x, int y) {
    // The low word is the title's left edge, read as signed because it may be negative, and the
    // high word its width. A packed value of 0x0032000A means left 10 and width 50, so x from 10
    // to 59 hits.
    const int left = static_cast<SHORT>(LOWORD(packed));
    const int width = HIWORD(packed);
    const int top = graphics->GetTitleRect().top;
    if (x < left || x >= left + width || y < top || y >= top + kTitleHitHeight)
        return 0;
    SetSelected(static_cast<SHORT>(overlayNumber));
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    return 1;
}

void CDrawTStockTrendAdd::Draw(CDC* dc, CUOView* /*view*/) {
    if (!shown || dataCount < 1)
        return;
    const int n = VisibleSpan();
    double top = 0, bottom = 0;
    BeginScaledDraw(dc, &top, &bottom);
    // Works on a copy, so the wider pen never gets into lineStyle. Widths 0 and 1 both become 2,
    // and 3 becomes 4.
    ColorProperty style;
    style.CopyFrom(lineStyle);
    // The selected overlay stands out by a wider pen.
    if (IsSelected())
        style.width = std::max<LONG>(style.width, 1) + 1;
    DrawRecordLine(priceRecords, n, top, bottom, style);
    graphics->EndDraw();
}

void CDrawTStockTrendAdd::SetOverlayStock(const StockUserInfo* record) {
    // A null record leaves the present instrument and its day bounds in place.
    if (record == nullptr)
        return;
    overlayStock = std::make_unique<StockUserInfo>();
    overlayStock->CopyFrom(record);
    ComputeDayBounds(record->code.market);
}

void CDrawTStockTrendAdd::ComputeDayBounds(WORD market) {
    // Minute indexes count from 0, so a day of 240 minutes ends at index 239. A whole day ends at
    // index 1439 plus 59 seconds, to take in its last minute. A bound that can't be computed
    // becomes 0, which the callers treat as unknown.
    minutesPerDay = MinutesOfKind(market);
    const bool wholeDay = minutesPerDay == kWholeDayMinutes;
    CTime start;
    CTime end;
    dayStart = MinuteIndexToTime(start, market, 0, FALSE) ? start.GetTime() : 0;
    dayEnd = MinuteIndexToTime(end, market, wholeDay ? kWholeDayMinutes - 1 : minutesPerDay - 1, FALSE)
                 ? end.GetTime() + (wholeDay ? kLastSecond : 0)
                 : 0;
}

BOOL CDrawTStockTrendAdd::IsDayOver(WORD market) {
    // Bounds still unknown are computed on demand, from the given market or, when that is 0, the
    // overlay's own. Without a usable market or end time the day counts as not over.
    if (dayEnd <= 0) {
        const WORD own = market != 0 ? market : (overlayStock ? overlayStock->code.market : 0);
        if (own == 0 || GetMarketTypeEntry(own) == nullptr)
            return FALSE;
        ComputeDayBounds(own);
        if (dayEnd <= 0)
            return FALSE;
    }
    return clock() > dayEnd;
}

void CDrawTStockTrendAdd::ClearDayCache() {
    // Both lists are emptied together, as an answer belongs to the day at the same index.
    dayRecords.clear();
    dayAnswers.clear();
}

// The days are kept oldest first, each answer at its day's place.
void CDrawTStockTrendAdd::KeepDays(size_t count) {
    if (dayRecords.size() <= count)
        return;
    // The surplus comes off the front, where the oldest days are: with 5 days and a count of 3,
    // the first 2 go. The answers are cut by the same number, but never by more than there are.
    const auto surplus = static_cast<std::ptrdiff_t>(dayRecords.size() - count);
    dayRecords.erase(dayRecords.begin(), dayRecords.begin() + surplus);
    dayAnswers.erase(dayAnswers.begin(),
                     dayAnswers.begin() + std::min<std::ptrdiff_t>(surplus, dayAnswers.size()));
}

LONG CDrawTStockTrendAdd::NightMarketDate(WORD market, LONG date, int pointCount) const {
    if (!KeepsOwnTradeDate(market))
        return date;
    const LONG own = OwnTradeDate(market);
    const LONG bourse = BourseTradeDate(market);
    // An incomplete day dated with the bourse's date is filed under the market's own date when the
    // two differ. A full day, or one with any other date, keeps its date.
    if (own != bourse && date == bourse && pointCount < minutesPerDay)
        return own;
    return date;
}

void CDrawTStockTrendAdd::AdvanceBourseDate(WORD market, LONG date) {
    CUOBourseInfo* bourse = GetBourseInfo(market);
    // The date moves only forward, and the bourse record changed here is the one other users of
    // that market read, so the new date is saved at once.
    if (bourse == nullptr || !CHQTimeMan::IsValidDate(date) || date <= bourse->tradeDate)
        return;
    bourse->tradeDate = date;
    SaveBourseCodeTable(bourse);
}

int CDrawTStockTrendAdd::OnOverlayAnswer(const CommNotifyRecord* event, CUOView* /*view*/, int capacity) {
    // The length is tested before the reads at fixed offsets below. The answer is 0 for a packet
    // that isn't taken and 1 for one that is, even when StoreDay keeps nothing of it.
    if (event == nullptr || event->dwDataKind != kCommDataWholePacket || event->pData == nullptr ||
        event->dwDataLength < static_cast<DWORD>(kLeastAnswer))
        return 0;
    const BYTE* packet = static_cast<const BYTE*>(event->pData);
    WORD type = 0;
    std::memcpy(&type, packet, sizeof(type));
    if (type != kHistoryDayAnswer && type != kHistoryDayAnswerB)
        return 0;
    dayCapacity = capacity;
    // This refers into currentDay, so each change of the date below lands there directly.
    TrendDayHeader& header = currentDay.head.day;
    const auto length = static_cast<size_t>(event->dwDataLength);
    header.date = ReadFieldWithin<LONG>(packet, length, kDateOffset).value_or(0);
    if (HasStyle(kReplayStyle))
        header.prevClose = ReadFieldWithin<LONG>(packet, length, kPrevCloseOffset).value_or(0);
    CodeInfo code{};
    std::memcpy(&code, packet + kCodeOffset, sizeof(code));
    const StockUserInfo* instrument = GetStockUserInfo(&code, FALSE);
    // A code that finds no instrument falls back to the overlay's own.
    if (instrument == nullptr)
        instrument = overlayStock.get();
    SHORT points = 0;
    std::memcpy(&points, packet + kPointCountOffset, sizeof(points));
    if (instrument != nullptr) {
        const WORD market = instrument->code.market;
        LONG referenceDate = BourseTradeDate(market);
        if (KeepsOwnTradeDate(market)) {
            header.date = NightMarketDate(market, header.date, points);
            referenceDate = OwnTradeDate(market);
        }
        time_t now = clock();
        // For these markets the clock is put a day ahead before it is compared with the end of the
        // day.
        if ((TradingPeriodKind(market) == kNightPeriodKind && InListA(market)) || InListB(market))
            now += kOneDay;
        // An answer not older than the reference date, arriving after the day's end, opens a new
        // day: both bounds move to its date with their time of day kept, and the bourse date
        // follows. The reference date is read again because the advance may have changed it.
        if (referenceDate <= header.date && dayEnd > 0 && now > dayEnd) {
            lastDate = header.date;
            dayStart = MoveToDate(dayStart, header.date);
            dayEnd = MoveToDate(dayEnd, header.date);
            AdvanceBourseDate(market, header.date);
            referenceDate = BourseTradeDate(market);
        }
        // An answer for the reference date empties the cache of past days; this has to come before
        // StoreDay, which may add to it.
        if (header.date == referenceDate)
            ClearDayCache();
    }
    // Set before StoreDay, which reads the count to drop empty days and to settle the date.
    currentDay.pointCount = points;
    StoreDay(packet, static_cast<int>(event->dwDataLength));
    return 1;
}

void CDrawTStockTrendAdd::StoreDay(const BYTE* packet, int length) {
    if (!overlayStock || currentDay.pointCount <= 0)
        return;
    const WORD market = overlayStock->code.market;
    if (GetMarketTypeEntry(market) == nullptr)
        return;
    TrendDayHeader header{};
    // The header is read afresh from the packet, and a date below 1 is replaced by the market's
    // own trade date.
    std::memcpy(&header, packet + kDateOffset, sizeof(header));
    const LONG tradeDate = OwnTradeDate(market);
    LONG date = header.date < 1 ? tradeDate : header.date;
    // A day already in the cache gets the new header in place, so no second record is added for
    // that date.
    for (const auto& record : dayRecords) {
        if (record->head.day.date == date) {
            record->head.day = header;
            record->head.day.date = date;
            return;
        }
    }
    date = NightMarketDate(market, date, currentDay.pointCount);
    header.date = date;
    // The trade date and later go to currentDay and never enter the cache, which holds past days
    // only.
    if (date >= tradeDate) {
        currentDay.head.day = header;
        return;
    }
    // A full cache turns the new day away and does not push out an old one.
    if (static_cast<int>(dayRecords.size()) >= dayCapacity)
        return;
    const auto after = std::find_if(dayRecords.begin(), dayRecords.end(),
                                    [date](const auto& record) { return record->head.day.date > date; });
    // The index is taken before the insertion, which invalidates the iterator. With days 1 and 3
    // held, day 2 gets index 1 in both lists, which keeps record and answer paired.
    const auto index = after - dayRecords.begin();
    auto record = std::make_unique<TrendHistoryRecord>();
    record->Init();
    record->head.day = header;
    dayRecords.insert(after, std::move(record));
    dayAnswers.insert(dayAnswers.begin() + index, std::vector<BYTE>(packet, packet + length));
}
