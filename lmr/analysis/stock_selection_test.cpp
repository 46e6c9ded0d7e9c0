/*
 * Checks the selection run, the rules that decide a pick, and the calculator that starts runs.
 * Instrument k of twenty closes at k + 1 to k + 5, so expected picks and values can be worked out
 * by hand. A run sends its steps from its own thread to a window whose procedure writes them into
 * the current SelectionLog; the test thread has to serve that window, or the run stands still. The
 * tests of single rules call SelectionEvaluator directly, without a run. The calculator tests
 * check return codes, taking turns and the waiting at the end.
 */
#include "lmr/analysis/stock_selection.h"

#include "common/formula/block_calc_set.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/selection_calculator.h"
#include "lmr/analysis/selection_evaluator.h"
#include "lmr/analysis/selection_run_fixture.h"
#include "lmr/analysis/sent_message_wait.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

using analysis_testing::MemoryBars;
using analysis_testing::MemoryFormulas;

// What the requesting window received.
struct SelectionLog {
    struct Step {
        int total;
        int done;
        // True when the step carried a result; under ranking that includes an instrument the
        // condition did not pick.
        bool picked;
        const StockUserInfo* stock;
        double value;
    };
    std::vector<Step> steps;
    std::vector<LPARAM> ends;
    // The block statistics' instruments by index; the end comes as the index one past the last.
    std::vector<LONG> statistics;
    StockSelectionRun* stopAt3 = nullptr;

    static SelectionLog*& Current() {
        static SelectionLog* log = nullptr;
        return log;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        SelectionLog* log = Current();
        if (message != messages::CompileDataMessage() || !log)
            return DefWindowProc(hwnd, message, wParam, lParam);
        if (wParam == SelectionStep) {
            const auto* progress = reinterpret_cast<const SelectProgress*>(lParam);
            log->steps.push_back({progress->total, progress->done, progress->result != nullptr,
                                  progress->result ? progress->result->stock : nullptr,
                                  progress->result ? progress->result->value : MissingValue});
            // The run's reporting thread is inside SendMessage here, so the stop is set before a
            // fourth step can be sent.
            if (log->stopAt3 && progress->done == 3)
                log->stopAt3->Stop();
        } else if (wParam == compile_code::BlockResult) {
            log->statistics.push_back(reinterpret_cast<const BlockStatisticsResult*>(lParam)->index);
        } else if (wParam == SelectionEnd) {
            log->ends.push_back(lParam);
            // A sent message is served inside GetMessage, which then waits on: wake it.
            PostMessage(hwnd, WM_NULL, 0, 0);
        }
        return 0;
    }
};

// Twenty instruments 60000A to 60000T with last closes 5 to 24, and a request for line X of CLOSES
// above 20, which picks the four with k from 16 to 19. Tests change single parts of it.
class StockSelectionTest : public analysis_testing::SelectionRunTest {
protected:
    void SetUp() override {
        SelectionRunTest::SetUp();
        OpenReportWindow("SelectionRequester", SelectionLog::Proc);
        ASSERT_NE(window, nullptr);
        SelectionLog::Current() = &log;
        for (int k = 0; k < 20; ++k) {
            auto stock = std::make_unique<StockUserInfo>();
            std::memcpy(stock->code.code, "60000", 5);
            stock->code.code[5] = static_cast<char>('A' + k);
            stocks.push_back(stock.get());
            owned.push_back(std::move(stock));
        }
        // Y, one below the close, gives the rule tests a second line to name as an operand.
        formulas.Add("CLOSES", "X:C;Y:C-1;");
        single.formulaName = "CLOSES";
        single.type = 1;
        single.period = 5;
        single.lineName = "X";
        single.compare.kind = 0;
        single.compare.operand1 = "20";
        request.options = PickSingleCondition;
        request.single = &single;
        request.endDate = 20260306;
    }
    void TearDown() override {
        SelectionLog::Current() = nullptr;
        SelectionRunTest::TearDown();
    }
    // Runs on the worker thread while this thread serves the window, until the end arrives.
    void RunToEnd(StockSelectionRun& run) {
        SelectionRunTest::RunToEnd(run, [this] { return !log.ends.empty(); });
    }

    SelectionLog log;
    SingleSelCondition single;
};

