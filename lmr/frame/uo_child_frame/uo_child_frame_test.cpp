#include "common/config/page_load_flag.h"
#include "common/formula/uo_data_source.h"
#include "lmr/chart/drawing/figures/move_cost_settings.h"
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/chart/framework/uo_base_dc.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"

#include "common/stock/data_head.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/formula_calc_test_support.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/process_texts.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_request_switch.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_chat.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/controls/control_colors.h"
#include "common/controls/progress_dlg.h"
#include "common/formula/select_progress.h"
#include "common/formula/selection_conditions.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/splitter_wnd.h"
#include "platform/window/win_app.h"

#include <array>
#include <cstring>

using namespace views_testing;
using namespace platform::testing;

namespace {

// A page frame that logs the messages a test asks about.
class LoggedChildFrame : public CUOChildFrame {
public:
    // The entry is written before the message is handled, so the trace keeps the order of arrival
    // even when a handler sends further messages. A timer is logged when its id is the frame's own
    // address, which leaves out other timers; a command is logged by the low word, as the high
    // word holds the notification code.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The start message carries its own number in wParam, so a proper start reads "start1" and
        // one with another value "start0".
        if (message == messages::GetMainWindowMessage())
            trace.push_back("start" + std::to_string(wParam == message));
        else if (message == WM_TIMER && wParam == reinterpret_cast<WPARAM>(static_cast<CUOChildFrame*>(this)))
            trace.push_back("timer");
        else if (message == WM_COMMAND)
            trace.push_back("command" + std::to_string(LOWORD(wParam)));
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    Trace trace;
};

// A view of another kind (a browser page has no page commands).
class ForeignView : public CView {
    DECLARE_DYNCREATE(ForeignView)
public:
    // CView leaves OnDraw pure virtual, so a view that is to be created needs a body, even an
    // empty one.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(ForeignView, CView)

// A splitter that tells the ideal widths it was given.
class IdealSplitter : public CSplitterWnd {
public:
    // GetColumnInfo tells the current and the minimum width but not the ideal one, so this reads
    // the splitter's own column table. The column must exist, as the index is not checked.
    int IdealWidth(int column) const { return m_pColInfo[column].nIdealSize; }
};

class ChildFrameTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        // Lets the first frame of each test count as the first of the program again; without it
        // the colours, the services and the print objects would be set up in the first test alone.
        CUOChildFrame::ResetOncePerProcess();
        // A program started by an earlier test leaves its pages loaded: these frames start before
        // that, so a pane they make sends nothing to a store the test never opened.
        SetPageLoadComplete(0);
        // Filled before a frame is made, because the first frame starts the services.
        services.Fill(CUOChildFrame::SharedServicesStarter, [this](CUOChildFrame*) { ++servicesStarted; });
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    }
    void TearDown() override {
        // Destroying the main window takes the frames and views below it along, and this happens
        // before the base class tears down what they stand on.
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        WindowTest::TearDown();
    }
    // The frame is not deleted by the caller: an MFC frame deletes itself when its window is
    // destroyed. A test that closes a frame must not touch the pointer afterwards.
    LoggedChildFrame* Frame(CRect rect = CRect(0, 0, 600, 400)) {
        auto* frame = new LoggedChildFrame;
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that gives one back.
        EXPECT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, main));
        return frame;
    }
    // Like frames, MFC views delete themselves with their window. Each view made here has the same
    // child id, so a test that wants them found as splitter cells has to give them new ids.
    template <typename View> View* MakeView(CWnd* parent, CRect rect = CRect(0, 0, 200, 200)) {
        auto* view = new View;
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, 0xE900, nullptr));
        return view;
    }
    // A page whose current pane shows the instrument.
    CViewCutPage* PageShowing(CWnd* parent, StockUserInfo* stock) {
        auto* page = MakeView<CViewCutPage>(parent);
        panes.push_back(std::make_unique<StubPane>(CRect(0, 0, 10, 10), "pane"));
        page->AddObject(panes.back().get());
        page->SetCurrentCut(panes.back().get());
        page->SetCurrentStock(stock);
        return page;
    }

    CMDIFrameWnd* main = nullptr;
    int servicesStarted = 0;
    std::vector<std::unique_ptr<StubPane>> panes;
    ServiceSet services;
};

TEST_F(ChildFrameTest, TheFirstFrameGivesTheControlsTheColoursTheSettingsKeepForThem) {
    CPublicData* settings = GetPublicData();
    // Settings colours 71 and 72 feed the background and the text of table entry 6, and colour 61
    // the background of entry 1. The three values differ from one another, so a mixed-up pair
    // would show.
    ColorProperty* listBack = &settings->m_colors[71];
    ColorProperty* listText = &settings->m_colors[72];
    ColorProperty* editBack = &settings->m_colors[61];
    // The settings belong to the whole process, so the colours found here are kept and written
    // back at the end.
    const COLORREF saved[] = {listBack->colour, listText->colour, editBack->colour};
    listBack->colour = RGB(1, 2, 3);
    listText->colour = RGB(4, 5, 6);
    editBack->colour = RGB(7, 8, 9);
    Frame();
    ControlColorTable& table = GetControlColorTable();
    EXPECT_EQ(table.entries[6].crBack, RGB(1, 2, 3)) << "the list controls' pair";
    EXPECT_EQ(table.entries[6].crText, RGB(4, 5, 6));
    EXPECT_EQ(table.entries[1].crBack, RGB(7, 8, 9)) << "the edit boxes' pair";
    LOGBRUSH brush{};
    // GetObject gives 0 when it cannot read the brush, and the colour compared next would then be
    // the zero the struct began with.
    ASSERT_NE(::GetObject(table.entries[6].hBrush, sizeof brush, &brush), 0);
    EXPECT_EQ(brush.lbColor, RGB(1, 2, 3)) << "the brush follows its background";
    // Once per program: a later frame leaves the table as it is.
    listBack->colour = RGB(10, 11, 12);
    Frame();
    EXPECT_EQ(table.entries[6].crBack, RGB(1, 2, 3));
    listBack->colour = saved[0];
    listText->colour = saved[1];
    editBack->colour = saved[2];
    // The table is shared as well, and would otherwise carry the test's colours into later tests.
    table.ResetToSystemColours();
}

TEST_F(ChildFrameTest, ATakenNameKeepsItsFirstFrameAndARenameDropsTheOldName) {
    LoggedChildFrame* first = Frame();
    LoggedChildFrame* second = Frame();
    EXPECT_EQ(first->SetPageName("分时走势"), first);
    // SetPageName gives back the frame that holds the name afterwards. The second frame gets the
    // first one's address, which tells it that the name was taken.
    EXPECT_EQ(second->SetPageName("分时走势"), first);
    EXPECT_EQ(CUOChildFrame::FindFrameByPageName("分时走势"), first);
    // With a null frame the answer is null, not the present holder of the name.
    EXPECT_EQ(CUOChildFrame::RegisterPageName("分时走势", nullptr), nullptr);

    EXPECT_EQ(first->SetPageName("技术分析"), first);
    EXPECT_EQ(CUOChildFrame::FindFrameByPageName("分时走势"), nullptr);
    EXPECT_EQ(CUOChildFrame::FindFrameByPageName("技术分析"), first);
    // Destroying the frame takes its name out of the map, so the explicit removal below finds
    // nothing left and answers 0.
    first->DestroyWindow();
    EXPECT_EQ(CUOChildFrame::FindFrameByPageName("技术分析"), nullptr);
    EXPECT_EQ(CUOChildFrame::UnregisterPageName("技术分析"), 0);
}

