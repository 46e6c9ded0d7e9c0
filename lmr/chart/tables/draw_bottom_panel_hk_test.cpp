// The bottom panel with Hong Kong and foreign-exchange instruments: the tables their tabs create,
// where they go and the answers that reach them through the panel.
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/right/draw_bottom_panel.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/draw_r_foreign_form.h"
#include "lmr/chart/tables/draw_r_hk_form.h"
#include "lmr/chart/tables/draw_r_hk_table_order.h"
#include "lmr/chart/tables/draw_r_hk_table_static.h"
#include "lmr/chart/tables/draw_r_hk_value.h"
#include "lmr/chart/tables/draw_r_stock_ext_info.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

// Returns the first own panel whose dynamic type is Table or derives from it, so where several
// panels share a type the later ones need a loop of their own, as the value tables do further
// down. Null means that no such table has been created yet, which the tests use to tell a missing
// table from a hidden one.
template <typename Table> Table* FindPanel(const CCutRBottom& panel) {
    for (CUODrawObj* own : panel.GetOwnPanels()) {
        if (auto* table = dynamic_cast<Table*>(own))
            return table;
    }
    return nullptr;
}

// Adds a bottom panel to the Hong Kong table fixture. The stock, the view and the recording frame
// come from the base class, so its SetUp has to run first.
class HKBottomPanelTest : public HKTableTest {
protected:
    void SetUp() override {
        HKTableTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this check the
        // next line could use a stock that was never made.
        if (HasFatalFailure())
            return;
        // Prices are in thousandths, so this is 10.000. The expected texts carry the sign of their
        // side of it: 10.200 reads "+10.200" and 9.900 reads "-9.900".
        stock->prevClose = 10000;
    }
    // Builds a panel in mode 3 and lets its pending waits expire before the sent packets are
    // dropped. A test therefore sees only the requests caused by its own steps. The caller owns
    // the panel, and the instrument must outlive it.
    std::unique_ptr<CCutRBottom> Panel(StockUserInfo* instrument) {
        auto panel = std::make_unique<CCutRBottom>(kRect, instrument, &panelView);
        panel->SetMode(3);
        panel->SetRect(kRect, &panelView);
        ExpireWaiting();
        frame.sent.clear();
        return panel;
    }
    static constexpr RECT kRect{0, 0, 240, 700};
};

TEST_F(HKBottomPanelTest, AHongKongStockShowsItsFormAndTheOrderBookTabBelowIt) {
    auto panel = Panel(stock);
    auto* form = dynamic_cast<CDrawRHKForm*>(panel->GetCurrentForm());
    ASSERT_NE(nullptr, form);
    // This has to be checked before SetTab, which creates the table; afterwards the lookup would
    // succeed whatever the panel did at construction.
    EXPECT_EQ(nullptr, FindPanel<CDrawRHKTableOrder>(*panel)) << "made on first use of its tab";
    panel->SetTab(kBottomHKOrderCommand);
    auto* book = FindPanel<CDrawRHKTableOrder>(*panel);
    ASSERT_NE(nullptr, book);
    EXPECT_TRUE(book->IsVisible());
    EXPECT_TRUE(form->IsVisible());
    // Top at or under the form's bottom means that the two may touch but never overlap.
    EXPECT_GE(RectOf(book).top, RectOf(form).bottom);

    // One quote through the panel fills both.
    DeliverAnswer(*panel, static_cast<const void*>(nullptr), &panelView);
    const std::vector<BYTE> quote = HKQuoteAnswer(stock->code, HKDay());
    // The event only points into the quote's bytes, so the vector has to stay alive and unchanged
    // until DeliverAnswer returns.
    ChartAnswerEvent event{ChartAnswerEvent::kPacket, quote.data(), static_cast<int>(quote.size())};
    DeliverAnswer(*panel, &event, &panelView);
    EXPECT_EQ("+10.200", std::string(form->GetCellText(0, 5).GetString())) << "卖①";
    EXPECT_EQ(100, book->GetRecord().bidVolumes[0]);
}

