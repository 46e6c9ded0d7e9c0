// The information frame as a user meets it: four panes of tabbed pages for one instrument, the
// maximise buttons and the left-column command, code entries that reach the other pages, routed
// operations, and the instrument and pages that come back at the next start.
#include "lmr/info/pages/info_advance_frame.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/uo_grid/uo_grid_table_open.h"
#include "lmr/info/pages/view_financial_table.h"
#include "lmr/info/pages/view_graph_analyse.h"
#include "lmr/info/pages/view_trees.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/process_texts.h"
#include "lmr/ui/view_user_def_index.h"

#include <optional>

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/info/pages/info_advance_view_base.h"
#include "lmr/info/pages/info_quote.h"
#include "lmr/info/pages/view_export_online.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/pages/view_info_index.h"
#include "lmr/info/pages/view_little_quote.h"
#include "lmr/info/web/info_text_ctrl.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/controls/zov_list_ctrl_base.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/bourse_test_support.h"
#include "common/stock/stock_lookup.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/cmd_ui.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace info_frame;
using platform::testing::Click;
using platform::testing::RunUntilIdle;

// The frame, keeping what it sends.
class KeptInfoFrame : public CInfoAdvanceFrame {
public:
    // Nothing leaves the frame in these tests: the override counts the call and drops the bytes,
    // so a count above zero means the frame got as far as sending.
    void SendRequest(const BYTE*, int, DWORD, int) override { ++sent; }
    // Counts calls, not the requests packed into one of them. Tests set it back to 0 after the
    // opening traffic has gone out.
    int sent = 0;
};

// Takes the place of a menu item, so the frame's update handler can be asked for its check mark
// without a menu on screen.
class CheckRecorder : public CCmdUI {
public:
    void SetCheck(int check) override { checked = check; }
    // -1 means that no handler called SetCheck. It differs from both 0 and 1, so an update that
    // goes unanswered fails either expectation.
    int checked = -1;
};

// One stock for Market() to enter. The code text is copied by the size of the record's field, not
// up to its terminator, so a short code is padded with spaces as in "2A01  ".
struct Listed {
    WORD market;
    const char* code;
};

// A main frame plus two small markets. Stocks are found through the process-wide bourse registry,
// so the markets must be registered before a frame opens and looks for its instrument.
class InfoFrameTest : public main_frame_testing::MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // Both kinds of stock the frame tells apart are here: the indexes "1A0001" and "2A01  ",
        // which it refuses, and the shares "000001" and "000002", which it takes. The third market
        // figure differs too: the Shenzhen index sits under 0x1200, the shares under 0x1201.
        Market(0x1100, {{"上证指数", 0x1100, 1}}, {{0x1100, "1A0001"}});
        Market(0x1200, {{"深证指数", 0x1200, 1}, {"深证A股", 0x1201, 2}},
               {{0x1200, "2A01  "}, {0x1201, "000001"}, {0x1201, "000002"}});
    }
    void TearDown() override {
        // The registry outlives the fixture, so it is emptied here; the next test registers the
        // same two keys again.
        FreeAllBourseInfo();
        MainFrameTest::TearDown();
    }
    static void Market(WORD key, std::initializer_list<KindEntry> kinds,
                       std::initializer_list<Listed> stocks) {
        // The order matters: the bourse must be registered before it can be fetched by key, and
        // its count set before the loop fills its records by position.
        RegisterBourse(key, kinds, 0);
        CUOBourseInfo* bourse = GetBourseInfo(key);
        bourse->SetStockCount(static_cast<int>(stocks.size()));
        int position = 0;
        for (const Listed& listed : stocks) {
            StockUserInfo* stock = bourse->GetStockAt(position);
            stock->code.market = listed.market;
            // Copies the whole width of the field and does not look for a terminator, so the
            // literal must be at least that long.
            std::memcpy(stock->code.code, listed.code, sizeof stock->code.code);
            // Enters the code as a search key for this position, which is what lets Stock() find
            // it. The increment takes effect after the call: for the second market "2A01  " gets
            // 0, "000001" gets 1 and "000002" gets 2.
            bourse->AddStockKeys(listed.code, listed.code, nullptr, position++);
        }
    }
    // Searches by code text with market 0. The codes listed in SetUp differ across both markets,
    // so the text alone picks one record; the padding of "2A01  " is part of the text.
    static StockUserInfo* Stock(const char* code) { return FindStockByCode(code, 0, SearchByCode, FALSE); }
    // Reads the code from the page's own record, which can differ from the frame's current
    // instrument. The page must not be null.
    static CString CodeOf(CViewCutPage* page) { return CodeInfoToText(&page->GetPageRecord()->code); }

    // Opens a frame the way the program would, up to the point where it is idle. Profile entries
    // that a test wants honoured must be written before this call, because the opening reads them.
    // The caller gets a bare pointer and must not use it after DestroyWindow.
    KeptInfoFrame* Open() {
        auto* opened = new KeptInfoFrame;
        // An EXPECT, since the fatal ASSERT form cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(opened->Create(nullptr, "资讯中心", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                   CRect(0, 0, 780, 560), main));
        main->MDIActivate(opened);
        // No document template opens the frame here, so the initial update is called by hand. It
        // restores pages and instrument, hence it has to follow Create and activation.
        opened->InitialUpdateFrame(nullptr, TRUE);
        RunUntilIdle();
        return opened;
    }
    // The pages with real classes in every pane but the first, whose trees are not part of this
    // test: "专家" below, "Quilla快讯" above right, "资讯浏览" below right.
    KeptInfoFrame* OpenWithPages() {
        // The entry name ends in the pane key: 2 is the lower left pane, 4 the upper right. Pane 8
        // needs no entry, as its default page is already the browser.
        app.WriteProfileInt("UserData", "LastView2", 30766);
        app.WriteProfileInt("UserData", "LastView4", 30779);
        return Open();
    }
    // Gives an empty string when the pane has no tab bar or no selected tab, so a comparison with
    // an expected title fails instead of crashing.
    static CString TabTitle(CInfoAdvanceViewBase* pane) {
        CZovCoolTab* bar = pane->GetCoolTab();
        const ZovTCItem* item = bar != nullptr ? bar->GetTCItem(bar->GetCurSel()) : nullptr;
        return item != nullptr ? item->text : CString();
    }
    // A press right after another at the same place would be a double click, so each goes a little
    // further right.
    void ClickMaximise(CInfoAdvanceViewBase* pane) {
        // The bar is redrawn at once, so the button rectangle read below belongs to the bar in its
        // present state and not to the layout before the last maximise.
        CZovCoolTab* bar = pane->GetCoolTab();
        bar->Invalidate();
        bar->UpdateWindow();
        // Walks the leading items until the bar returns null; reaching the end without a match
        // falls through to the failure below.
        for (int i = 0; ZovTCItem* item = bar->GetLeadingItem(i); ++i)
            if (item->id == CInfoAdvanceViewBase::kMaximiseItemId) {
                // The offset from the button's left edge runs 2, 5, 8, 11 and then 2 again, so two
                // clicks in a row never land on the same x.
                Click(bar->m_hWnd,
                      CPoint(item->rect.left + 2 + 3 * (clicks++ % 4), item->rect.CenterPoint().y));
                RunUntilIdle();
                return;
            }
        // Not fatal: the test runs on, and its later expectations show what the missing click left
        // undone.
        ADD_FAILURE() << "no maximise button";
    }
    // Shared by all panes of one test, so a click on one bar also moves the next click on another.
    int clicks = 0;

    // SendMessage returns after the frame has handled the record, so a record on the caller's
    // stack is good enough. The result is the frame's own answer, whose meaning depends on the
    // operation.
    LRESULT Operate(CInfoAdvanceFrame* frame, WPARAM operation, const InfoModuleOperateRecord& record) {
        return frame->SendMessage(messages::InfoModuleOperateMessage(), operation,
                                  reinterpret_cast<LPARAM>(&record));
    }
};