// The limit is strict: instrument 15 closes at exactly 20 and is not picked, 16 closes at 21 and
// is.
TEST_F(StockSelectionTest, EveryInstrumentReportedInOrderThenTheEnd) {
    StockSelectionRun run(request, stocks, bars, formulas, window);
    RunToEnd(run);
    ASSERT_EQ(log.steps.size(), 20u);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(log.steps[k].total, 20);
        EXPECT_EQ(log.steps[k].done, k + 1);
        // The last close is k + 5: picked above 20.
        EXPECT_EQ(log.steps[k].picked, k + 5 > 20) << k;
        if (log.steps[k].picked) {
            EXPECT_EQ(log.steps[k].stock, stocks[k]);
            EXPECT_EQ(log.steps[k].value, k + 5);
        }
    }
    EXPECT_EQ(log.ends, (std::vector<LPARAM>{PickSingleCondition}));
    EXPECT_EQ(formulas.lookups, 1) << "the formula is looked up once per run";
    EXPECT_EQ(bars.lastPeriod, 5);
    EXPECT_EQ(bars.lastEnd, 20260306);
}

// Ranking sends a result for each instrument, picked or not: the first closes at 5, far below 20,
// and still arrives with its value.
TEST_F(StockSelectionTest, RankingGivesEveryInstrumentAResultAndStopStillEnds) {
    request.options = PickSingleCondition | PickRanking;
    StockSelectionRun ranking(request, stocks, bars, formulas, window);
    RunToEnd(ranking);
    ASSERT_EQ(log.steps.size(), 20u);
    for (const auto& step : log.steps)
        EXPECT_TRUE(step.picked);
    EXPECT_EQ(log.steps[0].value, 5);

    // The old end has to go, since RunToEnd stops as soon as ends is not empty; stopAt3 is set
    // after this because the reset clears it.
    log = SelectionLog{};
    StockSelectionRun stopped(request, stocks, bars, formulas, window);
    log.stopAt3 = &stopped;
    RunToEnd(stopped);
    EXPECT_EQ(log.steps.size(), 3u);
    EXPECT_EQ(log.ends, (std::vector<LPARAM>{PickSingleCondition | PickRanking}));
}

// The run keeps its formula's columns from one instrument to the next: a line read by a statement
// that runs by elements (X reads the drawing D) is the instrument's own, never the one before.
TEST_F(StockSelectionTest, AStatementByElementsReadsTheLinesOfItsOwnInstrument) {
    // D*0 adds nothing to the value but makes X depend on the drawing. For k = 0 the closes are 1
    // to 5, so REF(A,1) is (3 + 4) / 2 = 3.5; columns left from the instrument before would give k
    // + 2.5.
    formulas.Add("MIXED", "A:MA(C,2);D:DRAWTEXT(C>0,C,'T');X:REF(A,1)+D*0;");
    single.formulaName = "MIXED";
    request.options = PickSingleCondition | PickRanking;
    StockSelectionRun run(request, stocks, bars, formulas, window);
    RunToEnd(run);
    ASSERT_EQ(log.steps.size(), 20u);
    for (int k = 0; k < 20; ++k)
        // The closes are k + 1 to k + 5: the average of the two before the last.
        EXPECT_EQ(log.steps[k].value, k + 3.5) << k;
}

// One instrument (last close 10, the one before 9) against a condition.
class SelectionRuleTest : public StockSelectionTest {
protected:
    // A condition that cannot be prepared counts as not picked, so a false from here can mean
    // either. stocks[5] closes at 6, 7, 8, 9 and 10.
    bool Picks(const SingleSelCondition& condition) {
        StockPickRequest one;
        one.options = PickSingleCondition;
        one.single = const_cast<SingleSelCondition*>(&condition);
        SelectionEvaluator evaluator;
        if (!evaluator.Prepare(one, formulas))
            return false;
        double value = 0;
        return evaluator.Picks(*stocks[5], bars, 20260306, value);
    }
    void Fill(SingleSelCondition& c, BYTE kind, const char* a, const char* b = "", const char* line = "X") {
        c.formulaName = "CLOSES";
        c.type = 1;
        c.lineName = line;
        c.compare.kind = kind;
        c.compare.operand1 = a;
        c.compare.operand2 = b;
    }
};

