/*
 * Sends foreign-exchange answers to the foreign form and compares its seven cells and header
 * texts, then checks how the basic-information table attaches and paints. ForexAnswer packs a
 * quote and a reference into one entry, Form prepares a form to receive it, and Cells reads the
 * first column back. Tests that attach a table empty the view's object list at the end, since the
 * table is destroyed before the view.
 */
#include "lmr/chart/tables/draw_r_foreign_form.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/draw_r_basic_info.h"
#include "lmr/chart/tables/hk_table_test_support.h"

#include "lmr/settings/value_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;
using namespace hk_table_testing;

// The struct is copied into the packet as it stands, so its fields must keep the order of the
// 24-byte record that the form reads, from open at 0 to ask at 20.
struct ForexQuote {
    LONG open;
    LONG high;
    LONG low;
    LONG last;
    LONG bid;
    LONG ask;
};

// A real-time entry of a foreign-exchange code: the reference travels at 16 of the trade record.
std::vector<BYTE> ForexAnswer(const CodeInfo& code, const ForexQuote& q, LONG reference) {
    // The entry is 8 bytes of code, 24 of trade record and 24 of quote, 56 in all. The reference
    // lands at 8 + 16 = 24 and the quote at 32.
    std::vector<BYTE> entry(8 + 24 + sizeof(q));
    std::memcpy(entry.data(), &code, 8);
    std::memcpy(entry.data() + 8 + 16, &reference, 4);
    std::memcpy(entry.data() + 32, &q, sizeof(q));
    return Answer(0x0201, code, 1, entry);
}

class ForeignFormTest : public HKMarketsTest {
protected:
    std::unique_ptr<CDrawRForeignForm> Form(StockUserInfo* instrument) {
        auto form = std::make_unique<CDrawRForeignForm>(RECT{0, 0, 220, 200});
        form->SetView(&panelView);
        form->BuildCells(&panelView, 0);
        form->SetStocks(instrument, 1, &panelView);
        return form;
    }
    static std::vector<std::string> Cells(const CDrawRTable& table) {
        return FirstColumnTexts(table, CDrawRForeignForm::kItems);
    }
};

TEST_F(ForeignFormTest, AQuoteFillsSevenCellsAndTheHeaderAgainstTheSentReference) {
    StockUserInfo* pair = Stock(0x8000, "EURUSD");
    ASSERT_NE(nullptr, pair);
    auto form = Form(pair);
    EXPECT_EQ(std::string("振幅"), form->RowFormat(3)->caption);
    EXPECT_EQ(std::string(" 买入"), form->RowFormat(6)->caption);
    Deliver(*form, ForexAnswer(pair->code, {10800, 10900, 10700, 10850, 10845, 10855}, 10800), &panelView);
    // Open and reference are both 10800, so cells 4 and 5 carry no sign. The amplitude is (10900 -
    // 10700) x 100 / 10800 = 1.85%.
    const std::vector<std::string> expected = {"+1.0900", "-1.0700", "+1.0855", " 1.85%", " 1.0800", " 1.0800", "+1.0845"};
    EXPECT_EQ(expected, Cells(*form));
    EXPECT_EQ("+1.0850", std::string(form->GetQuotePriceText().GetString()));
}

TEST_F(ForeignFormTest, ALastPriceAtTheReferenceShowsZeroChangeTexts) {
    StockUserInfo* pair = Stock(0x8000, "EURUSD");
    auto form = Form(pair);
    Deliver(*form, ForexAnswer(pair->code, {10800, 10900, 10700, 10800, 10795, 10805}, 10800), &panelView);
    EXPECT_EQ(" 0.00", std::string(form->GetQuoteChangeText().GetString()));
    EXPECT_EQ(" 0.00%", std::string(form->GetQuoteChangePctText().GetString()));
}

TEST_F(ForeignFormTest, AQuoteMissingAnyPriceLeavesTheFormAsItWas) {
    StockUserInfo* pair = Stock(0x8000, "EURUSD");
    const ForexQuote full{10800, 10900, 10700, 10850, 10845, 10855};
    // Clears one price at a time, with a fresh form for each. The last price is left out because a
    // zero there does not stop the form from filling.
    for (LONG ForexQuote::*field : {&ForexQuote::open, &ForexQuote::high, &ForexQuote::low, &ForexQuote::bid,
                                    &ForexQuote::ask}) {
        auto form = Form(pair);
        ForexQuote q = full;
        q.*field = 0;
        Deliver(*form, ForexAnswer(pair->code, q, 10800), &panelView);
        EXPECT_EQ(std::vector<std::string>(CDrawRForeignForm::kItems), Cells(*form));
    }
}

TEST_F(ForeignFormTest, TheCrossRateGroupShowsNoBidOrAsk) {
    StockUserInfo* cross = Stock(kQuotelessForexMarket, "EURJPY");
    ASSERT_NE(nullptr, cross);
    auto form = Form(cross);
    Deliver(*form, ForexAnswer(cross->code, {10800, 10900, 10700, 10850, 10845, 10855}, 10800), &panelView);
    const std::string zero = GetZeroValueText().GetString();
    // The quote does carry an ask and a bid, so the zeros in cells 2 and 6 come from the market
    // alone; the high in cell 0 is still shown.
    EXPECT_EQ(zero, Cells(*form)[2]);
    EXPECT_EQ(zero, Cells(*form)[6]);
    EXPECT_EQ("+1.0900", Cells(*form)[0]);
}

using BasicInfoTest = ForeignFormTest;

TEST_F(BasicInfoTest, TheViewCreatesItFromItsClassAndItAttachesOnlyToAView) {
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CDrawRBasicInfo)->CreateObject());
    auto* table = dynamic_cast<CDrawRBasicInfo*>(made.get());
    ASSERT_NE(nullptr, table);
    EXPECT_FALSE(table->AttachView(nullptr, TRUE));
    EXPECT_EQ(nullptr, table->GetView());
    EXPECT_TRUE(table->AttachView(&panelView, FALSE));
    EXPECT_EQ(&panelView, table->GetView());
    EXPECT_TRUE(panelView.GetObjectList()->Find(table) != nullptr);
    // The list still points to the table that made owns, so it is emptied before made deletes it.
    panelView.GetObjectList()->RemoveAll();
}

TEST_F(BasicInfoTest, ItPaintsItsFrameOnly) {
    CDrawRBasicInfo table;
    table.AttachView(&panelView, FALSE);
    table.SetRect(RECT{10, 10, 110, 90}, &panelView);
    // The frame takes one pixel on each side of the 100 by 80 table, which leaves 98 x 78 = 7644
    // pixels that must keep this canvas colour.
    ChartCanvas canvas(120, 100, RGB(1, 2, 3));
    table.Draw(&canvas.dc, &panelView);
    // Nothing inside: no cells, no texts.
    EXPECT_EQ(98 * 78, CountColourIn(canvas, RECT{11, 11, 109, 89}, RGB(1, 2, 3)));
    panelView.GetObjectList()->RemoveAll();
}

} // namespace