// No profile entry is written here, so pages and instrument are the frame's own defaults.
TEST_F(InfoFrameTest, AFirstStartShowsTheDefaultPageOfEachPaneForTheDefaultInstrument) {
    KeptInfoFrame* frame = Open();
    EXPECT_EQ(frame->GetPageId(), kInfoAdvancePageId);
    const std::pair<int, const char*> shown[] = {{kPaneLeftTop, "秘笈"},
                                                 {kPaneLeftBottom, "走势"},
                                                 {kPaneRightTop, "资讯索引"},
                                                 {kPaneRightBottom, "资讯浏览"}};
    for (const auto& [key, title] : shown) {
        ASSERT_NE(frame->GetPane(key), nullptr) << key;
        EXPECT_EQ(TabTitle(frame->GetPane(key)), CString(title)) << key;
    }
    ASSERT_NE(frame->GetCurrentStock(), nullptr);
    EXPECT_EQ(CodeInfoToText(&frame->GetCurrentStock()->code), CString("000001"));
    // The cast checks the real class behind the tab, which a matching title alone would not prove.
    auto* info = dynamic_cast<CViewInfo*>(frame->GetPane(kPaneRightBottom)->GetCurrentPageView());
    ASSERT_NE(info, nullptr) << "the information page is made when its pane shows it";
    EXPECT_EQ(CodeOf(info), CString("000001"));
}

TEST_F(InfoFrameTest, TheLeftColumnIsNarrowAndTheRowsShareTheHeight) {
    KeptInfoFrame* frame = Open();
    // Resized after opening, so the check covers the layout the frame works out again for a new
    // size, not the one it was created with.
    frame->MoveWindow(CRect(0, 0, 900, 700), TRUE);
    RunUntilIdle();
    CRect client;
    frame->GetClientRect(&client);
    int size = 0;
    int least = 0;
    frame->GetOuterSplitter()->GetColumnInfo(0, size, least);
    EXPECT_EQ(size, CInfoAdvanceFrame::kLeftColumnWidth);
    int top = 0;
    int bottom = 0;
    frame->GetLeftSplitter()->GetRowInfo(0, top, least);
    frame->GetLeftSplitter()->GetRowInfo(1, bottom, least);
    // The splitter bar is in neither row, so the share is taken of the two rows together; rows of
    // 342 and 258 give 342 / 600 = 0.57. The tolerance leaves room for whole pixels.
    EXPECT_NEAR(static_cast<double>(top) / (top + bottom), 0.57, 0.02);
    frame->GetRightSplitter()->GetRowInfo(0, top, least);
    frame->GetRightSplitter()->GetRowInfo(1, bottom, least);
    EXPECT_NEAR(static_cast<double>(top) / (top + bottom), 0.33, 0.02);
}