TEST_F(HKBottomPanelTest, AnotherHongKongStockEmptiesTheOrderBook) {
    auto panel = Panel(stock);
    panel->SetTab(kBottomHKOrderCommand);
    auto* book = FindPanel<CDrawRHKTableOrder>(*panel);
    ASSERT_NE(nullptr, book);
    const std::vector<BYTE> quote = HKQuoteAnswer(stock->code, HKDay());
    ChartAnswerEvent event{ChartAnswerEvent::kPacket, quote.data(), static_cast<int>(quote.size())};
    DeliverAnswer(*panel, &event, &panelView);
    // Proves that the book was filled first; without it the zero expected after the change of
    // stock would also hold for a book that never took a quote.
    ASSERT_EQ(100, book->GetRecord().bidVolumes[0]);
    StockUserInfo* warrant = Stock(kHKWarrantMarket, "123456");
    ASSERT_NE(nullptr, warrant);
    panel->ChangeStock(warrant);
    // The same table object is kept and moved to the new instrument, so the pointer found earlier
    // is still the one to look at.
    EXPECT_TRUE(book->GetStock()->code == warrant->code);
    EXPECT_EQ(0, book->GetRecord().bidVolumes[0]);
}

TEST_F(HKBottomPanelTest, AForeignPairShowsTheForeignFormOnItsTab) {
    StockUserInfo* pair = Stock(0x8000, "EURUSD");
    ASSERT_NE(nullptr, pair);
    auto panel = Panel(pair);
    // The form is already the current one before its tab is chosen, and the last check shows that
    // choosing the tab neither replaces nor hides it.
    auto* form = dynamic_cast<CDrawRForeignForm*>(panel->GetCurrentForm());
    ASSERT_NE(nullptr, form);
    panel->SetTab(kBottomForeignFormCommand);
    EXPECT_TRUE(form->IsVisible());
    EXPECT_EQ(form, panel->GetCurrentForm());
}

} // namespace

namespace {

// The level extension of the ten-level book as the server sends it: totals 300 bid and 600 ask.
std::vector<BYTE> LevelExtension(const CodeInfo& code) {
    // The vector starts zeroed, so whatever is not written below reaches the table as zero.
    std::vector<BYTE> entry(CDrawRStockExtInfo::kEntrySize);
    std::memcpy(entry.data(), &code, 8);
    const LONG fields[] = {300, 9950, 0, 600, 10560, 0, 250};
    // The seven fields begin at byte 88, after the 8-byte code and 80 bytes left at zero, and end
    // at byte 116. The bid total 300 thus lies at 88 and the ask total 600 at 100.
    std::memcpy(entry.data() + 8 + 80, fields, sizeof fields);
    return Answer(0x020A, code, 1, entry);
}

using ExtendedPanelTest = HKBottomPanelTest;

TEST_F(ExtendedPanelTest, TheExtendedTabAsksForItsQuoteAndFillsFromTheBookAnswers) {
    StockUserInfo* share = Stock(0x1101, "600000");
    ASSERT_NE(nullptr, share);
    share->prevClose = 10000;
    auto panel = Panel(share);
    panel->SetMode(19);
    // Cleared a second time because the change of mode may send requests too, and the search below
    // must not count those.
    frame.sent.clear();
    panel->SetTab(kBottomExtInfoCommand);
    panel->SendAsks();
    ExpireWaiting();
    auto* table = dynamic_cast<CDrawRStockExtInfo*>(panel->GetCurrentForm());
    ASSERT_NE(nullptr, table);
    bool asked = false;
    for (const std::vector<BYTE>& packet : SentPackets(frame)) {
        // The request is a 20-byte head and one 8-byte code, 28 bytes in all. The size is tested
        // before the comparison, so memcmp stays inside the packet.
        if (PacketType(packet) == 0x0201 && packet.size() == 28 &&
            std::memcmp(packet.data() + 20, &share->code, 8) == 0)
            asked = true;
    }
    EXPECT_TRUE(asked) << "the extended table's quote request";

    const auto deliver = [&](const std::vector<BYTE>& packet) {
        ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.data(), static_cast<int>(packet.size())};
        DeliverAnswer(*panel, &event, &panelView);
    };
    // Two answers fill the table: the quote gives the price cells and the level extension gives
    // the totals, 300 and 600.
    deliver(Answer(0x0201, share->code, 1, Item(share->code, QuoteSupplement{}, DayQuote())));
    deliver(LevelExtension(share->code));
    EXPECT_EQ("+10.50", std::string(table->GetCellText(0, CDrawRStockExtInfo::Item(0, 0)).GetString()));
    EXPECT_EQ("+0.06万", std::string(table->GetCellText(0, CDrawRStockExtInfo::Item(1, 11)).GetString()));
    EXPECT_EQ(300.0f, table->GetTotalBid());
    EXPECT_EQ(600.0f, table->GetTotalAsk());

