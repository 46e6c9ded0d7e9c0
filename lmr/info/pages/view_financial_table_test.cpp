// The financial pages: the table of each page id, a dropped financial formula shown as columns with
// the page's title naming it, formulas of another family refused, and the last formula kept in the
// profile once the tables go.
#include "lmr/info/pages/view_financial_table.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/info/pages/pages_test_support.h"
#include "lmr/tables/process_texts.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"

#include "common/formula/formula_definition.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/bourse_test_support.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;

// The program's profile as the test's application keeps it.
class ProfileApp : public IMarvaneApp {
public:
    // Reads and writes both go to the running application's profile, so a test can check with
    // AfxGetApp()->GetProfileString what the code under test stored through IMarvaneApp.
    CString GetProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR fallback) override {
        return AfxGetApp()->GetProfileString(section, entry, fallback);
    }
    BOOL WriteProfileString(LPCTSTR section, LPCTSTR entry, LPCTSTR value) override {
        return AfxGetApp()->WriteProfileString(section, entry, value);
    }
    // A request to change the profile file is ignored, so the values stay where the tests read
    // them.
    void SetProfileFile(LPCTSTR) override {}
};

class FinancialTablePageTest : public pages_testing::PageTest {
protected:
    // The base set-up runs first and the formulas are registered last, because they need the
    // engine, which in turn needs the settings.
    void SetUp() override {
        PageTest::SetUp();
        SetMarvaneApp(&profile);
        BuildColumnDictionary();
        SetCurrentColGroup("股票行情字段");
        PrepareChartSettings();
        // The last formula is shared state that outlives a page, so it is emptied here and again
        // in TearDown. Otherwise a name left by one test would be taken up by the next.
        LastFinFormula().Empty();
        // The engine stands on the settings the main window's set-up made afresh.
        engine.emplace();
        // The top byte of the flag word is the family: 0x10000000 >> 24 is 0x10, which equals
        // kFinancialFamily, while 0x20000000 gives 0x20, and a drop of that formula is refused.
        financial = engine->Register("FINA", "A:CLOSE;B:=OPEN;", {}, FormulaKindIndicator, 0x10000000);
        other = engine->Register("OTHER", "X:CLOSE;", {}, FormulaKindIndicator, 0x20000000);
        ASSERT_NE(financial, nullptr);
        ASSERT_NE(other, nullptr);
    }
    // The engine goes before the column dictionary and the application. The profile is a member of
    // the fixture, so SetMarvaneApp(nullptr) must run before the fixture is destroyed or the
    // global pointer would dangle.
    void TearDown() override {
        FreeAllBourseInfo();
        LastFinFormula().Empty();
        engine.reset();
        SetCurrentColGroup("");
        FreeColumnDictionary();
        SetMarvaneApp(nullptr);
        PageTest::TearDown();
    }
    // Fills the page record before the window is created and OnInitialUpdate runs, since the page
    // id in flags picks the table. A caller ends the page with DestroyWindow and does not use the
    // pointer afterwards.
    CViewFinancialTable* MakeTablePage(LONG pageId) {
        auto* page = new CViewFinancialTable;
        page->GetPageRecord()->type = 162;
        page->GetPageRecord()->flags = pageId;
        page->GetPageRecord()->code.market = 0x1101;
        std::memcpy(page->GetPageRecord()->code.code, "000001", 6);
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame,
                                 0xE900, nullptr));
        page->OnInitialUpdate();
        RunUntilIdle();
        return page;
    }

    static void KnowStock(const char* code, const char* name) {
        pages_testing::KnowShanghaiStock(code, name);
    }

    ProfileApp profile;
    // Optional, so that the engine is built in the middle of SetUp and not together with the
    // fixture.
    std::optional<kline_testing::FormulaEngine> engine;
    // Both formulas come from the engine's Register; the tests do not delete them.
    CExpression* financial = nullptr;
    CExpression* other = nullptr;
};