TEST_F(InfoFrameTest, TheMaximiseButtonOfARightPaneHidesTheOtherAndBringsItBackAsking) {
    // Requests are held for kAskCoalesceMillis before they go out. The fake clock is in place
    // before the frame opens, so the test decides when that time has passed.
    platform::testing::FakeClock clock;
    KeptInfoFrame* frame = OpenWithPages();
    struct Case {
        int pressed;
        int other;
        int otherRow;
    };
    // Rows count from the top: maximising the upper pane hides row 1, maximising the lower one
    // hides row 0. Both passes use one frame, so the first must restore the column for the second
    // to start right.
    for (const Case& c :
         {Case{kPaneRightTop, kPaneRightBottom, 1}, Case{kPaneRightBottom, kPaneRightTop, 0}}) {
        CInfoAdvanceViewBase* pressed = frame->GetPane(c.pressed);
        CInfoAdvanceViewBase* other = frame->GetPane(c.other);
        ClickMaximise(pressed);
        EXPECT_TRUE(frame->GetRightSplitter()->IsPaneHidden(c.otherRow)) << c.pressed;
        EXPECT_FALSE(other->IsWindowVisible()) << c.pressed;

        // The instrument changes while the other pane is hidden. The frame starts on "000001",
        // goes to "000002" in the first pass and back in the second, so both passes make a real
        // change.
        frame->SetCurrentStock(Stock(c.pressed == kPaneRightTop ? "000002" : "000001"), 0);
        // Lets the requests caused by the code change go out before the counter is cleared; what
        // is counted afterwards comes from the second click.
        clock.Advance(kAskCoalesceMillis + 1);
        RunUntilIdle();
        frame->sent = 0;
        ClickMaximise(pressed);
        EXPECT_FALSE(frame->GetRightSplitter()->IsPaneHidden(c.otherRow)) << c.pressed;
        EXPECT_TRUE(other->IsWindowVisible()) << c.pressed;
        // The page that was hidden during the change must show the new code once it is back, not
        // the one it had when it disappeared.
        EXPECT_EQ(CodeOf(other->GetCurrentPageView()), CodeInfoToText(&frame->GetCurrentStock()->code));
        // The request of the page shown again waits out the same delay, so without this step the
        // counter would still be 0.
        clock.Advance(kAskCoalesceMillis + 1);
        RunUntilIdle();
        EXPECT_GT(frame->sent, 0) << "the page shown again asks for its data";
    }
}

TEST_F(InfoFrameTest, TheLeftColumnCommandHidesTheColumnAndIsCheckedOnlyWhileItShows) {
    KeptInfoFrame* frame = Open();
    // The column shows at the start, so the first command hides it. The third round checks that
    // hiding works again after the column has been brought back.
    for (int shows : {0, 1, 0}) {
        frame->SendMessage(WM_COMMAND, kLeftColumnCommand, 0);
        RunUntilIdle();
        // The left column is column 0 of the outer splitter.
        EXPECT_EQ(frame->GetOuterSplitter()->IsPaneHidden(0), !shows);
        CheckRecorder ui;
        ui.m_nID = kLeftColumnCommand;
        // Asks for the state along the class library's route for command updates. The recorder is
        // new in each round, so a check left from the round before cannot pass for an answer.
        frame->OnCmdMsg(kLeftColumnCommand, CN_UPDATE_COMMAND_UI, &ui, nullptr);
        EXPECT_EQ(ui.checked, shows);
    }
}

TEST_F(InfoFrameTest, TheIndexesAreNoInstrumentOfTheFrame) {
    KeptInfoFrame* frame = Open();
    struct Case {
        const char* code;
        int taken;
        const char* current;
    };
    // The three refusals come first, so the current instrument has to stay the default "000001"
    // through all of them; the share "000002" comes last and is the one that changes it.
    for (const Case& c : {Case{nullptr, 0, "000001"}, Case{"1A0001", 0, "000001"},
                          Case{"2A01  ", 0, "000001"}, Case{"000002", 1, "000002"}}) {
        StockUserInfo* stock = c.code != nullptr ? Stock(c.code) : nullptr;
        // The answer 1 needs the agreement of all the panes; a refused record gives 0 and leaves
        // the current instrument as it was.
        EXPECT_EQ(frame->SetCurrentStock(stock, 0), c.taken) << (c.code ? c.code : "none");
        EXPECT_EQ(CodeInfoToText(&frame->GetCurrentStock()->code), CString(c.current));
    }
}

TEST_F(InfoFrameTest, AtItsOpeningThePagesTakeTheLastInstrumentOverTheCodesOfTheirRecords) {
    // The index page's own record names "000001"; the frame's opening gives it the last instrument.
    app.WriteProfileString("UserData", "LastCode", "000002");
    KeptInfoFrame* frame = Open();
    // The default instrument is "000001" as well, so finding "000002" on this page means that the
    // profile entry got through.
    CViewCutPage* index = frame->GetPane(kPaneRightTop)->GetCurrentPageView();
    ASSERT_NE(dynamic_cast<CViewInfoIndex*>(index), nullptr);
    EXPECT_EQ(CodeOf(index), CString("000002"));
    EXPECT_EQ(CodeInfoToText(&frame->GetCurrentStock()->code), CString("000002"));
}