// X ends 9, 10 and Y ends 8, 9. Kind 0 is above, 1 below, 2 equal and 3 between, with the lower
// end included. Kind 4 with 9.5 picks because X passes it on the last bar; with 8 it does not, as
// X was above already. Kind 6 fails for 3 and 8.5, since the last three closes begin with 8, and
// holds for 1 and 9.5.
TEST_F(SelectionRuleTest, ComparisonsAtTheLastBar) {
    formulas.Add("FLAG", "C>9.5;");
    formulas.Add("NEVER", "IF(C>100,1,0);");
    formulas.Add("GAP", "X:REF(C,10);");
    const struct {
        BYTE kind;
        const char* a;
        const char* b;
        const char* line;
        bool picked;
    } cases[] = {
        {0, "9", "", "X", true},    {0, "10", "", "X", false},  {1, "11", "", "X", true},
        {2, "10", "", "X", true},   {3, "10", "12", "X", true}, {3, "11", "12", "X", false},
        {0, "Y", "", "X", true},    {2, "10", "", "", true},    {4, "9.5", "", "X", true},
        {4, "8", "", "X", false},   {5, "9.5", "", "Y", false}, {6, "3", "8.5", "X", false},
        {6, "1", "9.5", "X", true},
    };
    for (const auto& c : cases) {
        SingleSelCondition condition;
        Fill(condition, c.kind, c.a, c.b, c.line);
        EXPECT_EQ(Picks(condition), c.picked) << "kind " << +c.kind << " " << c.a << " " << c.b;
    }
    SingleSelCondition flag;
    Fill(flag, 255, "");
    // Set after Fill, which writes type 1 and CLOSES. Type 2 picks by the formula's own last
    // value: 10 > 9.5 gives a pick, the 0 of NEVER none.
    flag.type = 2;
    flag.formulaName = "FLAG";
    EXPECT_TRUE(Picks(flag));
    flag.formulaName = "NEVER";
    EXPECT_FALSE(Picks(flag));
    SingleSelCondition gap;
    Fill(gap, 0, "0");
    // Five bars cannot reach back ten, so X has no value at the last bar.
    gap.formulaName = "GAP";
    EXPECT_FALSE(Picks(gap)) << "a missing value never picks";
    SingleSelCondition unknown;
    Fill(unknown, 0, "0");
    unknown.formulaName = "NOSUCH";
    EXPECT_FALSE(Picks(unknown));
}

TEST_F(SelectionRuleTest, GroupsHoldByTheirAndFlag) {
    UnionSelCondition combined;
    auto* group = new UnionSelConditionSub;
    combined.subs.Add(group);
    auto add = [&](BYTE kind, const char* a) {
        auto* c = new SingleSelCondition;
        c->CopyFrom(&single);
        c->compare.kind = kind;
        c->compare.operand1 = a;
        group->conditions.Add(c);
    };
    // X is 10: above 9 holds and above 100 does not, so the outcome depends on byte1 alone.
    add(0, "9");
    add(0, "100");
    StockPickRequest one;
    one.options = PickCombinedCondition;
    one.combined = &combined;
    auto picks = [&] {
        // Prepared anew on each call, so a changed byte1 takes effect whether it is read while
        // preparing or while picking.
        SelectionEvaluator evaluator;
        double value = 0;
        return evaluator.Prepare(one, formulas) && evaluator.Picks(*stocks[5], bars, 20260306, value);
    };
    group->byte1 = 0;
    EXPECT_TRUE(picks()) << "any one will do";
    group->byte1 = 1;
    EXPECT_FALSE(picks()) << "all must hold";

    UnionSelCondition copy;
    copy.CopyFrom(&combined);
    ASSERT_EQ(copy.subs.GetSize(), 1);
    EXPECT_EQ(copy.subs[0]->conditions.GetSize(), 2);
    // A deep copy: its conditions are new objects, so a change to one set leaves the other as it
    // is.
    EXPECT_NE(copy.subs[0]->conditions[0], group->conditions[0]);
    EXPECT_EQ(copy.subs[0]->conditions[1]->compare.operand1, "100");
}