TEST_F(ChildFrameTest, TheCurrentViewFollowsTheActiveViewByItsKind) {
    LoggedChildFrame* frame = Frame();
    auto* quote = MakeView<CViewCutPage>(frame);
    auto* inner = MakeView<CViewCutPage>(quote);
    frame->SetPageView(quote);
    EXPECT_EQ(frame->GetCurrentView(), quote);

    quote->SetContainerPage(1);
    quote->m_pInnerView = inner;
    // The page is now marked as a container with an inner view, so the frame answers with the
    // inner view although the outer one is active. FALSE keeps MFC from notifying the views of the
    // change.
    frame->SetActiveView(quote, FALSE);
    EXPECT_EQ(frame->GetCurrentView(), inner);
    EXPECT_EQ(frame->GetCurrentPage(), inner);

    auto* browser = MakeView<ForeignView>(frame);
    // The browser view sits directly in the frame, so there is no page above it to answer with and
    // both questions give null, even though a page view was set earlier.
    frame->SetActiveView(browser, FALSE);
    EXPECT_EQ(frame->GetCurrentView(), nullptr);
    EXPECT_EQ(frame->GetCurrentPage(), nullptr);

    // A table cell of a multi-chart page, which the frame's answers must reach through its page.
    auto* cell = MakeView<ForeignView>(inner);
    frame->SetActiveView(cell, FALSE);
    EXPECT_EQ(frame->GetCurrentView(), inner);
}

TEST_F(ChildFrameTest, AFrameWithoutAnActiveViewGoesOnWithItsPage) {
    LoggedChildFrame* frame = Frame();
    auto* page = MakeView<CViewCutPage>(frame);
    frame->SetMainPage(page, TRUE);
    // With no active view at all the main page answers, unlike the case of an active view of
    // another kind, where the answer is null.
    frame->SetActiveView(nullptr, FALSE);
    EXPECT_EQ(frame->GetCurrentView(), page);
    EXPECT_EQ(frame->GetCurrentPage(), page);
}

// Without its right bar a frame shows the right information panel in its own right column.
TEST_F(ChildFrameTest, TheRightInformationCommandHidesAndShowsTheRightColumnOfAFrameWithoutTheBar) {
    LoggedChildFrame* frame = Frame(CRect(0, 0, 600, 400));
    auto* splitter = new CSplitterWnd;
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    frame->SetSplitter(splitter);
    auto* page = MakeView<CViewCutPage>(splitter, CRect(0, 0, 300, 300));
    frame->SetMainPage(page, TRUE);
    CPublicData* settings = GetPublicData();
    // Both bits are raised first so that the frame counts its right column as shown, and the first
    // command therefore hides it.
    settings->SetOptionBits(kRightInfoShownOption | kRightInfoWantedOption, 0);
    const auto columnWidth = [&] {
        // The widths start at -1, so a value that was not filled in cannot pass for the 0 of a
        // hidden column.
        int width = -1, minimum = -1;
        splitter->GetColumnInfo(1, width, minimum);
        return width;
    };
    frame->SendMessage(WM_COMMAND, kRightInfoCommand);
    EXPECT_EQ(columnWidth(), 0) << "hidden";
    frame->SendMessage(WM_COMMAND, kRightInfoCommand);
    EXPECT_GT(columnWidth(), 0) << "shown again";
    // The option bits are program-wide settings, so they are cleared again for later tests.
    settings->ClearOptionBits(kRightInfoShownOption | kRightInfoWantedOption, 0);
}

TEST_F(ChildFrameTest, TheRightColumnShowsHidesAndComesBackAsRemembered) {
    LoggedChildFrame* frame = Frame(CRect(0, 0, 600, 400));
    EXPECT_EQ(frame->ToggleRightColumn(1, 0), 0) << "without a splitter there is no column";
    auto* splitter = new CSplitterWnd;
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    frame->SetSplitter(splitter);
    CRect client;
    frame->GetClientRect(&client);
    // Mode 1 shows the column, mode 0 hides it, and both are remembered; mode 2 goes by what was
    // remembered. After 0 the column is hidden, so another 0 and then a 2 answer 0. After 1 a 2
    // answers 1, although the column was already shown. The second step also answers 1 for a
    // visible column, because the choice is remembered for the first time there.
    const struct {
        int mode;
        int changed;
        bool shown;
    } steps[] = {
        {2, 1, true}, // a new frame shows the column
        {1, 1, true}, // remembered from now on
        {1, 0, true}, // already shown: nothing changes
        {0, 1, false}, {0, 0, false}, {2, 0, false}, {1, 1, true}, {2, 1, true},
    };
    // The steps share one frame and each starts from the state the step before left, so their
    // order matters.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.mode);
        EXPECT_EQ(frame->ToggleRightColumn(step.mode, 0), step.changed);
        int width = -1, minimum = -1;
        splitter->GetColumnInfo(1, width, minimum);
        EXPECT_EQ(width > 0, step.shown);
        // The right column's minimum drops to 0 along with its width when it is hidden and returns
        // to 100 when it is shown; the left column keeps its 100 throughout.
        EXPECT_EQ(minimum, step.shown ? 100 : 0);
        splitter->GetColumnInfo(0, width, minimum);
        EXPECT_EQ(minimum, 100);
    }
    int ideal = -1, minimum = -1;
    splitter->GetColumnInfo(1, ideal, minimum);
    // The last step left the column shown, and its width stays within 200 of the frame's 600.
    EXPECT_LE(ideal, 200);
    EXPECT_GT(ideal, 0);
}

TEST_F(ChildFrameTest, AMissingHelpFileIsOfferedAndWithoutAConnectionTheUserIsToldWhy) {
    LoggedChildFrame* frame = Frame();
    const struct {
        INT_PTR answer;
        std::vector<std::string> shown;
    } cases[] = {
        {IDNO, {"帮助文件不存在，是否下载？"}},
        {IDYES,
         {"帮助文件不存在，是否下载？",
          "由于没有连接服务器，无法完成此功能。\n请在保持连接的情况下使用此功能！"}},
    };
    for (const auto& c : cases) {
        ModalAnswers answers;
        // The first answer goes to the download question and the second to the notice about the
        // missing connection. After a No the notice does not come, and the second answer is left
        // over.
        answers.Return(platform::ModalKind::MessageBox, c.answer)
            .Return(platform::ModalKind::MessageBox, IDOK);
        frame->SendMessage(WM_COMMAND, kHelpTopicsCommand, 0);
        std::vector<std::string> shown;
        for (const platform::ModalRequest& request : answers.Requests()) {
            EXPECT_EQ(request.caption, "提示");
            shown.push_back(request.text);
        }
        EXPECT_EQ(shown, c.shown) << c.answer;
    }
    // Asking whether a connection is up makes the program's connection manager.
    platform::BringStatesToRest();
}