TEST_F(InfoFrameTest, ACodeEnteredOnAPageReachesTheOtherVisiblePagesAndTheSenderOnlyByEnter) {
    platform::testing::FakeClock clock;
    KeptInfoFrame* frame = OpenWithPages();
    auto* sender = dynamic_cast<CViewInfo*>(frame->GetPane(kPaneRightBottom)->GetCurrentPageView());
    auto* expert = dynamic_cast<CViewExportOnline*>(frame->GetPane(kPaneLeftBottom)->GetCurrentPageView());
    CViewCutPage* flash = frame->GetPane(kPaneRightTop)->GetCurrentPageView();
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(expert, nullptr);
    ASSERT_NE(flash, nullptr);
    struct Case {
        WPARAM key;
        const char* code;
        const char* sender;
        const char* others;
    };
    // Traced from pages that all hold "000001". Key 34 with "000002" moves the others and leaves
    // the sender. Key 13 with "000001" leaves all on "000001". Key 9 with "000002" moves no page.
    for (const Case& c : {Case{34, "000002", "000001", "000002"}, Case{13, "000001", "000001", "000001"},
                          Case{9, "000002", "000001", "000001"}}) {
        // Requests still held from the opening or the previous case go out before the next entry.
        clock.Advance(kAskCoalesceMillis + 1);
        RunUntilIdle();
        frame->sent = 0;
        // The record imitates what a page sends after a code entry: its own window, the key that
        // ended the entry, and the instrument as a pointer. The remaining members keep their
        // defaults.
        InfoModuleOperateRecord record;
        record.sender = sender->m_hWnd;
        record.messageWParam = c.key;
        record.messageLParam = reinterpret_cast<LPARAM>(Stock(c.code));
        EXPECT_EQ(Operate(frame, info_operation::Frame, record), 1);
        EXPECT_EQ(CodeOf(sender), CString(c.sender)) << c.key;
        EXPECT_EQ(CodeOf(expert), CString(c.others)) << c.key;
        EXPECT_EQ(CodeOf(flash), CString(c.others)) << c.key;
        // The profile entry and the frame's instrument follow in all three cases, even for key 9.
        // After that case the frame stands on "000002" while the pages still show "000001".
        EXPECT_EQ(app.GetProfileString("UserData", "LastCode", ""), CString(c.code));
        EXPECT_EQ(CodeInfoToText(&frame->GetCurrentStock()->code), CString(c.code));
    }
    // Key and instrument are valid here; the sender is the frame's own window, which belongs to no
    // pane, and that alone makes the answer 0.
    InfoModuleOperateRecord stranger;
    stranger.sender = frame->m_hWnd;
    stranger.messageWParam = 13;
    stranger.messageLParam = reinterpret_cast<LPARAM>(Stock("000002"));
    EXPECT_EQ(Operate(frame, info_operation::Frame, stranger), 0) << "a sender that is no page";
    // Lets waiting requests go out while the fake clock still exists, since it ends with the test
    // body.
    clock.Advance(kAskCoalesceMillis + 1);
    RunUntilIdle();
}

TEST_F(InfoFrameTest, ACodeTypedIntoTheKeyboardWizardReachesEveryVisiblePageInOneBatch) {
    platform::testing::FakeClock clock;
    KeptInfoFrame* frame = OpenWithPages();
    clock.Advance(kAskCoalesceMillis + 1);
    RunUntilIdle();
    frame->sent = 0;
    PageOpenParam typed;
    // Reset first, then the code: the message carries a whole page-open record, and the other
    // members must not hold stray values.
    typed.Reset();
    typed.code = Stock("000002")->code;
    // The expert page must be in front beforehand, or the change to the trend tab checked below
    // would show nothing.
    ASSERT_EQ(TabTitle(frame->GetPane(kPaneLeftBottom)), CString("专家"));
    frame->SendMessage(messages::CompileDragDataMessage(), CUOChildFrame::kDragInstrument,
                       reinterpret_cast<LPARAM>(&typed));
    EXPECT_EQ(TabTitle(frame->GetPane(kPaneLeftBottom)), CString("走势")) << "the trend comes to the front";
    // The list is taken after the message, so the lower left entry is the trend page that has just
    // come forward, not the expert page it replaced.
    for (CViewCutPage* page : frame->VisiblePages())
        EXPECT_EQ(CodeOf(page), CString("000002"));
    clock.Advance(kAskCoalesceMillis + 1);
    RunUntilIdle();
    EXPECT_GT(frame->sent, 0);
}

TEST_F(InfoFrameTest, AnOperationGoesToThePageOfItsPaneOrOfTheIdsRange) {
    KeptInfoFrame* frame = OpenWithPages();
    CViewCutPage* browser = frame->GetPane(kPaneRightBottom)->GetCurrentPageView();
    struct Case {
        int pane;
        int pageId;
        int flags;
        bool answersPage;
    };
    // Pane 0 names no pane, so the page id decides: 30786 falls to the lower right pane. Naming
    // pane 8 gives the same page, while naming pane 4 for that id gives 0. The ids 30790 and 30800
    // find nothing either.
    for (const Case& c : {Case{0, 30786, 0, true}, Case{8, 30786, 0, true}, Case{4, 30786, 0, false},
                          Case{0, 30790, 0, false}, Case{0, 30800, 0, false}}) {
        InfoModuleOperateRecord record;
        record.paneKey = c.pane;
        record.pageId = c.pageId;
        record.flags = c.flags;
        // These records carry no message, so the answer is the page itself as a pointer value, or
        // 0 when no page was found.
        const LRESULT answer = Operate(frame, info_operation::Notify, record);
        EXPECT_EQ(answer, c.answersPage ? reinterpret_cast<LRESULT>(browser) : 0)
            << c.pane << " " << c.pageId;
    }
    // The contract window answers for its id from any pane. Its page class lies in a folder above
    // this one, which the program links whole; the test program links it through this reference.
    ASSERT_NE(RUNTIME_CLASS(CViewUserDefIndex), nullptr);
    // The test holds no pointer to this page, so it asks just for an answer other than 0.
    InfoModuleOperateRecord contract;
    contract.paneKey = 0;
    contract.pageId = 30780;
    contract.flags = 0;
    EXPECT_NE(Operate(frame, info_operation::Notify, contract), 0);
    // The message goes to the page with its values; on a hidden page only when the record allows it.
    InfoModuleOperateRecord forwarded;
    // With a message in the record the answer changes its meaning: it is what the page returned
    // for the message, not the page. The expected value comes from sending the page the same
    // message directly, with wParam 2 and lParam 0.
    forwarded.paneKey = kPaneRightBottom;
    forwarded.pageId = 30786;
    forwarded.message = messages::InfoModuleOperateMessage();
    forwarded.messageWParam = 2;
    EXPECT_EQ(Operate(frame, info_operation::Notify, forwarded),
              browser->SendMessage(messages::InfoModuleOperateMessage(), 2, 0));
    // Hiding the pane hides its page. With kOnlyWhenVisible set the message is then held back, and
    // the answer is the page pointer again, so a caller can still tell that the page was found.
    frame->GetPane(kPaneRightBottom)->ShowWindow(SW_HIDE);
    forwarded.flags = InfoModuleOperateRecord::kOnlyWhenVisible;
    EXPECT_EQ(Operate(frame, info_operation::Notify, forwarded), reinterpret_cast<LRESULT>(browser));
}

