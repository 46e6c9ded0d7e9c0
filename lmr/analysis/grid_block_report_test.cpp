// The hot-block report's own rules: the columns and the settings they borrow, the title and the
// quote request it builds only while it asks.
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/grid_block_report.h"
#include "lmr/analysis/pass_gate_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

class GridBlockReportTest : public GridTableTest {
protected:
    // Made once the test's program folder is in place: the report reads its column dictionary there.
    void SetUp() override {
        GridTableTest::SetUp();
        report = std::make_unique<CGridBlockReport>();
    }
    void TearDown() override {
        report.reset();
        GridTableTest::TearDown();
    }
    std::unique_ptr<CGridBlockReport> report;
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

// Blocks and groups from lists; reading a block's members waits at a gate the test opens.
class GatedBlockSource : public BlockUpdateSource {
public:
    void EnumBlocks(CStringArray& names) override {
        names.Add("银行");
        names.Add("证券");
    }
    void ReadBlockStocks(const CString&, CArray<StockUserInfo*, StockUserInfo*>&) override { m_gate.Pass(); }
    void ReadGroupNames(CStringArray& names) override { names.Add("行业板块"); }
    void ReadGroupBlocks(const CString&, CStringArray& names) override { names.Add("证券"); }
    void Open() { m_gate.Open(); }
    size_t Reads() { return m_gate.Passes(); }

private:
    analysis_testing::PassGate m_gate;
};

TEST_F(GridBlockReportTest, TheReportsGroupsStayItsOwnWhileASlowUpdateRunsAndArriveWhole) {
    auto source = std::make_shared<GatedBlockSource>();
    const ServiceHandle sourceMaker = CGridBlockReport::SourceMaker.Fill([source] { return source; });
    ASSERT_TRUE(window.CreateEx(0, nullptr, "blocks", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_NE(0, report->Create(CRect(0, 0, 400, 300), &window, 0xE901, WS_CHILD | WS_VISIBLE));
    report->SendMessage(messages::CompileDataMessage(), kHotBlocksCommand, -1);
    // The worker is held reading the first block; the report's lists are read meanwhile.
    while (source->Reads() == 0) {
        platform::testing::RunUntilIdle();
        std::this_thread::yield();
    }
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(report->Groups().empty());
        EXPECT_EQ(nullptr, FindBlockGroup(report->Groups(), kAllSystemBlocksGroup));
        platform::testing::RunUntilIdle();
    }
    source->Open();
    while (report->UpdateRunning() || report->Groups().empty()) {
        platform::testing::RunUntilIdle();
        std::this_thread::yield();
    }
    ASSERT_EQ(2u, report->Groups().size());
    EXPECT_EQ(CString(kAllSystemBlocksGroup), report->Groups()[0]->name);
    EXPECT_EQ(CString("行业板块"), report->Groups()[1]->name);
    EXPECT_EQ(2u, GetBlockReportCache().blocks.size());
    // The named group's members: the second block only.
    report->SetCurrentGroup("行业板块");
    LlxGridBlockData* group = report->FindCurrentGroup();
    ASSERT_NE(nullptr, group);
    ASSERT_EQ(1, group->members->GetSize());
    EXPECT_EQ(1u, (*group->members)[0]);
    report->DestroyWindow();
    report.reset();
    GetBlockReportCache().ClearBlocks();
}

// Notes the keys that reach the table.
class KeyNotingBlockReport : public CGridBlockReport {
public:
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override {
        reached.push_back(key);
        CGridBlockReport::OnKeyDown(key, repeat, flags);
    }
    std::vector<UINT> reached;
};

TEST_F(GridBlockReportTest, TheReportKeepsItsFunctionKeysFromTheTable) {
    ASSERT_TRUE(window.CreateEx(0, nullptr, "blocks", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    auto keys = std::make_unique<KeyNotingBlockReport>();
    ASSERT_NE(0, keys->Create(CRect(0, 0, 400, 300), &window, 0xE901, WS_CHILD | WS_VISIBLE));
    for (UINT key : {UINT{VK_F1}, UINT{VK_F2}, UINT{VK_F5}, UINT{VK_F10}, UINT{VK_DOWN}, UINT{'P'}})
        keys->SendMessage(WM_KEYDOWN, key, 0);
    // Ctrl+P is the report's, a P alone the table's.
    platform::InjectKey(VK_CONTROL, true);
    platform::testing::RunUntilIdle();
    keys->SendMessage(WM_KEYDOWN, 'P', 0);
    platform::InjectKey(VK_CONTROL, false);
    platform::testing::RunUntilIdle();
    EXPECT_EQ((std::vector<UINT>{VK_DOWN, 'P'}), keys->reached);
    keys->DestroyWindow();
}

} // namespace