TEST_F(ChildFrameTest, TheSplitPagesFirstColumnTakesWhatTheOthersLeave) {
    // The frame is made narrower than the 200 the right column wants: at most 150 less 200 is
    // negative, and the first column's ideal width must come out as 0 and not below. Its minimum
    // of 300 is kept all the same.
    LoggedChildFrame* frame = Frame(CRect(0, 0, 150, 300));
    auto* splitter = new IdealSplitter;
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    frame->SetSplitter(splitter);
    frame->LayoutSplitter();
    int width = -1, minimum = -1;
    splitter->GetColumnInfo(0, width, minimum);
    EXPECT_EQ(splitter->IdealWidth(0), 0);
    EXPECT_EQ(minimum, 300);
    splitter->GetColumnInfo(1, width, minimum);
    EXPECT_EQ(splitter->IdealWidth(1), 200);
    EXPECT_EQ(minimum, 100);
}

TEST_F(ChildFrameTest, TheEditionNamesTheNewsAndWelcomeFiles) {
    const CString settings = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
    Frame();
    EXPECT_EQ(DynNewsIniName(), CString("dynnews.ini"));
    EXPECT_EQ(WelcomePageName(), CString("welcome.htm"));
    ::WritePrivateProfileString("VersionInfo", "VerName", "A1", settings);
    // The edition name was written after the first frame was made. A new frame is needed to pick
    // it up, since the names are worked out when a frame is created: "A1" then goes in front of
    // the extension, after an underscore.
    Frame();
    EXPECT_EQ(DynNewsIniName(), CString("dynnews_A1.ini"));
    EXPECT_EQ(WelcomePageName(), CString("welcome_A1.htm"));
}

TEST_F(ChildFrameTest, EveryNewFrameTakesTheChipSettingsTheUserStored) {
    WriteTestFile("Setting\\Quillmere.ini", "");
    CWinApp program{"测试"};
    // MFC frees the profile name when the program object goes, so the replacement has to come from
    // malloc, as strdup's does, and the old name is freed here by hand.
    std::free(const_cast<char*>(program.m_pszProfileName));
    program.m_pszProfileName = strdup("Setting\\Quillmere.ini");
    // A copy and not the pointer, because loading overwrites the shared settings and the old
    // values are needed to put them back.
    const MoveCostData defaults = *GetMoveCostGlobal();
    MoveCostData stored = defaults;
    stored.mode = 2;
    stored.daysAfter[2] = 35;
    program.WriteProfileBinary("UserData", "MoveCostData", reinterpret_cast<LPBYTE>(&stored), sizeof stored);
    Frame();
    // The result is taken before the shared settings are restored and checked afterwards, so a
    // failed check does not leave the changed values behind.
    const bool loaded = std::memcmp(GetMoveCostGlobal(), &stored, sizeof stored) == 0;
    *GetMoveCostGlobal() = defaults;
    EXPECT_TRUE(loaded);
    EXPECT_NE(GetMoveCostParam(10), nullptr) << "the bands are coloured for the new frame";
}

TEST_F(ChildFrameTest, TheChipIconsOpenTheSettingsOrChooseOneForm) {
    int opened = 0;
    const CommandRunnerHandle settings =
        RegisterCommandRunner(kMoveCostSettingsCommand, [&](const CommandContext&) {
            ++opened;
            return CommandResult::Taken;
        });
    LoggedChildFrame* frame = Frame();
    IndicatorLineDef none;
    // The third number is the running total of openings. Selectors 57, 58 and 59 each choose a
    // form and open nothing. Selector 27 opens the settings unless bit 0x800000 is on: it does so
    // at first with no bit set (1), not after 57 (still 1), and again after 58 (2).
    const struct {
        int selector;
        DWORD formBits;
        int opened;
    } cases[] = {{27, 0, 1},         {57, 0x800000, 1},  {27, 0x800000, 1},
                 {58, 0x1000000, 1}, {27, 0x1000000, 2}, {59, 0x2000000, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(frame->OnObjectCommand(kDayTrendCommand, c.selector, none), 1) << c.selector;
        if (c.selector != 27) {
            // The three form bits exclude one another: after a choice its own bit is on and the
            // other two are off.
            for (DWORD form : {0x800000u, 0x1000000u, 0x2000000u})
                EXPECT_EQ(GetPublicData()->TestOptionBits(form, 0), form == c.formBits ? 1 : 0) << c.selector;
        }
        EXPECT_EQ(opened, c.opened) << c.selector << " with the plain form off: " << !(c.formBits & 0x800000);
    }
    // 0x3800000 is 0x800000, 0x1000000 and 0x2000000 together, so all three forms are switched off
    // again.
    GetPublicData()->ClearOptionBits(0x3800000, 0);
}

TEST_F(ChildFrameTest, OnlyTheFirstFrameStartsTheServicesButEveryFrameKeepsItsTimer) {
    // Made before the frames, so that their timers run by this clock and not by real time.
    FakeClock clock;
    // Drops a pen or brush an earlier test may have left; otherwise the first frame would not be
    // seen to make them.
    DestroyPrintObjects();
    LoggedChildFrame* first = Frame();
    // Read between the two frames: the pen must exist after the first, and the same pointer after
    // the second shows that it was not made anew.
    CPen* ink = GetPrintPen();
    LoggedChildFrame* second = Frame();
    EXPECT_EQ(servicesStarted, 1);
    ASSERT_NE(ink, nullptr) << "the first frame makes the print ink";
    EXPECT_EQ(GetPrintPen(), ink) << "and later frames share it";
    LOGPEN pen{};
    ASSERT_TRUE(ink->GetLogPen(&pen));
    EXPECT_EQ(pen.lopnColor, kPrintInkColor);
    LOGBRUSH paper{};
    ASSERT_NE(GetPrintBrush(), nullptr);
    ASSERT_TRUE(GetPrintBrush()->GetLogBrush(&paper));
    EXPECT_EQ(paper.lbColor, kPrintBackColor);
    EXPECT_EQ(first->trace, (Trace{"start1"}));
    EXPECT_TRUE(second->trace.empty());
    // Exactly one timer period passes, so each frame logs one tick. The start message stands in
    // the first frame's trace alone.
    AdvanceClock(clock, CUOChildFrame::kFrameTimerMillis);
    EXPECT_EQ(first->trace, (Trace{"start1", "timer"}));
    EXPECT_EQ(second->trace, (Trace{"timer"}));
    DestroyPrintObjects();
}

TEST_F(ChildFrameTest, TheCaptionCannotBeSetAndSomeMessagesAnswerNothing) {
    LoggedChildFrame* frame = Frame();
    EXPECT_EQ(frame->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("别的标题")), 0);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, CString("页面"));
    // The parameters are not zero, so the answer of 0 is not just an echo of what was sent.
    for (UINT message : {messages::InitDataMessage(), messages::DownloadDataOtherMessage(),
                         messages::MenuSelectMessage(), messages::StatusBarSendParentMessage()})
        EXPECT_EQ(frame->SendMessage(message, 1, 2), 0);
    // Print commands without an active view do nothing.
    frame->SendMessage(WM_COMMAND, 57607, 0);
    frame->SendMessage(WM_COMMAND, 57609, 0);
}

TEST_F(ChildFrameTest, APageFrameClosesOnlyWhileTheProgramShutsDown) {
    LoggedChildFrame* frame = Frame();
    frame->SendMessage(WM_CLOSE, 0, 0);
    ASSERT_TRUE(::IsWindow(frame->m_hWnd));
    SetProgramClosing(TRUE);
    // The handle is copied beforehand, because the frame object goes together with its window and
    // its m_hWnd can no longer be read after the close.
    const HWND window = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE, 0, 0);
    SetProgramClosing(FALSE);
    EXPECT_FALSE(::IsWindow(window));
}

