// The formula data source asks its host window synchronously and reads the answer in place, so
// every answer here is a process-wide record that stays valid until the next request of its kind.
#include "lmr/frame/formula_host_data.h"

#include "lmr/frame/main_frame/main_frame.h"

#include "common/formula/host_records.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/local_data_manager.h"
#include "common/stock/market_kind.h"
#include "common/stock/quote_snapshot.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "common/store/data_manager_base.h"
#include "common/store/finance_tables.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/resting_state.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr WORD kStockClass = 0x1000;
constexpr int kLevels = 5;
constexpr int kEarningsFigure = 33;
// The store reads a bar request head whose count word announces three codes' worth of body,
// enough for the 20-byte bar request that follows it.
constexpr int kBarRequestHeadSize = 20;
constexpr SHORT kBarRequestCount = 3;
constexpr int kWholeFileConverted = 1;
constexpr int kNoRightsAdjustment = 0;

// Where the real-time record keeps what the quote record takes.
constexpr size_t kOpenAt = 0;
constexpr size_t kHighAt = 4;
constexpr size_t kLowAt = 8;
constexpr size_t kLastAt = 12;
constexpr size_t kVolumeAt = 16;
constexpr size_t kAmountAt = 20;
constexpr size_t kBidsAt = 24;
constexpr size_t kAsksAt = 64;
constexpr size_t kMinuteAt = 0;

BarListAnswer g_barAnswer{};
RealtimeQuoteRecord g_quote{};

const platform::RestingState kHostWindowState(
    "formula host window",
    [] {
        return CUODataSource::GetHostDataWindow() != nullptr
                   ? std::string("a formula host window is registered")
                   : std::string();
    },
    [] { CUODataSource::SetHostDataWindow(nullptr); });

// The bars of the descriptor's instrument, whole, converted to its period.
const BarListAnswer* StoreBars(const BarRequestArgument* argument) {
    if (argument->body == nullptr)
        return nullptr;
    CDataManagerBase* store = GetLocalDataManager();
    if (store == nullptr)
        return nullptr;
    BarRequestBody body = *argument->body;
    BYTE request[kBarRequestHeadSize + sizeof body] = {};
    std::memcpy(request + 16, &kBarRequestCount, sizeof kBarRequestCount);
    std::memcpy(request + kBarRequestHeadSize, &body, sizeof body);
    CDataExtraction::BarList* bars =
        store->ReadData(request, &body, kWholeFileConverted, kNoRightsAdjustment);
    if (bars == nullptr || bars->count <= 0 || bars->bars.empty())
        return nullptr;
    g_barAnswer.bars = bars->bars.data();
    g_barAnswer.count = std::min<LONG>(bars->count, static_cast<LONG>(bars->bars.size()));
    return &g_barAnswer;
}

void ReadLevels(const BoundedBytes& record, size_t at, RealtimeQuoteRecord::Level* levels) {
    for (int k = 0; k < kLevels; ++k) {
        levels[k].price = record.Field<LONG>(at + 8 * static_cast<size_t>(k));
        levels[k].volume = record.Field<DWORD>(at + 8 * static_cast<size_t>(k) + 4);
    }
}

// The latest quote of the instrument the text names, from the store's snapshot of it.
const RealtimeQuoteRecord* LatestQuote(LPCSTR text) {
    const StockUserInfo* stock = FindStockByCode(text, 0, SearchByCode, FALSE);
    if (stock == nullptr)
        return nullptr;
    const QuoteSnapshot* snapshot = BuildQuoteSnapshot(&stock->code);
    if (snapshot == nullptr)
        return nullptr;
    const BoundedBytes realTime(snapshot->realTime, sizeof snapshot->realTime);
    g_quote = RealtimeQuoteRecord{};
    g_quote.code = stock->code;
    g_quote.prevClose = stock->prevClose;
    g_quote.open = realTime.Field<LONG>(kOpenAt);
    g_quote.high = realTime.Field<LONG>(kHighAt);
    g_quote.low = realTime.Field<LONG>(kLowAt);
    g_quote.last = realTime.Field<LONG>(kLastAt);
    g_quote.totalVolume = realTime.Field<DWORD>(kVolumeAt);
    g_quote.amount = realTime.Field<float>(kAmountAt);
    // Only exchange shares carry the order book at these places; an index and the other classes
    // lay their records out otherwise.
    if ((stock->code.market & 0xF000) == kStockClass && !IsIndexMarket(stock->code.market)) {
        ReadLevels(realTime, kBidsAt, g_quote.bids);
        ReadLevels(realTime, kAsksAt, g_quote.asks);
    }
    g_quote.volumeUnit = GetHandSize(&stock->code, snapshot->realTime);
    g_quote.referenceVolume = stock->avgVolume5;
    g_quote.lastTradeMinute =
        BoundedBytes(snapshot->supplementary, sizeof snapshot->supplementary).Field<SHORT>(kMinuteAt);
    g_quote.circulatingCapital = snapshot->circulatingHands;
    if (const HisFinanceData* finance = FindFinanceData(&stock->code)) {
        const double earnings = GetFinanceValueByIndex(finance, kEarningsFigure);
        g_quote.earningsPerShare = earnings == static_cast<double>(LowestValue) ? 0 : earnings;
    }
    g_quote.minutePointsPerDay = GetTrendPointCount(stock->code.market);
    return &g_quote;
}

} // namespace

void RegisterFormulaHostWindow(HWND frame) {
    CUODataSource::SetHostDataWindow(frame);
}

void ReleaseFormulaHostWindow(HWND frame) {
    if (frame == nullptr || CUODataSource::GetHostDataWindow() != frame)
        return;
    // The program's main window hands the requests to whichever page frame is active, so the pages
    // left open keep their formulas' data.
    CMainFrame* main = GetMainFrameObject();
    const HWND fallback = main != nullptr ? main->GetSafeHwnd() : nullptr;
    CUODataSource::SetHostDataWindow(fallback != frame && ::IsWindow(fallback) ? fallback : nullptr);
}

bool AnswerFormulaHostData(WPARAM kind, LPARAM data, LRESULT* answer) {
    if (data == 0)
        return false;
    switch (kind) {
    case HostBars:
        *answer = reinterpret_cast<LRESULT>(StoreBars(reinterpret_cast<const BarRequestArgument*>(data)));
        return true;
    case HostFinanceRecord:
        *answer = reinterpret_cast<LRESULT>(FindFinanceData(reinterpret_cast<const CodeInfo*>(data)));
        return true;
    case HostExRights:
        *answer = reinterpret_cast<LRESULT>(GetExRightsData(reinterpret_cast<const CodeInfo*>(data)));
        return true;
    case HostQuoteRecord:
        *answer = reinterpret_cast<LRESULT>(LatestQuote(reinterpret_cast<LPCSTR>(data)));
        return true;
    default:
        return false;
    }
}
