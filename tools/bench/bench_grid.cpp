// Report tables timed next to baselines measured in the same run: a quote answer of 40 rows into 23
// columns against formatting the same values with snprintf, and the local sort of 5,000 instruments
// by name and by earnings per share against std::sort of the same keys. The counter ratio is our
// time divided by the baseline's, so runs on different machines compare.
#include "common/config/comm_notify_record.h"
#include "common/store/column_dictionary_hook.h"
#include "common/store/finance_tables.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/stock_sorter.h"
#include "lmr/grid/uo_grid_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr int kAnswerRows = 40;
constexpr int kSortedInstruments = 5000;
const WORD kQuoteColumns[] = {10073, 10047, 10049, 10057, 10050, 10048, 10053, 10054, 10059, 10055, 10056, 10058,
                              10180, 10171, 10172, 10182, 10175, 10173, 10160, 10161, 10052, 10077, 10070};

// Seconds per run of fn, over enough runs to last a quarter of a second.
template <class Fn> double SecondsPerRun(Fn fn) {
    int runs = 0;
    const auto start = BenchClock::now();
    std::chrono::duration<double> spent{};
    do {
        fn();
        ++runs;
        spent = BenchClock::now() - start;
    } while (spent.count() < 0.25);
    return spent.count() / runs;
}

std::vector<StockUserInfo> BenchStocks(int count) {
    std::vector<StockUserInfo> stocks(static_cast<size_t>(count));
    unsigned seed = 12345;
    for (int i = 0; i < count; ++i) {
        StockUserInfo& stock = stocks[static_cast<size_t>(i)];
        stock.code.market = 0x1101;
        char text[16];
        std::snprintf(text, sizeof(text), "6%05d", i % 100000);
        std::memcpy(stock.code.code, text, 6);
        seed = seed * 1103515245u + 12345u;
        std::snprintf(stock.name, sizeof(stock.name), "股票%08u", seed % 100000000u);
        stock.prevClose = 10000 + static_cast<LONG>(seed % 1000);
    }
    return stocks;
}

// A 0x0E05 answer for the instruments, the prices moved by step so that every cell changes.
std::vector<BYTE> QuoteAnswer(const std::vector<StockUserInfo>& stocks, DWORD token, int step) {
    std::vector<BYTE> packet(20, 0);
    const WORD type = kQuoteAskType;
    const WORD count = static_cast<WORD>(stocks.size());
    std::memcpy(packet.data(), &type, 2);
    std::memcpy(packet.data() + 4, &token, 4);
    std::memcpy(packet.data() + 16, &count, 2);
    for (const StockUserInfo& stock : stocks) {
        RealTimeEntryHead head{};
        head.code = stock.code;
        head.tally.lastVolume = static_cast<DWORD>(300 + step);
        StockQuoteRecord body{};
        body.prices = {stock.prevClose, stock.prevClose + 80 + step, stock.prevClose - 50 - step,
                       stock.prevClose + 30 + step};
        body.totalVolume = static_cast<DWORD>(123456 + step);
        body.bids[0] = {stock.prevClose + 29 + step, 1000};
        body.asks[0] = {stock.prevClose + 31 + step, 2000};
        body.hand = 100;
        const auto* h = reinterpret_cast<const BYTE*>(&head);
        const auto* b = reinterpret_cast<const BYTE*>(&body);
        packet.insert(packet.end(), h, h + sizeof(head));
        packet.insert(packet.end(), b, b + sizeof(body));
    }
    return packet;
}

// The same values formatted once each, as a table without any bookkeeping would.
void FormatBaseline(const std::vector<StockUserInfo>& stocks, int step, std::vector<std::string>& out) {
    char text[64];
    size_t i = 0;
    for (const StockUserInfo& stock : stocks) {
        for (int col = 0; col < static_cast<int>(std::size(kQuoteColumns)); ++col) {
            std::snprintf(text, sizeof(text), "%+.2f", (stock.prevClose + 30 + step + col) / 100.0);
            out[i++] = text;
        }
    }
}

