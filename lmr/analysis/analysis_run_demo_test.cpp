// The analysis run spread over several workers, over the demo market's store: for each kind of job
// the grid hears the same columns, instruments, values, progress and end as from one worker, and a
// stop ends every worker.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/instrument_gate_test_support.h"
#include "lmr/analysis/analysis_run.h"
#include "lmr/analysis/block_report_cache.h"
#include "lmr/analysis/block_report_store.h"
#include "lmr/analysis/grid_intensity_report.h"
#include "lmr/analysis/grid_phase_report.h"
#include "lmr/analysis/grid_tech_sort_result.h"
#include "lmr/settings/pseudo_markets.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/stock/bourse_registry.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <map>
#include <string>

namespace analysis_testing {
namespace {

// What the grid heard of a run, message by message. Numbers compare by their bits, so that a value
// that is not a number still equals itself.
struct Heard {
    // Fields a message does not carry keep their defaults, so whole records can be compared
    // whatever their code: the columns count belongs to message 30, and everything from the total
    // down to result messages.
    WPARAM code = 0;
    size_t columns = 0;
    int total = 0;
    int current = 0;
    const StockUserInfo* stock = nullptr;
    bool withResult = false;
    std::map<int, uint64_t> numbers;
    std::map<int, std::string> texts;
    bool operator==(const Heard&) const = default;
};

// Stands in for the grid as the run's target window. It copies what it needs while handling a
// message, because the records behind lParam are valid only until the answer.
class RunLog : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != messages::CompileDataMessage())
            return CWnd::WindowProc(message, wParam, lParam);
        Heard heard;
        heard.code = wParam;
        if (wParam == kAnalysisRunColumns) {
            // The record's field points at the holder, which in turn points at the vector: the
            // star reaches the holder and the arrow the list.
            heard.columns = (*reinterpret_cast<const AnalysisColumnsRecord*>(lParam)->columns)->size();
        } else if (wParam == kAnalysisRunResult) {
            const auto* progress = reinterpret_cast<const CalcProgressRecord*>(lParam);
            heard.total = progress->total;
            heard.current = progress->current;
            if (const CalcStockResult* result = progress->result) {
                heard.withResult = true;
                heard.stock = result->stock;
                // A run fills a single value set, hence index 0. The map holds pointers to the
                // numbers, so the values themselves are copied out here.
                for (const auto& [id, value] : (*result->valueSets)[0].numbers)
                    heard.numbers[id] = std::bit_cast<uint64_t>(*value);
                for (const auto& [id, text] : (*result->valueSets)[0].texts)
                    heard.texts[id] = std::string(*text);
            }
        }
        // Logged before the callback, so a test acting on result 5 already finds it in the log.
        heard_.push_back(heard);
        if (onResult && wParam == kAnalysisRunResult)
            onResult(heard.current);
        return 1;
    }
    std::vector<Heard> heard_;
    std::function<void(int)> onResult;
};

// A built-in column whose every call is a pass through the gate.
struct GatedColumn {
    // The gate is shared static state because a built-in column is a plain function pointer and
    // can carry no object with it.
    static analysis_testing::InstrumentGate& Gate() {
        static analysis_testing::InstrumentGate gate;
        return gate;
    }
    // Names the instrument to the gate through the data source bound to the expression, and gives
    // the same value, 1, for each one that gets through.
    static FormulaValue& Column(FormulaValue& result, CExpression* expr, ExpressionNodeList*, CalcParam*,
                                int*) {
        Gate().Pass(expr->GetBoundDataSource()->GetRequest()->code);
        result.value = 1;
        return result;
    }
};

