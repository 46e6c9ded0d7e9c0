// The local store's answers and filing under load: a ranking over a market of 5,000 instruments, an
// after-close save merged into 5,000 stored bars, and filing a whole day's trend answer.
#include "common/store/bourse_trend_files.h"
#include "common/store/data_manager_base.h"
#include "common/store/quote_list_answers.h"
#include "common/store/store_answer.h"
#include "common/store/uo_disk.h"
#include "common/store/uo_trend_file.h"
#include "tools/bench/bench_market.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Three benchmarks work on one shared market, which RankMarket builds on its first call together
// with a fresh program folder and a quote for each instrument. Each benchmark fills its request or
// answer before the timed loop and repeats a single store call inside it. The ranking reads the
// quotes filed by the market's constructor, while the save uses instrument 0 and the trend
// instrument 1.
constexpr int kBenchRankInstruments = 5000;

// A registered market of 5,000 instruments, each with a quote in its trend cache.
class BenchRankMarket {
public:
    BenchRankMarket() {
        UseFreshProgramFolder("answers");
        market = RegisterBenchMarket(kBenchRankInstruments, 100000);
        OpenBourseTrendFile(market, FALSE);
        for (int i = 0; i < market->GetStockCount(); ++i) {
            std::vector<BYTE> quote(136, 0);
            // 7919 and 5000 share no factor, so the 5,000 instruments get 5,000 different prices
            // from 1000 to 5999 in scattered order: i = 1 gives 3919, i = 2 gives 1838.
            const LONG latest = 1000 + (i * 7919) % 5000;
            std::memcpy(quote.data() + 24 + 12, &latest, 4);
            market->trendFile->WriteStockRecordPart(&market->GetStockAt(i)->code, quote.data(), 0, 136);
        }
    }
    CUOBourseInfo* market = nullptr;
};

BenchRankMarket& RankMarket() {
    static BenchRankMarket instance;
    return instance;
}

std::vector<BYTE> BenchRequest(WORD type, const std::vector<BYTE>& body) {
    std::vector<BYTE> request(20, 0);
    std::memcpy(request.data(), &type, 2);
    // Counts the body in units of eight bytes, rounded up: 24 bytes give 3, 25 give 4, and the
    // resize below then pads the body with zeros to 32.
    const SHORT count = static_cast<SHORT>((body.size() + 7) / 8);
    std::memcpy(request.data() + 16, &count, 2);
    request.insert(request.end(), body.begin(), body.end());
    request.resize(20 + static_cast<size_t>(count) * 8, 0);
    return request;
}

void BM_RankingOfAMarket(benchmark::State& state) {
    // Called for its effect alone: the market has to exist before the timing starts.
    RankMarket();
    CUODisk store;
    std::vector<BYTE> body(24, 0);
    const WORD market = 0x1101;
    const SHORT wanted = 50;
    const WORD field = 10049;
    std::memcpy(body.data(), &market, 2);
    std::memcpy(body.data() + 4, &wanted, 2);
    body[6] = 1;
    std::memcpy(body.data() + 8, &field, 2);
    const std::vector<BYTE> request = BenchRequest(0x0203, body);
    for (auto _ : state)
        AnswerRankingRequest(store, request.data(), static_cast<int>(request.size()));
}
BENCHMARK(BM_RankingOfAMarket);

void BM_MergingSave(benchmark::State& state) {
    RankMarket();
    BarRequestBody body{};
    body.periodCount = 1;
    body.periodUnit = 16;
    body.code = RankMarket().market->GetStockAt(0)->code;
    std::vector<StockDay> bars(5000);
    // The dates only have to rise; they are consecutive numbers, so 19900132 occurs too.
    for (size_t i = 0; i < bars.size(); ++i)
        bars[i].date = 19900101 + static_cast<DWORD>(i);
    // Files all 5,000 bars first, so the timed saves of the last 300 bring dates that were saved
    // before.
    CDataManagerBase::SaveAfterCloseData(&body, bars.data(), static_cast<int>(bars.size()));
    for (auto _ : state)
        benchmark::DoNotOptimize(CDataManagerBase::SaveAfterCloseData(&body, bars.data() + 4700, 300));
}
BENCHMARK(BM_MergingSave);

void BM_StoreWholeDayTrend(benchmark::State& state) {
    RankMarket();
    std::vector<BYTE> answer(156 + 8 * 241, 1);
    const WORD type = 0x0301;
    const WORD count = 241;
    std::memcpy(answer.data(), &type, 2);
    std::memcpy(answer.data() + 8, &RankMarket().market->GetStockAt(1)->code, 8);
    std::memcpy(answer.data() + 16, &count, 2);
    for (auto _ : state)
        StoreAnswer(answer.data(), static_cast<int>(answer.size()));
}
BENCHMARK(BM_StoreWholeDayTrend);

} // namespace
