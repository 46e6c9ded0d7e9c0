// The spread bars of an arbitrage pane from answers of its two legs, and a pushed quote of a leg
// rewriting the newest spread bar.
#include "lmr/chart/kline/kline_answer_test_support.h"

#include "lmr/chart/framework/code_lookups.h"

#include <gtest/gtest.h>

using namespace kline_answers;

namespace {

// Builds a spread from two legs whose bars differ by a fixed amount, so that the expected spread
// is one number. The first leg is the pane's own instrument; answers and quotes for either leg are
// delivered to the same pane and told apart by their code.
class KLineSpreadQuoteTest : public KLineAnswerTest {
protected:
    std::unique_ptr<CCutTechAnalysis> SpreadPane() {
        auto pane = MakePane(bank);
        auto pair = std::make_unique<ArbitragePair>();
        pair->firstLeg.CopyFrom(bank);
        pair->secondLeg.CopyFrom(airport);
        pair->relation = "-";
        pane->SetState(CCutTechAnalysis::kArbitrageOption);
        // release() gives up the test's ownership; from here on the pair belongs to the pane.
        pane->SetArbitragePair(pair.release());
        return pane;
    }
    // Takes its bars by value, so the caller's list stays as the first leg. Dates are left alone,
    // which lets the two legs pair up day by day.
    static std::vector<StockDay> Shifted(std::vector<StockDay> bars, LONG by) {
        for (StockDay& bar : bars) {
            bar.open -= by;
            bar.high -= by;
            bar.low -= by;
            bar.close -= by;
        }
        return bars;
    }
};

TEST_F(KLineSpreadQuoteTest, TheLegsAnswersGiveTheDifferencesAndAPushRewritesTheNewestBar) {
    // The expected 4000 holds only if both legs count prices in the same unit.
    ASSERT_EQ(GetCodePriceUnit(&bank->code), GetCodePriceUnit(&airport->code));
    auto pane = SpreadPane();
    const std::vector<StockDay> first = DailyBars(5, 20240101);
    Answer(*pane, bank, first, {.newest = 1704412800});
    EXPECT_EQ(0, pane->m_pMainData->GetCount()) << "one leg alone gives no spread";
    // The second leg lies 4000 below the first in all four prices, so close minus close and high
    // minus high both give 4000.
    Answer(*pane, airport, Shifted(first, 4000), {.newest = 1704412800});
    ASSERT_EQ(5, pane->m_pMainData->GetCount());
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(first[static_cast<size_t>(i)].date, pane->m_pMainData->GetBar(i).date);
        EXPECT_EQ(4000, pane->m_pMainData->GetBar(i).close) << i;
        EXPECT_EQ(4000, pane->m_pMainData->GetBar(i).high) << i;
    }
    // The first quote of the second leg sets its totals; the next one moves its day bar.
    QuoteFields quote{.minute = 30, .open = 6000, .high = 6100, .low = 5950, .latest = 6000, .volume = 50000};
    quote.code = airport->code;
    Deliver(*pane, QuoteListBytes({quote}));
    quote.minute = 31;
    quote.latest = 5000;
    quote.volume = 90000;
    Deliver(*pane, QuoteListBytes({quote}));
    ASSERT_EQ(5, pane->m_pMainData->GetCount()) << "the same day: rewritten, not appended";
    // No quote came for the first leg, so its last close still stands, less the 5000 just pushed
    // for the second. The bar before it must keep its 4000.
    EXPECT_EQ(first.back().close - 5000, pane->m_pMainData->GetBar(4).close);
    EXPECT_EQ(4000, pane->m_pMainData->GetBar(3).close);
}

} // namespace
