// Appending a selection to a large block: 2,000 instruments into a block of 5,000 records, read and
// written once.
#include "common/config/block_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "lmr/settings/public_data.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kBlockRecords = 5000;
constexpr int kAppended = 2000;

std::string blockBenchCode(int i) {
    char text[16];
    std::snprintf(text, sizeof(text), "%06d", 100000 + i);
    return text;
}

// A registered market whose instruments fill the block and the selection.
class BlockBench {
public:
    BlockBench() {
        char pattern[] = "/tmp/lmr-bench-blocks-XXXXXX";
        const char* folder = mkdtemp(pattern);
        SetAppPath((std::string(folder ? folder : "/tmp") + "/").c_str());
        DemoKind kind{0x1101, "A", {}, {{570, 690}, {780, 900}}};
        for (int i = 0; i < kBlockRecords + kAppended; ++i)
            kind.stocks.push_back({blockBenchCode(i), "name", "ABBR"});
        CUOBourseInfo* market = BuildDemoMarket(0x1100, "bench", {kind});
        RegisterBourseInfo(market);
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
