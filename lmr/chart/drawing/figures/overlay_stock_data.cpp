/*
 * Holds the bars of an instrument laid over the main chart and fits them to the main bars. There
 * are two blocks, the working bars and a raw copy, each with its own count because the vectors
 * carry spare records past the end. LoadLocal fills both and adjusts only the working bars;
 * aligning then rebuilds those so that index i stands for main bar i. Alignment and price
 * inversion overwrite the working bars, so the raw copy must be stored beforehand if RestoreRaw is
 * to undo them. The date searches rely on bars in ascending date order.
 */
#include "lmr/chart/drawing/figures/overlay_stock_data.h"

#include "lmr/chart/drawing/figures/kline_pane.h"

#include "common/stock/local_data_manager.h"
#include "common/stock/stock_lookup.h"
#include "common/store/data_manager_base.h"
#include "common/store/ex_rights_adjust.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace {

constexpr DWORD kHolderLastDayDate = 99991231;
constexpr WORD kLocalHistoryAnswer = 0x0402;
constexpr int kLocalBarRequestSize = 40;

struct BarDateRange {
    DWORD first;
    DWORD last;
};

DWORD DateOfDays(std::chrono::sys_days days) {
    const std::chrono::year_month_day ymd(days);
    return static_cast<DWORD>(static_cast<int>(ymd.year()) * 10000 +
                              static_cast<unsigned>(ymd.month()) * 100 + static_cast<unsigned>(ymd.day()));
}

// The dates an own bar may have to stand for a main bar of the period; false when nothing matches.
bool PeriodRangeOf(DWORD date, int periodCode, BarDateRange& range) {
    const bool periodic = periodCode == 7 || periodCode == 8 || periodCode == 13 || periodCode == 14;
    if (!periodic) {
        // Any other code, such as day or minute bars, needs an exact date match.
        range = {date, date};
        return true;
    }
    if (date > kHolderLastDayDate)
        return false;
    const DWORD y = date / 10000;
    const DWORD m = date / 100 % 100;
    if (periodCode == 14)
        range = {y * 10000 + 101, y * 10000 + 1231};
    else if (periodCode == 13) {
        // May is month 5, so q is 1 and 2024 gives 20240401 to 20240630. The min keeps the table
        // lookup inside its four entries for a month above 12, or for 0, where the unsigned m - 1
        // wraps.
        const DWORD q = (m - 1) / 3;
        static constexpr DWORD kQuarterEnds[] = {331, 630, 930, 1231};
        range = {y * 10000 + (q * 3 + 1) * 100 + 1, y * 10000 + kQuarterEnds[std::min<DWORD>(q, 3)]};
    } else if (periodCode == 8) {
        // February can always end on 29, because the value is only an upper limit for comparing
        // dates, not a date to convert.
        static constexpr DWORD kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        range = {y * 10000 + m * 100 + 1, y * 10000 + m * 100 + (m >= 1 && m <= 12 ? kMonthDays[m - 1] : 31)};
    } else {
        const std::chrono::year_month_day ymd{std::chrono::year(static_cast<int>(y)), std::chrono::month(m),
                                              std::chrono::day(date % 100)};
        // A date that is not in the calendar, such as 20240230, has no weekday, so the bar counts
        // as unmatched.
        if (!ymd.ok())
            return false;
        const std::chrono::sys_days days(ymd);
        const std::chrono::weekday weekday(days);
        if (weekday == std::chrono::Sunday)
            return false;
        // Weekday subtraction gives 0 to 6 days. Wednesday 20240103 goes back 2 days to 20240101,
        // and the range ends on Friday 20240105; a Saturday gets the same week.
        const std::chrono::sys_days monday = days - (weekday - std::chrono::Monday);
        range = {DateOfDays(monday), DateOfDays(monday + std::chrono::days(4))};
    }
    return true;
}

// With a unit of 100 the square is 10000, so 125 becomes 80. Zero and negative values pass
// unchanged, which avoids dividing by zero and keeps empty bars empty; a result too large for LONG
// is capped.
LONG InvertedPrice(LONG value, long long square) {
    if (value <= 0)
        return value;
    const long long inverted = square / value;
    return static_cast<LONG>(std::min<long long>(inverted, 0x7FFFFFFF));
}

} // namespace

OverlayStockData::OverlayStockData(KLinePane* pane, SHORT overlayId, const CodeInfo* code)
    : m_overlayId(overlayId), m_pane(pane) {
    SetCode(code);
}

// Gives up the storage as well as the bars, unlike Clear, but leaves the state fields alone and
// does not notify the pane.
void OverlayStockData::FreeBlocks() {
    m_bars.clear();
    m_bars.shrink_to_fit();
    m_rawBars.clear();
    m_rawBars.shrink_to_fit();
    m_count = 0;
    m_rawCount = 0;
}

