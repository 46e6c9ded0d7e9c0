#include "lmr/chart/uo_base_main_frame.h"
#include "lmr/views/views_test_support.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_test_util.h"

#include <memory>
#include <string>

using namespace platform::testing;
using namespace views_testing;

namespace {

// A page that writes down its escape step.
class EscapePage : public CViewCutPage {
public:
    int OnEscape(int flag) override {
        escapes.push_back(flag);
        return 1;
    }
    std::vector<int> escapes;
};

class PageKeysTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        page = MakeView<EscapePage>();
        pane = std::make_unique<StubPane>(CRect(0, 0, 10, 10), "pane", &trace);
        page->SetCurrentCut(pane.get());
        frame->currentPage = page;
        page->SetFocus();
        RunUntilIdle();
    }
    void TearDown() override {
        SetCurrentPageCode(nullptr);
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    void Record(LONG type, LONG flags, WORD market, const char* code) {
        StockLinkParam record{};
        record.type = type;
        record.flags = flags;
        record.code = MakeCode(market, code);
        page->SetPageRecord(&record);
    }
    EscapePage* page = nullptr;
    std::unique_ptr<StubPane> pane;
    Trace trace;
};

TEST_F(PageKeysTest, KeysReachThePaneAsTheNumpadHasThemAndF3F4NeverDo) {
    struct Case {
        UINT typed;
        Trace reached;
    } cases[] = {
        {VK_OEM_PLUS, {"pane:key107"}},
        {VK_OEM_MINUS, {"pane:key109"}},
        {VK_ADD, {"pane:key107"}},
        {VK_F3, {}},
        {VK_F4, {}},
        {VK_UP, {"pane:key38"}},
    };
    for (const Case& c : cases) {
        trace.clear();
        PressKey(c.typed);
        EXPECT_EQ(trace, c.reached) << c.typed;
    }
}

TEST_F(PageKeysTest, EscRunsTheEscapeStepUnlessThePanePans) {
    PressKey(VK_ESCAPE);
    EXPECT_EQ(page->escapes, std::vector<int>{1});
    page->AddCutStyle(CUOBaseView::kCutPanMode, TRUE);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(page->escapes, std::vector<int>{1});
    EXPECT_TRUE(trace.empty()) << "Esc is not a pane key here";
}

TEST_F(PageKeysTest, F9AppliesTheWizardsInstrumentToTheCurrentPage) {
    struct Case {
        const char* what;
        LONG type, flags;
        WORD market;
        const char* code;
        LONG shownType, shownFlags;
    } cases[] = {
        {"a K-line page of a stock", 105, 0x30006, 0x1100, "1A0001", 36, 0x30006},
        {"a K-line page of an index", 36, 0x30006, 0x1101, "600036", 105, 0x30006},
        {"a daily page: a stock's trend", 40, 7, 0x1201, "000002", 96, 48},
        {"a trend page keeps its type for a stock", 96, 5, 0x1101, "600000", 96, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record(c.type, c.flags, 0x1101, "600004");
        const CodeInfo chosen = MakeCode(c.market, c.code);
        SetCurrentPageCode(&chosen);
        PressKey(VK_F9);
        const StockLinkParam* shown = page->GetPageRecord();
        EXPECT_EQ(shown->type, c.shownType);
        EXPECT_EQ(shown->flags, c.shownFlags);
        EXPECT_EQ(shown->code.market, c.market);
        EXPECT_EQ(std::string(shown->code.code, 6), c.code);
    }
    // Without an instrument from the wizard F9 leaves the page alone and goes to the pane (the
    // records above opened the page's own panes in its place).
    SetCurrentPageCode(nullptr);
    page->SetCurrentCut(pane.get());
    Record(105, 0, 0x1101, "600004");
    trace.clear();
    PressKey(VK_F9);
    EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), "600004");
    EXPECT_EQ(trace, Trace{"pane:key120"});
}

} // namespace
