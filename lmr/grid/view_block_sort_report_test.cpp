// The block ranking page in a page frame: its 0x020E request over the block's code, the block
// indexes it takes, and the first answer after a new block handing its first member on.
#include "lmr/grid/view_block_sort_report.h"

#include "lmr/grid/ranking_test_support.h"
#include "lmr/grid/table_host_test_support.h"
#include "lmr/grid/zov_grid_table_spe.h"

#include "common/stock/code_info_test_support.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/testing/fake_clock.h"

namespace {

using platform::testing::AdvanceClock;
using stock_testing::Code;
using views_testing::Stock;

// The fixture's own block has this market. SetCode takes 0x120E as well but refuses 0x800E, so the
// low byte 0x0E alone does not make a block index.
constexpr WORD kBlockMarket = 0x110E;

// Each test starts on a page that already opened block 880301 through GotoStock, so the opening
// request lies in the frame's containers until TakeBlockRequests removes it.
class BlockSortReportTest : public TableHostTest {
protected:
    void SetUp() override {
        TableHostTest::SetUp();
        RegisterDemoMarkets();
        // The assignment inside the call yields the member itself, whose address can be taken; the
        // address of the temporary from Code could not. The member is filled for Answer in the
        // same step.
        first = GetStockUserInfo(&(firstCode = Code(0x1101, "600000")), FALSE);
        second = GetStockUserInfo(&(secondCode = Code(0x1101, "600004")), FALSE);
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        page = MakeView<CViewBlockSortReport>(CRect(0, 0, 400, 300));
        StockLinkParam record{};
        // The flags word becomes 0x03000001. The first test finds the 3 again at offset 54 of the
        // request.
        record.flags = 0x1 | (3 << 24);
        record.code = block.code;
        ASSERT_EQ(1, page->GotoStock(&record, 0, 0, nullptr, 0));
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        TableHostTest::TearDown();
        SetCurrentColGroup("");
    }
    // Returns the ranking requests gathered since the last call and empties the containers, so a
    // count covers just the steps in between. The size test precedes the type test because a
    // packet under two bytes has no type word to read.
    std::vector<std::vector<BYTE>> TakeBlockRequests() {
        std::vector<std::vector<BYTE>> found;
        for (auto& request : views_testing::ContainedRequests(frame->containers))
            if (request.size() >= 2 &&
                PacketField<WORD>(request, 0) == CViewBlockSortReport::kBlockRankingRequestType)
                found.push_back(request);
        frame->containers.clear();
        return found;
    }
    // Builds the answer with the grid's own requester token, as the request carried it. The
    // default kind 0x1 fills the table; the third test passes 0x2 to get an answer that does not.
    void Answer(SHORT entries, const CodeInfo& member, WORD kind = 0x1) {
        DeliverAnswer(page, RankingAnswer(CViewBlockSortReport::kBlockRankingRequestType, kind, entries,
                                          page->GetRankingGrid()->GetRequesterToken(), member));
    }
    // Stops after six characters, since a full code such as 600000 need not have a terminator
    // behind it.
    static std::string CodeText(const CodeInfo& code) {
        return std::string(code.code, strnlen(code.code, 6));
    }

