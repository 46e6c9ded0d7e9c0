// The ranking table over the demo market: the ranking page's own request goes to the demo server,
// and its answer fills the table with the market's instruments in the order asked; a block index's
// ranking fills it with the block's members; the multi-chart page's request gets every kind's first
// rows at once, and each kind's table fills with its own.
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/store/market_init.h"
#include "lmr/grid/demo_model_markets_test_support.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/grid/multi_ranking_answer.h"
#include "lmr/grid/view_sort_report.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_rankings.h"
#include "tools/demo_market/demo_shared_model.h"
#include "tools/demo_market/demo_wire_client.h"

#include <string>

// Its own namespace: the test folder is compiled in batches that share file-local names.
namespace demo_ranking_test {

// Joins a real table window to an in-process demo server. Expected orders come straight from the
// model through DemoRanked, so a test compares the path over request, answer and fill with a
// result that never crossed the wire.
class DemoRankingTableTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        // The demo's markets in the code tables, as its initialisation leaves them.
        LoadDemoModelMarkets(model);
    }
    // The table's code list holds raw StockUserInfo pointers, so the base fixture is torn down
    // before the code tables are freed.
    void TearDown() override {
        GridTableTest::TearDown();
        FreeAllBourseInfo();
    }
    // The panel is set before the table is shown, because requests and fills do nothing without
    // one. ApplyDefaultTableParam then builds the columns that the fills write to. The returned
    // pointer is not owned by the caller.
    CZovGridTableSpe* ShowRanking(WORD kind) {
        auto owned = std::make_unique<CZovGridTableSpe>();
        owned->SetRankingPanel(MakeRankingPanel(kind));
        table = std::move(owned);
        ShowTable(300, 400);
        auto* grid = static_cast<CZovGridTableSpe*>(Table());
        grid->ApplyDefaultTableParam();
        return grid;
    }
    // The codes of the table's rows, header rows left out.
    std::vector<std::string> Rows(CZovGridTableSpe* grid) {
        std::vector<std::string> codes;
        // Empty slots are passed over, so after a ranking answer this gives the rows that were
        // filled and not the full length of the list.
        for (INT_PTR i = grid->GetFixedRowCount(); i < grid->GetCodeList().GetSize(); ++i)
            if (const StockUserInfo* stock = grid->GetCodeList()[i])
                codes.push_back(DemoCodeText(stock->code));
        return codes;
    }
    // Each request runs in a fresh session that is already logged in. Anything other than exactly
    // one answer comes back as an empty string, which the ranking test checks for before filling.
    std::string Answer(const std::string& request) {
        DemoQuoteServer::Session session;
        session.loggedIn = true;
        const std::vector<std::string> answers = server.Answer(session, request);
        return answers.size() == 1 ? answers[0] : std::string();
    }
    // The expected codes for the given candidates, cut to count, so a table showing one page can
    // be compared with the head of the full ranking.
    std::vector<std::string> Ranked(const std::vector<int>& candidates, WORD kind, size_t count) {
        std::vector<std::string> codes;
        for (const int at : DemoRanked(model, walk, candidates, kind, 5))
            if (codes.size() < count)
                codes.push_back(model.Instruments()[static_cast<size_t>(at)].code);
        return codes;
    }

    // Declared before the server and the walk because members are initialised in this order and
    // both are built from it.
    const DemoModel& model = SharedDemoModel();
    DemoQuoteServer server{model};
    DemoLiveWalk walk{model};
};

TEST_F(DemoRankingTableTest, TheRankingPagesRequestFillsTheTableInTheOrderAsked) {
    std::vector<int> shenzhen;
    // Instruments listed after the trade date are left out, as the ranking is expected to hold
    // just those already listed.
    for (size_t i = 0; i < model.Instruments().size(); ++i)
        if (model.Instruments()[i].market == 0x1201 && model.Instruments()[i].listedOn <= model.TradeDate())
            shenzhen.push_back(static_cast<int>(i));
    for (const WORD kind : {WORD{0x001}, WORD{0x002}, WORD{0x040}, WORD{0x100}}) {
        CZovGridTableSpe* grid = ShowRanking(kind);
        StockLinkParam record{};
        record.code.market = 0x1201;
        // Just the kind is set in the flags word; the period bits stay 0.
        record.flags = kind;
        const AskPacket request = MakePageRankingRequest(grid, record, 1);
        ASSERT_FALSE(request.empty());
        const std::string answer = Answer(std::string(request.begin(), request.end()));
        ASSERT_FALSE(answer.empty()) << kind;
        grid->FillFromRankingAnswer(reinterpret_cast<const BYTE*>(answer.data()),
                                    static_cast<int>(answer.size()), grid->GetRankingPanel()->position);
        const std::vector<std::string> rows = Rows(grid);
        ASSERT_FALSE(rows.empty()) << kind;
        // The expected list is cut to the number of rows received, so this checks the order and
        // leaves the page size open. The check above keeps an empty table from passing.
        EXPECT_EQ(rows, Ranked(shenzhen, kind, rows.size())) << kind;
        // The total in the answer sets the list size: the header rows plus every listed instrument
        // of the market, though one page of them is filled.
        EXPECT_EQ(static_cast<size_t>(grid->GetCodeList().GetSize()),
                  grid->GetFixedRowCount() + shenzhen.size())
            << "the table makes room for the whole ranking";
        // The window goes and its pending messages are run before the next kind creates a new
        // table in the same fixture.
        window.DestroyWindow();
        platform::testing::RunUntilIdle();
    }
}

