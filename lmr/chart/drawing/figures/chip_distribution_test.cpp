/*
 * Checks the chip distribution by hand-computed rows, result figures and painted pixels. The
 * fixture lays a plot where price p falls on row 100 - p and fills 200 bars without volume; a test
 * then gives volume to a few of them and calls Compute, which fills the process-wide layers.
 * Options and move-cost settings are shared by the process too, so SetUp sets a known state, and
 * TearDown restores the settings and clears the options. A form option has to be set before
 * Compute, or the layers stay empty.
 */
#include "lmr/chart/drawing/figures/chip_distribution.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/move_cost_settings.h"

#include "common/formula/uo_data_source.h"
#include "common/stock/bar_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kChipBars = 200;
constexpr int kChipEnd = kChipBars - 1;
constexpr COLORREF kChipPaper = RGB(250, 250, 240);

// A 200 x 120 plot over prices 0..100 (row = 100 - price on a 100-row scale of 1.2 px), bars without
// volume unless a test gives them some, and a source whose finance record the test fills.
class ChipDistributionTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        *GetMoveCostGlobal() = saved;
        // Mode 2 spreads a volume evenly, which keeps the expected row values whole.
        GetMoveCostGlobal()->mode = 2;
        LayPlainPlot(graphics, 200, 100);
        // High and low are equal, so such a bar covers no row and a test's own bars stand alone.
        for (int i = 0; i < kChipBars; ++i)
            bars[i] = StockDay{static_cast<DWORD>(20240000 + i), 50, 50, 50, 50, 0, 0, 0, 0, 0};
        source.financeRecord.valid = 1;
        // So large that the volumes used here do not reach it: the walk back runs to bar 0 unless
        // a test sets another capital.
        SetShareCapital(1e9);
    }
    void TearDown() override {
        *GetMoveCostGlobal() = saved;
        GetPublicData()->ClearOptionBits(0xFFFFFFFF, 0);
    }

    // Share capital in units of 10000 shares; circulating capital in hands.
    void SetShareCapital(float tenThousands) { source.financeRecord.figures[2] = tenThousands; }
    void SetCirculating(float hands) { source.financeRecord.figures[8] = hands / 100; }
    // Counts back from the day computed, so back 5 is bar 194. The close matters for back 0 alone,
    // as the computation reads no other close.
    void Bar(int back, LONG high, LONG low, DWORD volume, LONG close = 50) {
        StockDay& bar = bars[kChipEnd - back];
        bar.high = high;
        bar.low = low;
        bar.close = close;
        bar.volume = volume;
    }
    int Compute() { return ComputeChipDistribution(graphics, &source, bars, kChipBars, &state, kChipEnd); }

    // Copied when the fixture is built, before SetUp changes the mode.
    const MoveCostData saved = *GetMoveCostGlobal();
    CUOLinear graphics;
    CUODataSource source;
    StockDay bars[kChipBars]{};
    ChipState state;
};

TEST_F(ChipDistributionTest, TheSettingsStartWithTheirDefaults) {
    // The copy is read because SetUp has already set the live mode to 2.
    const MoveCostData& data = saved;
    EXPECT_EQ(data.mode, 1);
    EXPECT_EQ(data.countBefore, 10);
    EXPECT_EQ(data.countAfter, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(data.daysBefore[i], (i + 1) * 10);
        EXPECT_EQ(data.daysAfter[i], (i + 1) * 10);
        EXPECT_EQ(data.steps[i], (i + 1) * 5);
    }
}

