// The comprehensive ranking table: its value texts, titles, request bytes, fills from ranking
// answers over the demo markets' instruments, and the keyboard selection moving between tables.
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/packet_field_test_support.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/settings/value_format.h"

#include <string>
#include <tuple>

namespace {

// A ranking table whose rows are as high as the test says.
class RowsOf : public CZovGridTableSpe {
public:
    // A known row height lets the request test work out by hand how many rows fit in a window of
    // known height.
    void SetRowHeight(int height) { defaultRowHeight = height; }
};

// Lays out a ranking answer as the grid reads it: a head of 28 bytes, then 16 bytes an entry, with
// the code at 0, the price at 8 and the ranked value at 12. Entry 1 therefore starts at 44, its
// price at 52 and its value at 56.
std::vector<BYTE> RankingAnswer(WORD kind, WORD total, WORD period, WORD firstRow,
                                const std::vector<std::tuple<CodeInfo, LONG, LONG>>& entries) {
    // Zero-filled, so head bytes that no field below writes have a fixed content.
    std::vector<BYTE> answer(28 + entries.size() * 16, 0);
    WriteField(answer.data(), 0, kRankingAnswerType);
    WriteField(answer.data(), 16, kind);
    WriteField(answer.data(), 18, static_cast<SHORT>(entries.size()));
    WriteField(answer.data(), 20, total);
    WriteField(answer.data(), 22, period);
    WriteField(answer.data(), 24, firstRow);
    for (size_t i = 0; i < entries.size(); ++i) {
        WriteField(answer.data(), 28 + i * 16, std::get<0>(entries[i]));
        WriteField(answer.data(), 28 + i * 16 + 8, std::get<1>(entries[i]));
        WriteField(answer.data(), 28 + i * 16 + 12, std::get<2>(entries[i]));
    }
    return answer;
}

// Row 0 of these tables is the heading, so an empty table has a row count of 1 and data starts at
// row 1.
class RankingGridTest : public DetailGridTest {
protected:
    // The panel is set before the table is shown. The fixture takes over the grid through its
    // table member, and the pointer returned is only borrowed from it.
    RowsOf* ShowRanking(WORD kind, int width = 300, int height = 200) {
        auto owned = std::make_unique<RowsOf>();
        owned->SetRankingPanel(MakeRankingPanel(kind));
        table = std::move(owned);
        ShowTable(width, height);
        auto* grid = static_cast<RowsOf*>(Table());
        grid->ApplyDefaultTableParam();
        return grid;
    }
    // Looks the column up by its id, so the tests do not depend on the order of the columns.
    std::string Text(int row, WORD columnId) {
        return static_cast<LPCSTR>(Table()->GetItemText(row, Table()->FindColumnIndex(columnId)));
    }
    // Builds the expected price text from raw numbers, so a test pins down which price and
    // reference a cell uses and not how prices are written.
    static std::string Formatted(int value, int reference, int divisor, int decimals) {
        return std::string(LongValueText(value, reference, divisor, static_cast<short>(decimals)));
    }
};

// The divisor depends on the position: 12340 at position 0 is divided by 1000 and gives +12.34%,
// while 1234 at position 6 is divided by 100 and gives the same text. Positions 7 and 8 divide by
// 100 too but carry no percent sign. A plain 0 has a space where the sign would stand.
TEST(RankingValueTextTest, SignsDivisorsAndPercentagesFollowThePanelPosition) {
    const struct {
        int position;
        int value;
        bool zeroAsMissing;
        const char* text;
    } cases[] = {
        {0, 12340, false, "+12.34%"}, {0, -12340, false, "-12.34%"}, {3, -500, false, "-0.50%"},
        {3, 0, false, " 0.00%"},      {1, 250, false, "+2.50%"},     {6, 1234, false, "+12.34%"},
        {7, 12340, false, "+123.40"}, {8, 100, false, "+1.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.text),
                  static_cast<LPCSTR>(RankingValueText(c.position, c.value, c.zeroAsMissing)))
            << c.position << " " << c.value;
    EXPECT_EQ(GetZeroValueText(), RankingValueText(0, 0, true));
}

TEST(RankingPanelTest, PanelsAreFoundByTheirKindBitOnly) {
    const auto fastFall = MakeRankingPanel(0x8);
    ASSERT_NE(nullptr, fastFall);
    // The position is not the bit number: 0x8 is bit 3, yet its panel is at position 4.
    EXPECT_EQ(4, fastFall->position);
    EXPECT_STREQ("快速跌幅排名", fastFall->caption);
    EXPECT_EQ(nullptr, fastFall->owner);
    // 0x3 combines two kind bits, and a panel belongs to exactly one, so nothing is made.
    EXPECT_EQ(nullptr, MakeRankingPanel(0x3));
    int count = 0;
    const WORD* bits = GetRankingKindBits(&count);
    ASSERT_EQ(9, count);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(1 << i, bits[i]);
}

// A period of 0 keeps the general title of a fast ranking and a period of 3 puts the minutes into
// it. Kind 0x1 has no period, so its title stays the same even when the answer names one.
TEST_F(RankingGridTest, FastRankingsTakeTheirTitleFromTheAnswersPeriod) {
    const struct {
        WORD panel;
        WORD answered;
        WORD period;
        const char* caption;
    } cases[] = {
        {0x4, 0x4, 0, "快速涨幅排名"},  {0x8, 0x8, 0, "快速跌幅排名"}, {0x4, 0x4, 3, "3分钟涨幅排名"},
        {0x8, 0x8, 3, "3分钟跌幅排名"}, {0x1, 0x1, 3, "今日涨幅排名"},
    };
    for (const auto& c : cases) {
        CZovGridTableSpe grid;
        grid.SetRankingPanel(MakeRankingPanel(c.panel));
        // A new panel has no owner; giving it to a grid is what sets one.
        EXPECT_EQ(&grid, grid.GetRankingPanel()->owner);
        // No entries are needed, because the title comes from the head alone.
        const std::vector<BYTE> answer = RankingAnswer(c.answered, 0, c.period, 0, {});
        grid.SetCaptionFromAnswer(answer.data(), static_cast<int>(answer.size()));
        EXPECT_STREQ(c.caption, grid.GetRankingPanel()->caption) << c.panel << " " << c.period;
    }
}

TEST_F(RankingGridTest, TheMultiChartRequestAsksForTheRowsOfItsWindowLessOne) {
    CZovGridTableSpe unplaced;
    EXPECT_TRUE(unplaced.MakeRankingRequest(1, 0x1101).empty()) << "no panel, no request";

    // In a top-level window the grid's parent has no parent of its own: 9 rows.
    RowsOf* alone = ShowRanking(0x1, 300, 200);
    alone->SetRowHeight(20);
    const AskPacket loose = alone->MakeRankingRequest(7, 0x1140);
    ASSERT_EQ(36u, loose.size());
    EXPECT_EQ(kPanelRankingAskType, PacketField<WORD>(loose, 0));
    // Byte 2 repeats the first argument, and the token at 4 is the grid's own.
    EXPECT_EQ(7, loose[2]);
    EXPECT_EQ(alone->GetRequesterToken(), PacketField<DWORD>(loose, 4));
    // The market passed in is 0x1140, which has bit 0x40 set. The second request below passes
    // 0x1101, which lacks the bit and goes out unchanged.
    EXPECT_EQ(0x1301, PacketField<WORD>(loose, 8)) << "a market with bit 0x40 is asked as 0x1301";
    EXPECT_EQ(2, PacketField<WORD>(loose, 16));
    EXPECT_EQ(0x1301, PacketField<WORD>(loose, 20));
    EXPECT_EQ(9, PacketField<WORD>(loose, 22));
    // 0x01FF is the nine kind bits 0x1 to 0x100 together, although this panel shows only kind 0x1.
    EXPECT_EQ(0x01FF, PacketField<WORD>(loose, 24));

    // The cell stands between the window and the grid, so that the grid's parent has a parent and
    // the row count follows the height.
    CWnd cell;
    ASSERT_TRUE(
        cell.CreateEx(0, nullptr, "cell", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, window.m_hWnd, nullptr));
    // The window deletes the grid when it goes.
    auto* placed = new RowsOf;
    placed->SetRankingPanel(MakeRankingPanel(0x1));
    ASSERT_NE(0, placed->Create(RECT{0, 0, 300, 200}, &cell, 100));
    placed->SetRowHeight(20);
    const AskPacket sized = placed->MakeRankingRequest(7, 0x1101);
    EXPECT_EQ(0x1101, PacketField<WORD>(sized, 8));
    // 199.5 / 20 is 9.975, cut to 9, and one less is 8. Without the half pixel taken off, an exact
    // fit would count as 10.
    EXPECT_EQ(8, PacketField<WORD>(sized, 22)) << "(200 - 0.5) / 20 rows less one";
    // The grid goes with its parent cell, so placed must not be used after this.
    cell.DestroyWindow();
}

// With a first row of 5, the first entry lands in row 6, because row 0 is the heading. Skipped
// entries use up no row, so the fourth entry follows directly in row 7.
TEST_F(RankingGridTest, ARankingAnswerFillsItsPageOfRowsFromTheFirstRowItNames) {
    RowsOf* grid = ShowRanking(0x1);
    StockUserInfo* second = Instrument(0x1101, "600004");
    ASSERT_NE(nullptr, second);
    second->prevClose = 2000;
    CodeInfo unknown = DetailCode(0x1101, "699999");
    CodeInfo noMarket = stock->code;
    noMarket.market = 0;
    const std::vector<BYTE> answer = RankingAnswer(
        0x1, 30, 0, 5,
        {{stock->code, 10100, 12340}, {noMarket, 1, 1}, {unknown, 1, 1}, {second->code, 0, -500}});

    const std::vector<BYTE> otherKind = RankingAnswer(0x2, 30, 0, 5, {{stock->code, 10100, 12340}});
    grid->FillFromRankingAnswer(otherKind.data(), static_cast<int>(otherKind.size()), 0);
    EXPECT_EQ(1, grid->GetRowCount()) << "an answer of another kind changes nothing";

    grid->FillFromRankingAnswer(answer.data(), static_cast<int>(answer.size()), 0);
    // The total of 30 plus the heading sets the row count; the four entries in the packet do not.
    EXPECT_EQ(31, grid->GetRowCount());
    EXPECT_EQ(31, grid->GetCodeList().GetSize());
    EXPECT_EQ(5, grid->GetFirstRow());
    EXPECT_EQ(stock, grid->GetCodeList()[6]);
    EXPECT_EQ(second, grid->GetCodeList()[7]);
    EXPECT_EQ(nullptr, grid->GetCodeList()[8]) << "entries without market or instrument are skipped";
    EXPECT_EQ(std::string(stock->GetName()), Text(6, 10047));
    const int unit = GetCodePriceUnit(&stock->code);
    const int decimals = GetCodeDecimals(&stock->code);
    EXPECT_EQ(Formatted(10100, 10000, unit, decimals), Text(6, 10049));
    EXPECT_EQ("+12.34%", Text(6, CZovGridTableSpe::kValueColumnId));
    EXPECT_EQ(Formatted(2000, 2000, unit, decimals), Text(7, 10049))
        << "a price of 0 shows the previous close";
    EXPECT_EQ("-0.50%", Text(7, CZovGridTableSpe::kValueColumnId));

    CZovGridTableSpe::CodeList collected;
    // Only the two rows that hold an instrument count, not the 28 empty ones.
    EXPECT_EQ(2, grid->CollectStocks(&collected, 0));
    grid->ClearRows();
    EXPECT_EQ(1, grid->GetRowCount());
    EXPECT_EQ(0, grid->CollectStocks(&collected, 0));
}

TEST_F(RankingGridTest, CountsBeyondThePacketAreNotRead) {
    RowsOf* grid = ShowRanking(0x80);
    // The packet is 44 bytes long, room for one entry, while the count written over offset 18
    // claims 500.
    std::vector<BYTE> answer = RankingAnswer(0x80, 4, 0, 0, {{stock->code, 10000, 12340}});
    const SHORT claimed = 500;
    std::memcpy(answer.data() + 18, &claimed, sizeof claimed);
    grid->FillFromRankingAnswer(answer.data(), static_cast<int>(answer.size()), 7);
    // A total of 4 plus the heading gives 5 rows, whatever the entry count says.
    EXPECT_EQ(5, grid->GetRowCount());
    EXPECT_EQ("+123.40", Text(1, CZovGridTableSpe::kValueColumnId));

    // 27 is one byte less than the head, the largest length that must be refused.
    grid->FillFromRankingAnswer(answer.data(), 27, 7);
    EXPECT_EQ(5, grid->GetRowCount()) << "a packet shorter than its head is dropped";
}

TEST_F(RankingGridTest, APanelAnswerListsOnlyTheInstrumentsItFound) {
    RowsOf* grid = ShowRanking(0x2);
    CodeInfo unknown = DetailCode(0x1101, "699999");
    std::vector<BYTE> ranking = RankingAnswer(0x2, 0, 0, 0, {{stock->code, 9900, 0}, {unknown, 1, 1}});
    // A panel answer has no total or first row: its entries start at 24.
    std::vector<BYTE> answer(ranking.begin(), ranking.begin() + 24);
    // Leaves out bytes 24 to 27 of the ranking head, so the first entry follows right after byte
    // 23.
    answer.insert(answer.end(), ranking.begin() + 28, ranking.end());
    grid->FillFromPanelAnswer(answer.data(), static_cast<int>(answer.size()), 3);
    // One heading and one instrument found: here the rows follow the entries found, not a total.
    EXPECT_EQ(2, grid->GetRowCount());
    EXPECT_EQ(std::string(stock->GetName()), Text(1, 10047));
    EXPECT_EQ(std::string(GetZeroValueText()), Text(1, CZovGridTableSpe::kValueColumnId))
        << "a 0 of the loss ranking shows the missing-value text here";
}

TEST_F(RankingGridTest, ArrowKeysMoveTheSelectionBetweenStackedTables) {
    CWnd* frameWindow = &window;
    const ServiceHandle activeChildFrame =
        GetGridFrameHooks().activeChildFrame.Fill([frameWindow] { return frameWindow; });
    RowsOf* upper = ShowRanking(0x1, 300, 400);
    // Halves the upper table, so the lower one fits exactly beneath it from 200 to 400.
    upper->MoveWindow(0, 0, 300, 200, FALSE);
    auto* lowerGrid = new RowsOf;
    RowsOf& lower = *lowerGrid;
    lower.SetRankingPanel(MakeRankingPanel(0x2));
    ASSERT_NE(0, lower.Create(RECT{0, 200, 300, 400}, &window, 101));
    lower.ApplyDefaultTableParam();
    // The same instrument may fill several rows; only the number of rows matters here, with row 3
    // as the last.
    const std::vector<BYTE> three =
        RankingAnswer(0x1, 3, 0, 0, {{stock->code, 1, 1}, {stock->code, 1, 1}, {stock->code, 1, 1}});
    upper->FillFromRankingAnswer(three.data(), static_cast<int>(three.size()), 0);
    std::vector<BYTE> lowerThree = three;
    // Byte 16 is the low byte of the kind word. Left at 0x1, the lower table would ignore the
    // answer as one of another kind.
    lowerThree[16] = 0x2;
    lower.FillFromRankingAnswer(lowerThree.data(), static_cast<int>(lowerThree.size()), 3);

    upper->SetFocusCell(2, 1);
    EXPECT_EQ(0, lower.TakeFocusFrom(upper, VK_DOWN)) << "only the last row moves down";
    upper->SetFocusCell(3, 1);
    EXPECT_EQ(1, lower.TakeFocusFrom(upper, VK_DOWN));
    // The selection enters at the first data row, below the heading, keeps its column and is
    // cleared in the table it left.
    EXPECT_EQ(CCellID(1, 1), lower.GetFocusCell());
    EXPECT_EQ(CCellID(-1, -1), upper->GetFocusCell());

    EXPECT_EQ(1, upper->TakeFocusFrom(&lower, VK_UP));
    // Moving up enters the other table at its last row, 3, again in the same column.
    EXPECT_EQ(CCellID(3, 1), upper->GetFocusCell());
    EXPECT_EQ(0, upper->TakeFocusFrom(upper, VK_UP)) << "never from itself";
    lower.DestroyWindow();
}

} // namespace
