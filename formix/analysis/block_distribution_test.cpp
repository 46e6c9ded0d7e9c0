/*
 * Checks the distribution numbers and label texts directly, then the painted chart by reading
 * pixels from a real window. The fixture builds a group by hand, and its records must outlive the
 * group's pointers to them. Each test adds its stocks first and calls Block last, since that call
 * also builds the code table the distribution looks stocks up in.
 */
#include "formix/analysis/block_distribution.h"
#include "formix/analysis/dlg_block_pic_analysis.h"

#include "formix/tree/library_host_window.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::testing::RunUntilIdle;

// A block group whose stocks have one item value each (none for a stock given NaN).
class DistributionFixture {
public:
    // Adds a stock and its result together, so both sit at the same index in the group. An empty
    // value list still adds a result, which the distribution treats like a missing one.
    StockUserInfo* Stock(const char* code, const char* name, std::vector<double> values) {
        stocks.push_back(std::make_unique<StockUserInfo>());
        StockUserInfo* stock = stocks.back().get();
        stock->code.market = 0x1101;
        // Copies exactly six characters without a terminator, so the code passed in must have at
        // least six.
        std::memcpy(stock->code.code, code, 6);
        std::strncpy(stock->name, name, sizeof(stock->name) - 1);
        group.stocks.Add(stock);
        results.push_back(std::make_unique<BlockCalcRet>());
        results.back()->values = std::move(values);
        group.results.Add(results.back().get());
        return stock;
    }
    void Block(std::vector<StockUserInfo*> members) {
        blocks.push_back(std::make_unique<BlockInfo>());
        blocks.back()->name = "样本";
        for (StockUserInfo* s : members)
            blocks.back()->stocks.Add(s);
        group.blocks.Add(blocks.back().get());
        // Built from the group's stocks as they are now, which is why the tests add every stock
        // before the block.
        codes.Build(group.stocks);
    }

    // The group holds plain pointers. Separate allocations keep each record in place while these
    // vectors grow.
    std::vector<std::unique_ptr<StockUserInfo>> stocks;
    std::vector<std::unique_ptr<BlockCalcRet>> results;
    std::vector<std::unique_ptr<BlockInfo>> blocks;
    BlockTypeInfo group;
    TabStockSortData codes;
};

// Each case gives the widened maximum and the bucket of each value. For the spread, 100 widens to
// 101 and a bucket is 1.01 wide, so 50 falls into 49 and 100 into 99. For -10 and -5 the top moves
// up by 0.05 to -4.95, which keeps -5 in the last bucket.
TEST(BlockDistributionTest, TheRangeAndBucketsFollowTheValues) {
    struct Case {
        const char* what;
        std::vector<double> values;
        double max;
        std::vector<int> buckets;
    };
    const Case cases[] = {
        {"equal positive values", {200, 200}, 202, {0, 0}},
        {"a negative maximum keeps its stocks", {-10, -5}, -4.95, {0, 99}},
        {"all zero", {0, 0}, 1, {0, 0}},
        {"spread", {0, 50, 100}, 101, {0, 49, 99}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DistributionFixture f;
        std::vector<StockUserInfo*> members;
        for (size_t i = 0; i < c.values.size(); ++i) {
            // The last digit tells the stocks of one case apart, as the code table finds them by
            // code.
            const std::string code = "60000" + std::to_string(i % 10);
            members.push_back(f.Stock(code.c_str(), "x", {c.values[i]}));
        }
        f.Block(members);
        const BlockDistribution d = MakeBlockDistribution(f.group, f.codes, 0, 0);
        EXPECT_DOUBLE_EQ(d.max, c.max);
        int counted = 0;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_EQ(d.BucketOf(c.values[i]), c.buckets[i]) << c.values[i];
            counted += d.group[c.buckets[i]] > 0;
        }
        EXPECT_GT(counted, 0);
    }
}