TEST_F(ChipDistributionTest, BandColoursFollowTheBaseEntryOfTheForm) {
    FindChartColor("成本分布")->colour = RGB(250, 0, 0);
    GetPublicData()->SetOptionBits(kChipPlainForm, 0);
    InitMoveCostParams();
    MoveCostParam* first = GetMoveCostParam(1);
    InitMoveCostParams();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetMoveCostParam(1), first) << "the eleven entries are made once";
    EXPECT_EQ(first->color, RGB(14, 20, 20));
    EXPECT_EQ(GetMoveCostParam(10)->color, ChartColor("背景"));
    // Entries run from 0 to 10; ChipPens meets a null entry with the base colour.
    EXPECT_EQ(GetMoveCostParam(11), nullptr);

    FindChartColor("火焰山")->colour = RGB(7, 8, 9);
    GetPublicData()->SetOptionBits(kChipFlameForm, 0);
    InitMoveCostParams();
    EXPECT_EQ(GetMoveCostParam(0)->color, RGB(7, 255, 0));
    EXPECT_EQ(GetMoveCostParam(3)->color, RGB(7, 56, 9));
}

TEST_F(ChipDistributionTest, BarsFallIntoLayersByTheirAge) {
    GetPublicData()->SetOptionBits(kChipFlameForm, 0);
    // Rows 50..59: five bars back; rows 70..79: fifteen back; rows 20..29: 150 back. Each spreads
    // 110 / 11 = 10 over its ten rows.
    Bar(5, 50, 40, 110);
    Bar(15, 30, 20, 110);
    Bar(150, 80, 70, 110);
    // Without volume; it sets the close to 25 and so the close row to 75.
    Bar(0, 50, 50, 0, 25);
    ASSERT_EQ(Compute(), 1);
    EXPECT_EQ(state.valid, 1);
    // Each layer holds its own bars and every older layer's.
    EXPECT_EQ(GetChipLayerValue(10, 25), 10);
    // Totals run from old to new, so the chips of fifteen bars back show in layers 1 and 0 but not
    // in 2 and above.
    EXPECT_EQ(GetChipLayerValue(10, 75), 0);
    EXPECT_EQ(GetChipLayerValue(2, 75), 0);
    EXPECT_EQ(GetChipLayerValue(1, 75), 10);
    EXPECT_EQ(GetChipLayerValue(1, 55), 0);
    EXPECT_EQ(GetChipLayerValue(0, 55), 10);
    EXPECT_EQ(GetChipLayerValue(0, 60), 0) << "the low's row stays empty";
    EXPECT_EQ(state.maxValue, 10);

    const ChipResult& result = GetChipResult();
    EXPECT_EQ(result.date, 20240000 + kChipEnd);
    EXPECT_EQ(result.closeRow, 75);
    // Above the close: rows 20..29, 50..59 and 70..74; below it rows 75..79.
    EXPECT_NEAR(result.profitRatio, 50.0 / 300, 1e-6);
    // Layer 1 holds the bars of 15 and 150 back, 200 of 300; layers 2 to 10 hold the oldest alone,
    // 100 of 300.
    EXPECT_NEAR(result.farPercent[0], 200.0 / 300 * 100, 1e-3);
    for (int k = 1; k < 10; ++k)
        EXPECT_NEAR(result.farPercent[k], 100.0 / 300 * 100, 1e-3) << k;

    ClearMoveCostBuffer();
    EXPECT_EQ(GetChipLayerValue(10, 25), 0);
    EXPECT_EQ(GetChipLayerValue(0, 55), 0);
}

TEST_F(ChipDistributionTest, EmptyOlderLayersEndThePercentages) {
    GetPublicData()->SetOptionBits(kChipFlameForm, 0);
    Bar(5, 50, 40, 110);
    Bar(15, 30, 20, 110);
    ASSERT_EQ(Compute(), 1);
    // Layer 1 has 100 of 200. Layer 2 is empty, which stops the filling and leaves the entries
    // from index 1 on at 0.
    EXPECT_NEAR(GetChipResult().farPercent[0], 50, 1e-3);
    EXPECT_EQ(GetChipResult().farPercent[1], 0);
}