void BM_QuoteAnswerInto23Columns(benchmark::State& state) {
    InstallColumnDictionary();
    InitColumnDictionary();
    SetCurrentColGroup("自选");
    std::vector<StockUserInfo> stocks = BenchStocks(kAnswerRows);
    static CWnd top;
    if (top.GetSafeHwnd() == nullptr)
        top.CreateEx(0, nullptr, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 1600, 1200, nullptr, nullptr);
    auto* table = new CUOGridTable;
    for (WORD id : kQuoteColumns)
        table->AddColumn(id);
    TableUpdateParam update;
    update.rowCount = 1;
    table->ApplyTableUpdate(&update);
    table->Create(RECT{0, 0, 1600, 1200}, &top, 1);
    std::vector<StockUserInfo*> list;
    for (StockUserInfo& stock : stocks)
        list.push_back(&stock);
    table->SetCodeList(list.data(), kAnswerRows);
    update.flags = kTableUpdateRowsFromCodes | kTableUpdateAllRowsAtOnce;
    table->ApplyTableUpdate(&update);
    const std::vector<BYTE> answers[] = {QuoteAnswer(stocks, table->GetRequesterToken(), 0),
                                         QuoteAnswer(stocks, table->GetRequesterToken(), 1)};
    const auto deliver = [&](const std::vector<BYTE>& packet) {
        CommNotifyRecord record{};
        record.dwType = kCommNotifyData;
        record.dwDataKind = kCommDataWholePacket;
        record.dwDataLength = static_cast<DWORD>(packet.size());
        record.pData = packet.data();
        // The serial is the current one whatever was sent before.
        const_cast<BYTE&>(packet[2]) = CurrentAskSerial();
        table->OnAnswer(&record);
    };
    int turn = 0;
    for (auto _ : state)
        deliver(answers[turn++ & 1]);
    const double ours = SecondsPerRun([&] { deliver(answers[turn++ & 1]); });
    std::vector<std::string> texts(stocks.size() * std::size(kQuoteColumns));
    const double baseline = SecondsPerRun([&] { FormatBaseline(stocks, turn++ & 1, texts); });
    state.counters["ratio"] = ours / baseline;
    table->DestroyWindow();
}
BENCHMARK(BM_QuoteAnswerInto23Columns)->Unit(benchmark::kMicrosecond);

void BM_LocalSortOf5000(benchmark::State& state, WORD columnId) {
    std::vector<StockUserInfo> stocks = BenchStocks(kSortedInstruments);
    ReleaseFinanceData(1);
    unsigned seed = 777;
    for (StockUserInfo& stock : stocks) {
        auto* record = new HisFinanceData{};
        record->valid = 1;
        seed = seed * 1103515245u + 12345u;
        record->figures[34] = static_cast<float>(seed % 10000) / 1000.0f; // 11195
        AddFinanceEntry(&stock.code, record);
    }
    StockInfoArray list;
    StockSorter sorter;
    sorter.SetFixedRowCount(1, true);
    int direction = 0;
    const auto ourSort = [&] {
        list.RemoveAll();
        list.Add(nullptr);
        for (StockUserInfo& stock : stocks)
            list.Add(&stock);
        sorter.Sort(&list, columnId, direction ^= 1);
    };
    for (auto _ : state)
        ourSort();
    const double ours = SecondsPerRun(ourSort);
    // The same keys sorted by the standard library, read as the sorter reads them.
    const double baseline = SecondsPerRun([&] {
        if (columnId == 10047) {
            std::vector<std::string> keys;
            for (const StockUserInfo& stock : stocks)
                keys.push_back(stock.GetName().str());
            std::sort(keys.begin(), keys.end());
        } else {
            std::vector<double> keys;
            for (const StockUserInfo& stock : stocks)
                keys.push_back(FindFinanceData(&stock.code)->figures[34]);
            std::sort(keys.begin(), keys.end());
        }
    });
    state.counters["ratio"] = ours / baseline;
    ReleaseFinanceData(1);
}
BENCHMARK_CAPTURE(BM_LocalSortOf5000, by_name, WORD(10047))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LocalSortOf5000, by_earnings, WORD(11195))->Unit(benchmark::kMillisecond);

} // namespace