// With no values the start limits remain, apart from the widening of the maximum by 1 percent of
// its size. The range is then upside down and even 0 has no bucket.
TEST(BlockDistributionTest, AGroupWithoutResultsHasNoBucketsAndABlockStockWithoutOneCountsAsZero) {
    DistributionFixture empty;
    StockUserInfo* lone = empty.Stock("600000", "x", {});
    empty.Block({lone});
    const BlockDistribution none = MakeBlockDistribution(empty.group, empty.codes, 0, 0);
    EXPECT_DOUBLE_EQ(none.min, 99999.0);
    EXPECT_DOUBLE_EQ(none.max, -99999.0 + 999.99);
    EXPECT_EQ(none.BucketOf(0), -1);
    // The largest count is 0, and the headroom makes it 1.
    EXPECT_EQ(none.groupMax, 1);

    DistributionFixture f;
    StockUserInfo* a = f.Stock("600000", "a", {-1});
    StockUserInfo* b = f.Stock("600001", "b", {1});
    StockUserInfo* missing = f.Stock("600002", "c", {});
    f.Block({a, b, missing});
    // The range is -1 to 1.01, so 0 lies in bucket 49. Only the stock without values lands there,
    // and only in the block's counts.
    const BlockDistribution d = MakeBlockDistribution(f.group, f.codes, 0, 0);
    ASSERT_EQ(d.stocks.size(), 3u);
    EXPECT_EQ(d.stocks[2].second, 0.0);
    const int zero = d.BucketOf(0);
    EXPECT_EQ(d.block[zero], 1);
    EXPECT_EQ(d.group[zero], 0) << "the group leaves a stock without results out";
    // Each of the three block stocks has a bucket of its own, so the largest count is 1 and the
    // headroom makes it 2.
    EXPECT_EQ(d.blockMax, 2);
}

TEST(BlockDistributionTest, LabelsAndScaleTexts) {
    EXPECT_STREQ(HalfCountLabel(10.0), "10");
    EXPECT_STREQ(HalfCountLabel(2.5), "2.5");
    EXPECT_STREQ(HalfCountLabel(0.0), "0");
    struct Case {
        double min;
        double max;
        const char* scale;
    };
    // The end with more digits decides: -123456 needs four divisions to reach 12, so the divisor
    // is 10000 although the maximum is only 10. The range -99 to 99 needs none.
    const Case cases[] = {{-99, 99, "X1"},    {0, 150, "X10"},       {0, 2500, "X1百"},
                          {0, 25000, "X1千"}, {-123456, 10, "X1万"}, {0, 12345678, "X1百万"},
                          {0, 5e9, "X1亿"}};
    for (const Case& c : cases)
        EXPECT_STREQ(ValueScaleText(ValueLabelDivisor(c.min, c.max)), c.scale) << c.max;
}

class DistributionChartTest : public platform::testing::WindowTest, protected DistributionFixture {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        host = platform::testing::CreateHiddenLoggingWindow("ChartHostTest");
        // Set before any chart exists, so that the chart's messages reach the logging window.
        SetLibraryHostWindow(host);
    }
    void TearDown() override {
        // The chart goes first, while its host is still there. The check covers a test that made
        // no chart or whose chart is already closed.
        if (::IsWindow(chartWindow))
            ::DestroyWindow(chartWindow);
        SetLibraryHostWindow(nullptr);
        DestroyWindow(host);
        WindowTest::TearDown();
    }
    HWND host = nullptr;
    HWND chartWindow = nullptr;
};