TEST_F(ChipDistributionTest, TheShareCapitalChoosesHowFarBackTheBarsCount) {
    GetPublicData()->SetOptionBits(kChipPlainForm, 0);
    // Bars 0 to 3 back cover rows 40..44, 50..54, 60..64 and 70..74 with 60 / 6 = 10 a row, so the
    // deepest filled row tells how many bars counted. A fallback of 2 takes the day and two more,
    // which ends at 64.
    for (int back = 0; back < 4; ++back)
        Bar(back, 60 - back * 10, 55 - back * 10, 60);
    const struct {
        const char* what;
        bool financeKnown;
        float capital;
        LONG fallbackBars;
        int deepestRow; // the lowest row that got volume
    } cases[] = {
        {"a capital of 0 uses only the day itself", true, 0, 0, 44},
        {"a missing capital uses the fallback count", false, 0, 2, 64},
        {"a missing capital without a fallback count uses the day", false, 0, 0, 44},
    };
    for (const auto& c : cases) {
        source.financeRecord.valid = c.financeKnown;
        SetShareCapital(c.capital);
        state.fallbackBars = c.fallbackBars;
        ASSERT_EQ(Compute(), 1) << c.what;
        int deepest = -1;
        // Layer 0 is the total of the plain form, so it shows the bars of all its bands.
        for (int r = 0; r < 100; ++r)
            if (GetChipLayerValue(0, r) > 0)
                deepest = r;
        EXPECT_EQ(deepest, c.deepestRow) << c.what;
    }
}

TEST_F(ChipDistributionTest, ATriangleOverOneRowAddsNothing) {
    GetPublicData()->SetOptionBits(kChipFlameForm, 0);
    GetMoveCostGlobal()->mode = 1;
    // Top and bottom fall on the same row, so the triangle has no rows to fill.
    Bar(0, 50, 50, 1000);
    Bar(1, 60, 40, 1000);
    ASSERT_EQ(Compute(), 1);
    EXPECT_EQ(GetChipLayerValue(0, 50), 4 * 1000 * 10 / 20 / 20) << "the peak of the wide bar alone";
    EXPECT_EQ(GetChipLayerValue(0, 40), 0);
}

TEST_F(ChipDistributionTest, BarsOutsideThePlotAddNothing) {
    GetPublicData()->SetOptionBits(kChipFlameForm, 0);
    // Its rows saturate far above the plot. The next bar starts at row 5100, below the plot. The
    // third gives 110 / 11 = 10 to ten rows, the 100 expected.
    Bar(1, 2147483647, 2147483647, 1000);
    Bar(2, -5000, -2147483647, 1000);
    Bar(3, 60, 50, 110);
    ASSERT_EQ(Compute(), 1);
    double total = 0;
    for (int r = 0; r < kChipRows; ++r)
        total += GetChipLayerValue(0, r);
    EXPECT_EQ(total, 100) << "only the bar inside the range";
}

TEST_F(ChipDistributionTest, NothingWithoutBarsOrSource) {
    EXPECT_EQ(ComputeChipDistribution(graphics, nullptr, bars, kChipBars, &state, kChipEnd), 0);
    EXPECT_EQ(ComputeChipDistribution(graphics, &source, nullptr, kChipBars, &state, kChipEnd), 0);
    // An endIndex equal to the count is one past the last bar.
    EXPECT_EQ(ComputeChipDistribution(graphics, &source, bars, kChipBars, &state, kChipBars), 0);
    EXPECT_EQ(state.valid, 0);
    EXPECT_EQ(DrawChipDistribution(graphics, nullptr, &state, nullptr, &source), 0);
}

TEST_F(ChipDistributionTest, CirculatingCapitalTexts) {
    EXPECT_EQ(CirculatingCapitalText(5000), CString("流通盘：50.00万"));
    EXPECT_EQ(CirculatingCapitalText(20000), CString("流通盘：0.02亿"));
    EXPECT_EQ(CirculatingCapitalText(-2147483648.0), CString("流通盘：-"));
}

