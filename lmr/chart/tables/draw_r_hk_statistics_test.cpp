// The Hong Kong static data and value tables, fed quotes and statistics answers as the server sends
// them.
#include "lmr/chart/tables/draw_r_hk_table_static.h"
#include "lmr/chart/tables/draw_r_hk_value.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

// A statistics answer against 10.000: 120 minutes, 60 000 shares for 612 000.0 in 40 trades.
std::vector<BYTE> Statistics(const CodeInfo& code) {
    // The last value is put at offset 76 and ends at byte 80, which is the shortest length
    // FillStatistics is called for.
    std::vector<BYTE> packet = Answer(0x0609, code, 120, std::vector<BYTE>(60));
    const auto put = [&](int offset, auto value) { std::memcpy(packet.data() + offset, &value, sizeof value); };
    put(16, LONG{120});
    put(20, DWORD{60000});
    put(24, 612000.0f);
    put(28, LONG{10000});
    put(32, LONG{40});
    put(36, LONG{12500});
    put(40, LONG{3250});
    put(44, LONG{1000});
    // Seven LONG prices in thousandths run from offset 48 to 76, where the next value starts. The
    // previous close of 10000 lies between them, so the expected texts carry both signs.
    const LONG prices[] = {10100, 10200, 9800, 10600, 9500, 11000, 9000};
    std::memcpy(packet.data() + 48, prices, sizeof prices);
    put(76, LONG{25750});
    return packet;
}

class HKStatisticsTest : public PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        RegisterHKAndForexMarkets();
        // The window style is shared public data, so it is saved here and restored in TearDown. A
        // case may then change it without affecting the next one.
        savedStyle = GetPublicData()->m_windowStyle.m_id;
        GetPublicData()->m_windowStyle.m_id = 0;
        stock = Stock(kHKStockMarket, "00001");
        // The fatal assertion leaves SetUp before a null stock could be dereferenced below.
        ASSERT_NE(nullptr, stock);
        stock->prevClose = 10000;
    }
    void TearDown() override {
        GetPublicData()->m_windowStyle.m_id = savedStyle;
        PanelPaneTest::TearDown();
    }
    // Takes ownership of the raw table and passes the trailing arguments on to ShownTable, so each
    // table type can be given its own build values.
    template <typename Table, typename... Build> std::unique_ptr<Table> Make(Table* made, Build... build) {
        return ShownTable(std::unique_ptr<Table>(made), panelView, stock, RECT{0, 0, 220, 420}, build...);
    }

    StockUserInfo* stock = nullptr;
    int savedStyle = 0;
};

TEST_F(HKStatisticsTest, TheStaticTableTakesPerTradeValuesFromTheStatisticsAlone) {
    auto table = Make(new CDrawRHKTableStatic(RECT{0, 0, 220, 420}, 1));
    EXPECT_EQ("[港股-静态数据页]", std::string(table->GetHelpText().GetString()));
    Deliver(*table, Statistics(stock->code), &panelView);
    // The values per trade are quotients of the packet: 60000 shares / 40 trades = 1500 and
    // 612000.0 / 40 = 15300. A price above the previous close of 10.000 gets a plus, one below it
    // a minus. The first cell stays empty because no quote has arrived yet.
    const std::vector<std::string> statistics = {"", "+25.750", "+10.600", "-9.500", "+1500", "+10.200", "-9.800",
                                                 "+11.000", "-9.000", "+15300"};
    EXPECT_EQ(statistics, FirstColumnTexts(*table));
    // A quote writes the amplitude and leaves the rows per trade alone.
    Deliver(*table, HKQuoteAnswer(stock->code, HKDay()), &panelView);
    EXPECT_EQ("+6.061", FirstColumnTexts(*table)[0]);
    EXPECT_EQ("+1500", FirstColumnTexts(*table)[4]);
    EXPECT_EQ("+15300", FirstColumnTexts(*table)[9]);
    HKQuoteRecord flat = HKDay();
    // With the high equal to the low there is no amplitude, and the cell must show the common zero
    // text instead of a signed number.
    flat.high = flat.low;
    Deliver(*table, HKQuoteAnswer(stock->code, flat), &panelView);
    EXPECT_EQ(std::string(GetZeroValueText().GetString()), FirstColumnTexts(*table)[0]);
}

