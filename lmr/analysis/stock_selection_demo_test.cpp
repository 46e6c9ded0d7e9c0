// The selection run spread over several workers, over the demo market's store: the requester hears
// the same instruments, values and order as from one worker, and a stop ends every worker.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/instrument_gate_test_support.h"
#include "lmr/analysis/program_selection_sources.h"
#include "lmr/analysis/stock_selection.h"

#include "common/formula/formula_definition.h"
#include "platform/window/window_test_support.h"

#include <algorithm>

namespace analysis_testing {
namespace {

// Answers any name with the same formula, so the formulaName a test sets does not matter here.
class OneFormula : public SelectionFormulas {
public:
    CExpression* FindFormula(const CString&) override { return &formula; }
    CExpression formula;
};

// What the requesting window heard: each instrument's step, and the ends.
struct StepLog {
    struct Step {
        int total;
        int done;
        const StockUserInfo* stock;
        double value;
        // Compares values and stock addresses exactly, with no tolerance: a spread run has to give
        // the same doubles as a run on one worker.
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
    std::vector<LPARAM> ends;
    // Called with the number done after each step.
    std::function<void(int)> onStep;

    // The window procedure finds its log through this pointer; while it is null, messages are
    // passed on to DefWindowProc.
    static StepLog*& Current() {
        static StepLog* log = nullptr;
        return log;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        StepLog* log = Current();
        if (message != messages::CompileDataMessage() || log == nullptr)
            return DefWindowProc(hwnd, message, wParam, lParam);
        if (wParam == SelectionStep) {
            const auto* progress = reinterpret_cast<const SelectProgress*>(lParam);
            const SelectResult* result = progress->result;
            // Copied out here, because the run reuses its progress record for the next step; an
            // instrument without a result logs a null stock and -1.
            log->steps.push_back({progress->total, progress->done, result ? result->stock : nullptr,
                                  result ? result->value : -1.0});
            if (log->onStep)
                log->onStep(progress->done);
        } else if (wParam == SelectionEnd) {
            log->ends.push_back(lParam);
        }
        return 0;
    }
};

// The local store's bars, each load a pass through the gate.
class GatedStoreBars : public SelectionBarProvider {
public:
    explicit GatedStoreBars(const std::vector<StockUserInfo*>& free) { gate.Reset(free); }
    bool LoadBars(const StockUserInfo& stock, int period, LONG endDate,
                  std::vector<StockDay>& bars) override {
        // The pass comes before the load, so the gate's count covers instruments whose bars were
        // asked for, reported or not.
        gate.Pass(stock.code);
        return m_store.LoadBars(stock, period, endDate, bars);
    }

    analysis_testing::InstrumentGate gate;

private:
    LocalStoreBars m_store;
};

class SpreadSelectionTest : public AnalysisDemoTest {
protected:
    void SetUp() override {
        AnalysisDemoTest::SetUp();
        m_window = platform::testing::CreateHiddenLoggingWindow("SpreadRequester", StepLog::Proc);
        ASSERT_NE(m_window, nullptr);
        m_ranges.Add(&m_shanghai);
        m_ranges.Add(&m_shenzhen);
        stocks = CollectRangeStocks(m_ranges);
    }
    void TearDown() override {
        StepLog::Current() = nullptr;
        DestroyWindow(m_window);
        AnalysisDemoTest::TearDown();
    }
    // The run on its own thread while this one serves the window, until the end.
    StepLog Run(StockSelectionRun& run, StepLog log = {}) {
        // The window fills this by-value parameter, not the caller's object, so the pointer has to
        // be cleared before the function returns.
        StepLog::Current() = &log;
        run.Start();
        // Wait() would block this thread while the worker is inside SendMessage to its window, so
        // it comes only after the end was heard.
        ServeUntil([&] { return !log.ends.empty(); });
        run.Wait();
        StepLog::Current() = nullptr;
        return log;
    }