// The host data window of the field conditions: instrument k has a total capital of 10 k (none for
// the first) and an open of 12.34.
struct FieldHost {
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != messages::CompileDataMessage())
            return DefWindowProc(hwnd, message, wParam, lParam);
        // Static because the reply is a pointer that the caller reads after this procedure has
        // returned; a later request overwrites the record.
        static HisFinanceData finance;
        static RealtimeQuoteRecord quote;
        switch (wParam) {
        case HostFinanceRecord: {
            const int k = reinterpret_cast<const CodeInfo*>(lParam)->code[5] - 'A';
            if (k == 0)
                return 0;
            finance = HisFinanceData{};
            finance.valid = 1;
            finance.figures[2] = static_cast<float>(10 * k);
            return reinterpret_cast<LRESULT>(&finance);
        }
        case HostQuoteRecord:
            quote = RealtimeQuoteRecord{};
            // With the price unit of 100 below, 1234 is a price of 12.34.
            quote.open = 1234;
            return reinterpret_cast<LRESULT>(&quote);
        case HostPriceUnit:
            return 100;
        default:
            return 0;
        }
    }
};

TEST_F(SelectionRuleTest, FieldConditionsReadTheFieldIdInTheLineName) {
    HWND host = platform::testing::CreateHiddenLoggingWindow("FieldHost", FieldHost::Proc);
    ASSERT_NE(host, nullptr);
    CUODataSource::SetHostDataWindow(host);
    auto picked = [&](const char* field, BYTE kind, const char* a, const char* b = "") {
        SingleSelCondition condition;
        condition.type = 18;
        condition.lineName = field;
        condition.compare.kind = kind;
        condition.compare.operand1 = a;
        condition.compare.operand2 = b;
        StockPickRequest one;
        one.options = PickSingleCondition;
        one.single = &condition;
        // One evaluator for every instrument, as in a run.
        SelectionEvaluator evaluator;
        EXPECT_TRUE(evaluator.Prepare(one, formulas));
        std::vector<int> picks;
        for (int k = 0; k < 20; ++k) {
            double value = 0;
            if (evaluator.Picks(*stocks[k], bars, 20260306, value))
                picks.push_back(k);
        }
        return picks;
    };
    // Above 165 needs 10 k > 165, so k starts at 17; between 20 and 30 includes both ends, k = 2
    // and 3; below 15 leaves k = 1, since k = 0 has no record and is not taken as 0.
    EXPECT_EQ(picked("11151", 0, "165"), (std::vector<int>{17, 18, 19})) << "each instrument its own figure";
    EXPECT_EQ(picked("11151", 3, "20", "30"), (std::vector<int>{2, 3}));
    EXPECT_EQ(picked("11151", 1, "15"), (std::vector<int>{1})) << "no record picks nothing";
    EXPECT_EQ(picked("10048", 2, "12.34").size(), 20u) << "a quote column";
    EXPECT_TRUE(picked("10048", 0, "12.34").empty());
    EXPECT_EQ(formulas.lookups, 0) << "a field condition names no formula";
    // The source lets go of the handle first, so that it does not keep one to a destroyed window.
    CUODataSource::SetHostDataWindow(nullptr);
    DestroyWindow(host);
}

// The calculator behind the page frame: the range "ALL" holds the twenty instruments, any other none.
class SelectionCalculatorTest : public StockSelectionTest {
protected:
    // The lambda reads stocks at the time of the call; SetUp fills them later than this
    // constructor runs.
    SelectionCalculatorTest()
        : calculatorHeld(std::in_place, bars, formulas, [this](const CArray<StockArea*, StockArea*>& range) {
              return range.GetSize() > 0 && range[0]->name == "ALL" ? stocks : std::vector<StockUserInfo*>();
          }) {}
    // A run's worker still lets go of its formulas after it sent its end: the calculator goes first,
    // serving its runs until they have exited, before the base counts the formula objects left.
    void TearDown() override {
        calculatorHeld.reset();
        StockSelectionTest::TearDown();
    }
    void Serve() {
        MSG msg;
        // ends is the total to wait for since the test began. GetMessage does not return for a
        // sent message, so the WM_NULL that the log's procedure posts makes the loop look at the
        // count again.
        while (log.ends.size() < ends && GetMessage(&msg, nullptr, 0, 0))
            DispatchMessage(&msg);
    }
    std::optional<SelectionCalculator> calculatorHeld;
    // Refers to the object inside the optional, so it is not to be used once TearDown has reset
    // it.
    SelectionCalculator& calculator = *calculatorHeld;
    size_t ends = 0;
};