    // A pushed quote while the table is not active: the cells change, no redraw is asked for it.
    table->SetVisible(FALSE, &panelView, TRUE);
    // Emptied after the table is hidden, so that a redraw caused by hiding it is not taken for one
    // caused by the quote.
    panelView.redrawn.clear();
    QuoteBytes pushed = DayQuote();
    // The new price 10700 is 10.700 in thousandths and shows as "+10.70", which differs from the
    // "+10.50" seen before and so proves that the push was taken.
    pushed.Put(12, 10700);
    deliver(Answer(0x0A01, share->code, 1, Item(share->code, QuoteSupplement{}, pushed)));
    EXPECT_EQ("+10.70", std::string(table->GetCellText(0, CDrawRStockExtInfo::Item(0, 0)).GetString()));
    EXPECT_EQ(panelView.redrawn.end(), std::find(panelView.redrawn.begin(), panelView.redrawn.end(), table));
}

TEST_F(ExtendedPanelTest, EveryHongKongAndFuturesTabFillsFromItsAnswers) {
    // Written before the panel exists, so the board lot of 500 is there whenever a table looks it
    // up.
    WriteHKStatic({{stock->code, 500, 0.0f, 0.0f}});
    auto panel = Panel(stock);
    const auto deliver = [&](const std::vector<BYTE>& packet) {
        ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.data(), static_cast<int>(packet.size())};
        DeliverAnswer(*panel, &event, &panelView);
    };
    for (int tab :
         {kBottomHKOrderCommand, kBottomBuyBrokersCommand, kBottomSellBrokersCommand, kBottomHKStaticCommand,
          kBottomHKValueCommand, kBottomHKWarrantStaticCommand, kBottomHKWarrantValueCommand}) {
        panel->SetTab(tab);
        // Delivered after every change of tab, because a table made by a later tab has not seen
        // the earlier deliveries.
        deliver(HKQuoteAnswer(stock->code, HKDay()));
    }
    EXPECT_EQ("-9.900", std::string(panel->GetCurrentForm()->GetCellText(0, 31).GetString()))
        << "the form's 最低";
    // The last tab's table is shown below the form; each table took the quote.
    auto* warrantValues = FindPanel<CDrawRHKValue>(*panel);
    ASSERT_NE(nullptr, warrantValues);
    auto* statics = FindPanel<CDrawRHKTableStatic>(*panel);
    ASSERT_NE(nullptr, statics);
    EXPECT_FALSE(statics->GetCellText(0, 0).IsEmpty()) << "amplitude";
    auto* book = FindPanel<CDrawRHKTableOrder>(*panel);
    ASSERT_NE(nullptr, book);
    EXPECT_EQ(100, book->GetRecord().bidVolumes[0]);
    // The book still holds its values but is hidden, since later tabs have taken its place.
    EXPECT_FALSE(book->IsVisible());
    // Every value table must show the board lot, yet only the one of the last tab may be visible,
    // hence a count of exactly one.
    int shownValues = 0;
    for (CUODrawObj* own : panel->GetOwnPanels()) {
        if (auto* values = dynamic_cast<CDrawRHKValue*>(own)) {
            EXPECT_EQ(" 500", std::string(values->GetCellText(0, 0).GetString())) << "the board lot";
            shownValues += values->IsVisible() ? 1 : 0;
        }
    }
    EXPECT_EQ(1, shownValues);
}

} // namespace