void OverlayStockData::Clear() {
    // The wipe uses the old counts, so it must come before they are reset.
    std::fill(m_bars.begin(), m_bars.begin() + m_count, StockDay{});
    std::fill(m_rawBars.begin(), m_rawBars.begin() + m_rawCount, StockDay{});
    m_valid = 0;
    m_asked = 0;
    m_state = 0;
    m_count = 0;
    m_rawCount = 0;
    // The instrument's static data stays until its next answer; what grew with the bars goes.
    HolderQuoteState emptied;
    std::memcpy(emptied.staticData, m_quote.staticData, sizeof(emptied.staticData));
    m_quote = emptied;
    // Told last, so the pane finds the holder already emptied.
    if (m_pane != nullptr)
        m_pane->OnHolderCleared(this);
}

int OverlayStockData::RequestBars() {
    return m_pane != nullptr ? m_pane->RequestHolderBars(this) : -1;
}

void OverlayStockData::SetCode(const CodeInfo* code) {
    m_code = code == nullptr ? CodeInfo{} : *code;
}

CString OverlayStockData::GetName() const {
    const StockUserInfo* stock = GetStockUserInfo(&m_code, FALSE);
    return stock != nullptr ? stock->GetName() : CString();
}

StockDay* OverlayStockData::SetBars(const StockDay* bars, int n) {
    return StoreBlock(m_bars, m_count, bars, n);
}

StockDay* OverlayStockData::SetRawBars(const StockDay* bars, int n) {
    return StoreBlock(m_rawBars, m_rawCount, bars, n);
}

// Growing discards the old contents and may move the block, so a caller must rewrite every bar and
// drop earlier pointers into it.
void OverlayStockData::GrowBlock(std::vector<StockDay>& block, int n) {
    if (static_cast<int>(block.size()) < n)
        block.assign(static_cast<size_t>(n) + kSpareRecords, StockDay{});
}

// Refuses a negative count, or a null source with bars to copy, and leaves the block untouched.
// The source must not lie inside the same block, since growing would destroy it before the copy.
// An n of 0 only sets the count.
StockDay* OverlayStockData::StoreBlock(std::vector<StockDay>& block, int& count, const StockDay* bars,
                                       int n) {
    if (n < 0 || (bars == nullptr && n > 0))
        return nullptr;
    GrowBlock(block, n);
    if (n > 0)
        std::memcpy(block.data(), bars, sizeof(StockDay) * static_cast<size_t>(n));
    count = n;
    return block.data();
}

void OverlayStockData::SaveRaw() {
    SetRawBars(GetBars(), m_count);
}

void OverlayStockData::RestoreRaw() {
    // Without a raw copy the working bars stay as they are.
    if (m_rawCount == 0 || m_rawBars.empty())
        return;
    SetBars(m_rawBars.data(), m_rawCount);
}

const StockDay* OverlayStockData::GetSourceBars() const {
    return m_rawBars.empty() ? GetBars() : m_rawBars.data();
}

// Only the last bar's date is compared: the same date updates that bar, any other is appended.
// Bars must therefore arrive in date order, or the binary searches fail.
void OverlayStockData::PutBar(const StockDay& bar) {
    if (m_count > 0 && m_bars[static_cast<size_t>(m_count - 1)].date == bar.date) {
        m_bars[static_cast<size_t>(m_count - 1)] = bar;
        return;
    }
    // Grown in place: the bars already held stay where the figure reads them.
    if (static_cast<int>(m_bars.size()) <= m_count)
        m_bars.resize(m_bars.size() + kAppendGrowth, StockDay{});
    m_bars[static_cast<size_t>(m_count++)] = bar;
}

void OverlayStockData::FillFromEnd(const StockDay* bars, int n) {
    std::fill(m_bars.begin(), m_bars.begin() + m_count, StockDay{});
    if (bars == nullptr || n <= 0)
        return;
    // Lines the two up at their newest ends. With 5 bars held, 3 new ones fill slots 2 to 4 and
    // leave 0 and 1 blank; of 8 new ones only the last 5 are used. The held count does not change.
    const int taken = std::min(n, m_count);
    std::memcpy(m_bars.data() + (m_count - taken), bars + (n - taken),
                sizeof(StockDay) * static_cast<size_t>(taken));
}

void OverlayStockData::InvertPrices(int unit) {
    // Widened before multiplying, because a unit of 100000 squared does not fit an int.
    const long long square = static_cast<long long>(unit) * unit;
    for (int i = 0; i < m_count; ++i) {
        StockDay& bar = m_bars[static_cast<size_t>(i)];
        for (LONG* price : {&bar.open, &bar.high, &bar.low, &bar.close})
            *price = InvertedPrice(*price, square);
    }
}

BOOL OverlayStockData::IsUpBar(int index) const {
    if (index < 0 || index >= m_count)
        return FALSE;
    const StockDay& bar = GetBar(index);
    // A bar that closes where it opened takes its direction from the previous close, and equal
    // closes count as up. The first bar has no predecessor, so a flat one is up.
    if (bar.close == bar.open && index != 0)
        return bar.close >= GetBar(index - 1).close;
    return bar.close >= bar.open;
}