// Its name stays while the program shuts down, but not past the frame: a later look at the map
// (a template change redraws every named frame) never meets a closed one.
TEST_F(ChildFrameTest, AFrameClosedWhileTheProgramShutsDownLeavesTheMapOfNamedFrames) {
    LoggedChildFrame* frame = Frame();
    frame->SetPageName("关闭页");
    SetProgramClosing(TRUE);
    frame->SendMessage(WM_CLOSE, 0, 0);
    SetProgramClosing(FALSE);
    EXPECT_EQ(CUOChildFrame::FindFrameByPageName("关闭页"), nullptr);
    // The map is counted as well as searched, since a name left behind with a null frame would
    // also make the search answer null.
    EXPECT_EQ(GetPageFrameMap().count("关闭页"), 0u);
}

TEST_F(ChildFrameTest, TheCurrentStockIsTheLastOneAPageShowed) {
    LoggedChildFrame* frame = Frame();
    EXPECT_EQ(frame->GetCurrentStock(), nullptr);
    StockUserInfo stock;
    CViewCutPage* page = PageShowing(frame, &stock);
    frame->SetPageView(page);
    EXPECT_EQ(frame->GetCurrentStock(), page->GetCurrentStock(0));
    StockUserInfo* shown = frame->GetCurrentStock();
    // The page is taken away and destroyed, yet the frame goes on giving the instrument it gave
    // before, the very same pointer.
    frame->SetPageView(nullptr);
    page->DestroyWindow();
    EXPECT_EQ(frame->GetCurrentStock(), shown);
    // Starts at 9 so that the 0 found afterwards is known to be written by the call: without a
    // page there is no request, and its length is set to nothing.
    int length = 9;
    EXPECT_EQ(frame->MakePageRequest(nullptr, 1, &length, 0, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(length, 0);
}

TEST_F(ChildFrameTest, TheSplitPagesCodeRequestNamesEachCodeOnce) {
    LoggedChildFrame* frame = Frame();
    frame->SetPageId(static_cast<int>(kSplitPageId));
    StockUserInfo stock;
    stock.code.market = 0x1101;
    std::memcpy(stock.code.code, "600000", 6);
    // Two units show the same instrument, so a request built unit by unit would name 600000 twice;
    // the packet below holds it once.
    for (int i = 0; i < 2; ++i) {
        auto* unit = MakeView<CUOSplitViewBase>(frame);
        // A unit shows the page it holds behind its tab.
        unit->AdoptView(PageShowing(unit, &stock), "");
        frame->AddSplitView(unit);
    }
    AskPacketList packets;
    std::vector<int> lengths;
    EXPECT_EQ(frame->BuildSplitCodeRequest(7, &packets, &lengths), 0);
    ASSERT_EQ(packets.size(), 1u);
    // The last 8 of the 28 bytes are the code: market 0x1101 with its low byte first, as 01 11,
    // then the six characters 600000. The 20 bytes before them are the head.
    const std::vector<BYTE> expected{0x10, 0x0A, 0, 1 << 2, 3, 0, 0,    0,    0x3F, 0,   0,   0,   1,   0,
                                     0,    0,    1, 0,      3, 0, 0x01, 0x11, '6',  '0', '0', '0', '0', '0'};
    EXPECT_EQ(packets[0], expected);
    EXPECT_EQ(lengths, std::vector<int>{28});
}

TEST_F(ChildFrameTest, TheMiniWindowsInstrumentsJoinOnlyTheFrameRequestsAndOnlyWhenMissing) {
    LoggedChildFrame* frame = Frame();
    StockUserInfo shown, extra;
    std::memcpy(shown.code.code, "600000", 6);
    std::memcpy(extra.code.code, "000001", 6);
    CViewCutPage* page = PageShowing(frame, &shown);
    frame->SetPageView(page);
    panes.back()->askTag = 5;
    auto* mini = MakeView<CViewCutPage>(frame);
    // One instrument is already in the list asked for and one is not, so the test can tell joining
    // from doubling.
    std::vector<StockUserInfo*> miniStocks{&shown, &extra};
    StockLinkParam record{};
    mini->SetStockList(&record, &miniStocks, 0);
    SetMiniWindowView(mini);

    std::vector<StockUserInfo*> stocks{&shown};
    AskPacketList packets;
    std::vector<int> lengths;
    // The mini window is already set, yet the view requests leave its instruments out and make one
    // packet. The frame requests that follow answer 2 and append the missing instrument to the
    // caller's list.
    EXPECT_EQ(frame->CollectViewRequests(&stocks, 1, &packets, &lengths), 1);
    EXPECT_EQ(packets.size(), 1u);
    EXPECT_EQ(frame->CollectFrameRequests(&stocks, 1, &packets, &lengths), 2);
    EXPECT_EQ(stocks.back(), &extra);
    // The mini window is kept outside the frame, so the pointer is cleared before TearDown
    // destroys the view.
    SetMiniWindowView(nullptr);
}

TEST_F(ChildFrameTest, PageDataIsNotRequestedWhileAPageLoadsAndTheRefreshFlagAlwaysDrops) {
    LoggedChildFrame* frame = Frame();
    Trace trace;
    CViewCutPage* page = PageShowing(frame, nullptr);
    panes.back()->trace = &trace;
    frame->SetPageView(page);
    {
        // The pause lasts as long as this object, so requests are let through again once the
        // braces close.
        PageLoadRequestPause loading;
        frame->RequestPageData();
        EXPECT_TRUE(trace.empty());
    }
    frame->RequestPageData();
    EXPECT_EQ(trace, (Trace{"pane:request"}));
    // The flag must be down after a request too; left up, it would tell the rest of the program
    // that a refresh is still under way.
    EXPECT_FALSE(IsRefreshingAll());
}

TEST_F(ChildFrameTest, OpeningAPageSwitchForAnInstrumentIsTheMenuCommand) {
    LoggedChildFrame* frame = Frame();
    frame->SetPageView(PageShowing(frame, nullptr));
    // Creating the frame has already logged its start message, which would spoil the comparison of
    // the two command entries.
    frame->trace.clear();
    const int command = 27000;
    const LRESULT viaMenu = frame->SendMessage(WM_COMMAND, command, 0);
    // Opening gives the menu's answer and logs the same entry, so the call goes through
    // WM_COMMAND. A null command is answered with 0 and adds no entry to compare.
    const int viaOpen = frame->OpenCommandForStock(&command, nullptr, 0, nullptr);
    EXPECT_EQ(viaOpen, viaMenu);
    EXPECT_EQ(frame->trace, (Trace{"command27000", "command27000"}));
    EXPECT_EQ(frame->OpenCommandForStock(nullptr, nullptr, 0, nullptr), 0);
}

// A split unit that logs the refreshes and the activation notices it is given.
class LoggedUnit : public CUOSplitViewBase {
public:
    // The base class is not called, so the unit draws nothing and leaves just its entry.
    void RedrawAll(UINT a, void*) override { trace->push_back(name + ":redraw" + std::to_string(a)); }
    void OnFrameActivate(int how) override { trace->push_back(name + ":activate" + std::to_string(how)); }
    std::string name;
    Trace* trace = nullptr;
};

class FrameViewsTest : public ChildFrameTest {
protected:
    // The trace is attached after the window is created, so neither a redraw nor an activation may
    // reach the unit before that: the pointer is still null then.
    LoggedUnit* Unit(CWnd* parent, const std::string& name) {
        auto* unit = MakeView<LoggedUnit>(parent);
        unit->name = name;
        unit->trace = &trace;
        return unit;
    }
    // Shared by the units of a test, so the order between units can be read from it, and not just
    // the order within one.
    Trace trace;
};

TEST_F(FrameViewsTest, ThePaneHistoryKeepsEveryEarlierPaneButNotARepeat) {
    LoggedChildFrame* frame = Frame();
    auto* a = MakeView<CViewCutPage>(frame);
    auto* b = MakeView<CViewCutPage>(frame);
    EXPECT_EQ(frame->ActivatePane(a), 1);
    frame->SetActivePane(b);
    // The repeat must not enter the history. If it did, the latest earlier pane would be b itself
    // and not a.
    frame->SetActivePane(b);
    EXPECT_EQ(frame->GetActivePane(), b);
    EXPECT_EQ(frame->GetActiveView(), b);
    EXPECT_EQ(frame->GetRecentPane(0), a);
    EXPECT_EQ(frame->GetRecentPane(1), nullptr);
    // Going back to a puts b in front of it: index 0 counts from the latest earlier pane, and a,
    // left once before, stays at index 1.
    frame->SetActivePane(a);
    EXPECT_EQ(frame->GetRecentPane(0), b);
    EXPECT_EQ(frame->GetRecentPane(1), a);
    // A pane that went is never handed out again.
    b->DestroyWindow();
    // The place of the destroyed pane answers null; the older entry does not move up to index 0.
    EXPECT_EQ(frame->GetRecentPane(0), nullptr);
}

TEST_F(FrameViewsTest, OnlyAViewInsideTheFrameBecomesItsActiveView) {
    LoggedChildFrame* frame = Frame();
    LoggedChildFrame* other = Frame();
    auto* own = MakeView<CViewCutPage>(frame);
    auto* foreign = MakeView<CViewCutPage>(other);
    frame->SetActiveViewEx(own, FALSE);
    // The view belongs to the other frame, so the call is ignored and the earlier view stays
    // active.
    frame->SetActiveViewEx(foreign, FALSE);
    EXPECT_EQ(frame->GetActiveView(), own);
    frame->SetActivePane(own);
    frame->SetActiveViewEx(nullptr, FALSE);
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    EXPECT_EQ(frame->GetActivePane(), nullptr) << "a view that stops being active stops being the pane";
    frame->SetActiveViewRaw(own);
    EXPECT_EQ(frame->GetActiveView(), own);
}

// Counts the notices of another view's activation the chat room's window gets.
class ChatRoomStandIn : public CWnd {
public:
    explicit ChatRoomStandIn(int* told) : told(told) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Counted and then still handed on, so the window treats the message like any other. The
        // counter belongs to the test and must outlive the window.
        if (message == CViewChat::kOtherViewActiveMessage)
            ++*told;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int* told;
};

TEST_F(FrameViewsTest, TheChatPageHearsWhenAnotherViewOfAFrameBecomesActive) {
    int told = 0;
    const ServiceHandle chatWindowMaker =
        ChatWindowMaker.Fill([&told](CWnd* parent, const RECT& rect) -> std::unique_ptr<CWnd> {
            auto window = std::make_unique<ChatRoomStandIn>(&told);
            window->Create(nullptr, "聊天", WS_CHILD, rect, parent, 1);
            return window;
        });
    LoggedChildFrame* frame = Frame();
    auto* chat = MakeView<CViewChat>(frame);
    // Called by hand, because the view was created directly and nothing else here runs its first
    // update.
    chat->OnInitialUpdate();
    auto* other = MakeView<CViewCutPage>(frame);
    frame->SetActiveViewEx(other, FALSE);
    EXPECT_EQ(told, 1);
    frame->SetActiveViewEx(chat, FALSE);
    EXPECT_EQ(told, 1) << "the chat page itself";
    frame->SetActiveViewEx(MakeView<CViewCutPage>(Frame()), FALSE);
    EXPECT_EQ(told, 1) << "a view of another frame changes nothing";
    // Destroyed while the counter still exists; left to TearDown, the room window would outlast
    // the local variable it points to.
    chat->DestroyWindow();
}

TEST_F(FrameViewsTest, ActivatingAPaneOfTheSplitPageTellsEverySplitView) {
    LoggedChildFrame* frame = Frame();
    frame->SetPageId(static_cast<int>(kSplitPageId));
    LoggedUnit* left = Unit(frame, "left");
    LoggedUnit* right = Unit(frame, "right");
    frame->AddSplitView(left);
    frame->AddSplitView(right);
    // Both units hear of it with the value 2, the one activated and the other alike, in the order
    // in which they were added.
    frame->SetActivePane(left);
    EXPECT_EQ(trace, (Trace{"left:activate2", "right:activate2"}));
    // Without split views the page holding the pane hears that it has the focus.
    LoggedChildFrame* single = Frame();
    single->SetPageId(static_cast<int>(kSplitPageId));
    LoggedUnit* holder = Unit(single, "holder");
    trace.clear();
    // The pane sits inside the holder, and no split view was added to this frame, so the notice
    // goes to the holder, with 1 in place of 2.
    single->SetActivePane(MakeView<CViewCutPage>(holder));
    EXPECT_EQ(trace, (Trace{"holder:activate1"}));
}

TEST_F(FrameViewsTest, TheRightAndTheCurrentPageTakeTheRefreshAndEverySplitViewRepaints) {
    LoggedChildFrame* frame = Frame();
    auto* splitter = new CSplitterWnd;
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    frame->SetSplitter(splitter);
    // A splitter finds its panes by child id, so each unit is given the id of its cell. With the
    // id from MakeView neither would be found, and there would be no right page.
    LoggedUnit* left = Unit(splitter, "left");
    ::SetWindowLongPtr(left->m_hWnd, GWLP_ID, splitter->IdFromRowCol(0, 0));
    LoggedUnit* right = Unit(splitter, "right");
    ::SetWindowLongPtr(right->m_hWnd, GWLP_ID, splitter->IdFromRowCol(0, 1));
    EXPECT_EQ(frame->GetRightPage(), right);
    // The left unit becomes the current page. The refresh goes to the right page first and then to
    // the current one; if the right unit were active, the trace could not tell the two roles
    // apart.
    frame->SetActiveView(left, FALSE);
    EXPECT_EQ(frame->SendRefreshToPages(), 0);
    EXPECT_EQ(trace, (Trace{"right:redraw28704", "left:redraw28704"}));
    trace.clear();
    frame->AddSplitView(left);
    frame->AddSplitView(right);
    // The repaint follows the list of split views in the order they were added, and passes 0 where
    // the refresh passed 28704.
    EXPECT_EQ(frame->RedrawAllViews(), 0);
    EXPECT_EQ(trace, (Trace{"left:redraw0", "right:redraw0"}));
    EXPECT_EQ(frame->GetTopLevelPage(), nullptr)
        << "the split units sit in the splitter, not under the frame";
}

// A multi-chart page that tells how it was asked to lay itself out.
class MultiChartPage : public CViewCutPage {
public:
    int BuildMultiChartLayout(CRuntimeClass*, int command, const StockLinkParam* record,
                              const std::vector<StockUserInfo*>*, const void*) override {
        // A null record is noted as -1, so a layout without a record cannot be taken for one of a
        // real kind. The 7 returned lets the caller check that the page's answer comes back
        // unchanged.
        asked.push_back({command, record != nullptr ? record->type : -1});
        return 7;
    }
    std::vector<std::array<int, 2>> asked;
};

TEST_F(ChildFrameTest, BothMultiChartCommandsLayTheCurrentPageOutForTheRecord) {
    LoggedChildFrame* frame = Frame();
    auto* page = MakeView<MultiChartPage>(frame);
    frame->SetPageView(page);
    StockLinkParam own{};
    own.type = 4;
    page->SetPageRecord(&own);
    StockLinkParam target{};
    target.type = 3;
    // Both commands reach the page as 29856, so the page needs to know just one of them; the
    // target's type 3 goes along.
    for (int command : {29856, 29857})
        EXPECT_EQ(frame->OpenCommandForStock(&command, &target, 5, nullptr), 7);
    const int command = 29857;
    // Without a target the page's own record, of type 4, takes its place, which gives the third
    // entry {29856, 4}.
    EXPECT_EQ(frame->OpenCommandForStock(&command, nullptr, 6, nullptr), 7);
    EXPECT_EQ(page->asked, (std::vector<std::array<int, 2>>{{29856, 3}, {29856, 3}, {29856, 4}}));
}

TEST_F(ChildFrameTest, AnInstrumentCommandShowsTheRequestedCodeInThePagesOwnRecord) {
    RegisterDemoMarkets();
    LoggedChildFrame* frame = Frame();
    CViewCutPage* page = PageShowing(frame, nullptr);
    frame->SetPageView(page);
    StockLinkParam own{};
    own.type = 4;
    page->SetPageRecord(&own);
    PageOpenParam request{};
    request.code.market = 0x1101;
    std::memcpy(request.code.code, "600000", 6);
    std::memcpy(request.name, "浦发", 5);
    StockLinkParam target{};
    // Type 9 differs from the page's own 4, so the check below shows that the code is taken over
    // and the kind of the target record is not.
    target.type = 9;
    const int command = 30100;
    EXPECT_EQ(frame->OpenCommandForStock(&command, &target, 0, &request), 1);
    EXPECT_EQ(page->GetPageRecord()->type, 4) << "the page keeps its own record kind";
    EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), "600000");
    // Opening clears the name in the caller's request, so the same request does not count as a
    // named one a second time.
    EXPECT_FALSE(request.HasName()) << "the request is used up";
    // Without a request the first index code that exists is shown.
    EXPECT_EQ(frame->OpenCommandForStock(&command, &target, 0, nullptr), 1);
    EXPECT_EQ(std::string(page->GetPageRecord()->code.code, 6), "000001");
    FreeAllBourseInfo();
}

} // namespace

