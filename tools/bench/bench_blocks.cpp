// Appending a selection to a large block: 2,000 instruments into a block of 5,000 records, read and
// written once.
#include "common/config/block_file.h"
#include "lmr/settings/public_data.h"
#include "tools/bench/bench_market.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kBlockRecords = 5000;
constexpr int kAppended = 2000;

// A registered market whose instruments fill the block and the selection.
class BlockBench {
public:
    BlockBench() {
        UseFreshProgramFolder("blocks");
        CUOBourseInfo* market = RegisterBenchMarket(kBlockRecords + kAppended, 100000);
        for (int i = 0; i < kBlockRecords; ++i)
            existing.push_back(market->GetStockAt(i)->code);
        for (int i = kBlockRecords; i < kBlockRecords + kAppended; ++i)
            selection.Add(market->GetStockAt(i));
    }
    std::vector<CodeInfo> existing;
    StockInfoArray selection;
};

void BM_AppendSelectionToLargeBlock(benchmark::State& state) {
    static BlockBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        WriteBlockFile("大板块", bench.existing);
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetPublicData()->UpdateBlockStocks("大板块", &bench.selection, TRUE));
    }
}
BENCHMARK(BM_AppendSelectionToLargeBlock)->Unit(benchmark::kMillisecond);

} // namespace
