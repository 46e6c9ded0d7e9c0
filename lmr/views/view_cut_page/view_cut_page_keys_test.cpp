/*
 * Drives a page's key handling inside a test frame. A test writes a record into the page, presses
 * a key or calls a key function directly, and then compares the page's record with the traces of
 * the stub pane and the frame. The pane's trace shows the keys that the page passed on, the
 * frame's trace the commands and layouts it asked for. The wizard's code, name and text, the key
 * bindings and the stored layouts live outside the page, so what a test sets there has to be put
 * back. Opening a record can replace the page's panes, which is why some tests set the stub pane
 * again before a press.
 */
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/views/views_test_support.h"

#include "lmr/chart/framework/key_manager.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/user_path.h"

#include "common/messages/registered_messages.h"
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
    // Does not call the base step, so the page stays as it was and a second press starts from the
    // same state.
    int OnEscape(int flag) override {
        escapes.push_back(flag);
        return 1;
    }
    // The flags received, in call order; the key handler passes 1, so one Esc adds a single 1.
    std::vector<int> escapes;
};

class PageKeysTest : public PageFrameTest {
protected:
    // The pane has to be current and the page has to be the frame's current page before a key is
    // pressed. The key handler returns 0 when the frame has no current page, and OnPaneKey returns
    // 0 when there is no current cut; either way the trace would stay empty and tell nothing.
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        page = MakeView<EscapePage>();
        // The stub is given the address of the fixture's trace and writes the keys it hears there,
        // for example "pane:key38" for the up arrow.
        pane = std::make_unique<StubPane>(CRect(0, 0, 10, 10), "pane", &trace);
        page->SetCurrentCut(pane.get());
        frame->currentPage = page;
        page->SetFocus();
        RunUntilIdle();
    }
    // Bindings and the wizard's code would otherwise carry over into the next test. The bourse
    // table is freed last, after the base class has taken down its part, the reverse of the order
    // in SetUp.
    void TearDown() override {
        ClearKeySettings();
        SetCurrentPageCode(nullptr);
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    // Starts from a value-initialised record, so a case does not inherit a name or other field
    // from the case before it. The page may open panes of its own for the new record.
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

// The main keyboard's "=" and "-" arrive as codes 187 and 189 and must reach the pane as 107 and
// 109, the numpad's codes. F3 and F4 are refused before the objects and the pane are asked, so
// their expected trace is empty.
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
        // Without clearing, the key of the case before would still be in the trace and the empty
        // expectations of F3 and F4 would fail.
        trace.clear();
        PressKey(c.typed);
        EXPECT_EQ(trace, c.reached) << c.typed;
    }
}

// The second expectation repeats the first on purpose: in pan mode the press adds no entry, so the
// list still holds the single 1. The handler returns for Esc before it offers the key to the pane,
// which keeps the trace empty in both modes.
TEST_F(PageKeysTest, EscRunsTheEscapeStepUnlessThePanePans) {
    PressKey(VK_ESCAPE);
    EXPECT_EQ(page->escapes, std::vector<int>{1});
    page->AddCutStyle(CUOBaseView::kCutPanMode, TRUE);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(page->escapes, std::vector<int>{1});
    EXPECT_TRUE(trace.empty()) << "Esc is not a pane key here";
}