namespace {

// What the library's stock-selection window received.
std::vector<std::pair<WPARAM, LPARAM>> g_selectionWindowLog;
// Logs the calculation message and leaves the rest to the default procedure, which a window needs
// even to be created. The log is global because a window procedure is a plain function with no
// object to write to; SetUp empties it.
LRESULT CALLBACK SelectionWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != messages::CompileDataMessage())
        return DefWindowProc(hwnd, message, wParam, lParam);
    g_selectionWindowLog.emplace_back(wParam, lParam);
    return 0;
}

class FrameCalculationTest : public ChildFrameTest {
protected:
    void SetUp() override {
        ChildFrameTest::SetUp();
        calculation = FormulaCalculator.Fill(calculator);
        g_selectionWindowLog.clear();
    }
    void TearDown() override {
        // The progress window and the two slots belong to the process. They are closed and emptied
        // before the base class destroys the windows, so the next test does not start with
        // pointers into this one.
        CloseCalculationProgress();
        StockSelectionWindowSlot() = nullptr;
        SelectionGridSlot() = nullptr;
        ChildFrameTest::TearDown();
    }
    // The message is sent and not posted, so the handler's result comes straight back and data may
    // point to a local variable.
    LRESULT Ask(CWnd* frame, WPARAM kind, const void* data) {
        return frame->SendMessage(messages::CompileDataMessage(), kind, reinterpret_cast<LPARAM>(data));
    }
    frame_testing::RecordingCalculator calculator;
    StockPickRequest request;
    // Declared after calculator and so released first: the service does not point to a calculator
    // that has gone.
    ServiceHandle calculation;
};

