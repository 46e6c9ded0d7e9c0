// A link record opened in a view: the instrument it names, its page type corrected for indexes,
// and the K-line pane made once and then reused for every instrument.
#include "lmr/chart/kline_answer_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kline_answers;

namespace {

class ViewOpenTest : public KLineAnswerTest {
protected:
    // The pane keeps its own copy of its instrument.
    static bool Shows(CUODrawObj* pane, const StockUserInfo* stock) {
        return pane != nullptr && pane->GetStock() != nullptr && IsSameCode(&pane->GetStock()->code, &stock->code);
    }
    StockLinkParam Record(LONG type, const StockUserInfo* stock) {
        StockLinkParam record{};
        record.type = type;
        record.flags = 0x00030006;
        record.code = stock->code;
        return record;
    }
};

TEST_F(ViewOpenTest, AKLineRecordOpensOnePaneThatFollowsTheInstrument) {
    const StockLinkParam first = Record(105, bank);
    EXPECT_EQ(view.GotoStock(&first, 1, 1, nullptr, 0), 0);
    auto* pane = dynamic_cast<CCutTechAnalysis*>(view.GetCurrentCut());
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(Shows(pane, bank));
    EXPECT_EQ(view.GetCut(CUOView::kCutKLine), pane);
    EXPECT_NE(view.GetObjectList()->Find(pane), nullptr) << "the view draws the pane";

    const StockLinkParam second = Record(105, airport);
    view.GotoStock(&second, 1, 1, nullptr, 0);
    EXPECT_EQ(view.GetCurrentCut(), pane) << "the pane is reused";
    EXPECT_TRUE(Shows(pane, airport));
    EXPECT_EQ(std::memcmp(view.GetPageRecord()->code.code, "600004", 6), 0);
}

TEST_F(ViewOpenTest, TheRecordsPageTypeFollowsTheInstrumentAndUnknownOnesChangeNothing) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(index, nullptr);
    const struct {
        const char* what;
        LONG type;
        const StockUserInfo* stock;
        LONG shown;
    } cases[] = {
        {"an index asked as a stock chart", 105, index, 36},
        {"a stock asked as an index chart", 36, bank, 105},
        {"a stock", 105, airport, 105},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockLinkParam record = Record(c.type, c.stock);
        view.GotoStock(&record, 1, 1, nullptr, 0);
        EXPECT_EQ(view.GetPageRecord()->type, c.shown);
        ASSERT_NE(view.GetCurrentCut(), nullptr);
        EXPECT_TRUE(Shows(view.GetCurrentCut(), c.stock));
    }
    StockLinkParam unknown = Record(105, bank);
    std::memcpy(unknown.code.code, "999999", 6);
    view.GotoStock(&unknown, 1, 1, nullptr, 0);
    EXPECT_EQ(std::memcmp(view.GetPageRecord()->code.code, "600004", 6), 0);
    EXPECT_TRUE(Shows(view.GetCurrentCut(), airport));
}

} // namespace
