// The indicator ranking report over the demo market: a chooser answers an indicator, then another
// is added; every "FORMULA.LINE" column equals the formula over the same bars.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/grid_tech_sort_result.h"
#include "lmr/tables/command_ids.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_driver.h"
#include "common/formula/formula_keys.h"
#include "common/formula/output_line.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "common/stock/market_kind.h"
#include "platform/testing/modal_answer.h"

namespace analysis_testing {
namespace {

// Runs the ranking report on demo data with two table formulas and compares its stored columns
// with the same formulas worked out directly from the bars. The indicator test sets chosen, starts
// or edits the report, and waits in RunUntilEnd before it reads titles or columns.
class TechSortDemoTest : public ReportDemoTest<CGridTechSortResult> {
protected:
    void SetUp() override {
        ReportDemoTest::SetUp();
        twoLines =
            AddTableFormula("TWOLINE", FormulaKindIndicator, "DIF:EMA(C,12)-EMA(C,26);DEA:EMA(DIF,9);");
        average = AddTableFormula("AVG", FormulaKindIndicator, "M:MA(C,5);");
        PlaceNewReport();
        RunOverDemoMarkets({{"上证A股", 0x1101}});
        // The lambda reads chosen at the moment it is called, so a test changes the next answer by
        // assigning the member; null stands for no choice.
        frame->chooser = [this](WPARAM) { return chosen; };
    }
    // The formula's lines at the last bar of the instrument's stored bars.
    std::vector<double> LastValues(CExpression* formula, int instrument, StockUserInfo* stock) {
        // The whole history up to the trade date is loaded because an EMA at the last bar depends
        // on the bars before it. At least one bar must exist, since size() - 1 is the index read
        // below.
        std::vector<StockDay> bars = BarsUpTo(instrument, kDemoTradeDate);
        CUODataSource source;
        source.RequestSeries(bars.data(), static_cast<int>(bars.size()), 1, 1, 0, GetPriceUnit(&stock->code),
                             static_cast<SHORT>(GetPriceDecimals(&stock->code)), FALSE);
        CLinePropertyArray lines;
        CalcFormulaLines(formula, &source, lines);
        std::vector<double> values;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            values.push_back(lines[i]->series[bars.size() - 1].value);
        FreeFormulaLines(lines);
        return values;
    }
    // The argument is a running total of ended calculations, so successive waits in one test pass
    // 1, 2, 3 and 4.
    void RunUntilEnd(int ends) {
        ServeUntil([this, ends] { return progressClosed >= ends; });
    }

    CExpression* twoLines = nullptr;
    CExpression* average = nullptr;
    CExpression* chosen = nullptr;
};

TEST_F(TechSortDemoTest, ChosenAndAddedIndicatorsBecomeColumnsOfTheirLines) {
    chosen = twoLines;
    report->StartCalc();
    RunUntilEnd(1);
    EXPECT_EQ(CString("指标:TWOLINE"), titles[CGridReportAnalysisBase::kStatusTextItem]);

    chosen = average;
    EXPECT_EQ(0, report->EditSettings(kReportAddItemCommand));
    RunUntilEnd(2);
    EXPECT_EQ(CString("指标:TWOLINE,AVG"), titles[CGridReportAnalysisBase::kStatusTextItem]);
    EXPECT_EQ((std::vector<int>{1, 1}), frame->started);

    const int dif = report->FindColumnIdByCaption("TWOLINE.DIF");
    // Lower case and a trailing space must not keep the caption from being found.
    const int dea = report->FindColumnIdByCaption("twoline.dea ");
    const int m = report->FindColumnIdByCaption("AVG.M");
    ASSERT_GT(dif, 0);
    ASSERT_GT(dea, 0);
    ASSERT_GT(m, 0);
    EXPECT_EQ(3, static_cast<int>(std::set<int>{dif, dea, m}.size()));
    int checked = 0;
    for (size_t i = 0; i < model.Instruments().size() && checked < 3; ++i) {
        const DemoInstrument& item = model.Instruments()[i];
        // The report ran over market 0x1101 alone, so instruments of other markets are skipped and
        // not counted.
        StockUserInfo* stock = item.market == 0x1101 ? Stock(item) : nullptr;
        if (stock == nullptr)
            continue;
        ++checked;
        const std::vector<double> lines = LastValues(twoLines, static_cast<int>(i), stock);
        // Lines come in statement order, DIF then DEA. The tolerance accepts a stored 1.23 for a
        // computed 1.2345, which is 0.0045 away, but not a value that is off by 0.01.
        EXPECT_NEAR(lines[0], Stored(*report, stock, dif), 0.006) << item.code;
        EXPECT_NEAR(lines[1], Stored(*report, stock, dea), 0.006) << item.code;
        EXPECT_NEAR(LastValues(average, static_cast<int>(i), stock)[0], Stored(*report, stock, m), 0.006)
            << item.code;
    }
    // Without this count the loop could pass by skipping every instrument.
    EXPECT_EQ(3, checked);

    // Choosing again replaces the list; an indicator named twice is listed once.
    chosen = average;
    EXPECT_EQ(0, report->EditSettings(kReportChoiceCommand));
    RunUntilEnd(3);
    // AVG is already listed, so adding it runs a fourth calculation but leaves the title as it
    // was.
    EXPECT_EQ(0, report->EditSettings(kReportAddItemCommand));
    RunUntilEnd(4);
    EXPECT_EQ(CString("指标:AVG"), titles[CGridReportAnalysisBase::kStatusTextItem]);
}

TEST_F(TechSortDemoTest, NoIndicatorChosenGivesNoJob) {
    platform::testing::ModalAnswers answers;
    report->StartCalc();
    ServeUntil([&answers] { return !answers.Requests().empty(); });
    // Running on until idle after the first message lets a second one appear, which the count of 1
    // would then catch.
    platform::testing::RunUntilIdle();
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("请先选择分析指标！"), answers.Requests()[0].text);
    EXPECT_EQ(std::string("提示"), answers.Requests()[0].caption);
    EXPECT_EQ((std::vector<int>{}), frame->started);
    EXPECT_FALSE(report->IsRunning());
    // A running calculation refuses the commands.
    report->SetCalcRunning();
    EXPECT_EQ(-1, report->EditSettings(kReportAddItemCommand));
}

} // namespace
} // namespace analysis_testing
