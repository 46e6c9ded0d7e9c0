// The capital-flow statistics page: its names by page type, its title band, the net shares of the
// four trader categories and a chart that stays drawable when every total is zero.
#include "lmr/views/view_top_page.h"

#include "lmr/views/views_test_support.h"

#include "common/stock/stock_test_util.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/window/paint_api.h"

#include <cstring>

using namespace views_testing;
using platform::testing::RunUntilIdle;

namespace {

TEST(CapitalFlowTest, ThePageTypesNameThePage) {
    EXPECT_EQ("Selvano实时监控", CapitalFlowPageName(118));
    EXPECT_EQ("Selvano分类统计", CapitalFlowPageName(119));
    EXPECT_EQ("指标实时解盘", CapitalFlowPageName(120));
    EXPECT_EQ("", CapitalFlowPageName(121));
    // The time lies above the largest int, so it must be reduced before it is formatted as one.
    EXPECT_EQ("时间: 12345678", CapitalFlowTimeText(3012345678u)) << "the last eight digits";
    EXPECT_EQ("时间: 930", CapitalFlowTimeText(930));
}

// Both sides total 100, so with a multiplier of 2 the expected values are -3, 1, 3 and -1.
TEST(CapitalFlowTest, EachCategoryShowsItsShareOfInflowsLessItsShareOfOutflows) {
    BYTE record[120] = {};
    const float in[] = {10, 30, 40, 20};
    const float out[] = {25, 25, 25, 25};
    for (size_t i = 0; i < 4; ++i) {
        // The offsets are spelled out because the page's constants are local to its source file.
        WriteField(record, 24 + 4 * i, in[i]);
        WriteField(record, 80 + 4 * i, out[i]);
    }
    const auto values = CapitalFlowValues(BoundedBytes(record, sizeof record), 2);
    EXPECT_DOUBLE_EQ((0.1 - 0.25) * 10 * 2, values[0]);
    EXPECT_DOUBLE_EQ((0.3 - 0.25) * 10 * 2, values[1]);
    EXPECT_DOUBLE_EQ((0.4 - 0.25) * 10 * 2, values[2]);
    EXPECT_DOUBLE_EQ((0.2 - 0.25) * 10 * 2, values[3]);
    const BYTE empty[120] = {};
    // The multiplier is nonzero, so the zeros must come from the totals; a 0/0 share would be NaN
    // and fail the comparison.
    for (double value : CapitalFlowValues(BoundedBytes(empty, sizeof empty), 5))
        EXPECT_EQ(0.0, value) << "zero totals give shares of 0";
}

class ViewTopPageTest : public PageFrameTest {
protected:
    void SetUp() override {
        // The base set-up makes the frame that MakeView uses as the parent, so it has to run
        // first.
        PageFrameTest::SetUp();
        page = MakeView<CViewTopPage>(CRect(0, 0, 400, 300));
        stock.code = MakeCode(0x1101, "600000");
        std::strcpy(stock.name, "浦发银行");
    }
    CViewTopPage* page = nullptr;
    StockUserInfo stock;
};

TEST_F(ViewTopPageTest, TheTitleBandNamesThePageAndTheInstrument) {
    StockLinkParam record{};
    record.type = 120;
    page->GotoStock(&record, 1, 1, nullptr, 0);
    EXPECT_EQ("指标实时解盘", page->GetPageName());
    // Gives the page an instrument with a name; the title text is drawn once m_stock exists.
    page->ChangeCode(0, &stock, 1, 0);
    RunUntilIdle();
    EXPECT_EQ(CViewTopPage::kTitleBand, platform::WindowPixel(page->m_hWnd, {2, 2}));
    // Row 19 is the last of the band, whose rows run from 0 to 19.
    EXPECT_EQ(CViewTopPage::kTitleBand, platform::WindowPixel(page->m_hWnd, {2, 19}));
    EXPECT_NE(CViewTopPage::kTitleBand, platform::WindowPixel(page->m_hWnd, {2, 21})) << "20 pixels high";
    int lightText = 0;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 20; ++y)
            lightText += platform::WindowPixel(page->m_hWnd, {x, y}) == RGB(0xC0, 0xC0, 0xC0) ? 1 : 0;
    // Counts exact matches of the text colour among 8000 pixels; the low bound keeps the test
    // independent of the font's shapes.
    EXPECT_GT(lightText, 10) << "the title's text";
}

TEST_F(ViewTopPageTest, AChangeOfInstrumentClearsTheStatisticsAndTheZeroChartStillDraws) {
    StockLinkParam record{};
    record.type = 118;
    page->GotoStock(&record, 1, 1, nullptr, 0);
    page->ChangeCode(0, &stock, 1, 0);
    // Puts a nonzero inflow in place; without it the array would be zero anyway and the check
    // below would prove nothing.
    WriteField(page->Statistics(), 24, 5.0f);
    // The same instrument again: the statistics are cleared even when the code does not change.
    page->ChangeCode(0, &stock, 1, 0);
    for (size_t i = 0; i < CViewTopPage::kStatisticsSize; ++i)
        ASSERT_EQ(0, page->GetStatistics()[i]) << i;
    page->Invalidate();
    // Paints type 118 with zero totals, which takes DrawChart through its branch for an empty
    // range.
    RunUntilIdle();
    // The record passed to GotoStock had no code, so this one was written by ChangeCode.
    EXPECT_EQ(0, std::memcmp("600000", page->GetPageRecord()->code.code, 6));
}

} // namespace
