// The compare page: its list survives a change of the main instrument, its K-line pane is reused,
// and an index-like code shows as an index's chart.
#include "lmr/views/view_compare.h"

#include "lmr/views/list_keeping_goto.h"
#include "lmr/views/view_tlfx.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/views/views_test_support.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_test_util.h"

using namespace views_testing;
using platform::testing::RunUntilIdle;

namespace {

class ViewCompareTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        page = MakeView<CViewCompare>(CRect(0, 0, 600, 400));
        frame->currentPage = page;
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    StockUserInfo* Stock(WORD market, const char* code) {
        const CodeInfo info = MakeCode(market, code);
        return GetStockByCodeInfo(&info, FALSE);
    }
    StockLinkParam RecordOf(WORD market, const char* code) {
        StockLinkParam record{};
        record.code = MakeCode(market, code);
        return record;
    }
    CViewCompare* page = nullptr;
};

TEST(KLinePageTypeTest, IndexLikeCodesShowAsAnIndexsChart) {
    const struct {
        WORD market;
        LONG type;
    } cases[] = {{0x1100, 36}, {0x110E, 36}, {0x1200, 36}, {0x1101, 105}, {0x1000, 105}, {0x2100, 105}};
    for (const auto& c : cases)
        EXPECT_EQ(c.type, KLinePageTypeOf(MakeCode(c.market, "000001"))) << std::hex << c.market;
    StockLinkParam record{};
    record.flags = static_cast<LONG>(0x7F12AB34);
    PrepareCompareRecord(&record, MakeCode(0x1101, "600000"));
    EXPECT_EQ(105, record.type);
    EXPECT_EQ(static_cast<LONG>(0x7F03AB06), record.flags) << "bits 8-15 and 24-31 stay";
}

TEST_F(ViewCompareTest, TheListSurvivesAChangeOfTheMainInstrument) {
    std::vector<StockUserInfo*> list = {Stock(0x1101, "600000"), Stock(0x1101, "600004"),
                                        Stock(0x1201, "000001")};
    for (StockUserInfo* stock : list)
        ASSERT_NE(nullptr, stock);
    const StockLinkParam first = RecordOf(0x1101, "600000");
    page->SetStockList(&first, &list, 0);
    const StockLinkParam second = RecordOf(0x1101, "600004");
    EXPECT_EQ(0, page->GotoStock(&second, 1, 1, nullptr, 0));
    EXPECT_EQ(list, *page->GetStockList());
    EXPECT_EQ(105, page->GetPageRecord()->type);
    EXPECT_EQ(0, std::memcmp("600004", page->GetPageRecord()->code.code, 6));
    ASSERT_NE(nullptr, page->GetCurrentCut());
    EXPECT_EQ("[图形分析]", page->GetCurrentCut()->GetHelpText());
}

TEST_F(ViewCompareTest, ASecondInstrumentReusesTheKLinePane) {
    const StockLinkParam first = RecordOf(0x1101, "600000");
    page->GotoStock(&first, 1, 1, nullptr, 0);
    CUODrawObj* pane = page->GetCurrentCut();
    ASSERT_NE(nullptr, pane);
    const StockLinkParam second = RecordOf(0x1201, "000001");
    page->GotoStock(&second, 1, 1, nullptr, 0);
    EXPECT_EQ(pane, page->GetCurrentCut()) << "the same pane object";
    ASSERT_NE(nullptr, pane->GetStock());
    EXPECT_EQ(0, std::memcmp("000001", pane->GetStock()->code.code, 6));
    const StockLinkParam index = RecordOf(0x1100, "1A0001");
    page->GotoStock(&index, 1, 1, nullptr, 0);
    EXPECT_EQ(36, page->GetPageRecord()->type);
    RunUntilIdle();
}

} // namespace

namespace {

class ViewTlfxTest : public ViewCompareTest {};

TEST_F(ViewTlfxTest, TheSpreadPageOpensEveryCodeAsAKLineAndKeepsItsList) {
    auto* spread = MakeView<CViewTLFX>(CRect(0, 0, 600, 400));
    std::vector<StockUserInfo*> list = {Stock(0x1101, "600000"), Stock(0x1101, "600004")};
    const StockLinkParam first = RecordOf(0x1101, "600000");
    spread->SetStockList(&first, &list, 0);
    const StockLinkParam index = RecordOf(0x1100, "1A0001");
    EXPECT_EQ(0, spread->GotoStock(&index, 1, 1, nullptr, 0));
    EXPECT_EQ(36, spread->GetPageRecord()->type);
    const StockLinkParam share = RecordOf(0x1101, "600004");
    spread->GotoStock(&share, 1, 1, nullptr, 0);
    EXPECT_EQ(105, spread->GetPageRecord()->type);
    EXPECT_EQ(list, *spread->GetStockList()) << "the list stays for Page Up and Page Down";
    ASSERT_NE(nullptr, spread->GetCurrentCut());
    EXPECT_EQ("[图形分析]", spread->GetCurrentCut()->GetHelpText());
    // A K-line that asks for bars, not the finance-indicator chart.
    auto* pane = dynamic_cast<CCutTechAnalysis*>(spread->GetCurrentCut());
    ASSERT_NE(nullptr, pane);
    EXPECT_EQ(0, pane->m_nPaneMode);
}

} // namespace