TEST_F(DemoRankingTableTest, ABlockIndexsRankingFillsTheTableWithItsMembers) {
    const int index = model.BlockIndexes()[4];
    CZovGridTableSpe* grid = ShowRanking(0x001);
    // The request names the block index by its code and asks for 15 rows from the start, so the
    // size check below expects exactly 15.
    const std::string answer =
        Answer(DemoBlockRankingRequest(model.Instruments()[static_cast<size_t>(index)].code, 0x001, 0, 15));
    grid->FillFromRankingAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()),
                                grid->GetRankingPanel()->position);
    const std::vector<std::string> rows = Rows(grid);
    EXPECT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows, Ranked(model.Constituents(index), 0x001, 15));
    // The index must also be found by its own market and code, apart from the members that its
    // ranking lists.
    const CodeInfo code = MakeBlankPaddedCode(0x110E, model.Instruments()[static_cast<size_t>(index)].code);
    ASSERT_NE(GetStockUserInfo(&code, FALSE), nullptr) << "the block index is in the code tables";
}

// The multi-chart page's answer as the page hands it to its tables, one record per kind.
std::vector<std::pair<WORD, std::string>> SplitPanelAnswer(const std::string& answer) {
    std::vector<std::pair<WORD, std::string>> records;
    for (const MultiRankingPart& part : SplitMultiRankingAnswer(reinterpret_cast<const BYTE*>(answer.data()),
                                                                static_cast<int>(answer.size())))
        records.emplace_back(part.mask, std::string(part.record.begin(), part.record.end()));
    return records;
}

// Each pass shows one kind's table, sends the request that table makes, and feeds it first its own
// record and then another kind's. The answer always carries all nine, so the choice is made by the
// table's kind check.
TEST_F(DemoRankingTableTest, TheMultiChartPagesRequestFillsEachKindsTableWithItsFirstRows) {
    std::vector<int> shanghai;
    for (size_t i = 0; i < model.Instruments().size(); ++i)
        if (model.Instruments()[i].market == 0x1101 && model.Instruments()[i].listedOn <= model.TradeDate())
            shanghai.push_back(static_cast<int>(i));
    int kinds = 0;
    const WORD* bits = GetRankingKindBits(&kinds);
    ASSERT_EQ(kinds, 9);
    for (int k = 0; k < kinds; ++k) {
        CZovGridTableSpe* grid = ShowRanking(bits[k]);
        const AskPacket request = grid->MakeRankingRequest(1, 0x1101);
        ASSERT_FALSE(request.empty());
        const std::vector<std::pair<WORD, std::string>> records =
            SplitPanelAnswer(Answer(std::string(request.begin(), request.end())));
        ASSERT_EQ(records.size(), 9u) << "every kind in one answer";
        // The records must come in the same order as the bits from GetRankingKindBits, since the
        // passes pick them by index.
        EXPECT_EQ(records[static_cast<size_t>(k)].first, bits[k]);
        const std::string& own = records[static_cast<size_t>(k)].second;
        grid->FillFromPanelAnswer(reinterpret_cast<const BYTE*>(own.data()), static_cast<int>(own.size()),
                                  grid->GetRankingPanel()->position);
        const std::vector<std::string> rows = Rows(grid);
        // The row count is read back from offset 22 of the request, because it depends on the
        // height of the window and is not a fixed number.
        EXPECT_EQ(rows.size(), static_cast<size_t>(ReadField<SHORT>(request.data(), 22))) << bits[k];
        EXPECT_EQ(rows, Ranked(shanghai, bits[k], rows.size())) << bits[k];
        // Another kind's entries leave the table as it is.
        const std::string& other = records[static_cast<size_t>((k + 1) % kinds)].second;
        // The next record in turn, with the last kind wrapping round to the first: for k = 8 it is
        // record 0. Its kind differs from the panel's, so the fill returns before it resizes the
        // list.
        grid->FillFromPanelAnswer(reinterpret_cast<const BYTE*>(other.data()), static_cast<int>(other.size()),
                                  grid->GetRankingPanel()->position);
        EXPECT_EQ(Rows(grid), rows) << bits[k];
        window.DestroyWindow();
        platform::testing::RunUntilIdle();
    }
}

} // namespace demo_ranking_test