// StartSelection returns 1 for a started run, -1 without a range or while a run is going, and -2
// for a range without instruments.
TEST_F(SelectionCalculatorTest, OneRunAtATimeOverTheRangesInstruments) {
    EXPECT_EQ(calculator.StartSelection(request, window), -1) << "no range";
    StockArea area;
    area.name = "NONE";
    CArray<StockArea*, StockArea*> range;
    range.Add(&area);
    request.range = &range;
    EXPECT_EQ(calculator.StartSelection(request, window), -2);

    area.name = "ALL";
    ASSERT_EQ(calculator.StartSelection(request, window), 1);
    // The run waits on this thread for its first step to be served.
    EXPECT_TRUE(calculator.IsRunning());
    EXPECT_EQ(calculator.StartSelection(request, window), -1);
    ends = 1;
    Serve();
    EXPECT_EQ(log.steps.size(), 20u);

    ASSERT_EQ(calculator.StartSelection(request, window), 1) << "the last run has ended";
    calculator.StopCalculation();
    ends = 2;
    Serve();
    // The log is not cleared between the runs: 20 steps of the first and at most one of the second
    // make 21.
    EXPECT_LE(log.steps.size(), 21u) << "stopped at its first step";
    EXPECT_EQ(log.ends, (std::vector<LPARAM>{PickSingleCondition, PickSingleCondition}));
}

// The limit of one run holds across both kinds: a selection is refused while statistics run, and
// statistics while a selection runs.
TEST_F(SelectionCalculatorTest, BlockStatisticsAndSelectionsTakeTurns) {
    StockArea area;
    area.name = "ALL";
    CArray<StockArea*, StockArea*> range;
    range.Add(&area);
    UnionSelCondition items;
    items.subs.Add(new UnionSelConditionSub);
    auto* item = new SingleSelCondition;
    item->CopyFrom(&single);
    items.subs[0]->conditions.Add(item);
    StockPickRequest statistics;
    statistics.options = PickBlockStatistics;
    statistics.combined = &items;
    EXPECT_EQ(calculator.StartBlockStatistics(statistics, window), -1) << "no range";
    statistics.range = &range;
    request.range = &range;

    ASSERT_EQ(calculator.StartBlockStatistics(statistics, window), 1);
    // The run waits on this thread for its first instrument to be served.
    EXPECT_TRUE(calculator.IsRunning());
    EXPECT_EQ(calculator.StartSelection(request, window), -1);
    EXPECT_EQ(calculator.StartBlockStatistics(statistics, window), -1);
    // Waits on IsRunning, not on the log's ends: the statistics finish with one more index instead
    // of a SelectionEnd.
    ServeSentMessagesUntil([&] { return !calculator.IsRunning(); });
    ASSERT_EQ(log.statistics.size(), 21u);
    EXPECT_EQ(log.statistics.back(), 21) << "one past the twentieth ends the run";

    ASSERT_EQ(calculator.StartSelection(request, window), 1) << "the statistics have ended";
    EXPECT_EQ(calculator.StartBlockStatistics(statistics, window), -1);
    // The statistics added nothing to ends, so the selection's end is the first.
    ends = 1;
    Serve();
}

// The test serves no messages itself, so the end has to reach the log by the time the closing
// brace has destroyed the calculator. At most one step is expected, since the run is to end early
// and not go through all twenty.
TEST_F(SelectionRuleTest, AnEndingCalculatorWaitsForItsRunServingItsMessages) {
    StockArea area;
    area.name = "ALL";
    CArray<StockArea*, StockArea*> range;
    range.Add(&area);
    request.range = &range;
    {
        SelectionCalculator calculator(bars, formulas,
                                       [this](const CArray<StockArea*, StockArea*>&) { return stocks; });
        ASSERT_EQ(calculator.StartSelection(request, window), 1);
    }
    EXPECT_EQ(log.ends, (std::vector<LPARAM>{PickSingleCondition}));
    EXPECT_LE(log.steps.size(), 1u);
}

} // namespace