TEST_F(ChipDistributionTest, TheDistributionIsPaintedRowByRowWithItsCaption) {
    FindChartColor("火焰山")->colour = RGB(0, 0, 200);
    GetPublicData()->SetOptionBits(kChipFlameForm, 0);
    InitMoveCostParams();
    // Rows 50..59 get 10 and rows 70..79 get 20, so the largest row is 20 and a line of 10 reaches
    // x = 100 of 200.
    Bar(5, 50, 40, 110);
    Bar(15, 30, 20, 220);
    Bar(0, 50, 50, 0, 25);
    SetCirculating(20000);
    ASSERT_EQ(Compute(), 1);

    ChartCanvas canvas(200, 240, kChipPaper);
    const CRect caption(0, 120, 200, 240);
    ASSERT_EQ(DrawChipDistribution(graphics, &canvas.dc, &state, &caption, &source), 1);
    // A distribution of its own grows rightwards from the plot's left edge, nine rows down.
    const COLORREF band1 = GetMoveCostParam(1)->color;
    EXPECT_EQ(canvas.At(100, 9 + 76), band1) << "the fifteen-day bar fills its rows across the plot";
    // The total shows on every third row, above the close in the last band's colour.
    const COLORREF band10 = GetMoveCostParam(10)->color;
    // Row 57 is a multiple of 3 and lies above the close row 75.
    EXPECT_EQ(canvas.At(90, 9 + 57), band10);
    EXPECT_TRUE(canvas.IsPaper(120, 9 + 57)) << "half the largest row reaches half the width";
    EXPECT_TRUE(canvas.IsPaper(40, 9 + 56)) << "rows between are left to the newer layers, empty here";
    EXPECT_TRUE(canvas.IsPaper(100, 9 + 85)) << "no chips below the lowest low";
    // One band line for the only layer that holds chips, framed, with its text; four lines below.
    bool bandFill = false;
    // The boxes end 5 pixels inside the caption, at 195; scanning column 185 finds them without
    // knowing the font's line height.
    for (int y = 120; y < 240; ++y)
        bandFill = bandFill || canvas.At(195 - 10, y) == band1;
    EXPECT_TRUE(bandFill);
    EXPECT_FALSE(canvas.InkBox().IsRectEmpty());
    EXPECT_GT(canvas.InkBox().bottom, 200) << "the date, profit, trapped and capital lines";
}

TEST_F(ChipDistributionTest, TheEvenFormPaintsABarAlikeOverItsRowsWhereTheTrianglePeaksInTheMiddle) {
    GetPublicData()->SetOptionBits(kChipFlameForm, 0);
    InitMoveCostParams();
    // One bar over rows 20..79; the day's close below it.
    Bar(5, 80, 20, 6000);
    Bar(0, 50, 50, 0, 10);
    SetCirculating(20000);
    // The painted length about a row of the plot: the rows are painted every third pixel.
    auto lengths = [&](int mode) {
        // The mode takes effect while volumes are spread, so the layers are computed anew.
        GetMoveCostGlobal()->mode = mode;
        EXPECT_EQ(Compute(), 1) << mode;
        ChartCanvas canvas(200, 240, kChipPaper);
        const CRect caption(0, 120, 200, 240);
        EXPECT_EQ(DrawChipDistribution(graphics, &canvas.dc, &state, &caption, &source), 1) << mode;
        auto length = [&](int row) {
            int longest = 0;
            // Three neighbouring rows include one multiple of 3, where the total is painted.
            for (int y = 9 + row - 1; y <= 9 + row + 1; ++y) {
                int ink = 0;
                for (int x = 0; x < 200; ++x)
                    ink += canvas.IsPaper(x, y) ? 0 : 1;
                longest = std::max(longest, ink);
            }
            return longest;
        };
        return std::pair{length(25), length(50)};
    };
    const auto [evenEdge, evenMiddle] = lengths(2);
    // At height 60 row 25 gets 4 * 6000 * 5 / 60 / 60 = 33 and row 50 gets 200.
    const auto [triangleEdge, triangleMiddle] = lengths(1);
    EXPECT_GT(evenMiddle, 20);
    EXPECT_NEAR(evenEdge, evenMiddle, 2) << "平均分布 spreads the volume evenly";
    EXPECT_GT(triangleMiddle, 20);
    EXPECT_LT(triangleEdge * 3, triangleMiddle) << "the triangle is thin near the bar's ends";
}

} // namespace