TEST_F(FinancialTablePageTest, EachPageIdGetsItsTable) {
    // One of the three flags is true in each row. The dynamic_cast checks compare all three, so a
    // table of the wrong class fails twice: once for the missing type and once for the unexpected
    // one.
    struct Case {
        LONG pageId;
        bool analyse;
        bool blocks;
        bool sameVocation;
        const char* help;
    };
    for (const Case& c :
         {Case{30787, true, false, false, "[图表分析]"}, Case{30789, false, true, false, "[板块对比]"},
          Case{30788, false, false, true, "[同业对比]"}}) {
        CViewFinancialTable* page = MakeTablePage(c.pageId);
        CInfoModuleBaseTable* table = page->GetTable();
        ASSERT_NE(table, nullptr) << c.pageId;
        EXPECT_EQ(dynamic_cast<CTableFinanceAnalyse*>(table) != nullptr, c.analyse) << c.pageId;
        EXPECT_EQ(dynamic_cast<CTableFinancialBlocks*>(table) != nullptr, c.blocks) << c.pageId;
        EXPECT_EQ(dynamic_cast<CTableSameVocation*>(table) != nullptr, c.sameVocation) << c.pageId;
        // Column 10047 is in the starting set of all three tables, while 10058 is only in that of
        // CTableSameVocation, so its presence must equal c.sameVocation.
        EXPECT_GE(table->GetColumnIndexById(10047), 0) << c.pageId;
        EXPECT_EQ(table->GetColumnIndexById(10058) >= 0, c.sameVocation) << c.pageId;
        EXPECT_EQ(table->GetHelpText(), CString(c.help)) << c.pageId;
        page->DestroyWindow();
    }
}

TEST_F(FinancialTablePageTest, ADroppedFinancialFormulaBecomesColumnsAndTitlesThePage) {
    KnowStock("000001", "平安银行");
    CViewFinancialTable* page = MakeTablePage(CViewFinancialTable::kChartTablePage);
    EXPECT_EQ(page->SendMessage(messages::CompileDragDataMessage(), CInfoModuleBaseTable::kFirstFormulaDrop,
                                reinterpret_cast<LPARAM>(other)),
              0)
        << "a formula of another family is refused";
    // A negative index means the column is absent: the refused drop must leave the table's columns
    // as they were.
    EXPECT_LT(page->GetTable()->GetColumnIndexById(CFinancialCalc::kFirstFormulaColumn), 0);
    EXPECT_EQ(page->SendMessage(messages::CompileDragDataMessage(), CInfoModuleBaseTable::kFirstFormulaDrop,
                                reinterpret_cast<LPARAM>(financial)),
              1);
    EXPECT_EQ(LastFinFormula(), CString("FINA"));
    EXPECT_EQ(page->GetTitle(), CString(" 财务指标:FINA"));
    const int column = page->GetTable()->GetColumnIndexById(CFinancialCalc::kFirstFormulaColumn);
    ASSERT_GE(column, 0);
    // Row 0 is the heading, and "A" is the name of the output in "A:CLOSE;".
    EXPECT_EQ(page->GetTable()->GetItemText(0, column), CString("A"));
    page->DestroyWindow();
}

// The comparison tables as the page would hold them, keeping what their batches were given.
template <typename Table> class BatchKeepingTable : public Table {
public:
    // Records the names instead of computing, so the test sees which instruments the table chose
    // without needing any financial data.
    void EvaluateStocks(const std::vector<const StockUserInfo*>& stocks, const FinanceRowRecord*) override {
        for (const StockUserInfo* stock : stocks)
            evaluated.emplace_back(stock->name);
        // Read inside the batch, because the table is idle again by the time OnFormulaDrop
        // returns. The this-> is required, as the base class depends on the template parameter.
        busyDuringBatch = this->BusyState();
    }
    void EvaluateBlocks(const CStringArray& names, const FinanceRowRecord*) override {
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            evaluated.emplace_back(names[i].GetString());
        busyDuringBatch = this->BusyState();
    }
    std::vector<std::string> evaluated;
    // Starts at 0, which is neither kIdle (3) nor kBusy (4), so a batch that did not run fails the
    // kBusy check.
    int busyDuringBatch = 0;
};