TEST_F(FrameCalculationTest, ASelectionStartsReportingToTheFrame) {
    LoggedChildFrame* frame = Frame();
    ModalAnswers modals;
    // The four kinds are treated alike: the calculator gets the very request that was sent, and
    // the frame's window as the place to report to.
    for (WPARAM kind : {29864, 29865, 29866, 29868}) {
        EXPECT_EQ(Ask(frame, kind, &request), 1) << kind;
        EXPECT_EQ(calculator.started.back(), &request);
        EXPECT_EQ(calculator.reportTo, frame->m_hWnd);
    }
    EXPECT_EQ(Ask(frame, 29864, nullptr), 0) << "no request";
    // Still four, so the null request was turned away before it reached the calculator.
    EXPECT_EQ(calculator.started.size(), 4u);

    // With -1 the calculator says that it did not start because a run is under way. The frame
    // answers 0 and shows no message box.
    calculator.answer = -1;
    EXPECT_EQ(Ask(frame, 29864, &request), 0) << "a calculation runs";
    EXPECT_TRUE(modals.Requests().empty());

    calculation.Reset();
    EXPECT_EQ(Ask(frame, 29864, &request), 0) << "no calculator";
    // With no calculator the stop has nowhere to go and must do no harm; after the refill the same
    // message counts one stop.
    Ask(frame, 9, nullptr);
    EXPECT_EQ(calculator.stops, 0);
    calculation = FormulaCalculator.Fill(calculator);
    EXPECT_EQ(Ask(frame, 9, nullptr), 0);
    EXPECT_EQ(calculator.stops, 1);
}

TEST_F(FrameCalculationTest, AFormulasSecondPeriodIsAskedOfTheCurrentKLinePane) {
    RegisterDemoMarkets();
    LoggedChildFrame* frame = Frame();
    EXPECT_EQ(Ask(frame, 82, ""), 0) << "no page";
    // The two kinds differ in their answer for nothing: 82 gives 0, but 83 gives -1, as 0 could be
    // a session.
    EXPECT_EQ(Ask(frame, 83, ""), -1);

    CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
    StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
    ASSERT_NE(stock, nullptr);
    CViewCutPage* page = MakeView<CViewCutPage>(frame);
    frame->SetPageView(page);
    // A real K-line pane takes the place of the stub, because it is the pane's own data source
    // that is asked for the second period.
    auto pane = std::make_unique<CCutTechAnalysis>(RECT{0, 0, 300, 200}, page, stock, 1, 6, 0, 0, nullptr);
    page->SetCurrentCut(pane.get());
    EXPECT_EQ(Ask(frame, 83, ""), -1) << "no formula asked for another period";

    // A formula importing the week of the pane's own instrument.
    AimBarSource(pane->GetDataSource(), stock->code, 6);
    pane->GetDataSource()->SetOtherPeriod(11);
    const int session = pane->GetReferenceFirstSession();
    // -1 is also the answer for nothing found, so the comparison below proves something only when
    // the pane itself has a session.
    ASSERT_NE(session, -1);
    EXPECT_EQ(Ask(frame, 83, ""), session);
    // The pane holds its set back while one is pending, so the mark it sets stays to be seen.
    pane->m_bRequestPending = 1;
    // Cleared by hand so that the 1 read afterwards can come only from the message.
    pane->m_bRefInstrument = 0;
    EXPECT_EQ(Ask(frame, 82, ""), 0);
    EXPECT_EQ(pane->m_bRefInstrument, 1);

    // The page lets go of the pane before it is deleted, and the pane goes before the instrument
    // it points to is freed.
    page->SetCurrentCut(nullptr);
    pane.reset();
    FreeAllBourseInfo();
}

