// A link record opened in a view: the instrument it names, its page type corrected for indexes,
// and the pane of its page type made once and then reused for every instrument.
#include "lmr/chart/cut_gann_analysis.h"
#include "lmr/chart/cut_mul_index.h"
#include "lmr/chart/cut_shsz_index.h"
#include "lmr/chart/cut_trend.h"
#include "lmr/chart/cut_trend_adl.h"
#include "lmr/chart/cut_trend_index.h"
#include "lmr/chart/draw_r_basic_info.h"
#include "lmr/chart/kline_answer_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace kline_answers;

namespace {

// Builds link records for instruments the base fixture supplies and checks which instrument a pane
// shows.
class ViewOpenTest : public KLineAnswerTest {
protected:
    // The pane keeps its own copy of its instrument.
    static bool Shows(CUODrawObj* pane, const StockUserInfo* stock) {
        // The null checks let a missing pane or instrument fail the expectation instead of
        // crashing. Instruments are matched by code, as the pane's copy has another address.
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
    // The pane must be reachable in three ways: as the current one, under its K-line slot and in
    // the view's object list.
    EXPECT_EQ(view.GetCut(CUOView::kCutKLine), pane);
    EXPECT_NE(view.GetObjectList()->Find(pane), nullptr) << "the view draws the pane";

    const StockLinkParam second = Record(105, airport);
    view.GotoStock(&second, 1, 1, nullptr, 0);
    EXPECT_EQ(view.GetCurrentCut(), pane) << "the pane is reused";
    EXPECT_TRUE(Shows(pane, airport));
    // 600004 is the airport stock's code, so this shows that the page record followed the second
    // open and not just the pane.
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
    // All rows share one view, so each open also replaces what the row before it showed. The last
    // row leaves the airport stock, which the checks after the loop rely on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockLinkParam record = Record(c.type, c.stock);
        view.GotoStock(&record, 1, 1, nullptr, 0);
        EXPECT_EQ(view.GetPageRecord()->type, c.shown);
        ASSERT_NE(view.GetCurrentCut(), nullptr);
        EXPECT_TRUE(Shows(view.GetCurrentCut(), c.stock));
    }
    StockLinkParam unknown = Record(105, bank);
    // The record keeps a type that opened a pane before and differs in its code alone, so the
    // unknown instrument is what must stop it. Page record and pane both have to stay on the
    // airport stock.
    std::memcpy(unknown.code.code, "999999", 6);
    view.GotoStock(&unknown, 1, 1, nullptr, 0);
    EXPECT_EQ(std::memcmp(view.GetPageRecord()->code.code, "600004", 6), 0);
    EXPECT_TRUE(Shows(view.GetCurrentCut(), airport));
}

// A page's view: every record is one its panes show.
class PageView : public CUOView {
public:
    BOOL IsPaneLinkType(const StockLinkParam*) override { return TRUE; }
};

class PageOpenTest : public ViewOpenTest {
protected:
    void SetUp() override {
        ViewOpenTest::SetUp();
        // This page is a view apart from the fixture's own, so it has to be given the main frame
        // here.
        page.SetMainFrame(&localFrame);
    }
    PageView page;
};

TEST_F(PageOpenTest, EachPageTypeOpensItsPaneAndIndexesTheirIndexPage) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(index, nullptr);
    const struct {
        const char* what;
        LONG type;
        const StockUserInfo* stock;
        LONG shownType;
        int viewType;
        // A captureless lambda converts to this plain function pointer, so each row can name its
        // own pane class. A null pane fails the cast and with it the row.
        bool (*isPane)(CUODrawObj*);
    } cases[] = {
        {"a stock's trend", 96, bank, 96, 3, [](CUODrawObj* p) { return dynamic_cast<CCutStockTrend*>(p) != nullptr; }},
        {"an index's trend is its index page", 96, index, 18, 9,
         [](CUODrawObj* p) { return dynamic_cast<CCutMajorIndexTrend*>(p) != nullptr; }},
        {"an index's breadth", 21, index, 21, 7,
         [](CUODrawObj* p) { return dynamic_cast<CCutMajorIndexADLBBI*>(p) != nullptr; }},
        {"the class indexes", 24, index, 24, 8, [](CUODrawObj* p) { return dynamic_cast<CCutMulIndex*>(p) != nullptr; }},
        {"both exchanges' indexes", 34, index, 34, 8,
         [](CUODrawObj* p) { return dynamic_cast<CCutSHSZIndex*>(p) != nullptr; }},
        {"basic information", 132, bank, 132, 1,
         [](CUODrawObj* p) { return dynamic_cast<CDrawRBasicInfo*>(p) != nullptr; }},
        {"the Gann tools", 116, bank, 116, 17,
         [](CUODrawObj* p) { return dynamic_cast<CCutGannAnalysis*>(p) != nullptr; }},
    };
    // The page is not reset between rows, so each one also exercises leaving the previous row's
    // pane type.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StockLinkParam record = Record(c.type, c.stock);
        page.GotoStock(&record, 1, 1, nullptr, 0);
        // Type 96 becomes 18 for an index, while 21, 24 and 34 stay as asked, so the row's shown
        // type is compared and not the requested one.
        EXPECT_EQ(page.GetPageRecord()->type, c.shownType);
        // Two rows share view type 8, so this value alone cannot tell their panes apart; the cast
        // below does.
        EXPECT_EQ(page.GetViewType(nullptr), c.viewType);
        EXPECT_TRUE(c.isPane(page.GetCurrentCut()));
        EXPECT_NE(page.GetObjectList()->Find(page.GetCurrentCut()), nullptr) << "the view draws the pane";
    }
}

TEST_F(PageOpenTest, TheTrendPaneIsReusedAndTheBreadthPaneMadeAnew) {
    const StockLinkParam first = Record(96, bank);
    page.GotoStock(&first, 1, 1, nullptr, 0);
    CUODrawObj* trend = page.GetCurrentCut();
    ASSERT_NE(trend, nullptr);
    const StockLinkParam second = Record(96, airport);
    page.GotoStock(&second, 1, 1, nullptr, 0);
    // The same address with a new instrument: opening type 96 again changes the pane's stock
    // without building another pane.
    EXPECT_EQ(page.GetCurrentCut(), trend);
    EXPECT_TRUE(Shows(trend, airport));

    StockUserInfo* index = Stock(0x1100, "1A0001");
    const StockLinkParam breadth = Record(21, index);
    page.GotoStock(&breadth, 1, 1, nullptr, 0);
    // Kept only as an address to search for later. The second open takes this pane out of the
    // view, so it must not be dereferenced after that.
    CUODrawObj* firstBreadth = page.GetCurrentCut();
    ASSERT_NE(firstBreadth, nullptr);
    page.GotoStock(&breadth, 1, 1, nullptr, 0);
    EXPECT_NE(page.GetCurrentCut(), nullptr);
    EXPECT_EQ(page.GetObjectList()->Find(firstBreadth), nullptr) << "the old breadth pane is gone from the view";
}

} // namespace