TEST_F(FinancialTablePageTest, ADroppedFormulaEvaluatesTheIndustrysInstrumentsAndTheInstrumentsBlocks) {
    KnowStock("000001", "平安银行");
    const CodeInfo code = GetBourseInfo(0x1100)->GetStockAt(0)->code;
    // Both blocks hold the same instrument, but only "银行业" is entered under the industry group in
    // block.def. The industry table must therefore find its one instrument through that block,
    // while the blocks table lists both names.
    ASSERT_TRUE(WriteBlockFile("银行业", {code}));
    ASSERT_TRUE(WriteBlockFile("深圳本地", {code}));
    WriteIniString(CTableSameVocation::kIndustryGroup, "银行业", "", GetBlockFolder() + "block.def");
    CViewFinancialTable* page = MakeTablePage(CViewFinancialTable::kSameVocationPage);
    // The tables free themselves with their windows.
    auto check = [&](auto& table, std::vector<std::string> expected) {
        // The id differs from kTableId (0xE901), which the page's own table uses. A failed
        // ASSERT_TRUE leaves just the lambda, so the second table is still checked.
        ASSERT_TRUE(table.Create(CRect(0, 0, 300, 200), page, 0xE902, 0x50810000));
        // Set by hand, since this table is not made by the page itself.
        table.SetOwnerPage(page);
        EXPECT_EQ(table.OnFormulaDrop(CInfoModuleBaseTable::kFirstFormulaDrop, other), 0);
        EXPECT_TRUE(table.evaluated.empty()) << "a formula of another family is not computed";
        EXPECT_EQ(table.OnFormulaDrop(CInfoModuleBaseTable::kFirstFormulaDrop, financial), 1);
        // Both lists are sorted, so the check does not depend on the order in which the blocks are
        // found.
        std::sort(table.evaluated.begin(), table.evaluated.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(table.evaluated, expected);
        EXPECT_EQ(table.busyDuringBatch, CInfoModuleBaseTable::kBusy);
        EXPECT_EQ(table.BusyState(), CInfoModuleBaseTable::kIdle);
        EXPECT_GE(table.GetColumnIndexById(CFinancialCalc::kFirstFormulaColumn), 0)
            << "the formula's columns";
        table.DestroyWindow();
    };
    check(*new BatchKeepingTable<CTableSameVocation>, {"平安银行"});
    check(*new BatchKeepingTable<CTableFinancialBlocks>, {"深圳本地", "银行业"});
    page->DestroyWindow();
}

// Traces the shared name through two tables. Destroying the first writes "FINA" and empties the
// shared value; the profile is then changed directly, and destroying the second must leave that
// change alone because there is nothing left to write.
TEST_F(FinancialTablePageTest, TheLastFormulaIsWrittenOnceWhenTheLastTableGoesAndReadBack) {
    CViewFinancialTable* first = MakeTablePage(CViewFinancialTable::kChartTablePage);
    CViewFinancialTable* second = MakeTablePage(CViewFinancialTable::kBlocksPage);
    LastFinFormula() = "FINA";
    first->DestroyWindow();
    EXPECT_EQ(AfxGetApp()->GetProfileString("UserData", "LastFinFormula", ""), CString("FINA"));
    EXPECT_TRUE(LastFinFormula().IsEmpty());
    AfxGetApp()->WriteProfileString("UserData", "LastFinFormula", "改过的");
    second->DestroyWindow();
    EXPECT_EQ(AfxGetApp()->GetProfileString("UserData", "LastFinFormula", ""), CString("改过的"))
        << "the shared value was written once";
    CViewFinancialTable* again = MakeTablePage(CViewFinancialTable::kChartTablePage);
    // The shared value was empty, so opening a page loaded it from the profile.
    EXPECT_EQ(LastFinFormula(), CString("改过的"));
    again->DestroyWindow();
}

} // namespace