// The rows pair the page's type with the kind of instrument chosen. A K-line page of type 105
// given the index 1A0001 becomes 36, and a page of type 36 given the stock 600036 becomes 105,
// both keeping flags 0x30006. Type 40 given a stock turns into 96 and its flags change from 7 to
// 48.
TEST_F(PageKeysTest, F9AppliesTheWizardsInstrumentToTheCurrentPage) {
    struct Case {
        const char* what;
        LONG type, flags;
        WORD market;
        const char* code;
        LONG shownType, shownFlags;
    } cases[] = {
        {"a daily page: a stock's trend", 40, 7, 0x1201, "000002", 96, 48},
        {"a trend page keeps its type for a stock", 96, 5, 0x1101, "600000", 96, 5},
        {"a K-line page of a stock", 105, 0x30006, 0x1100, "1A0001", 36, 0x30006},
        {"a K-line page of an index", 36, 0x30006, 0x1101, "600036", 105, 0x30006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record(c.type, c.flags, 0x1101, "600004");
        const CodeInfo chosen = MakeCode(c.market, c.code);
        // The chosen code differs from the 600004 just recorded, so a page that ignored the wizard
        // would fail the code check below.
        SetCurrentPageCode(&chosen);
        PressKey(VK_F9);
        const StockLinkParam* shown = page->GetPageRecord();
        EXPECT_EQ(shown->type, c.shownType);
        EXPECT_EQ(shown->flags, c.shownFlags);
        EXPECT_EQ(shown->code.market, c.market);
        // Takes exactly six characters from the code field, so the comparison does not depend on a
        // terminator after them.
        EXPECT_EQ(std::string(shown->code.code, 6), c.code);
    }
    // Without an instrument from the wizard F9 leaves the page alone and goes to the pane (the
    // records above opened the page's own panes in its place; the last is a K-line's, since an
    // intraday pane among the page's objects takes F9 itself).
    SetCurrentPageCode(nullptr);
    page->SetCurrentCut(pane.get());
    Record(105, 0, 0x1101, "600004");
    trace.clear();
    PressKey(VK_F9);
    EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), "600004");
    // With no instrument applied the key function leaves the key unused, and the handler passes it
    // on to the pane as code 120.
    EXPECT_EQ(trace, Trace{"pane:key120"});
}

// Covers the fallback: the instrument is null but the typed text is a code, so the page has to
// move from 600004 to 600036.
TEST_F(PageKeysTest, F9WithATypedCodeTheWizardLeftNoInstrumentForShowsThatCode) {
    Record(96, 5, 0x1101, "600004");
    SetCurrentPageCode(nullptr);
    CString typed = "600036";
    SetKeyWizardText(&typed);
    PressKey(VK_F9);
    // The text was handed over as a pointer to the local string, so it is set back to null before
    // that string goes out of scope.
    SetKeyWizardText(nullptr);
    EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), "600036");
}