TEST_F(InfoFrameTest, TheInstrumentAndTheLastPageOfEachPaneComeBackAtTheNextStart) {
    KeptInfoFrame* frame = Open();
    CInfoAdvanceViewBase* lower = frame->GetPane(kPaneLeftBottom);
    // Leaves the default tab of this pane, so the value saved for it cannot be mistaken for a
    // default.
    ASSERT_NE(lower->ShowPage(30766, TRUE, TRUE), nullptr);
    // A code entry ended by key 13, sent as if by the lower right page, is what stores "000002" as
    // the last instrument.
    InfoModuleOperateRecord record;
    record.sender = frame->GetPane(kPaneRightBottom)->GetCurrentPageView()->m_hWnd;
    record.messageWParam = 13;
    record.messageLParam = reinterpret_cast<LPARAM>(Stock("000002"));
    Operate(frame, info_operation::Frame, record);
    // The saved pages are checked after the window is gone, so closing the frame must be enough to
    // store them.
    frame->DestroyWindow();
    RunUntilIdle();
    EXPECT_EQ(app.GetProfileInt("UserData", "LastView2", 0), 30766);
    // This pane was left on its default tab and still has an entry: the shown page is stored
    // whether or not the user picked it.
    EXPECT_EQ(app.GetProfileInt("UserData", "LastView8", 0), 30786);

    // A second frame in the same test reads the profile the first one left; the first pointer is
    // not used again.
    KeptInfoFrame* again = Open();
    EXPECT_EQ(TabTitle(again->GetPane(kPaneLeftBottom)), CString("专家"));
    EXPECT_EQ(CodeInfoToText(&again->GetCurrentStock()->code), CString("000002"));
    EXPECT_EQ(CodeOf(again->GetPane(kPaneRightBottom)->GetCurrentPageView()), CString("000002"));
}

// The export command through the frame, the user choosing a file of the program folder and
// answering yes to writing it; how many questions were asked.
size_t ExportThroughFrame(CWnd* frame, const char* fileName) {
    // The path is copied into the chooser below, which answers in place of a file dialog.
    const CString target = GetAppPath() + fileName;
    // The handle keeps the replacement chooser in force until this function returns. It reports
    // success with the fixed path and kind 0.
    ServiceHandle chooser = DataOutputChooser.Fill([target](CWnd*, int, CString* chosen, int* kind) {
        *chosen = target;
        *kind = 0;
        return true;
    });
    // Must exist before the command is sent: the question comes up while SendMessage is still
    // running, and without a prepared answer nobody would reply.
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDYES);
    frame->SendMessage(WM_COMMAND, kExportFileCommand, 0);
    // Counts all the modal questions raised, so an extra error box shows up as 2 where the caller
    // expects 1.
    return answers.Requests().size();
}

TEST_F(InfoFrameTest, TheExportCommandOnTheExpertsTabCopiesTheHistoryFileTheUserChose) {
    // Written before the frame opens, so the expert page finds its history file when it is made.
    const std::string history = platform::testing::WriteTestFile(
        "Setting\\ExportOnline.dat", "[Setting]\nDate=20261218\n[Data]\n张三 问: 大盘如何=\n");
    KeptInfoFrame* frame = OpenWithPages();
    auto* expert = dynamic_cast<CViewExportOnline*>(frame->GetPane(kPaneLeftBottom)->GetCurrentPageView());
    ASSERT_NE(expert, nullptr);
    // The export command goes to the frame's current page, and a click inside the page is what
    // makes it current. Without it the export could act on another pane.
    Click(expert->GetTextView()->m_hWnd, CPoint(10, 10));
    RunUntilIdle();
    ASSERT_EQ(frame->GetCurrentPage(), expert) << "a click makes the tab the frame's page";
    ASSERT_EQ(ExportThroughFrame(frame, "experts.txt"), 1u) << "only the question before writing";
    // Compares whole contents: the export is a copy of the history file, with section headings and
    // all, not a text rebuilt from the view.
    EXPECT_EQ(platform::testing::ReadTestFile(platform::testing::InProgramFolder("experts.txt")),
              platform::testing::ReadTestFile(history));
}

