// The bottom panel with Hong Kong and foreign-exchange instruments: the tables their tabs create,
// where they go and the answers that reach them through the panel.
#include "lmr/chart/draw_bottom_panel.h"

#include "lmr/chart/draw_r_foreign_form.h"
#include "lmr/chart/draw_r_hk_form.h"
#include "lmr/chart/draw_r_hk_table_order.h"
#include "lmr/chart/graphics_test_support.h"
#include "lmr/chart/hk_table_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

// Returns the first of the panel's own objects whose dynamic type is Table or derives from it.
// Null means the panel holds no such table yet, which the tests use to see when a tab makes one.
template <typename Table> Table* FindPanel(const CCutRBottom& panel) {
    for (CUODrawObj* own : panel.GetOwnPanels()) {
        if (auto* table = dynamic_cast<Table*>(own))
            return table;
    }
    return nullptr;
}

class HKBottomPanelTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        PrepareChartSettings();
        // The markets are registered before any code of theirs is looked up through Stock, here
        // and in the tests.
        RegisterHKAndForexMarkets();
        panelView.SetMainFrame(&frame);
        stock = Stock(kHKStockMarket, "00001");
        ASSERT_NE(nullptr, stock);
        // Prices are in thousandths: this is 10.000, the close that the quotes are measured
        // against.
        stock->prevClose = 10000;
    }
    // Builds a panel in the order the tests rely on: mode, rectangle, then the waiting requests
    // run out. Clearing frame.sent last leaves only requests made after the panel was ready.
    std::unique_ptr<CCutRBottom> Panel(StockUserInfo* instrument) {
        auto panel = std::make_unique<CCutRBottom>(kRect, instrument, &panelView);
        panel->SetMode(3);
        panel->SetRect(kRect, &panelView);
        ExpireWaiting();
        frame.sent.clear();
        return panel;
    }
    // GetRect writes through its argument, so the copy lets two rectangles be compared in one
    // expression.
    static RECT RectOf(const CUOBase* object) {
        RECT r{};
        object->GetRect(&r);
        return r;
    }

    static constexpr RECT kRect{0, 0, 240, 700};
    PanelView panelView;
    StockUserInfo* stock = nullptr;
};

TEST_F(HKBottomPanelTest, AHongKongStockShowsItsFormAndTheOrderBookTabBelowIt) {
    auto panel = Panel(stock);
    auto* form = dynamic_cast<CDrawRHKForm*>(panel->GetCurrentForm());
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(nullptr, FindPanel<CDrawRHKTableOrder>(*panel)) << "made on first use of its tab";
    panel->SetTab(CCutRBottom::kTabHKOrder);
    auto* book = FindPanel<CDrawRHKTableOrder>(*panel);
    ASSERT_NE(nullptr, book);
    EXPECT_TRUE(book->IsVisible());
    EXPECT_TRUE(form->IsVisible());
    EXPECT_GE(RectOf(book).top, RectOf(form).bottom);

    // One quote through the panel fills both.
    panel->OnAnswer(nullptr, &panelView);
    // The event points into this vector, so the vector has to live until OnAnswer returns. The
    // call with a null event just above checks that the panel tolerates one.
    const std::vector<BYTE> quote = HKQuoteAnswer(stock->code, HKDay());
    ChartAnswerEvent event{ChartAnswerEvent::kPacket, quote.data(), static_cast<int>(quote.size())};
    panel->OnAnswer(&event, &panelView);
    EXPECT_EQ("+10.200", std::string(form->GetCellText(0, 5).GetString())) << "卖①";
    EXPECT_EQ(100, book->GetRecord().bidVolumes[0]);
}

TEST_F(HKBottomPanelTest, AnotherHongKongStockEmptiesTheOrderBook) {
    auto panel = Panel(stock);
    panel->SetTab(CCutRBottom::kTabHKOrder);
    auto* book = FindPanel<CDrawRHKTableOrder>(*panel);
    ASSERT_NE(nullptr, book);
    const std::vector<BYTE> quote = HKQuoteAnswer(stock->code, HKDay());
    ChartAnswerEvent event{ChartAnswerEvent::kPacket, quote.data(), static_cast<int>(quote.size())};
    panel->OnAnswer(&event, &panelView);
    // Shows that the book was filled, so the zero after ChangeStock proves it was emptied.
    ASSERT_EQ(100, book->GetRecord().bidVolumes[0]);
    StockUserInfo* warrant = Stock(kHKWarrantMarket, "12345");
    ASSERT_NE(nullptr, warrant);
    panel->ChangeStock(warrant);
    EXPECT_TRUE(book->GetStock()->code == warrant->code);
    EXPECT_EQ(0, book->GetRecord().bidVolumes[0]);
}

TEST_F(HKBottomPanelTest, AForeignPairShowsTheForeignFormOnItsTab) {
    StockUserInfo* pair = Stock(0x8000, "EURUSD");
    ASSERT_NE(nullptr, pair);
    auto panel = Panel(pair);
    auto* form = dynamic_cast<CDrawRForeignForm*>(panel->GetCurrentForm());
    ASSERT_NE(nullptr, form);
    panel->SetTab(CCutRBottom::kTabForeignForm);
    EXPECT_TRUE(form->IsVisible());
    // Selecting the tab shows the form the panel already had and makes no second one.
    EXPECT_EQ(form, panel->GetCurrentForm());
}

} // namespace