// The grid here only supplies jobs; the runs report to the log window, so what a grid would do
// with the results plays no part in the comparison.
class SpreadAnalysisTest : public AnalysisDemoTest {
protected:
    void SetUp() override {
        AnalysisDemoTest::SetUp();
        ASSERT_TRUE(log.CreateEx(0, nullptr, "analysis", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    }
    void TearDown() override {
        log.DestroyWindow();
        if (grid && grid->GetSafeHwnd() != nullptr)
            grid->DestroyWindow();
        grid.reset();
        AnalysisDemoTest::TearDown();
    }
    // The grid placed on the page, which leaves its jobs to the test: the test asks for the job as
    // the page frame does, and runs it with the workers it chooses.
    template <class Grid> Grid& PlaceGrid() {
        // Moving the owner does not move the grid itself, so the reference taken before the move
        // stays good until the fixture's pointer is reset.
        auto owned = std::make_unique<Grid>();
        Grid& made = *owned;
        grid = std::move(owned);
        Place(made);
        frame->grid = nullptr;
        // Clearing the ranges first keeps the job to the two added below, whatever the grid held
        // after being placed.
        made.FreeRanges();
        made.AddRange("上证A股", 0x1101);
        made.AddRange("深证A股", 0x1201);
        return made;
    }
    // The grid's job of that kind and the instruments of its ranges, as the service starts it.
    AnalysisRunJob JobOf(WPARAM kind, LPARAM data = 0) {
        auto* job =
            reinterpret_cast<CalcJobParam*>(grid->SendMessage(messages::CompileDataMessage(), kind, data));
        if (job == nullptr)
            return {};
        // Fills the shared code list from the job's ranges, so it has to come before that list is
        // read and copied into the run.
        BuildAreaCodeList(job->ranges);
        const auto& listed = CFormulaCalc::CodeList();
        return MakeAnalysisRunJob(*job, {listed.GetData(), listed.GetData() + listed.GetSize()},
                                  CFormulaCalc::FindTableFormula);
    }
    // The run on its own thread while this one serves the window, until the end.
    std::vector<Heard> Run(const AnalysisRunJob& job, int workers) {
        log.heard_.clear();
        AnalysisRun run(job, log.m_hWnd);
        run.SetWorkers(workers);
        run.Start();
        // Waiting without serving messages would deadlock: the run blocks in SendMessage until
        // this thread handles it. Wait is called only once the run has exited.
        ServeUntil([&] { return run.Exited(); });
        run.Wait();
        return log.heard_;
    }
    // Blocks of eight instruments each under the block market's names, taken in turn, and their
    // members' quotes from the last two day bars.
    AnalysisRunJob BlockJob() {
        EXPECT_EQ(1, BuildBlockIndexMarket(TRUE));
        const CUOBourseInfo* market = FindBourseInfo(kBlockMarket);
        const size_t names = market != nullptr ? static_cast<size_t>(market->GetStockCount()) : 0;
        EXPECT_GT(names, 0u);
        if (names == 0)
            return {};
        const std::vector<DemoInstrument>& instruments = model.Instruments();
        for (size_t i = 0; i < instruments.size(); ++i) {
            StockUserInfo* stock = Stock(instruments[i]);
            const std::vector<StockDay> bars = BarsUpTo(static_cast<int>(i), kDemoTradeDate);
            // Two bars are the least a quote needs, the last but one for the previous close and
            // the last for price, volume and amount.
            if (stock == nullptr || instruments[i].isIndex || bars.size() < 2)
                continue;
            auto quote = std::make_unique<BlockMemberQuote>();
            quote->code = stock->code;
            quote->preClose = bars[bars.size() - 2].close;
            quote->lastPrice = bars.back().close;
            quote->volume = bars.back().volume;
            quote->amount = static_cast<float>(bars.back().amount);
            quote->volumeUnitFlag = 1;
            // The count of blocks so far is also the index of the next one. The first accepted
            // instrument opens block 0, and the ninth finds eight members there and opens block 1.
            const size_t block = m_blocks.blocks.size();
            if (block == 0 || m_blocks.blocks.back()->stocks.GetSize() == 8) {
                m_blocks.blocks.push_back(std::make_unique<BlockInfo>());
                // The remainder starts the names over when blocks outnumber them: with 5 names,
                // block 5 takes name 0 again.
                m_blocks.blocks.back()->name = market->GetStockAt(static_cast<int>(block % names))->GetName();
            }
            m_blocks.blocks.back()->stocks.Add(stock);
            m_blocks.quotes[BlockReportStore::CodeText(stock->code)] = std::move(quote);
        }
        for (const char* name : {"BK_ZHANGDIEFUDU", "BK_Q_ZHANGDIEFUDU", "BK_VOL", "BK_AMOUNT", "BK_DEAL",
                                 "BK_HUANSHOULV", "BK_LINGZHANG", "BK_LINGDIE", "BK_NUM"}) {
            m_blockColumns.push_back(std::make_unique<AnalysisExtraColumn>());
            // Taken after the column was added, so the size is already 1 for the first: ids run
            // from 11526 to 11534 for the nine names.
            m_blockColumns.back()->columnId = 11525 + static_cast<int>(m_blockColumns.size());
            m_blockColumns.back()->caption = name;
            m_blockColumns.back()->builtin = GetBuiltinImplementation(name);
            EXPECT_NE(nullptr, m_blockColumns.back()->builtin) << name;
            m_handedBlockColumns.push_back(m_blockColumns.back().get());
        }
        // The second list stays null, so the job has no condition formulas and can be made without
        // a lookup.
        m_blockLists[0] = &m_handedBlockColumns;
        CalcJobParam job{};
        job.flags = kCalcJobBlockReport;
        job.combinedCondition = &m_blocks;
        job.quoteCache = &m_blocks.quotes;
        job.columnLists = m_blockLists;
        job.endDate = kDemoTradeDate;
        return MakeAnalysisRunJob(job, {}, nullptr);
    }

    RunLog log;
    std::unique_ptr<CGridReportAnalysisBase> grid;
    BlockReportCache m_blocks;
    // Owns the columns; the vector after it holds plain pointers to them, the form in which a
    // job's column list is read.
    std::vector<std::unique_ptr<AnalysisExtraColumn>> m_blockColumns;
    std::vector<AnalysisExtraColumn*> m_handedBlockColumns;
    void* m_blockLists[2] = {};
};

// One worker's log is the reference for each kind of job, and the logs from 2, 4 and 7 workers
// must equal it message by message, order included.
TEST_F(SpreadAnalysisTest, SeveralWorkersReportWhatOneWorkerReports) {
    const struct Case {
        const char* name;
        std::function<AnalysisRunJob()> job;
        // Whether the columns hold lines of formulas, which each worker compiles for itself.
        bool formulaLines;
    } cases[] = {
        {"强弱分析",
         [this] {
             CGridIntensityReport& report = PlaceGrid<CGridIntensityReport>();
             report.Job().beginDate = 0;
             report.Job().endDate = kDemoTradeDate;
             return JobOf(kStrengthReportCommand);
         },
         false},
        {"区间分析 by a condition",
         [this] {
             // GAIN and ABOVE are output lines while M, assigned with := , is a working variable,
             // so the expected columns are RISEN.GAIN and RISEN.ABOVE. The positions of the two
             // are not adjacent, which tests that statements are found by position in the formula.
             CExpression* condition = AddTableFormula(
                 "RISEN", FormulaKindCondition,
                 "GAIN:(C-REF(C,5))/REF(C,5)*100;M:=MA(C,10);ABOVE:IF(C>M,HHV(H,5),LLV(L,5));");
             CGridPhaseReport& report = PlaceGrid<CGridPhaseReport>();
             StockArea shanghai{"上证A股", 0x1101};
             StockArea shenzhen{"深证A股", 0x1201};
             CArray<StockArea*, StockArea*> ranges;
             ranges.Add(&shanghai);
             ranges.Add(&shenzhen);
             PhaseSortRequest request{kDemoTradeDate, 20231206, kIntervalByConditionCommand, 0,
                                      &ranges,        condition};
             EXPECT_EQ(1, report.ApplyRequest(&request));
             return JobOf(kIntervalByConditionCommand);
         },
         true},
        {"指标排列",
         [this] {
             // Three output lines, the later two built on DIF, so a worker must evaluate the
             // statements in order within its own compiled copy.
             CExpression* indicator = AddTableFormula(
                 "TWOLINE", FormulaKindIndicator, "DIF:EMA(C,12)-EMA(C,26);DEA:EMA(DIF,9);MACD:(DIF-DEA)*2;");
             CGridTechSortResult& report = PlaceGrid<CGridTechSortResult>();
             report.Job().beginDate = 0;
             report.Job().endDate = kDemoTradeDate;
             return JobOf(kIndicatorRankingCommand, reinterpret_cast<LPARAM>(indicator));
         },
         true},
        {"板块分析", [this] { return BlockJob(); }, false},
    };
    const int workers[] = {2, 4, 7};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AnalysisRunJob job = c.job();
        // The check further down asks for three numbers per instrument, which a job with fewer
        // columns could not give.
        ASSERT_GT(job.columns.size(), 3u);
        // Without this a formula the lookup failed to find would add no columns, and the
        // comparison would pass without testing compiled lines.
        EXPECT_EQ(c.formulaLines, std::any_of(job.columns.begin(), job.columns.end(),
                                              [](const auto& column) { return column.formula != nullptr; }));
        const std::vector<Heard> alone = Run(job, 1);
        const size_t count = job.blockCache != nullptr ? job.blockCache->blocks.size() : job.stocks.size();
        ASSERT_GT(count, 20u) << "enough to spread";
        ASSERT_EQ(count + 2, alone.size()) << "the columns, one result each, the end";
        EXPECT_EQ(kAnalysisRunColumns, alone.front().code);
        EXPECT_EQ(kAnalysisRunEnd, alone.back().code);
        size_t valued = 0;
        // Entry 0 is the column message, so result i sits at index i and must carry progress i.
        for (size_t i = 1; i <= count; ++i) {
            EXPECT_EQ(static_cast<int>(i), alone[i].current);
            valued += alone[i].numbers.size() >= 3;
        }
        // Logs without values would also compare equal; this makes sure there is something to
        // compare.
        EXPECT_GT(valued, count / 2) << "most get their values";

        for (int spread : workers)
            EXPECT_EQ(Run(job, spread), alone) << "on " << spread << " workers";
        // Each case places a grid of its own, so the window goes first and then the object, before
        // the next one is made.
        if (grid && grid->GetSafeHwnd() != nullptr)
            grid->DestroyWindow();
        grid.reset();
    }
}

// Lets the first 12 instruments through the gate and holds the others, so that workers are busy
// when the stop arrives and the number they still evaluate can be bounded.
TEST_F(SpreadAnalysisTest, AStopEndsEveryWorkerAfterTheInstrumentItIsOn) {
    constexpr size_t kFreeInstruments = 12;
    constexpr int kWorkers = 4;
    constexpr int kStopAt = 5;
    CGridIntensityReport& report = PlaceGrid<CGridIntensityReport>();
    report.Job().endDate = kDemoTradeDate;
    AnalysisRunJob job = JobOf(kStrengthReportCommand);
    // One gated column makes one pass per instrument evaluated. Both lists are cut together
    // because a column and its statement share an index.
    job.columns.resize(1);
    job.statements.resize(1);
    job.columns[0].builtin = &GatedColumn::Column;
    ASSERT_GT(job.stocks.size(), 100u);
    // Results come in list order, so at least the first 5 instruments must be free for result 5 to
    // arrive; 12 leaves room for workers that run ahead.
    GatedColumn::Gate().Reset({job.stocks.begin(), job.stocks.begin() + kFreeInstruments});

    AnalysisRun run(job, log.m_hWnd);
    run.SetWorkers(kWorkers);
    log.onResult = [&](int current) {
        if (current == kStopAt) {
            // Stop comes before the gate opens; the other way round, released workers could take
            // further instruments before they saw the stop.
            run.Stop();
            GatedColumn::Gate().Open();
        }
    };
    run.Start();
    ServeUntil([&] { return run.Exited(); });
    run.Wait();
    // The callback refers to the local run, while the log belongs to the fixture and outlives it.
    log.onResult = nullptr;

    // Seven messages: the columns, results 1 to 5 and the end. The stop is made while result 5 is
    // being answered, so no sixth may follow.
    ASSERT_EQ(static_cast<size_t>(kStopAt) + 2, log.heard_.size());
    for (int k = 1; k <= kStopAt; ++k)
        EXPECT_EQ(k, log.heard_[static_cast<size_t>(k)].current);
    EXPECT_EQ(kAnalysisRunEnd, log.heard_.back().code);
    // Each worker held at the gate finishes the instrument it took and takes no other.
    EXPECT_LE(GatedColumn::Gate().Passes(), kFreeInstruments + kWorkers);
    // At most 12 + 4 = 16 passes against more than 100 instruments shows that the run really was
    // cut short.
    EXPECT_LT(GatedColumn::Gate().Passes(), job.stocks.size());
}

} // namespace
} // namespace analysis_testing