// A day period chosen in the keyboard wizard: the "财务" page, once made, brings its partner pages up.
TEST_F(InfoFrameTest, ADayPeriodChosenBringsUpThePartnersOfTheFinancePageOnceItIsMade) {
    constexpr WPARAM kDayPeriod = 4109;
    KeptInfoFrame* frame = Open();
    CInfoAdvanceViewBase* trees = frame->GetPane(kPaneLeftTop);
    // Sends the same choice again at each call, so the answers before and after the finance page
    // exists can be compared.
    const auto chosen = [&] { return frame->SendMessage(messages::CompileDragDataMessage(), kDayPeriod, 0); };
    EXPECT_EQ(chosen(), 0) << "no finance page yet";
    // With both switches FALSE, ShowPage serves as a query: it returns null for a page that has
    // not been made and does not make one.
    EXPECT_EQ(trees->ShowPage(kFinanceTreePage, FALSE, FALSE), nullptr) << "asking made none";
    EXPECT_EQ(TabTitle(frame->GetPane(kPaneRightTop)), CString("资讯索引"));

    // Makes the finance page and then puts page 30756 in front of it, so the page exists but is
    // hidden when the period is chosen.
    ASSERT_NE(trees->ShowPage(kFinanceTreePage, TRUE, TRUE), nullptr);
    ASSERT_NE(trees->ShowPage(30756, TRUE, TRUE), nullptr);
    // The answer turns from 0 to 1 once the page exists. Its partners come up in both right-hand
    // panes, while its own pane keeps the tab the user had in front.
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(TabTitle(trees), CString("秘笈")) << "the finance page stays behind its tab";
    EXPECT_EQ(TabTitle(frame->GetPane(kPaneRightTop)), CString("图形分析"));
    EXPECT_EQ(TabTitle(frame->GetPane(kPaneRightBottom)), CString("图表分析"));
}

// The colour style a user picks reaches the pages of the panes, the one behind another tab too.
TEST_F(InfoFrameTest, AColourStyleFromTheMenuRecoloursThePagesOfEveryPane) {
    // The same number ends the entry name "资讯背景-83" in the template file below, which ties the
    // file's colour to this property.
    constexpr short kInfoBackground = 83;
    GetPublicData()->InitDefaults();
    ColorProperty* background = GetPublicData()->GetColorProperty(kInfoBackground);
    ASSERT_NE(background, nullptr);
    // A copy by value, taken before the menu command changes the shared property; a pointer would
    // follow the change and leave nothing to restore.
    const ColorProperty kept = *background;
    const int scheme = g_colorScheme;
    // The last figure of an entry is the colour in decimal. 12632256 is 0xC0C0C0 and 4210752 is
    // 0x404040; both are greys, so the byte order of red and blue has no effect on the comparison.
    platform::testing::WriteTestFile("Setting\\ColorTempl.cfg",
                                     "[白色经典]\r\n资讯背景-83=1;83;0;1;12632256\r\n"
                                     "[黑色经典]\r\n资讯背景-83=1;83;0;1;4210752\r\n");
    KeptInfoFrame* frame = Open();
    // The program opens the frame under its page name, which puts it among the page frames.
    frame->SetPageName("资讯中心");
    CInfoAdvanceViewBase* pane = frame->GetPane(kPaneRightTop);
    auto* index = dynamic_cast<CViewInfoIndex*>(pane->GetCurrentPageView());
    ASSERT_NE(index, nullptr);
    // The light style is chosen with the index page in front, the dark one after another tab has
    // covered it.
    const struct {
        UINT style;
        COLORREF colour;
        bool shown;
    } cases[] = {{kLightStyleCommand, 12632256, true}, {kDarkStyleCommand, 4210752, false}};
    for (const auto& c : cases) {
        if (!c.shown) {
            // Brings another page to the front, so the index page has to take the dark colour
            // while hidden.
            ASSERT_NE(pane->ShowPage(30779, TRUE, TRUE), nullptr);
        }
        frame->SendMessage(WM_COMMAND, c.style, 0);
        RunUntilIdle();
        // A list draws its empty area and the ground behind its text from two separate colours, so
        // a style change has to set both.
        EXPECT_EQ(index->GetList()->GetBkColor(), c.colour) << c.style;
        EXPECT_EQ(index->GetList()->GetTextBkColor(), c.colour) << c.style;
    }
    // Scheme and property belong to the whole program and would reach later tests. Both are put
    // back before ApplyLookColours, which then works from the restored values.
    g_colorScheme = scheme;
    *background = kept;
    GetPublicData()->ApplyLookColours();
}

} // namespace

namespace {

TEST_F(InfoFrameTest, TheIndexTabsKeepTheirIndexWhateverTheInstrument) {
    KeptInfoFrame* frame = Open();
    CInfoAdvanceViewBase* lower = frame->GetPane(kPaneLeftBottom);
    // This pointer is used again after the code change, so the test also requires the same page
    // object to take the new code.
    CViewCutPage* trend = lower->GetCurrentPageView();
    ASSERT_NE(dynamic_cast<CViewLittleQuote*>(trend), nullptr) << "the trend page of the first start";
    EXPECT_EQ(CodeOf(trend), CString("000001"));
    EXPECT_NE(trend->GetCurrentCut(), nullptr) << "it shows a chart of its own";
    frame->SetCurrentStock(Stock("000002"), 0);
    EXPECT_EQ(CodeOf(trend), CString("000002"));
    struct Case {
        int pageId;
        WORD market;
        const char* code;
    };
    // Both passes start with the frame on "000002": the first from the change above, the second
    // from the code entry that ends the first pass. Setting "000001" inside the loop is therefore
    // a real change both times.
    for (const Case& c :
         {Case{kShanghaiIndexPage, 0x1100, "1A0001"}, Case{kShenzhenIndexPage, 0x1200, "2A01  "}}) {
        CViewCutPage* index = lower->ShowPage(c.pageId, TRUE, TRUE);
        ASSERT_NE(index, nullptr) << c.pageId;
        // The market is checked along with the code, since the code text alone does not say which
        // market a record belongs to.
        EXPECT_EQ(index->GetPageRecord()->code.market, c.market) << c.pageId;
        EXPECT_EQ(CodeOf(index), CString(c.code)) << c.pageId;
        // The instrument changes while the index tab is in front; then the trend tab and the index
        // tab are shown in turn. Showing a page normally gives it the frame's instrument, and an
        // index page has to withstand that.
        frame->SetCurrentStock(Stock("000001"), 0);
        lower->ShowPage(kTrendPage, TRUE, TRUE);
        lower->ShowPage(c.pageId, TRUE, TRUE);
        EXPECT_EQ(CodeOf(index), CString(c.code)) << "switching back keeps the index " << c.pageId;
        // The other way a code reaches pages: an entry made in the lower right pane and addressed
        // to all visible pages, the index page in front among them.
        InfoModuleOperateRecord entry;
        entry.sender = frame->GetPane(kPaneRightBottom)->GetCurrentPageView()->m_hWnd;
        entry.messageWParam = InfoModuleOperateRecord::kKeyEveryPage;
        entry.messageLParam = reinterpret_cast<LPARAM>(Stock("000002"));
        Operate(frame, info_operation::Frame, entry);
        EXPECT_EQ(CodeOf(index), CString(c.code)) << "a code entry elsewhere keeps the index " << c.pageId;
    }
}

} // namespace