TEST_F(HKStatisticsTest, BothTablesAskForTheStatisticsOfTheirStock) {
    auto statics = Make(new CDrawRHKTableStatic(RECT{}, 0));
    auto values = Make(new CDrawRHKValue(RECT{}), 1);
    // The casts give both tables one element type, so the loop calls MakeAsk through the base
    // class and reaches each override.
    for (CDrawRTable* table : {static_cast<CDrawRTable*>(statics.get()), static_cast<CDrawRTable*>(values.get())}) {
        std::vector<StockUserInfo*> stocks;
        int length = 0;
        // The caller owns the returned array, so it is held in a unique_ptr that frees it with
        // delete[].
        std::unique_ptr<BYTE[]> ask(table->MakeAsk(nullptr, 6, &length, 0, &stocks, nullptr, nullptr));
        ASSERT_NE(nullptr, ask);
        EXPECT_EQ(28, length);
        EXPECT_EQ(0x0609, PacketType(std::vector<BYTE>(ask.get(), ask.get() + length)));
        // The 8 byte code at offset 20 closes the 28 byte request.
        EXPECT_EQ(0, std::memcmp(ask.get() + 20, &stock->code, 8));
        EXPECT_EQ(1u, stocks.size());
    }
}

TEST_F(HKStatisticsTest, TheValueTableShowsStockOrWarrantRatios) {
    // Written before the tables are made, as the warrant case reads its ratio from this record:
    // 315.0 is shown as +0.315.
    WriteHKStatic({{stock->code, 500, 0.0f, 315.0f}});
    const struct {
        int stockRows;
        const char* label;
        const char* ratio;
    } cases[] = {
        {1, "预期市盈率", "+12.500"},
        // A warrant's implied volatility comes from its static record.
        {0, "引申波幅(%)", "+0.315"},
    };
    // Both cases get the same packet, so the build argument alone decides whether row 5 shows the
    // 12500 at offset 36 as +12.500 or the static record's value.
    for (const auto& c : cases) {
        auto table = Make(new CDrawRHKValue(RECT{}), c.stockRows);
        EXPECT_EQ(std::string(c.label), table->RowFormat(5)->caption);
        Deliver(*table, Statistics(stock->code), &panelView);
        const std::vector<std::string> cells = FirstColumnTexts(*table);
        EXPECT_EQ(c.ratio, cells[5]);
        EXPECT_EQ(" HKD()", cells[1]);
        EXPECT_EQ("+40", cells[9]);
        // 60000 shares / 120 minutes = 500.
        EXPECT_EQ("+500", cells[10]) << "shares a minute";
        // Rows 14 and 20 hold the first and the last of the seven packet prices, 10100 and 9000.
        EXPECT_EQ("+10.100", cells[14]);
        EXPECT_EQ("-9.000", cells[20]);
    }
}

TEST_F(HKStatisticsTest, TheValueTableScrollsByKeysAndWheel) {
    auto table = Make(new CDrawRHKValue(RECT{}), 1);
    Deliver(*table, Statistics(stock->code), &panelView);
    // One wheel notch is 120, so -240 moves two rows towards the end.
    EXPECT_TRUE(table->OnMouseWheel(0, -240, 10, 10));
    EXPECT_EQ(2, table->GetScrollPos().y) << "two notches down";
    EXPECT_TRUE(table->OnMouseWheel(0, 60, 10, 10));
    EXPECT_EQ(2, table->GetScrollPos().y) << "less than a notch is taken but moves nothing";
    EXPECT_FALSE(table->OnKeyDown(VK_RIGHT, 1, 0, &panelView)) << "one block";

    // The style has to be set before the table is built, since the table takes its number of
    // blocks from it. The table above was built under style 0 and has one block.
    GetPublicData()->m_windowStyle.m_id = 0x84;
    auto blocks = Make(new CDrawRHKValue(RECT{}), 1);
    Deliver(*blocks, Statistics(stock->code), &panelView);
    ASSERT_EQ(2, blocks->GetGroupCount());
    const int rows = blocks->GetRowCount();
    // The steps build on each other. Right adds one block of rows and left takes it off again; the
    // second left has no block to go to, so it stays at 1 but is still reported as handled.
    const struct {
        UINT key;
        int first;
    } steps[] = {
        {VK_DOWN, 1}, {VK_RIGHT, 1 + rows}, {VK_LEFT, 1}, {VK_LEFT, 1}, {VK_UP, 0},
    };
    for (const auto& s : steps) {
        EXPECT_TRUE(blocks->OnKeyDown(s.key, 1, 0, &panelView)) << s.key;
        EXPECT_EQ(s.first, blocks->GetScrollPos().y) << s.key;
    }
    // Past the last item a block on wraps into the first block.
    for (int i = 0; i < 15; ++i)
        blocks->OnKeyDown(VK_DOWN, 1, 0, &panelView);
    // The position is read back rather than assumed to be 15, because it depends on how far the
    // table lets itself scroll.
    const int before = blocks->GetScrollPos().y;
    EXPECT_TRUE(blocks->OnKeyDown(VK_RIGHT, 1, 0, &panelView));
    // This equals before % rows, the same row within the first block.
    EXPECT_EQ((before + rows) % rows, blocks->GetScrollPos().y);
}

} // namespace
