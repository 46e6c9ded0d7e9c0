// The strength report's run over 400 instruments of 1,200 day bars in the local store, next to the
// same value calls made directly over bars loaded once per instrument; and the block report's run
// over 200 blocks of 30 members, next to the same block value calls made directly. run_ratio is the
// run's time divided by the direct calls' time.
#include "common/formula/calc_param.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_keys.h"
#include "common/formula/scoped_formula_tables.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/stock_user_info.h"
#include "common/store/data_manager_base.h"
#include "common/store/local_data_path.h"
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/block_report_store.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "tools/bench/bench_bars.h"
#include "tools/bench/bench_market.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kAnalysisInstruments = 400;
constexpr int kAnalysisBars = 1200;

using AnalysisClock = std::chrono::steady_clock;

// A registered market whose instruments each have a random walk of day bars in the store.
class AnalysisBenchMarket {
public:
    AnalysisBenchMarket() {
        UseFreshProgramFolder("analysis");
        ResetDataFolders();
        market = RegisterBenchMarket(kAnalysisInstruments, 600000);
        uint64_t state = kBenchSeed;
        std::vector<StockDay> bars(kAnalysisBars);
        for (int k = 0; k < market->GetStockCount(); ++k) {
            StockUserInfo* stock = market->GetStockAt(k);
            stocks.push_back(stock);
            LONG close = 10000;
            for (int i = 0; i < kAnalysisBars; ++i) {
                const uint64_t random = formula_testing::NextSeededRandom(state);
                close = std::max<LONG>(1000, close + static_cast<LONG>(random % 401) - 195);
                bars[static_cast<size_t>(i)] = BenchBarAt(
                    static_cast<DWORD>(20100101 + (i / 250) * 10000 + (i % 250 / 21) * 100 + i % 21 + 1),
                    close, random);
            }
            BarRequestBody body{};
            body.periodCount = 1;
            body.periodUnit = 16;
            body.code = stock->code;
            CDataManagerBase::SaveAfterCloseData(&body, bars.data(), kAnalysisBars);
        }
    }
    CUOBourseInfo* market = nullptr;
    std::vector<StockUserInfo*> stocks;
};

double SecondsSince(AnalysisClock::time_point start) {
    return std::chrono::duration<double>(AnalysisClock::now() - start).count();
}

// The direct calls and the analysis run of the job over the stocks, both in every iteration so that
// neither profits alone from a warm file cache; their mean times and the run's ratio to the direct
// calls become the benchmark's counters.
template <typename Direct>
void TimeRunNextToDirect(benchmark::State& state, const CalcJobParam& job,
                         const std::vector<StockUserInfo*>& stocks, Direct directCalls) {
    double spent = 0;
    double direct = 0;
    for (auto _ : state) {
        const auto directStart = AnalysisClock::now();
        benchmark::DoNotOptimize(directCalls());
        direct += SecondsSince(directStart);
        AnalysisRun run(MakeAnalysisRunJob(job, stocks, nullptr), nullptr);
        const auto start = AnalysisClock::now();
        run.Run();
        spent += SecondsSince(start);
    }
    const double perRun = spent / static_cast<double>(state.iterations());
    direct /= static_cast<double>(state.iterations());
    state.counters["direct_s"] = direct;
    state.counters["run_s"] = perRun;
    state.counters["run_ratio"] = perRun / direct;
}

// Each column's built-in called once per instrument over its bars, as a hand-written loop would.
double DirectCalls(const std::vector<StockUserInfo*>& stocks, const std::vector<AnalysisExtraColumn*>& columns) {
    CFormulaCalc calc;
    std::vector<StockDay> bars;
    double sum = 0;
    for (StockUserInfo* stock : stocks) {
        if (!LoadAnalysisDayBars(*stock, 0, 0, false, bars))
            continue;
        CUODataSource* source = calc.Expression().GetBoundDataSource();
        source->RequestSeries(bars.data(), static_cast<int>(bars.size()), 1, 1, 0, 1000, 2, FALSE);
        for (const AnalysisExtraColumn* column : columns) {
            nodElement node;
            node.op = OpNumber;
            node.leaf.number = column->parameters.empty() ? 1 : column->parameters[0];
            ExpressionNodeList args;
            args.GetArray().push_back(&node);
            const CalcCellValue cell = calc.IntervalValue(column->builtin, &args);
            args.GetArray().clear();
            sum += cell.number;
        }
    }
    return sum;
}

