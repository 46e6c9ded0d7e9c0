// The hot-block report's own rules: the columns and the settings they borrow, the title and the
// quote request it builds only while it asks.
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/grid_block_report.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_table_test_support.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class GridBlockReportTest : public GridTableTest {
protected:
    void TearDown() override {
        report.reset();
        GetAnalysisPageHooks() = AnalysisPageHooks{};
        GridTableTest::TearDown();
    }
    std::unique_ptr<CGridBlockReport> report = std::make_unique<CGridBlockReport>();
};

TEST_F(GridBlockReportTest, ColumnsBorrowTheDictionarysSettingsOrTakeTheReportsDefaults) {
    report->InitOtherColData();
    ASSERT_EQ(10u, report->ExtraColumns().size());
    const CZovTableColProperty* change = GetColProperty(10057);
    ASSERT_NE(nullptr, change);
    // The turnover rate has no record in the test dictionary.
    ASSERT_EQ(nullptr, GetColProperty(10122));
    const struct {
        const char* caption;
        DWORD mask;
        int format;
    } cases[] = {
        {"涨幅(%)", static_cast<DWORD>(change->dataMask), change->dataFormat},
        {"权涨幅(%)", static_cast<DWORD>(change->dataMask), change->dataFormat},
        {"成交比率(%)", 0x10175, -1},
        {"换手率(%)", 0x10175, -1},
        {"领涨股票", 0x10175, -1},
        {"领跌股票", 0x10175, -1},
        {"股票数", 0x10175, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.mask, report->GetCaptionMask(c.caption)) << c.caption;
        EXPECT_EQ(c.format, report->GetCaptionFormat(c.caption)) << c.caption;
    }
    // Without the change column the change columns take the default mask with their own bits.
    RemoveColProperty(10057);
    EXPECT_EQ(DWORD{0x60875}, report->GetCaptionMask("涨幅(%)"));
    EXPECT_EQ(DWORD{0x60875}, report->GetCaptionMask("权涨幅(%)"));
    // A caption the report does not know gets the base's answers.
    CGridReportAnalysisBase base;
    EXPECT_EQ(base.GetCaptionMask("最高价"), report->GetCaptionMask("最高价"));
}

TEST_F(GridBlockReportTest, TheRangeTextNamesTheGroupAndNoRequestIsBuiltUnasked) {
    CString text;
    report->GetStockRangeText(text);
    EXPECT_EQ(CString("股票:全部系统板块"), text);
    report->SetCurrentGroup("");
    report->GetStockRangeText(text);
    EXPECT_EQ(CString("股票:全部系统板块"), text);
    report->SetCurrentGroup("行业板块");
    report->GetStockRangeText(text);
    EXPECT_EQ(CString("股票:行业板块"), text);

    StockUserInfo stocks[2] = {};
    std::memcpy(stocks[0].code.code, "600000", 6);
    stocks[0].code.market = 0x1101;
    std::vector<StockUserInfo*> list{&stocks[0], &stocks[1]};
    // The record is built only while the report asks.
    EXPECT_TRUE(report->MakeQuoteRequest(&list, 7).empty());
}

} // namespace
