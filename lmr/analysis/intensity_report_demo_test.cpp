// The strength report over the demo market, run as the page frame runs it: the columns arrive, one
// result per instrument, the end; the cells equal what the bars of the store give by hand.
#include "lmr/analysis/analysis_demo_test_support.h"
#include "lmr/analysis/grid_intensity_report.h"

#include <cmath>

namespace analysis_testing {
namespace {

class IntensityDemoTest : public ReportDemoTest<CGridIntensityReport> {
protected:
    void SetUp() override {
        ReportDemoTest::SetUp();
        PlaceNewReport();
        RunOverDemoMarkets({{"上证A股", 0x1101}, {"深证A股", 0x1201}});
    }
    int ColumnId(const char* caption) { return report->FindColumnIdByCaption(caption); }
    // The instruments of a market in the model.
    std::vector<int> InstrumentsOf(WORD market) {
        std::vector<int> found;
        for (size_t i = 0; i < model.Instruments().size(); ++i)
            if (model.Instruments()[i].market == market)
                found.push_back(static_cast<int>(i));
        return found;
    }
};

// Strength over the last n closes: the rises against the falls.
double StrengthByHand(const std::vector<StockDay>& bars, size_t n) {
    double up = 0;
    double down = 0;
    for (size_t i = bars.size() - n + 1; i < bars.size(); ++i) {
        const double d = (static_cast<double>(bars[i].close) - bars[i - 1].close) / 1000.0;
        (d > 0 ? up : down) += d;
    }
    return (up + down) / (up - down) * 100;
}

// The change from the open n bars back to the last close.
double ChangeByHand(const std::vector<StockDay>& bars, size_t n) {
    const double open = bars[bars.size() - n].open / 1000.0;
    return (bars.back().close / 1000.0 - open) * 100 / open;
}

TEST_F(IntensityDemoTest, EveryInstrumentOfBothMarketsGetsItsValues) {
    report->StartCalc();
    ServeUntil([this] { return progressClosed > 0; });

    const std::vector<int> shanghai = InstrumentsOf(0x1101);
    const std::vector<int> shenzhen = InstrumentsOf(0x1201);
    // The code tables list the instruments of both markets, Shanghai first.
    const auto& listed = CFormulaCalc::CodeList();
    const size_t total = static_cast<size_t>(listed.GetSize());
    ASSERT_GT(total, 300u);
    EXPECT_EQ(0x1101, listed[0]->code.market);
    EXPECT_EQ(0x1201, listed[listed.GetSize() - 1]->code.market);
    ASSERT_EQ(std::vector<int>{1}, frame->started);
    EXPECT_EQ(1, progressClosed) << "one end";
    ASSERT_EQ(total, progress.size()) << "one result per instrument";
    CString expectedText;
    expectedText.Format("进行中: %d / %d %s", static_cast<int>(total), static_cast<int>(total),
                        listed[listed.GetSize() - 1]->name);
    EXPECT_EQ(expectedText, progress.back());
    for (const auto& column : report->ExtraColumns())
        EXPECT_GE(report->GetColumnIndexById(static_cast<WORD>(column->columnId)), 0) << "the columns came first";
    EXPECT_FALSE(report->IsRunning());

    const int strength3 = ColumnId("3日强度(%)");
    const int change5 = ColumnId("5日涨跌(%)");
    const int turnover = ColumnId("当日换手(%)");
    ASSERT_GT(strength3, 0);
    for (int instrument : {shanghai.front(), shanghai.back(), shenzhen[1]}) {
        const DemoInstrument& item = model.Instruments()[static_cast<size_t>(instrument)];
        StockUserInfo* stock = Stock(item);
        ASSERT_NE(nullptr, stock) << item.code;
        const std::vector<StockDay> bars = BarsUpTo(instrument, kDemoTradeDate);
        ASSERT_GE(bars.size(), 5u);
        const double capital = static_cast<float>(item.shares) / 100.0f * 100.0;
        const struct {
            int id;
            double byHand;
        } cells[] = {
            {strength3, StrengthByHand(bars, 3)},
            {change5, ChangeByHand(bars, 5)},
            {turnover, bars.back().volume * 100.0 / capital},
        };
        for (const auto& cell : cells)
            EXPECT_NEAR(cell.byHand, Stored(*report, stock, cell.id), 0.011) << item.code << " " << cell.id;
    }

    // The first row's strength is painted.
    const int strengthCol = report->GetColumnIndexById(static_cast<WORD>(strength3));
    EXPECT_GT(InkInCell(*report, report->GetFixedRowCount(), strengthCol), 0);

    // Rows descend by the last column.
    const int lastColumn = ColumnId("60日换手(%)");
    double previous = 1e300;
    int rows = 0;
    for (INT_PTR i = 0; i < report->GetCodeList().GetSize(); ++i) {
        StockUserInfo* stock = report->GetCodeList()[i];
        if (stock == nullptr)
            continue;
        ++rows;
        const double value = Stored(*report, stock, lastColumn);
        EXPECT_LE(value, previous) << i;
        previous = value;
    }
    EXPECT_EQ(static_cast<int>(total), rows);
}

TEST_F(IntensityDemoTest, ClosingThePageStopsTheRunWithinOneInstrument) {
    report->StartCalc();
    ServeUntil([this] { return progress.size() >= 2; });
    ASSERT_TRUE(report->DestroyWindow());
    EXPECT_EQ(1, std::count(frame->requests.begin(), frame->requests.end(), WPARAM{72}));
    EXPECT_EQ(1, progressClosed) << "the end arrived before the window went";
    EXPECT_LT(progress.size(), static_cast<size_t>(CFormulaCalc::CodeList().GetSize()));
    EXPECT_FALSE(CFormulaCalc::IsRunning());
    report.reset();
}

TEST_F(IntensityDemoTest, AGridFreedDuringItsRunWaitsForIt) {
    report->StartCalc();
    ServeUntil([this] { return !progress.empty(); });
    // Without a page frame nothing can be asked, as at shutdown: the grid goes at once.
    SetLastActiveChildFrame(nullptr);
    frame->grid = nullptr;
    report.reset();
    EXPECT_FALSE(CFormulaCalc::IsRunning());
}

} // namespace
} // namespace analysis_testing