// Gives 1, 0 or -1: a close of 105 after 100 gives 1. The first bar is compared with itself and
// gives 0, as does a bar without a close, such as one alignment left blank.
int OverlayStockData::CompareWithPrevClose(int index) const {
    if (index < 0 || index >= m_count)
        return 0;
    const StockDay& bar = GetBar(index);
    if (bar.close == 0)
        return 0;
    const LONG previous = index == 0 ? bar.close : GetBar(index - 1).close;
    return (bar.close > previous) - (bar.close < previous);
}

BOOL OverlayStockData::LoadLocal(const void* requestHead, const OverlayStockData* main) {
    if (requestHead == nullptr)
        return FALSE;
    BarRequestBody body{};
    std::memcpy(&body, requestHead, sizeof(body));
    // The request head is the caller's, so its code is replaced by this overlay's own.
    body.code = m_code;
    // The head announces three codes' worth of body, enough for the 20-byte bar request.
    BYTE request[kLocalBarRequestSize] = {};
    const WORD type = kLocalHistoryAnswer;
    const SHORT count = 3;
    std::memcpy(request, &type, sizeof(type));
    std::memcpy(request + 16, &count, sizeof(count));
    std::memcpy(request + 20, &body, sizeof(body));
    const CDataExtraction::BarList* bars = GetLocalDataManager()->ReadData(request, &body, 0, 0);
    if (bars == nullptr || bars->count < 1)
        return FALSE;
    // The smaller of the announced count and the bars really held, so the copy never reads past
    // the list.
    const int n = std::min<int>(bars->count, static_cast<int>(bars->bars.size()));
    if (SetRawBars(bars->bars.data(), n) == nullptr || SetBars(bars->bars.data(), n) == nullptr)
        return FALSE;
    // The main instrument's flags decide the adjustment, so both lines are drawn on the same
    // basis. Only the working bars are changed; the raw copy keeps the prices as read.
    const DWORD adjust = main == nullptr ? 0 : main->m_exRightsFlags & (kExRightsForward | kExRightsBackward);
    if (adjust != 0)
        AdjustBarsForExRights(m_bars.data(), m_count, &m_code, static_cast<int>(adjust));
    return TRUE;
}

// Afterwards only matched bars remain, so aligning to another main series needs the raw bars
// restored first. If either side is empty, nothing changes.
template <typename Match> void OverlayStockData::AlignBy(const OverlayStockData& main, Match match) {
    if (m_count <= 0 || main.m_count <= 0)
        return;
    std::vector<StockDay> aligned(static_cast<size_t>(main.m_count) + kSpareRecords, StockDay{});
    const StockDay* ownFirst = m_bars.data();
    const StockDay* ownLast = ownFirst + m_count;
    for (int i = 0; i < main.m_count; ++i) {
        StockDay& out = aligned[static_cast<size_t>(i)];
        BarDateRange range{};
        const StockDay* found = nullptr;
        if (match(main.GetBar(i).date, range)) {
            // Finds the first own bar not before the range, then checks that it is not past the
            // end. For the week 20240101 to 20240105, an own bar dated 20240104 matches; one dated
            // 20240108 does not, and the slot is marked missing.
            found = std::lower_bound(ownFirst, ownLast, range.first,
                                     [](const StockDay& bar, DWORD date) { return bar.date < date; });
            if (found == ownLast || found->date > range.last)
                found = nullptr;
        }
        if (found != nullptr)
            out = *found;
        else
            out.date = kMissingBarDate;
    }
    // Replaced only after the loop, because the search reads the old bars throughout.
    m_bars = std::move(aligned);
    m_count = main.m_count;
}

void OverlayStockData::AlignByDate(const OverlayStockData& main) {
    AlignBy(main, [](DWORD date, BarDateRange& range) {
        range = {date, date};
        return true;
    });
}

void OverlayStockData::AlignByPeriod(const OverlayStockData& main, int periodCode) {
    AlignBy(main,
            [periodCode](DWORD date, BarDateRange& range) { return PeriodRangeOf(date, periodCode, range); });
}

// Returns the index of the bar with this date, -2 when there are no bars, or -1 when the date is
// absent. Only in the last case is outIndex written, with the last bar before the date, or -1 if
// the date precedes them all. For bars dated 20240102, 20240103 and 20240105, searching 20240104
// returns -1 and sets outIndex to 1.
int KLineDataFindBar(const OverlayStockData* holder, DWORD date, int* outIndex) {
    if (holder == nullptr || holder->GetCount() <= 0)
        return -2;
    int low = 0;
    int high = holder->GetCount() - 1;
    int before = -1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        const DWORD middleDate = holder->GetBar(middle).date;
        if (date < middleDate) {
            high = middle - 1;
            before = high;
        } else if (date == middleDate) {
            return middle;
        } else {
            before = middle;
            low = middle + 1;
        }
    }
    if (outIndex != nullptr)
        *outIndex = before;
    return -1;
}