void StrengthReport_400_instruments(benchmark::State& state) {
    ScopedFormulaTables tables;
    AnalysisBenchMarket market;
    CGridIntensityReport report;
    report.InitOtherColData();
    std::vector<AnalysisExtraColumn*> columns;
    int builtins = 0;
    for (const auto& column : report.ExtraColumns()) {
        columns.push_back(column.get());
        builtins += column->builtin != nullptr;
    }
    void* lists[2] = {&columns, nullptr};
    CalcJobParam job{};
    job.flags = kCalcJobWithProgress;
    job.columnLists = lists;

    TimeRunNextToDirect(state, job, market.stocks, [&] { return DirectCalls(market.stocks, columns); });
    state.counters["columns"] = static_cast<double>(columns.size());
    state.counters["built_in_columns"] = builtins;
}

constexpr int kBenchBlocks = 200;
constexpr int kBenchBlockMembers = 30;
constexpr int kBenchMemberPool = 3000;

// Blocks of members drawn from a pool of stocks, each stock with a quote in the cache.
struct BlockBench {
    BlockBench() : stocks(kBenchMemberPool) {
        uint64_t state = 2463534242ull;
        for (int k = 0; k < kBenchMemberPool; ++k) {
            StockUserInfo& stock = stocks[static_cast<size_t>(k)];
            stock.code.market = 0x1101;
            std::snprintf(stock.code.code, sizeof stock.code.code + 1, "%06d", 600000 + k);
            auto quote = std::make_unique<BlockMemberQuote>();
            *quote = BlockMemberQuote{};
            quote->code = stock.code;
            formula_testing::NextSeededRandom(state);
            quote->preClose = 10000;
            quote->lastPrice = 9000 + static_cast<LONG>(state % 2000);
            quote->volume = 100 + static_cast<DWORD>(state % 1000);
            quote->amount = static_cast<float>(quote->volume) * 10.0f;
            quote->volumeUnitFlag = 1;
            cache.quotes[BlockReportStore::CodeText(stock.code)] = std::move(quote);
        }
        for (int b = 0; b < kBenchBlocks; ++b) {
            auto block = std::make_unique<BlockInfo>();
            block->name.Format("板块%d", b);
            for (int m = 0; m < kBenchBlockMembers; ++m)
                block->stocks.Add(&stocks[static_cast<size_t>((b * 37 + m * 101) % kBenchMemberPool)]);
            cache.blocks.push_back(std::move(block));
        }
    }
    std::vector<StockUserInfo> stocks;
    BlockReportCache cache;
};

// Each column's block function called over the members' quotes, looked up by code once per block.
double DirectBlockCalls(const BlockReportCache& cache, const std::vector<AnalysisExtraColumn*>& columns) {
    CFormulaCalc calc;
    double sum = 0;
    BlockMemberList members;
    std::vector<BlockMemberQuote*> quotes;
    for (const auto& block : cache.blocks) {
        quotes.clear();
        for (INT_PTR m = 0; m < block->stocks.GetSize(); ++m)
            quotes.push_back(FindBlockQuote(cache.quotes, block->stocks[m]->code));
        for (const AnalysisExtraColumn* column : columns) {
            for (BlockMemberQuote* quote : quotes)
                members.members.Add(quote);
            sum += calc.BlockValue(column->builtin, members).number;
        }
    }
    return sum;
}

void BlockReport_200_blocks(benchmark::State& state) {
    ScopedFormulaTables tables;
    BlockBench bench;
    std::vector<AnalysisExtraColumn> owned;
    for (const char* name : {"BK_ZHANGDIEFUDU", "BK_Q_ZHANGDIEFUDU", "BK_VOL", "BK_AMOUNT", "BK_DEAL", "BK_HUANSHOULV",
                             "BK_SHIYING", "BK_LINGZHANG", "BK_LINGDIE", "BK_NUM"}) {
        AnalysisExtraColumn column;
        column.columnId = 11525 + static_cast<int>(owned.size());
        column.builtin = GetBuiltinImplementation(name);
        owned.push_back(column);
    }
    std::vector<AnalysisExtraColumn*> columns;
    for (AnalysisExtraColumn& column : owned)
        columns.push_back(&column);
    void* lists[2] = {&columns, nullptr};
    CalcJobParam job{};
    job.flags = kCalcJobBlockReport;
    job.combinedCondition = &bench.cache;
    job.quoteCache = &bench.cache.quotes;
    job.columnLists = lists;

    TimeRunNextToDirect(state, job, {}, [&] { return DirectBlockCalls(bench.cache, columns); });
}

} // namespace

BENCHMARK(BlockReport_200_blocks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(StrengthReport_400_instruments)->Unit(benchmark::kMillisecond)->Iterations(3);
