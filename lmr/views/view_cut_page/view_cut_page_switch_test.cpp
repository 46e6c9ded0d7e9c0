/*
 * Drives a chart page through its switches between trend, technical analysis and star field, and
 * checks the link record the page ends up with: type, display flags and instrument. The fixture
 * builds a page that already shows an instrument, a test then sends a menu command or calls the
 * switching method, and the record is read back through GetPageRecord. Some tests also read the
 * notices queued for the application or the styles of the page's pane. Where a second frame takes
 * part, the asking page and the page in that frame are checked separately, because only one of
 * them may change. The last test uses demo markets and a K-line pane instead of the stub panes.
 */
#include "lmr/views/views_test_support.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/message_api.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace views_testing;

namespace {

class PageSwitchTest : public PageFrameTest {
protected:
    // The application hears of every switch; a test that does not read what it heard drops it.
    void TearDown() override {
        // The notices sit in the thread's message queue, which outlives a single test. Left there,
        // they would show up in the next test that calls ViewHelp.
        ViewHelp();
        PageFrameTest::TearDown();
    }
    // Gives back the base type although the object is a RecordShowingPage, which is why tests that
    // read trendsOpened cast the result down again. Without a parent argument, MakeView gets null.
    CViewCutPage* Page(LONG type, LONG flags, const StockUserInfo& stock, CWnd* parent = nullptr) {
        auto* page = MakeView<RecordShowingPage>(CRect(0, 0, 400, 300), parent);
        ShowInstrumentOnPage(page, stock, type, flags, panes);
        return page;
    }
    // Belongs to the fixture rather than to Page(), so whatever ShowInstrumentOnPage puts here
    // lives on after Page() returns and through TearDown.
    std::vector<std::unique_ptr<StubPane>> panes;
    // The views the application was told of after switches, in order.
    static std::vector<std::string> ViewHelp() {
        std::vector<std::string> views;
        MSG message;
        // A null window takes messages of the whole thread, and the equal bounds let only 3022
        // through. PM_REMOVE empties the queue, so a second call right after the first returns an
        // empty list; tests use that to discard what their setup caused. The lParam is read as a C
        // string here, so the text must still exist at this point and not just when the message
        // was queued.
        while (::PeekMessage(&message, nullptr, 3022, 3022, PM_REMOVE))
            views.push_back(reinterpret_cast<const char*>(message.lParam));
        return views;
    }
};

// The same command has to pick the type from the market: 36 for the index in 0x1100, 105 for the
// share in 0x1101.
TEST_F(PageSwitchTest, TheTechnicalAnalysisSwitchBuildsItsRecordInThePage) {
    struct Case {
        const char* what;
        WORD market;
        LONG type;
    } cases[] = {
        {"an index", 0x1100, 36},
        {"a stock", 0x1101, 105},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockUserInfo stock = Stock(c.market, "600010", "包钢股份");
        CViewCutPage* page = Page(96, 0x12AB34CD, stock);
        // Drops what building the page may have queued, so that the list compared below holds the
        // command's notices alone.
        ViewHelp();
        // SendMessage returns after the handler has run, so the record can be read on the next
        // line.
        page->SendMessage(WM_COMMAND, 30012, 0);
        const StockLinkParam* record = page->GetPageRecord();
        EXPECT_EQ(record->type, c.type);
        // The high byte of each half stays; the low bytes become 6 and 3.
        EXPECT_EQ(static_cast<DWORD>(record->flags), 0x12033406u);
        EXPECT_EQ(record->code.market, c.market);
        // The command tells the application once more than the switch itself.
        EXPECT_EQ(ViewHelp(), (std::vector<std::string>{"k线图", "k线图"}));
        // The switch happens inside the page: the frame still has the same page active and no
        // other took its place.
        EXPECT_EQ(frame->GetActivePage(), page);
    }
}

// The switches in place rewrite the page's own record: the link type, the low byte of each half of
// the display flags (the high bytes are the page's), and the instrument the page shows.
TEST_F(PageSwitchTest, TheModeSettersRewriteThePagesOwnRecord) {
    StockUserInfo stock = Stock(0x1101, "600010", "包钢股份");
    CViewCutPage* page = Page(40, 0x12AB34CD, stock);
    // Emptying the code first makes the market check below meaningful: 0x1101 can only come back
    // if the setter writes the page's instrument into the record.
    page->GetPageRecord()->code = CodeInfo{};
    page->SetTrendMode(0);
    EXPECT_EQ(page->GetPageRecord()->type, 96);
    // From 0x12AB34CD the high half 0x12AB becomes 0x1200 and the low half 0x34CD becomes 0x3430.
    EXPECT_EQ(static_cast<DWORD>(page->GetPageRecord()->flags), 0x12003430u);
    EXPECT_EQ(page->GetPageRecord()->code.market, 0x1101);
    // Zero stood for the plain trend, type 96; a nonzero argument such as 115 is itself the new
    // type.
    page->SetTrendMode(115);
    EXPECT_EQ(page->GetPageRecord()->type, 115);

    // Restores the starting flags, since SetTrendMode has already replaced the low bytes that the
    // next checks look at.
    page->GetPageRecord()->flags = static_cast<LONG>(0x12AB34CD);
    page->SetTechAnalysisMode(0);
    EXPECT_EQ(page->GetPageRecord()->type, 105);
    EXPECT_EQ(static_cast<DWORD>(page->GetPageRecord()->flags), 0x12003406u) << "the day without a period";
    // The argument lands in the low byte of the low half: 9 gives 0x3409, whereas 0 above gave the
    // default 6.
    page->SetTechAnalysisMode(9);
    EXPECT_EQ(static_cast<DWORD>(page->GetPageRecord()->flags), 0x12003409u);
    // In its special mode the page's high half is that mode's alone.
    page->AddState(CUOView::kSplitState, FALSE);
    page->SetTechAnalysisMode(0);
    // With the state added the high half is replaced whole, 0x1200 becoming 0x0002, while the low
    // half still keeps its 0x34 and takes 6.
    EXPECT_EQ(static_cast<DWORD>(page->GetPageRecord()->flags), 0x00023406u);
}

// The placeholder is code 000001 with an empty name. Both switches must return 0 and leave the
// type at 105.
TEST_F(PageSwitchTest, ThePlaceholderInstrumentSwitchesNothing) {
    StockUserInfo placeholder = Stock(0x1101, "000001", "");
    CViewCutPage* page = Page(105, 0x30006, placeholder);
    ViewHelp();
    EXPECT_EQ(page->OnTrendCommand(), 0);
    EXPECT_EQ(page->ShowTechPage(nullptr, 1), 0);
    EXPECT_EQ(page->GetPageRecord()->type, 105);
    EXPECT_TRUE(ViewHelp().empty()) << "not even the help notice";
    // With its name the same code is a real instrument.
    StockUserInfo named = Stock(0x1101, "000001", "平安银行");
    // Only the name differs from the placeholder, so the success that follows is due to the name
    // and not to the code or market.
    page->SetCurrentStock(&named);
    EXPECT_EQ(page->OnTrendCommand(), 1);
    EXPECT_EQ(page->GetPageRecord()->type, 40);
    // Just the low half is compared; this test makes no statement about the high half.
    EXPECT_EQ(static_cast<DWORD>(page->GetPageRecord()->flags) & 0xFFFF, 0x30u);
    EXPECT_EQ(ViewHelp(), std::vector<std::string>{"分时图"});
}

// The page sits in one frame while the opener service answers with another, so the new record must
// appear on the other frame's page.
TEST_F(PageSwitchTest, ASwitchGoesToTheDefaultPageFrameWhenThatIsAnotherFrame) {
    auto* other = new RecordingFrame;
    ASSERT_TRUE(other->Create(nullptr, "默认", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    StockUserInfo stock = Stock(0x1201, "000002", "万科A");
    CViewCutPage* target = Page(96, 0x00FF00FF, Stock(0x1101, "600000", "浦发银行"), other);
    other->currentPage = target;
    std::vector<std::string> asked;
    // Stands in for the service that finds the page frame. It notes its arguments as
    // "page/create/command" and always answers with the other frame, so the test sees both how
    // often it was asked and with what.
    const ServiceHandle pageFrameOpener = PageFrameOpener.Fill([&](int pageId, int create,
                                                                   const StockUserInfo*,
                                                                   UINT command) -> CPageFrameBase* {
        asked.push_back(std::to_string(pageId) + "/" + std::to_string(create) + "/" +
                        std::to_string(command));
        return other;
    });
    SetLastActiveChildFrame(frame);
    CViewCutPage* page = Page(96, 0, stock);
    EXPECT_EQ(page->ShowTechPage(nullptr, 0), 1);
    // One request only: page -1, nothing to be created, command 0.
    EXPECT_EQ(asked, std::vector<std::string>{"-1/0/0"});
    EXPECT_EQ(target->GetPageRecord()->type, 105);
    // The target began with 0x00FF00FF. Merging bits into it would leave 0xFF in both low bytes,
    // so 3 and 6 show that the bytes were replaced.
    EXPECT_EQ(static_cast<DWORD>(target->GetPageRecord()->flags), 0x00030006u);
    // The code is compared by its length of six characters and not as a terminated string.
    EXPECT_EQ(std::memcmp(target->GetPageRecord()->code.code, "000002", 6), 0);
    EXPECT_EQ(page->GetPageRecord()->type, 96) << "the asking page stays as it was";
    EXPECT_EQ(other->GetActivePage(), target);

    // Commands build their own records there.
    struct Case {
        UINT command;
        LONG type;
        // The expected low half of the flags. 113 in the second case is a decimal value, 0x71 in
        // hex.
        DWORD lowHalf;
    } cases[] = {
        {30024, 114, 0x0000},
        {30125, 116, 113},
        {29941, 115, 0x0030},
        {30038, 40, 0x0030},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The frame is passed in directly here, so these calls name their destination instead of
        // relying on the default page frame.
        EXPECT_EQ(page->OpenCode(nullptr, c.command, other), 1);
        EXPECT_EQ(target->GetPageRecord()->type, c.type);
        EXPECT_EQ(static_cast<DWORD>(target->GetPageRecord()->flags) & 0xFFFF, c.lowHalf);
    }
    // A trend stock ticks: the ticks page of a trend record.
    StockUserInfo fund = Stock(0x2001, "000700", "腾讯");
    // The same command 30038 gave type 40 in the table above; with an instrument of market 0x2001
    // it gives 113. The instrument decides, not the command alone.
    EXPECT_EQ(page->OpenCode(&fund, 30038, other), 1);
    EXPECT_EQ(target->GetPageRecord()->type, 113);
}

// When the page itself handles a trend command, the record keeps type 96 and the difference
// between the commands shows in two style bits of the pane.
TEST_F(PageSwitchTest, TheTrendCommandsSetTheTrendPanesStyle) {
    constexpr DWORD kMultiDay = 0x200000;
    constexpr DWORD kTicks = 0x400000;
    struct Case {
        UINT command;
        // Style bits set before the command and those expected after it. Starting from the
        // opposite bit shows that a command clears the old style as well as setting its own: 30038
        // goes from 0x200000 to 0x400000, not to 0x600000.
        DWORD before, after;
        bool opensTrend;
    } cases[] = {
        {30038, kMultiDay, kTicks, true},     // the tick chart becomes the page's trend
        {29941, kTicks, kMultiDay, false},    // the last five days
        {29858, kTicks, 0, false},            // the day's trend keeps the days it has
        {30013, kTicks | kMultiDay, 0, false} // the plain trend
    };
    // A Hong Kong share opens as a trend in the page itself.
    StockUserInfo share = Stock(0x2001, "000700", "腾讯");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto* page = static_cast<RecordShowingPage*>(Page(96, 0, share));
        CUODrawObj* pane = page->GetCurrentCut();
        pane->AddStyle(c.before);
        EXPECT_EQ(page->OpenCode(nullptr, c.command, nullptr), 1);
        EXPECT_EQ(page->GetPageRecord()->type, 96);
        // HasStyle yields the matching bits and not a plain yes or no, so one call with both bits
        // compares the whole combination.
        EXPECT_EQ(pane->HasStyle(kTicks | kMultiDay), c.after);
        // Of the four commands only 30038 opens a trend pane, and it does so exactly once.
        EXPECT_EQ(page->trendsOpened.size(), c.opensTrend ? 1u : 0u);
        if (c.opensTrend) {
            EXPECT_EQ(page->GetViewType(nullptr), 3);
        }
    }
    // A K-line record keeps its pane as it is.
    StockUserInfo stock = Stock(0x1101, "600000", "浦发银行");
    auto* kline = static_cast<RecordShowingPage*>(Page(105, 0, stock));
    // Sets a bit that 30038 clears on a trend page; finding it still set afterwards shows that a
    // record of type 105 leaves the pane's style alone.
    kline->GetCurrentCut()->AddStyle(kMultiDay);
    kline->OpenCode(nullptr, 30038, nullptr);
    EXPECT_EQ(kline->GetCurrentCut()->HasStyle(kMultiDay), kMultiDay);
}

// Here the asking page is a K-line and the tick record goes to a page in another frame. The record
// type and the pane's style must both change on the target.
TEST_F(PageSwitchTest, AnotherFramesTickRecordMakesItsPaneATickChart) {
    auto* other = new RecordingFrame;
    ASSERT_TRUE(other->Create(nullptr, "默认", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    StockUserInfo share = Stock(0x2001, "000700", "腾讯");
    auto* target = static_cast<RecordShowingPage*>(Page(96, 0, share, other));
    other->currentPage = target;
    SetLastActiveChildFrame(frame);
    CViewCutPage* page = Page(105, 0, share);
    EXPECT_EQ(page->OpenCode(nullptr, 30038, other), 1);
    EXPECT_EQ(target->GetPageRecord()->type, 113);
    // The mask covers both style bits, so the expected 0x400000 also says that the multi-day bit
    // is not set.
    EXPECT_EQ(target->GetCurrentCut()->HasStyle(0x600000), 0x400000u);
    EXPECT_TRUE(target->trendsOpened.empty()) << "only the asking page opens its trend pane";
}

TEST_F(PageSwitchTest, TheStarFieldOfAnIndexWithoutTheFirstShareAsksForAnInstrument) {
    auto* other = new RecordingFrame;
    ASSERT_TRUE(other->Create(nullptr, "默认", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    CViewCutPage* target = Page(96, 0, Stock(0x1101, "600000", "浦发银行"), other);
    other->currentPage = target;
    SetLastActiveChildFrame(frame);
    // No stock tables: "000001" cannot stand in for the index.
    CViewCutPage* page = Page(36, 0, Stock(0x1100, "1A0001", "上证指数"));
    // Clears what setup left in the trace, because the check below compares the whole list.
    other->trace.clear();
    EXPECT_EQ(page->OpenCode(nullptr, 30024, other), 0);
    EXPECT_EQ(other->trace, std::vector<std::string>{"command29878"});
    EXPECT_EQ(target->GetPageRecord()->type, 96);
    // A share shows its own star field; the menu command reaches the page itself.
    StockUserInfo share = Stock(0x1101, "600010", "包钢股份");
    page->SetCurrentStock(&share);
    // Goes through the page's command handling without naming a frame, so the record that changes
    // is the page's own.
    page->SendMessage(WM_COMMAND, 30024, 0);
    EXPECT_EQ(page->GetPageRecord()->type, 114);
}

// Gives an instrument to pages of different types and checks which type, flags and code result.
// For example, type 96 with flags 0x33 stays so for a share, but for an index becomes type 40 with
// flags 48, which is 0x30.
TEST_F(PageSwitchTest, AGivenCodeShowsUnderTheLinkTypeThePagesTypeCallsFor) {
    const StockUserInfo share = Stock(0x1101, "600010", "包钢股份");
    const StockUserInfo index = Stock(0x1100, "1A0001", "上证指数");
    struct Case {
        const char* what;
        LONG type;
        LONG flags;
        const StockUserInfo* given;
        // The cases share bit 1; the extra bit 0x10000 makes the page keep the code it already
        // has.
        int giveFlags;
        LONG shownType, shownFlags;
        const char* shownCode;
    } cases[] = {
        {"a K-line keeps its type", 105, 0x30006, &share, 1, 105, 0x30006, "600010"},
        {"an index K-line too", 36, 6, &index, 1, 36, 6, "1A0001"},
        {"a trend of a share stays a trend", 96, 0x33, &share, 1, 96, 0x33, "600010"},
        {"a trend of an index becomes its page", 96, 0x33, &index, 1, 40, 48, "1A0001"},
        {"an index page given a share shows its trend", 22, 3, &share, 1, 96, 48, "600010"},
        {"an index page given an index", 22, 3, &index, 1, 40, 48, "1A0001"},
        {"a report shows the trend", 130, 0x8100, &share, 1, 96, 48, "600010"},
        {"a page without a type takes the code's page", 0, 7, &share, 1, 40, 48, "600010"},
        {"a kept code when told so", 161, 9, &share, 0x10001, 161, 9, "000700"},
        {"a kept type takes the code unless told", 161, 9, &share, 1, 161, 9, "600010"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The page begins with 000700, a code none of the given instruments has, so the shown code
        // tells whether it was replaced or kept.
        CViewCutPage* page = Page(c.type, c.flags, Stock(0x2001, "000700", "腾讯"));
        EXPECT_EQ(page->SetCode(c.given, c.giveFlags, nullptr, nullptr), 1);
        EXPECT_EQ(page->GetPageRecord()->type, c.shownType);
        EXPECT_EQ(page->GetPageRecord()->flags, c.shownFlags);
        EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), c.shownCode);
    }
    // The page has an instrument of its own, yet a null argument is not filled in from it: the
    // call returns 0.
    CViewCutPage* page = Page(105, 6, share);
    EXPECT_EQ(page->SetCode(nullptr, 1, nullptr, nullptr), 0) << "no instrument, nothing shown";
}

TEST_F(PageSwitchTest, TheStartRoadOpensTheTechnicalAnalysisRecord) {
    CViewCutPage* page = Page(0, 0x7777, Stock(0, "", ""));
    // Neither the argument nor the page has an instrument here, so the record stays at type 0.
    page->OpenTechAnalysisFor(nullptr);
    EXPECT_EQ(page->GetPageRecord()->type, 0);
    StockUserInfo stock = Stock(0x1101, "600000", "浦发银行");
    page->OpenTechAnalysisFor(&stock);
    EXPECT_EQ(page->GetPageRecord()->type, 105);
    // Unlike the switches in place, this road keeps no high bytes: 0x7777 becomes 0x00030006,
    // where keeping them would have given 0x00037706.
    EXPECT_EQ(static_cast<DWORD>(page->GetPageRecord()->flags), 0x00030006u);
    EXPECT_EQ(std::memcmp(page->GetPageRecord()->code.code, "600000", 6), 0);
}

} // namespace

namespace {

// The chart-type commands of the chart menus reach the page's K-line pane.
TEST_F(PageSwitchTest, AChartTypeCommandSwitchesTheKLinePanesMainChart) {
    // The registry has to be filled before GetStockUserInfo can find the share; it is shared by
    // the whole process, hence the FreeAllBourseInfo at the end.
    RegisterDemoMarkets();
    CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
    ASSERT_NE(stock, nullptr);
    auto* page = MakeView<CViewCutPage>();
    auto pane = std::make_unique<CCutTechAnalysis>(RECT{0, 0, 300, 200}, page, stock, 1, 6, 0, 0, nullptr);
    page->SetCurrentCut(pane.get());
    CDrawTechKLine* main = pane->FindFigureByID(CCutTechAnalysis::kMainFigureId);
    ASSERT_NE(main, nullptr);
    // From the second case on, each name differs from the one before it, so a command that did
    // nothing would leave the wrong name behind.
    const struct {
        UINT command;
        const char* name;
    } cases[] = {{28725, "CLOSE"}, {28726, "BAR"}, {28727, "TWR"}, {28724, "KLINE"}};
    for (const auto& c : cases) {
        page->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(pane->m_strMainChartType, CString(c.name)) << c.command;
        ASSERT_NE(main->GetIndicator(), nullptr);
        // The command number is also the chart type number that IsChartType takes; no translation
        // lies between them.
        EXPECT_TRUE(main->GetIndicator()->IsChartType(static_cast<int>(c.command))) << c.command;
    }
    EXPECT_EQ(pane->OnMenu(28729, nullptr), 0) << "not a chart-type command";
    // The page must let go of the pane before the pane is destroyed, or it would hold a dangling
    // pointer. The registry goes last because the pane was built with a stock pointer from it.
    page->SetCurrentCut(nullptr);
    pane.reset();
    FreeAllBourseInfo();
}

} // namespace
