// The futures and foreign-exchange quote forms keep taking their answers while the page has them
// hidden, so a form shows the instrument's current quote the moment it is shown again. The answer
// comes to the page as the communication side hands it over.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/tables/draw_r_foreign_form.h"
#include "lmr/chart/tables/draw_r_futures_form.h"
#include "lmr/chart/tables/futures_table_test_support.h"
#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "lmr/settings/public_data.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace futures_table_testing;

// A cross-rate contract, prices in ten-thousandths.
constexpr WORD kCrossRateMarket = 0x8801;

void RegisterCrossRates() {
    CUOBourseInfo* forex = BuildDemoMarket(
        0x8800, "交叉汇率",
        {{kCrossRateMarket, "交叉", {{"EURJPY", "欧元日元", "OYRY"}}, {{0, 1440}}, 10000, 4}});
    if (!RegisterBourseInfo(forex))
        delete forex;
}

// A real-time entry of a foreign-exchange code: open, high, low, last, bid and ask after the trade
// record, whose reference travels at 16.
std::vector<BYTE> ForexAnswer(const CodeInfo& code, LONG last, LONG reference) {
    const LONG quote[] = {reference, last, reference, last, last, last};
    std::vector<BYTE> entry(8 + 24 + sizeof quote);
    std::memcpy(entry.data(), &code, 8);
    std::memcpy(entry.data() + 8 + 16, &reference, 4);
    std::memcpy(entry.data() + 32, quote, sizeof quote);
    return Answer(0x0201, code, 1, entry);
}

class HiddenQuoteFormsTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        PrepareChartSettings();
        RegisterFuturesMarkets();
        RegisterCrossRates();
        page = MakeView<CViewCutPage>();
        shown.AddFlag(1);
        page->AddObject(&shown);
        page->SetCurrentCut(&shown);
    }
    void TearDown() override {
        page->SetCurrentCut(nullptr);
        page->RemoveObject(&shown);
        FreeAllBourseInfo();
        ResetPublicData();
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    static StockUserInfo* Stock(WORD market, const char* code) {
        CodeInfo key{market, {' ', ' ', ' ', ' ', ' ', ' '}};
        std::memcpy(key.code, code, std::min<size_t>(std::strlen(code), 6));
        return GetStockUserInfo(&key, FALSE);
    }
    // The packet as the connection hands a whole answer to the page.
    void Hand(std::vector<BYTE> packet) {
        CommNotifyRecord record = WholePacketRecord(packet);
        record.dwHandle = 5;
        page->OnAcceptData(0, &record);
    }

    CViewCutPage* page = nullptr;
    // The page's current pane, which shows the form's instrument.
    CCutBase shown;
};

TEST_F(HiddenQuoteFormsTest, AHiddenFuturesOrForexFormTakesTheQuoteThePageIsHanded) {
    struct Case {
        const char* name;
        WORD market;
        const char* code;
        std::function<std::unique_ptr<CDrawRTable>(CUOView*, StockUserInfo*)> make;
        std::function<std::vector<BYTE>(const CodeInfo&)> quote;
        // The price its header line shows.
        std::function<std::string(CDrawRTable&)> shownPrice;
        const char* price;
    };
    const Case cases[] = {
        {"futures", kTickGroupMarket, "SR2501",
         [](CUOView* view, StockUserInfo* stock) {
             auto form = std::make_unique<CDrawRFuturesForm>(RECT{0, 0, 220, 500});
             form->SetView(view);
             form->BuildCells(view, stock);
             return std::unique_ptr<CDrawRTable>(std::move(form));
         },
         [](const CodeInfo& code) { return FuturesQuoteAnswer(code, FuturesDay()); },
         [](CDrawRTable& form) {
             return std::string(static_cast<CDrawRFuturesForm&>(form).GetQuotePriceText().GetString());
         },
         "+102.0"},
        {"foreign exchange", kCrossRateMarket, "EURJPY",
         [](CUOView* view, StockUserInfo*) {
             auto form = std::make_unique<CDrawRForeignForm>(RECT{0, 0, 220, 200});
             form->SetView(view);
             form->BuildCells(view, 0);
             return std::unique_ptr<CDrawRTable>(std::move(form));
         },
         [](const CodeInfo& code) { return ForexAnswer(code, 10850, 10800); },
         [](CDrawRTable& form) {
             return std::string(static_cast<CDrawRForeignForm&>(form).GetQuotePriceText().GetString());
         },
         "+1.0850"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StockUserInfo* stock = Stock(c.market, c.code);
        ASSERT_NE(stock, nullptr);
        shown.SetStock(stock);
        const std::unique_ptr<CDrawRTable> form = c.make(page, stock);
        form->SetStocks(stock, 1, page);
        page->AddObject(form.get());
        ASSERT_FALSE(form->IsActive()) << "the form is hidden";
        Hand(c.quote(stock->code));
        EXPECT_EQ(c.price, c.shownPrice(*form));
        page->RemoveObject(form.get());
    }
}

} // namespace