// The group has values 0, 50 and 100, and the block has 0, 50 and a stock without values. This
// gives the two bars in bucket 49 different lengths, so both colours can be seen there.
TEST_F(DistributionChartTest, BarsAndMarkersArePaintedWhereTheCountsAre) {
    StockUserInfo* low = Stock("600000", "甲", {0});
    StockUserInfo* middle = Stock("600001", "乙", {50});
    Stock("600002", "丙", {100});
    StockUserInfo* none = Stock("600003", "丁", {});
    Block({low, middle, none});
    // Not deleted here: the chart deletes itself when TearDown destroys its window.
    auto* chart = new CDlgBlockPicAnalysis(nullptr, group, codes, 0, kFixedColumns);
    chartWindow = chart->GetSafeHwnd();
    chart->ShowWindow(SW_SHOW);
    chart->Invalidate();
    RunUntilIdle();

    char title[32] = "";
    ::GetWindowText(chartWindow, title, sizeof title);
    EXPECT_STREQ(title, "样本");
    // The stock without values is listed as well.
    EXPECT_EQ(::SendDlgItemMessage(chartWindow, CDlgBlockPicAnalysis::kStockList, LB_GETCOUNT, 0, 0), 3);
    const CRect plot = chart->PlotRect();
    const double ys = chart->YScale();
    auto pixel = [&](int x, int y) { return platform::WindowPixel(chartWindow, {x, y}); };
    // Bucket 49 holds one group stock (of a scale of 2) and one block stock (of 3).
    const int y49 = static_cast<int>(plot.bottom - 49 * ys);
    EXPECT_EQ(pixel(plot.left + 3, y49), RGB(255, 0, 0)) << "the block's bar lies over the group's";
    // The group's bar ends at 1/2 of the plot's width and the block's at 1/3. The block's scale is
    // 3 because two of its stocks count at bucket 0, the one at 0 and the one without values.
    const int groupEnd = static_cast<int>(plot.left + 50 * chart->XScale());
    const int blockEnd = static_cast<int>(plot.left + 100.0 / 3 * chart->XScale());
    const int between = (groupEnd + blockEnd) / 2;
    EXPECT_EQ(pixel(between, y49), RGB(0, 255, 0)) << "beyond the red bar only the green one";
    EXPECT_EQ(pixel(groupEnd + 6, y49), RGB(255, 255, 255));

    // The right strip's mark sits at bucket 0 until the middle stock is chosen.
    const CRect area(plot.left - CDlgBlockPicAnalysis::kLeftSpace, plot.top - CDlgBlockPicAnalysis::kTopSpace,
                     plot.right + CDlgBlockPicAnalysis::kRightSpace,
                     plot.bottom + CDlgBlockPicAnalysis::kBottomSpace);
    const int markY = plot.bottom - static_cast<int>(49 * ys) - 2;
    // The mark is white on a red strip, so white here and red at bucket 49 show where it stands.
    EXPECT_EQ(pixel(area.right - 2, plot.bottom - 2), RGB(255, 255, 255));
    EXPECT_EQ(pixel(area.right - 2, markY), RGB(255, 0, 0));
    // Searches from the top by text, so the test does not rely on the order of the list.
    const LRESULT row = ::SendDlgItemMessage(chartWindow, CDlgBlockPicAnalysis::kStockList, LB_FINDSTRING,
                                             static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("乙"));
    ASSERT_GE(row, 0);
    ::SendDlgItemMessage(chartWindow, CDlgBlockPicAnalysis::kStockList, LB_SETCURSEL,
                         static_cast<WPARAM>(row), 0);
    // LB_SETCURSEL sends no notification, so the double click is sent by hand. Clearing the log
    // first leaves only what the double click causes.
    platform::testing::MessageLog::Entries().clear();
    ::SendMessage(chartWindow, WM_COMMAND, MAKEWPARAM(CDlgBlockPicAnalysis::kStockList, LBN_DBLCLK),
                  reinterpret_cast<LPARAM>(::GetDlgItem(chartWindow, CDlgBlockPicAnalysis::kStockList)));
    RunUntilIdle();
    EXPECT_EQ(chart->SelectedBucket(), 49);
    EXPECT_EQ(pixel(area.right - 2, markY), RGB(255, 255, 255));
    const auto sent = platform::testing::MessageLog::Messages(host, {messages::CompileDragDataMessage()});
    EXPECT_EQ(sent.size(), 1u);
}

} // namespace
