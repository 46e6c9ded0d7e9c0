// The local store's two hot paths at start-up and on every chart: opening a market's trend cache of
// 10,000 instruments and finding instruments in it, and turning 20 years of day bars into weeks and
// months.
#include "common/store/data_extraction.h"
#include "common/store/uo_trend_file.h"
#include "tools/bench/bench_market.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// The first two benchmarks share one market whose trend cache is written when Market is first
// called. They reopen that cache through BuildIndex, and both clear the market's position index
// beforehand because it outlives the CUOTrendFile objects. The third needs no market: it converts
// generated day bars held in memory.
constexpr int kBenchInstruments = 10000;

// A registered market of 10,000 instruments with its trend cache written once.
class BenchMarket {
public:
    BenchMarket() {
        UseFreshProgramFolder("store");
        market = RegisterBenchMarket(kBenchInstruments, 100000);
        for (int i = 0; i < market->GetStockCount(); ++i)
            instruments.push_back(market->GetStockAt(i));
        CUOTrendFile trend(market);
        CodeFileHeader header = Header();
        trend.BuildIndex(&header, instruments, FALSE);
    }
    // Writing and reopening the cache use this same header, so the date is the same on both sides.
    static CodeFileHeader Header() {
        CodeFileHeader header = CodeFileHeader::Initial();
        header.date = kDemoTradeDate;
        return header;
    }
    void ClearIndex() {
        auto& index = market->GetPositionIndex();
        POSITION pos = index.GetStartPosition();
        while (pos) {
            CString key;
            NewStockPosition* entry = nullptr;
            index.GetNextAssoc(pos, key, entry);
            // The index holds plain pointers, and RemoveAll drops them without deleting what they
            // point to. GetNextAssoc has already moved pos on, so the entry can go here.
            delete entry;
        }
        index.RemoveAll();
    }

    CUOBourseInfo* market = nullptr;
    std::vector<const StockUserInfo*> instruments;
};

BenchMarket& Market() {
    static BenchMarket market;
    return market;
}

void BM_OpenTrendCache(benchmark::State& state) {
    BenchMarket& bench = Market();
    for (auto _ : state) {
        // Inside the timed loop, so the figure includes deleting the entries of the previous pass.
        bench.ClearIndex();
        CUOTrendFile trend(bench.market);
        CodeFileHeader header = BenchMarket::Header();
        benchmark::DoNotOptimize(trend.BuildIndex(&header, bench.instruments, FALSE));
    }
}
BENCHMARK(BM_OpenTrendCache)->Unit(benchmark::kMillisecond);

void BM_FindInstrumentRecords(benchmark::State& state) {
    BenchMarket& bench = Market();
    // Drops the entries left by the benchmark that ran before.
    bench.ClearIndex();
    CUOTrendFile trend(bench.market);
    CodeFileHeader header = BenchMarket::Header();
    trend.BuildIndex(&header, bench.instruments, FALSE);
    StockPositionRecord record{};
    int i = 0;
    for (auto _ : state) {
        const CodeInfo& code = bench.instruments[i]->code;
        benchmark::DoNotOptimize(trend.ReadStockRecord(&code, &record, sizeof(record)));
        // 7919 shares no factor with 10,000, so the walk 0, 7919, 5838, 3757 and so on reaches
        // every instrument once before it repeats.
        i = (i + 7919) % kBenchInstruments;
    }
}
BENCHMARK(BM_FindInstrumentRecords);

std::vector<StockDay> TwentyYearsOfDays() {
    std::vector<StockDay> days;
    LONG price = 10000;
    for (int year = 2004; year < 2024; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Five days on, two off: 1 to 5, 8 to 12, 15 to 19 and 22 to 26. That makes 20 bars a
            // month and 4,800 in twenty years.
            for (int day = 1; day <= 28; day += (day % 7 == 5) ? 3 : 1) {
                const DWORD date = static_cast<DWORD>(year * 10000 + month * 100 + day);
                // A step from -6 to 6. The subtraction is unsigned, so a remainder of 2 gives a
                // huge number, but adding it wraps the 32-bit price round to 4 less.
                price += (date % 13) - 6;
                days.push_back(
                    StockDay{date, price, price + 50, price - 50, price + 10, 100000, 50000, 0, 0, 0});
            }
        }
    }
    return days;
}

void BM_ConvertDaysToWeeksAndMonths(benchmark::State& state) {
    const std::vector<StockDay> days = TwentyYearsOfDays();
    CDataExtraction extraction;
    BarRequestBody request{};
    request.periodUnit = kBasePeriodDay;
    request.code.market = 0x1101;
    for (auto _ : state) {
        // ConvertBars gets a writable pointer, so each pass works on a copy and days stays as
        // generated; the copying is timed too.
        std::vector<StockDay> bars = days;
        request.periodCount = 7;
        benchmark::DoNotOptimize(
            extraction.ConvertBars(bars.data(), static_cast<int>(bars.size()), &request, 0, 0, 0));
        request.periodCount = 30;
        benchmark::DoNotOptimize(
            extraction.ConvertBars(bars.data(), static_cast<int>(bars.size()), &request, 1, 0, 0));
    }
    // Each pass counts the day bars twice, once for weeks and once for months: 9,600 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(days.size()) * 2);
}
BENCHMARK(BM_ConvertDaysToWeeksAndMonths)->Unit(benchmark::kMicrosecond);

} // namespace