    HWND m_window = nullptr;
    StockArea m_shanghai{"上证A股", 0x1101};
    StockArea m_shenzhen{"深证A股", 0x1201};
    CArray<StockArea*, StockArea*> m_ranges;
    std::vector<StockUserInfo*> stocks;
};

// The run on one worker is the reference; runs on 2, 4 and 7 must then send equal steps, equal
// ends and an equal pick count. A changed order, or formula state shared between workers, would
// show as a differing step.
TEST_F(SpreadSelectionTest, SeveralWorkersReportWhatOneWorkerReports) {
    // A picking condition over moving averages, and a ranking in which every instrument carries its
    // line's value.
    struct Case {
        const char* text;
        BYTE compare;
        WORD options;
    } cases[] = {
        {"M5:=MA(C,5);M20:=MA(C,20);X:(M5-M20)/M20*100+EMA(V,3)/MA(V,10);", 0, PickSingleCondition},
        {"X:SMA(MAX(C-REF(C,1),0),6,1)/SMA(ABS(C-REF(C,1)),6,1)*100;", 0, PickSingleCondition | PickRanking},
    };
    const int workers[] = {2, 4, 7};
    ASSERT_GT(stocks.size(), 100u) << "enough instruments to spread";
    for (const Case& c : cases) {
        OneFormula formulas;
        ASSERT_EQ(0, formulas.formula.Compile(c.text)) << c.text;
        SingleSelCondition condition;
        condition.formulaName = "X";
        condition.type = 1;
        condition.lineName = "X";
        // Kind 0 picks a line above operand1. In the first case, averages of 10.2 and 10 give 2,
        // and a volume ratio of 1.1 makes X 3.1, above 1.
        condition.compare.kind = c.compare;
        condition.compare.operand1 = "1";
        condition.period = 6;
        StockPickRequest request;
        request.options = c.options;
        request.single = &condition;
        request.endDate = kDemoTradeDate;
        LocalStoreBars bars;

        StockSelectionRun alone(request, stocks, bars, formulas, m_window);
        alone.SetWorkers(1);
        const StepLog expected = Run(alone);
        ASSERT_EQ(expected.steps.size(), stocks.size()) << c.text;
        int picked = 0;
        for (const StepLog::Step& step : expected.steps)
            picked += step.stock != nullptr;
        // The reference must pick some instruments and, without ranking, not all of them;
        // otherwise equal logs would say little about the condition.
        EXPECT_GT(picked, 0) << c.text;
        if (!(c.options & PickRanking)) {
            EXPECT_LT(picked, static_cast<int>(stocks.size())) << c.text;
        }

        for (int count : workers) {
            StockSelectionRun spread(request, stocks, bars, formulas, m_window);
            spread.SetWorkers(count);
            const StepLog heard = Run(spread);
            EXPECT_EQ(heard.steps, expected.steps) << c.text << " on " << count << " workers";
            EXPECT_EQ(heard.ends, expected.ends) << c.text << " on " << count << " workers";
            EXPECT_EQ(spread.PickedCount(), alone.PickedCount());
        }
    }
}

// Stops the run from inside its fifth step and counts how many loads still happened. The stop
// comes while the reporting thread is held in SendMessage, so step five is the last one heard.
TEST_F(SpreadSelectionTest, AStopEndsEveryWorkerAfterTheInstrumentItIsOn) {
    OneFormula formulas;
    ASSERT_EQ(0, formulas.formula.Compile("X:MA(C,5);"));
    SingleSelCondition condition;
    condition.formulaName = "X";
    condition.type = 1;
    condition.lineName = "X";
    condition.compare.operand1 = "0";
    condition.period = 6;
    StockPickRequest request;
    request.options = PickSingleCondition;
    request.single = &condition;
    request.endDate = kDemoTradeDate;
    constexpr size_t kFreeInstruments = 12;
    constexpr int kWorkers = 4;
    constexpr int kStopAt = 5;
    // The first 12 instruments are named free at the gate, which is enough for the five steps to
    // arrive before it opens.
    GatedStoreBars bars({stocks.begin(), stocks.begin() + kFreeInstruments});
    StockSelectionRun run(request, stocks, bars, formulas, m_window);
    run.SetWorkers(kWorkers);
    StepLog log;
    log.onStep = [&](int done) {
        if (done == kStopAt) {
            // Stop goes first: with the gate opened before it, released workers could take further
            // instruments.
            run.Stop();
            bars.gate.Open();
        }
    };
    // Run works on a copy of log, with onStep copied along, so the checks read heard.
    const StepLog heard = Run(run, log);
    ASSERT_EQ(heard.steps.size(), static_cast<size_t>(kStopAt));
    for (int k = 0; k < kStopAt; ++k)
        EXPECT_EQ(heard.steps[static_cast<size_t>(k)].done, k + 1);
    EXPECT_EQ(heard.ends, (std::vector<LPARAM>{PickSingleCondition}));
    EXPECT_TRUE(run.Exited());
    // Each worker held at the gate finishes the instrument it took and takes no other.
    EXPECT_LE(bars.gate.Passes(), kFreeInstruments + kWorkers);
    // The bound above is 12 free loads plus one for each of 4 workers, 16 in all; this one shows
    // that the run left part of the range unread.
    EXPECT_LT(bars.gate.Passes(), stocks.size());
}

} // namespace
} // namespace analysis_testing