namespace {

// Needs no frame or market: the record is worked out from the page's record, the given instrument
// and a period.
TEST(InfoChartRecordTest, TheKindFollowsTheInstrumentAndThePeriodTheRecord) {
    struct Case {
        WORD market;
        LONG flags;
        int period;
        LONG kind;
        LONG expectedFlags;
    };
    // The last case shows how the flags are merged. In 0x12AB3407 the low byte 07 gives way to
    // period 9, the byte AB becomes 01, and 12 and 34 stay, giving 0x12013409. Market 0x120E gets
    // kind 36 like 0x1100, so a zero low byte is not what decides the kind.
    for (const Case& c : {Case{0x1201, 0, 6, 105, 0x10006}, Case{0x1100, 0, 6, 36, 0x10006},
                          Case{0x120E, 0, 5, 36, 0x10005}, Case{0x1201, 0x12AB3407, 9, 105, 0x12013409}}) {
        StockLinkParam page{};
        page.Init();
        page.flags = c.flags;
        // Just the market is filled in, so the market found in the result must come from the given
        // instrument and the flags from the page.
        StockLinkParam given{};
        given.Init();
        given.code.market = c.market;
        const StockLinkParam record = InfoChartRecord(page, &given, c.period);
        EXPECT_EQ(record.type, c.kind) << std::hex << c.market;
        EXPECT_EQ(record.flags, c.expectedFlags) << std::hex << c.flags;
        EXPECT_EQ(record.code.market, c.market);
    }
}

TEST_F(InfoFrameTest, TheQuoteTabShowsTheInstrumentsKLineOrTheIndexChart) {
    KeptInfoFrame* frame = Open();
    CInfoAdvanceViewBase* upper = frame->GetPane(kPaneRightTop);
    auto* quote = dynamic_cast<CInfoQuote*>(upper->ShowPage(30778, TRUE, TRUE));
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->GetPageRecord()->type, 105);
    EXPECT_EQ(CodeOf(quote), CString("000001"));
    // Starts from a copy of the page's record, which still says kind 105. The page has to work out
    // kind 36 from the new instrument by itself.
    StockLinkParam index = *quote->GetPageRecord();
    index.code = Stock("1A0001")->code;
    // Calls the page directly, because the frame's SetCurrentStock refuses indexes and would not
    // let "1A0001" through.
    quote->GotoStock(&index, 1, 1, nullptr, 0);
    EXPECT_EQ(quote->GetPageRecord()->type, 36);
    EXPECT_EQ(CodeOf(quote), CString("1A0001"));
}

} // namespace

namespace {

// Adds what the financial pages need beyond a frame: chart settings, the column dictionary and a
// formula engine with one registered formula.
class InfoFrameFormulaTest : public InfoFrameTest {
protected:
    void SetUp() override {
        InfoFrameTest::SetUp();
        PrepareChartSettings();
        // The dictionary has to be built before a column group can be made current.
        BuildColumnDictionary();
        SetCurrentColGroup("股票行情字段");
        engine.emplace();
        // The formula "FINA" has a single output named A. That name is what the tests look for as
        // text in the table and in the exported file.
        financial = engine->Register("FINA", "A:CLOSE;", {}, FormulaKindIndicator, 0x10000000);
    }
    // The engine goes first, then the dictionary its columns relied on, and the base fixture last.
    // The last financial formula is global, so it is emptied to keep one test's choice out of the
    // next.
    void TearDown() override {
        engine.reset();
        SetCurrentColGroup("");
        FreeColumnDictionary();
        LastFinFormula().Empty();
        InfoFrameTest::TearDown();
    }
    // Optional, so that the engine is built inside SetUp after the base fixture is ready and ended
    // in TearDown before the base goes.
    std::optional<kline_testing::FormulaEngine> engine;
    // Comes from the engine and is not to be used after the engine is reset. Tests check it for
    // null first, since a formula that failed to register would make the rest meaningless.
    CExpression* financial = nullptr;