    StockUserInfo block = Stock(kBlockMarket, "880301", "煤炭开采");
    CodeInfo firstCode{};
    CodeInfo secondCode{};
    StockUserInfo* first = nullptr;
    StockUserInfo* second = nullptr;
    CViewBlockSortReport* page = nullptr;
};

TEST_F(BlockSortReportTest, TheRequestNamesTheBlocksCodeAndTheRowsOfOnePage) {
    const auto requests = TakeBlockRequests();
    ASSERT_EQ(1u, requests.size());
    const std::vector<BYTE>& request = requests[0];
    ASSERT_EQ(68u, request.size());
    CZovGridTableSpe* grid = page->GetRankingGrid();
    EXPECT_EQ(grid->GetRequesterToken(), PacketField<DWORD>(request, 4));
    EXPECT_EQ(std::vector<BYTE>(8, 0), std::vector<BYTE>(request.begin() + 8, request.begin() + 16));
    EXPECT_EQ(6, PacketField<WORD>(request, 16));
    EXPECT_EQ(0, PacketField<WORD>(request, 18));
    // One byte more than the 32 copied keeps the text terminated even if the field were full.
    char text[33] = {};
    std::memcpy(text, request.data() + 20, 32);
    EXPECT_STREQ("880301", text);
    // The six characters of 880301 take bytes 20 to 25, so bytes 26 to 51 are the rest of the
    // 32-byte field and must be zero.
    EXPECT_EQ(std::vector<BYTE>(26, 0), std::vector<BYTE>(request.begin() + 26, request.begin() + 52));
    EXPECT_EQ(0x1, PacketField<WORD>(request, 52));
    EXPECT_EQ(3, PacketField<WORD>(request, 54)) << "the flags word's high byte";
    EXPECT_EQ(0, PacketField<WORD>(request, 56));
    EXPECT_EQ(grid->RowsPerPage(), PacketField<WORD>(request, 58));
    EXPECT_EQ(std::vector<BYTE>(8, 0), std::vector<BYTE>(request.begin() + 60, request.end()));

    // A table without a parent window, or without a grandparent, asks for 9 rows.
    CZovGridTableSpe unplaced;
    unplaced.SetRankingPanel(MakeRankingPanel(0x1));
    EXPECT_EQ(9, PacketField<WORD>(MakeBlockRankingRequest(&unplaced, *page->GetPageRecord(), 1), 58));
    EXPECT_TRUE(MakeBlockRankingRequest(nullptr, *page->GetPageRecord(), 1).empty());
    const std::vector<BYTE> built = MakeBlockRankingRequest(grid, *page->GetPageRecord(), 7);
    // The serial passed in, here 7, goes into byte 2.
    EXPECT_EQ(7, built[2]);
    EXPECT_EQ(4, built[3]) << "bit 2 of the channel byte; the dispatcher puts the channel above it";
}

TEST_F(BlockSortReportTest, OnlyABlockIndexBecomesThePagesBlock) {
    // Drops the opening request; otherwise the first refused case would count one request instead
    // of none.
    TakeBlockRequests();
    struct Case {
        StockUserInfo stock;
        int taken;
    };
    // The accepted case has to stand last: the refused ones expect the page still on 880301, and
    // 120E moves it to 880302.
    for (const Case& c : {Case{Stock(0x1101, "600000"), 0}, Case{Stock(0x1100, "000001"), 0},
                          Case{Stock(0x800E, "880302"), 0}, Case{Stock(0x120E, "880302"), 1}}) {
        EXPECT_EQ(c.taken, page->SetCode(&c.stock, 0, nullptr, nullptr)) << c.stock.code.market;
        EXPECT_EQ(static_cast<size_t>(c.taken), TakeBlockRequests().size()) << c.stock.code.market;
        EXPECT_EQ(c.taken != 0 ? "880302" : "880301", CodeText(page->GetPageRecord()->code));
        // The page waits to hand on a first member only once SetCode took a block; opening through
        // GotoStock did not set this.
        EXPECT_EQ(c.taken != 0, page->IsSelectingFirst() != 0);
    }
    EXPECT_EQ(0, page->SetCode(nullptr, 0, nullptr, nullptr));
}

TEST_F(BlockSortReportTest, TheFirstAnswerAfterANewBlockHandsItsFirstMemberOnLaterOnesOnlyRefresh) {
    // The clock is replaced before an answer can start the refresh timer, so that AdvanceClock
    // governs it.
    platform::testing::FakeClock clock;
    ASSERT_EQ(1, page->SetCode(&block, 0, nullptr, nullptr));
    TakeBlockRequests();
    // Answers that fill nothing hand nothing on and start no timer.
    Answer(0, firstCode);
    Answer(3, firstCode, 0x2);
    EXPECT_TRUE(page->IsSelectingFirst());
    // Longer than the 5100 ms that bring a refresh further down, so silence here shows that no
    // timer was started.
    AdvanceClock(clock, 6000);
    EXPECT_TRUE(TakeBlockRequests().empty());

    Answer(3, firstCode);
    EXPECT_FALSE(page->IsSelectingFirst());
    EXPECT_EQ("600000", CodeText(GetLastLinkedCode()));
    // Three entries and the header row make 4; the answer of two below makes 3, so an answer
    // replaces the rows instead of adding to them.
    EXPECT_EQ(4, page->GetRankingGrid()->GetRowCount());
    Answer(2, secondCode);
    EXPECT_EQ("600000", CodeText(GetLastLinkedCode())) << "a refresh hands nothing on";
    EXPECT_EQ(3, page->GetRankingGrid()->GetRowCount());
    AdvanceClock(clock, 5100);
    EXPECT_EQ(1u, TakeBlockRequests().size());
}

TEST_F(BlockSortReportTest, RefreshingTheContentKeepsTheMembersWhereTheRankingPageEmptiesItsTable) {
    ASSERT_EQ(1, page->SetCode(&block, 0, nullptr, nullptr));
    Answer(3, firstCode);
    CZovGridTableSpe* grid = page->GetRankingGrid();
    ASSERT_EQ(4, grid->GetRowCount());
    // Row 0 is the header, so row 1 holds the first member. Comparing its text as well as the row
    // count shows that the content stayed, not just the number of rows.
    const CString name = grid->GetItemText(1, 0);
    EXPECT_FALSE(name.IsEmpty());
    page->RefreshContent();
    EXPECT_EQ(4, grid->GetRowCount());
    EXPECT_EQ(name, grid->GetItemText(1, 0));

    // The plain ranking page gets the same three-entry answer and stands at the same 4 rows, so
    // the different result comes from RefreshContent alone.
    auto* ranking = MakeView<CViewSortReport>(CRect(0, 0, 400, 300));
    StockLinkParam record{};
    record.flags = 0x1;
    record.code = firstCode;
    ASSERT_EQ(1, ranking->GotoStock(&record, 0, 0, nullptr, 0));
    DeliverAnswer(ranking, RankingAnswer(CViewSortReport::kRankingRequestType, 0x1, 3,
                                         ranking->GetRankingGrid()->GetRequesterToken(), firstCode));
    ASSERT_EQ(4, ranking->GetRankingGrid()->GetRowCount());
    ranking->RefreshContent();
    EXPECT_EQ(1, ranking->GetRankingGrid()->GetRowCount()) << "down to the header row";
}

} // namespace