// A typed number can act in several ways. "01" and "02" act as F1 and F2 and show up in
// detailKeys, "51" changes the page's own record to type 130 with a name, and "0" and "62" open
// another page, seen by its id in opened. "03" leaves none of these marks.
TEST_F(PageKeysTest, F9WithATypedNumberRunsItsKeyBlockOrPageRequest) {
    // The test's report page takes what the codes open.
    ReportFrameOpener reports(main);
    // A reference to the opener's own list, so clearing it in the loop resets what the opener has
    // collected.
    std::vector<int>& opened = reports.opened;
    StockLinkParam overview{};
    overview.type = 272;
    overview.flags = 0x140;
    overview.code.market = 0x1102;
    // Binds the number 62 to a whole record, not just an id; the checks after the loop verify that
    // its type and market arrive in the opened page.
    frame->wizardCodes[62] = overview;
    // F1 and F2 ask the detail tables first.
    std::vector<UINT> detailKeys;
    // Notes which key asked for a detail table and answers false. The list is declared before the
    // handle and is therefore destroyed after it, so the captured reference stays valid while the
    // handle lives.
    const ServiceHandle detailTableSwitch = DetailTableSwitch.Fill([&](StockLinkParam*, UINT key) {
        detailKeys.push_back(key);
        return false;
    });
    struct Case {
        const char* typed;
        std::vector<UINT> detailKeys;
        std::vector<int> opened;
        LONG ownType; // the page's type afterwards
        const char* ownName;
    } cases[] = {
        {"01", {VK_F1}, {}, 105, ""},    {"02", {VK_F2}, {}, 105, ""}, {"03", {}, {}, 105, ""},
        {"51", {}, {}, 130, "自选商品"}, {"0", {}, {30241}, 105, ""},  {"62", {}, {26201}, 105, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The "51" case leaves type 130 and a name behind, so the record is written again for each
        // case and the others can expect type 105 and no name.
        Record(105, 6, 0x1101, "600004");
        CString typed = c.typed;
        SetKeyWizardText(&typed);
        opened.clear();
        detailKeys.clear();
        // An earlier case may have opened another page, so the focus is put back on the page under
        // test before the press.
        page->SetFocus();
        PressKey(VK_F9);
        SetKeyWizardText(nullptr);
        EXPECT_EQ(detailKeys, c.detailKeys);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(page->GetPageRecord()->type, c.ownType);
        EXPECT_EQ(page->GetPageRecord()->GetName(), CString(c.ownName));
    }
    // These checks rely on "62" being the last row, because they look at the page left in the
    // opener once the loop has ended.
    ASSERT_NE(nullptr, reports.page);
    EXPECT_EQ(reports.page->GetPageRecord()->type, 272) << "62 opened the overview of its market";
    EXPECT_EQ(reports.page->GetPageRecord()->code.market, 0x1102);
}

// With several units in the frame, the key functions look for a partner page and leave the records
// alone. F5 goes from trend to K-line and back, returning 1; from the report it finds no partner
// and returns 0. Enter goes from trend to K-line but from the K-line to the report, and returns 0
// although a page was activated.
TEST_F(PageKeysTest, InALayoutOfSeveralPagesF5AndEnterActivateTheOtherChart) {
    auto* trend = MakeView<CViewCutPage>();
    auto* kline = MakeView<CViewCutPage>();
    auto* report = MakeView<CViewCutPage>();
    trend->SetViewType(CUOView::kViewTypeTrend);
    kline->SetViewType(CUOView::kViewTypeKLine);
    report->SetViewType(CUOView::kViewTypeTable);
    // A unit counts as part of the layout through its split-page state and its place in the
    // frame's view list.
    for (CViewCutPage* unit : {trend, kline, report}) {
        unit->AddState(CUOBaseView::kStateInSplitPage, FALSE);
        frame->GetViewList()->push_back(unit);
    }
    struct Case {
        CViewCutPage* from;
        bool enter;
        CViewCutPage* activated;
        int result;
    } cases[] = {{trend, false, kline, 1},
                 {kline, false, trend, 1},
                 {report, false, nullptr, 0},
                 {trend, true, kline, 0},
                 {kline, true, report, 0}};
    for (const Case& c : cases) {
        // Cleared for each case so that an activation can be told from one left by the previous
        // row; the report row expects it to stay null.
        frame->SetActivePage(nullptr);
        // Calls the functions directly, not through a key press, because the return values are
        // part of what is checked.
        EXPECT_EQ(c.enter ? c.from->OnKeyKLineChart(nullptr) : c.from->OnKeyToggleDailyTrend(nullptr),
                  c.result);
        EXPECT_EQ(frame->GetActivePage(), c.activated);
    }
    // A page alone in its frame toggles its record instead.
    frame->GetViewList()->clear();
    StockLinkParam record{};
    record.type = 96;
    trend->SetPageRecord(&record);
    // With the view list empty there is no partner to activate, so the trend's own record turns
    // from type 96 to 105.
    EXPECT_EQ(trend->OnKeyToggleDailyTrend(nullptr), 1);
    EXPECT_EQ(trend->GetPageRecord()->type, 105);
}

// No wizard text is set here: the name alone has to lead F9 to the same results as typing "01" and
// "51".
TEST_F(PageKeysTest, TheWizardsChoiceRecordNamesTheTypedCodeF9Applies) {
    // The wizard's choice reaches the page as the program's wizard record, its name the typed code.
    std::vector<UINT> detailKeys;
    const ServiceHandle detailTableSwitch = DetailTableSwitch.Fill([&](StockLinkParam*, UINT key) {
        detailKeys.push_back(key);
        return false;
    });
    Record(105, 6, 0x1101, "600004");
    SetCurrentPageName("01");
    PressKey(VK_F9);
    EXPECT_EQ(detailKeys, std::vector<UINT>{VK_F1});
    SetCurrentPageName("51");
    PressKey(VK_F9);
    EXPECT_EQ(page->GetPageRecord()->type, 130);
    EXPECT_EQ(page->GetPageRecord()->GetName(), CString("自选商品"));
    // The name is shared state that the fixture's TearDown does not reset, so it is emptied here.
    SetCurrentPageName("");
}

// On a page of type 80 the instrument is expected in the page opened under id 28491 and in the
// code last passed to the linked pages, so both are checked.
TEST_F(PageKeysTest, F9OnAnInformationPageHandsTheInstrumentToTheInformationPageAndTheLinks) {
    ReportFrameOpener pages(main);
    Record(80, 0, 0x1101, "600004");
    const CodeInfo chosen = MakeCode(0x1201, "000002");
    SetCurrentPageCode(&chosen);
    PressKey(VK_F9);
    EXPECT_EQ(pages.opened, std::vector<int>{28491});
    ASSERT_NE(pages.page, nullptr);
    EXPECT_EQ(std::string(pages.page->GetPageRecord()->code.code, 6), "000002");
    EXPECT_EQ(std::string(GetLastLinkedCode().code, 6), "000002") << "the linked pages follow as a new code";
}

TEST_F(PageKeysTest, F5InAUsersLayoutOpensTheLayoutOfTheOtherChart) {
    CreateDirectories(GetAppPath() + "SelfDir\\", TRUE);
    PageDefineItem layout;
    layout.name = "我的版面";
    layout.pageId = 26201;
    ASSERT_EQ(GetPageInfoSetting().WritePageInfo(&layout, 1), 1);
    // The frame takes the name of the layout just stored, which makes it count as showing a user's
    // layout; F5 then opens a layout instead of rewriting the page's record.
    frame->GetPageDefinition().name = "我的版面";
    // The window style is shared by the whole program, so its value is kept here and written back
    // at the end.
    const int style = GetPublicData()->m_windowStyle.m_id;
    GetPublicData()->m_windowStyle.m_id = 0;
    std::vector<CString> offered;
    // Collects the names offered for saving, which is how the test sees that no stored layout of
    // the requested name was found.
    ServiceHandle layoutSaveAs = LayoutSaveAs.Fill([&](const CString& name) { offered.push_back(name); });
    // The frame that shows the other layout is not the active one: its page takes the record.
    auto* other = new RecordingFrame;
    ASSERT_TRUE(
        other->Create(nullptr, "另一个", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), main));
    auto* shown = MakeView<CViewCutPage>(CRect(0, 0, 100, 100), other);
    other->currentPage = shown;
    // The test frame hands out this frame when a layout is requested, so the record should arrive
    // in the page called shown, not in the page that had the key.
    frame->layoutFrame = other;
    struct Case {
        LONG type;
        const char* layout;
    } cases[] = {{105, "股票分时"}, {96, "股票技术"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        Record(c.type, 6, 0x1101, "600004");
        frame->trace.clear();
        offered.clear();
        // 1024 is the key handler's "used up" answer: for F5 it returns at once and neither
        // re-opens the record nor offers the key to the pane.
        EXPECT_EQ(page->OnKeyToggleDailyTrend(nullptr), 1024);
        EXPECT_EQ(frame->trace, Trace{std::string("layout:") + c.layout});
        EXPECT_EQ(offered, std::vector<CString>{c.layout}) << "no page of that name yet";
        EXPECT_EQ(page->GetPageRecord()->type, c.type) << "the page itself keeps its chart";
        // The record travels unchanged: a page of type 105 asks for the trend layout, yet the page
        // shown there receives type 105.
        EXPECT_EQ(shown->GetPageRecord()->type, c.type);
        EXPECT_EQ(std::string(shown->GetPageRecord()->code.code, 6), "600004");
    }
    // Enter opens the technical-analysis layout from a trend, telling the application of the view;
    // from anything else it asks the frame for a new split page.
    Record(96, 6, 0x1101, "600004");
    frame->trace.clear();
    EXPECT_EQ(page->OnKeyKLineChart(nullptr), 1024);
    EXPECT_EQ(frame->trace, Trace{"layout:股票技术"});
    MSG help{};
    // Both ends of the range are 3022, so no other message is picked up, and PM_REMOVE takes it
    // from the queue. It is found only if it was posted, since a sent message never becomes the
    // result of PeekMessage.
    ASSERT_TRUE(::PeekMessage(&help, nullptr, 3022, 3022, PM_REMOVE));
    EXPECT_STREQ(reinterpret_cast<const char*>(help.lParam), "k线图");
    Record(105, 6, 0x1101, "600004");
    frame->trace.clear();
    // The answer 0 means the key is not used up, although the frame was sent a command.
    EXPECT_EQ(page->OnKeyKLineChart(nullptr), 0);
    EXPECT_EQ(frame->trace, Trace{"command28762"});
    // The other frame, the layout name, the stored layout and the save callback are undone so that
    // later tests do not find a user's layout.
    frame->layoutFrame = nullptr;
    frame->GetPageDefinition().name.Empty();
    GetPageInfoSetting().DeletePageByName("我的版面");
    layoutSaveAs.Reset();
    GetPublicData()->m_windowStyle.m_id = style;
}

// Paging and the indicator keys walk different cycles. PgDn from 17 passes over 18 to 19 and PgUp
// from 22 passes over 21 to 20, while "/" from 18 goes straight to 21. Both wrap at their ends,
// and market 0x1200 has its own cycle, in which type 19 has no place and stays.
TEST_F(PageKeysTest, PagingAndIndicatorKeysWalkTheIndexPages) {
    struct Case {
        const char* what;
        UINT key;
        LONG type;
        WORD market;
        LONG shownType;
        const char* shownCode; // the index the page then shows; null: the code stays
    } cases[] = {
        {"PgDn skips the leading indicator", VK_NEXT, 17, 0x1100, 19, "1A0002"},
        {"PgDn after the last page wraps; an index not in the tables leaves the code", VK_NEXT, 34, 0x1100,
         16, nullptr},
        {"PgUp before the first page wraps", VK_PRIOR, 16, 0x1100, 34, "1A0001"},
        {"PgUp skips the indicator pages", VK_PRIOR, 22, 0x1100, 20, "1A0003"},
        {"\"/\" after the last indicator wraps", 0x2F, 23, 0x1100, 17, nullptr},
        {"numpad \"/\" steps on", VK_DIVIDE, 18, 0x1100, 21, nullptr},
        {"\"*\" before the first indicator wraps", VK_MULTIPLY, 17, 0x1100, 23, nullptr},
        {"Del steps back in Shenzhen's cycle", VK_DELETE, 26, 0x1200, 32, nullptr},
        {"a page outside its exchange's cycle stays", VK_DIVIDE, 19, 0x1200, 19, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 999999 is a code that the expected index codes never equal, so a row with a null
        // shownCode proves that the step left the code alone.
        Record(c.type, 0, c.market, "999999");
        PressKey(c.key);
        EXPECT_EQ(page->GetPageRecord()->type, c.shownType);
        EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6),
                  c.shownCode != nullptr ? c.shownCode : "999999");
    }
    // The paging keys leave other pages to their pane.
    Record(105, 6, 0x1101, "600004");
    // The index records above may have given the page other panes, so the stub is made current
    // again to hear the key.
    page->SetCurrentCut(pane.get());
    trace.clear();
    PressKey(VK_NEXT);
    EXPECT_EQ(trace, Trace{"pane:key34"});
}