    // The page is null when the pane shows some other class; tests must check it before use.
    struct ChartTable {
        KeptInfoFrame* frame;
        CViewFinancialTable* page;
    };
    // The frame opened on the chart analysis table, the formula then chosen in the finance tree.
    ChartTable OpenChartTableOnTheFormula() {
        // Written before the opening, which reads it. OpenWithPages sets the entries of panes 2
        // and 4 and leaves this one alone.
        app.WriteProfileInt("UserData", "LastView8", CViewFinancialTable::kChartTablePage);
        KeptInfoFrame* frame = OpenWithPages();
        auto* page =
            dynamic_cast<CViewFinancialTable*>(frame->GetPane(kPaneRightBottom)->GetCurrentPageView());
        // The formula is sent just when the page exists, and a null page goes back to the caller,
        // whose ASSERT can then stop the test.
        if (page != nullptr)
            frame->SendMessage(messages::CompileDragDataMessage(), CViewTrees::kFormulaChosen,
                               reinterpret_cast<LPARAM>(financial));
        return {frame, page};
    }
};

TEST_F(InfoFrameFormulaTest, AFormulaChosenInTheFinanceTreeFillsTheChartAnalysisTable) {
    ASSERT_NE(financial, nullptr);
    const auto [frame, page] = OpenChartTableOnTheFormula();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetTable(), nullptr);
    // Looked up by column id, so the check does not depend on where the column stands; a negative
    // index means that the formula added no column.
    const int column = page->GetTable()->GetColumnIndexById(CFinancialCalc::kFirstFormulaColumn);
    ASSERT_GE(column, 0);
    EXPECT_EQ(page->GetTable()->GetItemText(0, column), CString("A"));
    EXPECT_EQ(page->GetTitle(), CString(" 财务指标:FINA"));
    // Closed inside the test, so the pages go before TearDown ends the engine that their formula
    // comes from.
    frame->DestroyWindow();
}

// The chart analysis table as a user works it: its rows exported from the file menu, F5 opening the
// instrument where Enter opens nothing, its grid lines from the financial tables' option.
TEST_F(InfoFrameFormulaTest, TheChartAnalysisTableExportsOpensByF5AndDrawsTheFinancialGridLines) {
    ASSERT_NE(financial, nullptr);
    const auto [frame, page] = OpenChartTableOnTheFormula();
    ASSERT_NE(page, nullptr);
    CInfoModuleBaseTable* table = page->GetTable();
    ASSERT_NE(table, nullptr);
    // As with the expert page, the click decides which page the export command reaches.
    Click(table->m_hWnd, CPoint(10, 30));
    RunUntilIdle();
    ASSERT_EQ(frame->GetCurrentPage(), page) << "a click makes the tab the frame's page";

    ExportThroughFrame(frame, "finance.txt");
    const std::string written =
        platform::testing::ReadTestFile(platform::testing::InProgramFolder("finance.txt"));
    EXPECT_NE(written.find("A"), std::string::npos) << written;

    std::vector<std::string> opened;
    // Keeps the replaced hook in force to the end of the test. The hook notes the code and returns
    // null, so no real page opens.
    ServiceSet services;
    services.Fill(GetTableOpenHooks().openInstrumentPage,
                  [&](CWnd*, StockUserInfo* stock, const std::vector<StockUserInfo*>*, bool) -> CWnd* {
                      opened.push_back(CodeInfoToText(&stock->code).GetString());
                      return nullptr;
                  });
    // The keys go straight to the table, so its own key handling is tested and not the frame's
    // accelerators.
    table->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(opened.empty()) << "Enter opens nothing here";
    table->SendMessage(WM_KEYDOWN, VK_F5, 0);
    // The list was empty after Enter, so this one entry comes from F5 and also shows that F5
    // opened a single instrument.
    EXPECT_EQ(opened, std::vector<std::string>{"000001"});

    ZovSettingProperty* lines = GetPublicData()->FindSettingProperty(CInfoModuleBaseTable::kGridLineOption);
    ASSERT_NE(lines, nullptr);
    // The option is shared by the program, so its text is kept and put back. The check in between
    // is an EXPECT, which does not end the test on failure, so the restoring line still runs.
    const CString kept = lines->m_value;
    lines->m_value = "3,双向表格线";
    // The option's text starts with the number of the style, and the table reads the option when
    // asked, so the new value counts without a redraw.
    EXPECT_EQ(table->GetGridLineStyle(), kGridBothLines);
    lines->m_value = kept;
    frame->DestroyWindow();
}

TEST_F(InfoFrameFormulaTest, TheGraphPageChartsTheLastFinancialFormula) {
    ASSERT_NE(financial, nullptr);
    // Open is used here instead of OpenWithPages, which would overwrite this entry with 30779.
    app.WriteProfileInt("UserData", "LastView4", 30777);
    KeptInfoFrame* frame = Open();
    auto* graph = dynamic_cast<CViewGraphAnalyse*>(frame->GetPane(kPaneRightTop)->GetCurrentPageView());
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(graph->GetCurrentCut(), nullptr);
    EXPECT_EQ(graph->GetCurrentCut()->GetHelpText(), CString("[图形分析]"));
    // Set after the page has opened, so the chart must pick the name up when OpenTechAnalysis
    // runs.
    LastFinFormula() = "FINA";
    graph->OpenTechAnalysis(frame->GetCurrentStock(), 0);
    ASSERT_EQ(graph->IndicatorNames().GetSize(), 1);
    EXPECT_EQ(graph->IndicatorNames()[0], CString("FINA"));
    CString shown;
    // GetNext moves the position on, which is why the loop has no step of its own. The page holds
    // other objects too; the cast passes them over.
    for (POSITION pos = graph->GetObjectList()->GetHeadPosition(); pos != nullptr;)
        if (auto* pane = dynamic_cast<CCutTechAnalysis*>(graph->GetObjectList()->GetNext(pos)))
            pane->GetIndicatorList(0, &shown);
    EXPECT_NE(shown.Find("FINA"), -1) << shown.GetString();
    // The period is in the low byte of the flags, so the higher bits are masked off before the
    // comparison.
    EXPECT_EQ(graph->GetPageRecord()->flags & 0xFF, CInfoQuote::kDailyPeriod);
    frame->DestroyWindow();
}

} // namespace