TEST_F(FrameCalculationTest, AnEmptyRangeIsToldUnlessTheRequestAsksForSilence) {
    LoggedChildFrame* frame = Frame();
    // With -2 the calculator says that the range holds no instruments. Unlike -1, this is told to
    // the user, unless the request asks for quiet.
    calculator.answer = -2;
    {
        ModalAnswers modals;
        EXPECT_EQ(Ask(frame, 29864, &request), 0);
        ASSERT_EQ(modals.Requests().size(), 1u);
        EXPECT_EQ(modals.Requests()[0].kind, platform::ModalKind::MessageBox);
        EXPECT_EQ(modals.Requests()[0].text, "股票范围里没有股票列表，不能选股！");
    }
    request.quietWhenEmpty = 1;
    ModalAnswers quiet;
    EXPECT_EQ(Ask(frame, 29866, &request), 0);
    EXPECT_TRUE(quiet.Requests().empty());
}

TEST_F(FrameCalculationTest, APickingRunWaitsInAWindowThatCountsItsStepsAndStopsTheRun) {
    LoggedChildFrame* frame = Frame();
    ModalAnswers modals;
    // The first kind starts a run like the others but opens no progress window, so it comes before
    // the loop, while none is there yet.
    ASSERT_EQ(Ask(frame, 29864, &request), 1);
    EXPECT_EQ(CalculationProgress(), nullptr) << "the comprehensive selection shows no window";
    for (WPARAM kind : {29865, 29866, 29868}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(Ask(frame, kind, &request), 1);
        ASSERT_NE(CalculationProgress(), nullptr);
        EXPECT_TRUE(::IsWindowVisible(CalculationProgress()->m_hWnd));
    }
    // Taken after the loop, so it is the window of the last run started; the messages below go to
    // it.
    HWND window = CalculationProgress()->m_hWnd;
    auto status = [&] {
        char text[64] = {};
        ::GetDlgItemText(window, CProgressDlg::kStatusLine, text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(status(), "进行中...");

    SelectProgress step;
    step.total = 100;
    step.done = 25;
    EXPECT_EQ(Ask(frame, 17, &step), 0);
    EXPECT_EQ(status(), "进行中: 25 / 100");
    // With a total of 0 the line is left as it was and does not turn into "25 / 0".
    step.total = 0;
    Ask(frame, 17, &step);
    EXPECT_EQ(status(), "进行中: 25 / 100") << "no total, no change";

    // The user's Stop is warned of incomplete picks; No keeps the run.
    modals.Return(platform::ModalKind::MessageBox, IDNO);
    ::SendMessage(window, WM_COMMAND, IDCANCEL, 0);
    ASSERT_EQ(modals.Requests().size(), 1u);
    EXPECT_EQ(modals.Requests()[0].caption, "提示");
    EXPECT_TRUE(::IsWindow(window));
    EXPECT_EQ(calculator.stops, 0);

    // Closed from outside: no question, the run is told to stop and the window goes.
    EXPECT_EQ(Ask(frame, 72, nullptr), 1);
    EXPECT_EQ(modals.Requests().size(), 1u);
    EXPECT_EQ(calculator.stops, 1);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(CalculationProgress(), nullptr);
    // The first 72 closed the window and answered 1; with none left to close the answer is 0.
    EXPECT_EQ(Ask(frame, 72, nullptr), 0);

    for (WPARAM closing : {5, 18}) {
        SCOPED_TRACE(closing);
        // Each round needs a run of its own, since the message before it closed the window.
        ASSERT_EQ(Ask(frame, 29865, &request), 1);
        ASSERT_NE(CalculationProgress(), nullptr);
        Ask(frame, closing, nullptr);
        EXPECT_EQ(CalculationProgress(), nullptr);
    }
}

TEST_F(FrameCalculationTest, ACalculationTheLibraryStartsWaitsInTheWindowUnlessItDidNotStart) {
    LoggedChildFrame* frame = Frame();
    ASSERT_EQ(Ask(frame, 16, &request), 1);
    EXPECT_EQ(calculator.started.back(), &request);
    EXPECT_EQ(calculator.reportTo, frame->m_hWnd);
    ASSERT_NE(CalculationProgress(), nullptr);
    char text[64] = {};
    ::GetDlgItemText(CalculationProgress()->m_hWnd, CProgressDlg::kStatusLine, text, sizeof text);
    EXPECT_STREQ(text, "进行中...");

    // A null request starts nothing and takes away the window of the earlier run. A start refused
    // with -1 leaves no window either.
    EXPECT_EQ(Ask(frame, 16, nullptr), 0);
    EXPECT_EQ(CalculationProgress(), nullptr) << "no request: the window shown goes";
    calculator.answer = -1;
    EXPECT_EQ(Ask(frame, 16, &request), 0);
    EXPECT_EQ(CalculationProgress(), nullptr);
}

TEST_F(FrameCalculationTest, ResultsAndTheEndReachALiveSelectionWindowOnly) {
    LoggedChildFrame* frame = Frame();
    // The record's contents are the window's business; the frame passes its address on.
    int progress[9] = {};
    EXPECT_EQ(Ask(frame, 4, &progress), 0) << "no selection window yet";
    HWND window = CreateHiddenLoggingWindow("StockSelectionWindow", SelectionWindowProc);
    ASSERT_NE(window, nullptr);
    CWnd picking;
    picking.Attach(window);
    StockSelectionWindowSlot() = &picking;
    // Kinds 4 and 5 go on with the same kind and the same lParam, whether that is an address or a
    // plain number. Kind 3 is not passed on, so the log holds two entries.
    Ask(frame, 4, &progress);
    frame->SendMessage(messages::CompileDataMessage(), 5, 0x0100);
    Ask(frame, 3, &progress);
    const std::vector<std::pair<WPARAM, LPARAM>> expected = {{4, reinterpret_cast<LPARAM>(&progress)},
                                                             {5, 0x0100}};
    EXPECT_EQ(g_selectionWindowLog, expected);

    // Detached before the window is destroyed. The slot still points to the object, but its handle
    // is now null, and the message sent next must be dropped rather than delivered.
    picking.Detach();
    DestroyWindow(window);
    Ask(frame, 5, nullptr);
    EXPECT_EQ(g_selectionWindowLog.size(), 2u) << "dropped for a window that has gone";
}

} // namespace

namespace {

TEST_F(FrameCalculationTest, TheSelectionReportAndTheBatchNeedTheLibrarysPickingWindow) {
    LoggedChildFrame* frame = Frame();
    CArray<StockUserInfo*, StockUserInfo*> stocks;
    // The address travels without its type, so it is turned into a CWnd pointer first, the type
    // the receiver reads it as.
    CWnd* place = frame;
    // Without a picking window nothing is made, filled or started.
    EXPECT_EQ(Ask(frame, 37, place), 0);
    EXPECT_EQ(Ask(frame, 48, &request), 0);
    Ask(frame, 21, &stocks);
    EXPECT_EQ(calculator.gridParent, nullptr);
    EXPECT_TRUE(calculator.started.empty());
    EXPECT_TRUE(calculator.shown.empty());

    RegisterLoggingClass("StockSelectionWindow", 0, SelectionWindowProc);
    HWND window =
        CreateWindowEx(0, "StockSelectionWindow", "", 0, 0, 0, 120, 80, nullptr, nullptr, nullptr, nullptr);
    CWnd picking;
    picking.Attach(window);
    StockSelectionWindowSlot() = &picking;
    EXPECT_EQ(Ask(frame, 37, place), 0);
    EXPECT_EQ(calculator.gridParent, frame->m_hWnd);
    // Two empty entries are enough, because the recorder keeps the number of instruments and not
    // the instruments. The null list sent after them adds no record.
    stocks.Add(nullptr);
    stocks.Add(nullptr);
    Ask(frame, 21, &stocks);
    Ask(frame, 21, nullptr);
    ASSERT_EQ(calculator.shown.size(), 1u);
    EXPECT_EQ(calculator.shown[0], std::make_pair(frame->m_hWnd, INT_PTR{2}));
    EXPECT_EQ(Ask(frame, 48, nullptr), 0);
    // Unlike a selection, which reports to the frame, the batch reports to the picking window. The
    // request and the slot must both be there for it to start.
    EXPECT_EQ(Ask(frame, 48, &request), 1);
    EXPECT_EQ(calculator.reportTo, window) << "the batch's end goes to the picking window";
    calculator.answer = -1;
    EXPECT_EQ(Ask(frame, 48, &request), 0) << "a batch runs";
    Ask(frame, 20, nullptr);
    EXPECT_EQ(calculator.batchEnds, 1) << "a closed picking window ends the batch";

    // The slot is emptied before the local object goes, and the object lets go of the handle
    // before the window is destroyed.
    StockSelectionWindowSlot() = nullptr;
    picking.Detach();
    DestroyWindow(window);
}

} // namespace

namespace {

TEST_F(FrameCalculationTest, TheTradingSystemTestGetsSignalsAndRangeInstrumentsFromTheCalculator) {
    LoggedChildFrame* frame = Frame();
    CArray<StockArea*, StockArea*> ranges;
    int signals[4] = {};
    EXPECT_EQ(Ask(frame, 66, nullptr), 0) << "no request";
    EXPECT_EQ(Ask(frame, 67, nullptr), 0);
    // The recorder's 100 comes back as it is; the frame does not turn the code into its usual 0 or
    // 1.
    EXPECT_EQ(Ask(frame, 66, signals), 100) << "the calculation's own code";
    // The answer is the address of the calculator's own list, carried as an LRESULT, so the list
    // stays the calculator's.
    EXPECT_EQ(Ask(frame, 67, &ranges), reinterpret_cast<LRESULT>(&calculator.areaList));
    // One entry, although the kind was sent twice: the null request did not get as far as the
    // calculator.
    ASSERT_EQ(calculator.signalRequests.size(), 1u);
    EXPECT_EQ(static_cast<const void*>(calculator.signalRequests[0]), static_cast<const void*>(signals));
    EXPECT_EQ(calculator.areaRequests, (std::vector<const CArray<StockArea*, StockArea*>*>{&ranges}));
    calculation.Reset();
    EXPECT_EQ(Ask(frame, 66, signals), 0) << "no calculator";
    EXPECT_EQ(Ask(frame, 67, &ranges), 0);
}

} // namespace

namespace {

// A page frame that keeps the requests it sends instead of sending them.
class RequestKeepingFrame : public CUOChildFrame {
public:
    // The bytes are copied, because the buffer belongs to the caller and need not last beyond the
    // call.
    void SendRequest(const BYTE* request, int length, DWORD options, int channel) override {
        sent.push_back({std::vector<BYTE>(request, request + length), options, channel});
    }
    struct Sent {
        std::vector<BYTE> bytes;
        DWORD options;
        int channel;
    };
    std::vector<Sent> sent;
};

TEST_F(FrameCalculationTest, ThePickingWindowsRangeQuotesAreAskedInItsName) {
    auto* frame = new RequestKeepingFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 600, 400), main));
    CArray<StockArea*, StockArea*> range;
    request.range = &range;
    EXPECT_EQ(Ask(frame, 29867, nullptr), 0);
    {
        ModalAnswers modals;
        // The calculator's list is still empty here, so the user is told and no request goes out.
        // The null request before it is turned down without a word.
        EXPECT_EQ(Ask(frame, 29867, &request), 0);
        ASSERT_EQ(modals.Requests().size(), 1u);
        EXPECT_EQ(modals.Requests()[0].text, "股票范围里没有股票列表，不能更新行情数据！");
    }
    EXPECT_TRUE(frame->sent.empty());

    StockUserInfo first;
    first.code = CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}};
    StockUserInfo second;
    second.code = CodeInfo{0x1201, {'0', '0', '0', '0', '0', '1'}};
    calculator.areaList.Add(&first);
    calculator.areaList.Add(&second);
    // It needs no window of its own: the request uses the object's address as its key and nothing
    // else of it is looked at here.
    CWnd picking;
    StockSelectionWindowSlot() = &picking;
    EXPECT_EQ(Ask(frame, 29867, &request), 1);
    ASSERT_EQ(frame->sent.size(), 1u);
    const auto& sent = frame->sent[0];
    EXPECT_EQ(sent.options, 2u);
    EXPECT_EQ(sent.channel, 0);
    // The request is the head followed directly by the codes, eight bytes for each of the two
    // instruments, with nothing after them.
    ASSERT_EQ(sent.bytes.size(), sizeof(AskDataHead) + 2 * sizeof(CodeInfo));
    AskDataHead head{};
    // Copied out and not read through a cast, since a vector of bytes is not an AskDataHead.
    std::memcpy(&head, sent.bytes.data(), sizeof head);
    EXPECT_EQ(head.type, 0x0201);
    // The key has 32 bits, so a 64-bit address is cut to its low half, and the expected value is
    // cut in the same way.
    EXPECT_EQ(head.key, static_cast<DWORD>(reinterpret_cast<UINT_PTR>(&picking)))
        << "answers go to the window";
    EXPECT_EQ(head.count, 2);
    // The codes stand in the order of the calculator's list, 600000 first and 000001 behind it.
    EXPECT_EQ(std::memcmp(sent.bytes.data() + sizeof head, &first.code, sizeof(CodeInfo)), 0);
    EXPECT_EQ(std::memcmp(sent.bytes.data() + sizeof head + sizeof(CodeInfo), &second.code, sizeof(CodeInfo)),
              0);
    EXPECT_EQ(calculator.areaRequests.back(), &range);
}

} // namespace