// The low byte of the flags holds the period and the rest has to survive. The toggle turns
// 0x03000105 into 0x03000106 for the K-line and clears the low byte for the trend. A period step
// also sets 0x0003 in the high word: 0x05000007 stepped back gives 0x05030006. A refused step
// returns 0 and changes neither type nor flags.
TEST_F(PageKeysTest, TheTrendToggleAndThePeriodStepsRewriteThePagesRecord) {
    enum Function { kToggle, kNext, kPrev };
    struct Case {
        const char* what;
        Function function;
        LONG type, flags;
        WORD market;
        const char* code;
        LONG shownType, shownFlags; // the record the function leaves (-1: refused, unchanged)
    } cases[] = {
        {"a trend gives the daily K-line", kToggle, 96, 0x0300'0105, 0x1101, "600004", 105, 0x0300'0106},
        {"a K-line gives the trend", kToggle, 105, 0x0300'0105, 0x1101, "600004", 96, 0x0300'0100},
        {"an index page gives the index's K-line", kToggle, 22, 0x0100'0203, 0x1100, "1A0001", 36,
         0x0100'0206},
        {"an index K-line gives its default page", kToggle, 36, 0x0100'0206, 0x1100, "1A0001", 40,
         0x0100'0200},
        {"the classified-index page has no other view", kToggle, 24, 0, 0x1100, "1A0001", -1, -1},
        {"past the market overview nothing toggles", kToggle, 300, 0, 0x1101, "600004", -1, -1},
        {"the next period", kNext, 105, 0x0000'0006, 0x1101, "600004", 105, 0x0003'0007},
        {"the previous period", kPrev, 105, 0x0500'0007, 0x1101, "600004", 105, 0x0503'0006},
        {"a trend steps to its low period", kPrev, 96, 0x0000'0105, 0x1101, "600004", 105, 0x0003'0101},
        {"a trend's next period is the toggle", kNext, 96, 0x0000'0000, 0x1101, "600004", 105, 0x0000'0006},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record(c.type, c.flags, c.market, c.code);
        const int result = c.function == kToggle ? page->OnKeyToggleDailyTrend(nullptr)
                           : c.function == kNext ? page->OnKeyNextPeriod(nullptr, 1, 0)
                                                 : page->OnKeyPrevPeriod(nullptr, 1, 0);
        EXPECT_EQ(result, c.shownType == -1 ? 0 : 1);
        EXPECT_EQ(page->GetPageRecord()->type, c.shownType == -1 ? c.type : c.shownType);
        EXPECT_EQ(page->GetPageRecord()->flags, c.shownType == -1 ? c.flags : c.shownFlags);
    }
    // A page that wants a period sends itself F8 with it in the flags; the page then shows it.
    Record(105, 6, 0x1101, "600004");
    // The period 5 sits in the high word, which the key handler receives as flags, and the parent
    // message's number in the low word as the repeat count. An ordinary step from 6 would give 7,
    // so ending at 5 shows that the requested period was taken.
    page->SendMessage(WM_KEYDOWN, VK_F8, (5 << 16) | (messages::ParentMessage() & 0xFFFF));
    EXPECT_EQ(page->GetPageRecord()->type, 105);
    EXPECT_EQ(page->GetPageRecord()->flags & 0xFFFF, 5);
    // F5 on a trend page opens the K-line.
    Record(96, 0, 0x1101, "600004");
    PressKey(VK_F5);
    EXPECT_EQ(page->GetPageRecord()->type, 105);
}

// For types 96 and 105 the toggle succeeds and the handler returns after re-opening the record, so
// the pane hears nothing. Type 24 has no other view: the function answers 0 and Enter falls
// through to the pane as code 13.
TEST_F(PageKeysTest, EnterTakesTurnsBetweenTheTrendAndTheKLine) {
    struct Case {
        const char* what;
        LONG type;
        LONG shownType;
        Trace paneHears;
    } cases[] = {
        // First, before an opened record gives the page panes of its own that would take the key.
        {"a page without another view leaves Enter to its pane", 24, 24, {"pane:key13"}},
        {"a trend opens the K-line", 96, 105, {}},
        {"a K-line opens the trend", 105, 96, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Record(c.type, 0, 0x1101, "600004");
        // Set after the record, because the stub must be the current pane at the moment of the
        // press.
        page->SetCurrentCut(pane.get());
        trace.clear();
        PressKey(VK_RETURN);
        EXPECT_EQ(page->GetPageRecord()->type, c.shownType);
        EXPECT_EQ(trace, c.paneHears);
    }
}

// The page counts as the main page because it knows a list page. Although the frame's current page
// is the list, the toggle is applied to the main page and the key is marked done, so the handler
// does not go on to copy the record into the list, which keeps type 130.
TEST_F(PageKeysTest, EnterInAComprehensivePageTogglesItsMainPage) {
    auto* list = MakeView<EscapePage>();
    page->m_pWatchView = list;
    Record(96, 0, 0x1101, "600004");
    frame->currentPage = list;
    StockLinkParam listRecord{};
    listRecord.type = 130;
    list->SetPageRecord(&listRecord);
    trace.clear();
    PressKey(VK_RETURN);
    EXPECT_EQ(page->GetPageRecord()->type, 105) << "the main page shows its own K-line";
    EXPECT_EQ(list->GetPageRecord()->type, 130) << "the list page keeps its record";
    EXPECT_TRUE(trace.empty());
    // Cuts the link before TearDown so that the page does not refer to the list page while the
    // views are taken down.
    page->m_pWatchView = nullptr;
}

// These keys set the done mark whatever their function answers, so the handler returns before the
// pane is asked and the trace stays empty.
TEST_F(PageKeysTest, CommandKeysGoToTheFrameAndABoundKeyOverridesTheTable) {
    struct Case {
        UINT key;
        const char* command;
    } cases[] = {{VK_F6, "command30101"}, {VK_F12, "command28912"}, {VK_INSERT, "command29997"}};
    for (const Case& c : cases) {
        Record(105, 6, 0x1101, "600004");
        frame->trace.clear();
        trace.clear();
        PressKey(c.key);
        EXPECT_EQ(frame->trace, Trace{c.command}) << c.key;
        EXPECT_TRUE(trace.empty()) << "the pane never hears it";
    }
    Record(1, 0, 0x1101, "600004");
    frame->trace.clear();
    PressKey(VK_F6);
    EXPECT_TRUE(frame->trace.empty()) << "a page that ignores these keys";

    // Home bound to the next index page: the binding wins over Home's own function.
    SetHotKeyFunction(0, VK_HOME, 12);
    Record(17, 0, 0x1100, "999999");
    PressKey(VK_HOME);
    EXPECT_EQ(page->GetPageRecord()->type, 19);
}

} // namespace
