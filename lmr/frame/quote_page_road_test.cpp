// The quote page as a user meets it: the program started offline over the demo market's store opens
// the technical-analysis page of the default instrument, and a code typed into the page goes through
// the formula library's keyboard wizard to the page, which then shows that instrument's K-line; with
// the demo market serving on loopback the page's newest bar follows the pushed quotes. The pictures
// are read back from what the windows show.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/frame/demo_store_test_support.h"
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/frame/page_routes.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/shipped_folder_test_support.h"
#include "lmr/frame/start_connection.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/comm_data_manager.h"
#include "common/config/config_test_support.h"
#include "common/config/page_load_flag.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/pinyin_abbreviation.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/processes.h"
#include "platform/base/sync.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_test_support.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform::testing;

namespace {

namespace fs = std::filesystem;

constexpr short kRiseColour = 41;
constexpr short kFallColour = 42;

// The demo market's server, started from the program folder with its walk live from 14:30 of its own
// day, whatever the hour the test runs, and made the current quotes server; it ends when its input
// closes.
class DemoServerProcess {
public:
    bool Start(const std::string& folder) {
        int input[2];
        int output[2];
        if (pipe(input) != 0 || pipe(output) != 0)
            return false;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            close(input[1]);
            close(output[0]);
            if (chdir(folder.c_str()) == 0)
                execl("./demo_market", "demo_market", "--seed", "7", "--date", "20261216", "--live-from",
                      "1430", "--write-settings", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(input[0]);
        close(output[1]);
        input_ = input[1];
        FILE* announced = fdopen(output[0], "r");
        unsigned port = 0;
        const bool listening = announced != nullptr && std::fscanf(announced, "port %u", &port) == 1;
        if (announced != nullptr)
            std::fclose(announced);
        return pid_ > 0 && listening && port != 0;
    }
    ~DemoServerProcess() {
        if (input_ >= 0)
            close(input_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int input_ = -1;
};

class QuotePageRoadTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        frame_testing::UseShippedProgramFolder();
        // The shipped start page of the quote page's road: the technical analysis.
        frame_testing::PrepareDemoStart("技术分析");
        SetPageLoadComplete(0);
    }
    void TearDown() override {
        main_frame_testing::CloseTestMainWindow(app != nullptr ? app->m_pMainWnd : nullptr);
        // The demo market ends once the program let go of its connection.
        demo.reset();
        sharedServicesStarter.Reset();
        CUOChildFrame::ResetOncePerProcess();
        SetAutoConnectFlag(FALSE);
        // The store's tables the offline start read.
        ClearPinyinTable();
        CloseAllBourseTrendFiles();
        FreeAllBourseInfo();
        ReleaseFinanceData(1);
        ReleaseExRightsData(1);
        clock.reset();
        WindowTest::TearDown();
    }
    // Offline the program's timers are all that moves it on, and they run on a fake clock that the
    // waits below advance; online the demo market pushes on its own clock, so time is real.
    void UseFakeClock() { clock = std::make_unique<FakeClock>(); }
    // The offline start from the store.
    void Start() {
        app = std::make_unique<CMarvaneApp>();
        ASSERT_TRUE(app->InitInstance());
    }
    // Offline on the fake clock, until the K-line of the default instrument shows its bars.
    void StartOnTheDefaultKLine(StockUserInfo** first) {
        UseFakeClock();
        ASSERT_NO_FATAL_FAILURE(Start());
        *first = DefaultStartStock();
        ASSERT_NE(*first, nullptr);
        ASSERT_TRUE(RunUntil([&] { return ShowsBarsOf(QuotePage(), *first); }));
    }
    static bool RunUntil(const std::function<bool()>& condition) {
        return frame_testing::RunProgramUntil(condition);
    }
    static CViewQuote* QuotePage() {
        CPageFrameBase* frame = GetActiveChildFrame();
        return frame != nullptr ? dynamic_cast<CViewQuote*>(frame->GetCurrentPage()) : nullptr;
    }
    static CCutTechAnalysis* KLinePane(CViewQuote* page) {
        return page != nullptr ? dynamic_cast<CCutTechAnalysis*>(page->GetCurrentCut()) : nullptr;
    }
    static bool ShowsBarsOf(CViewQuote* page, const StockUserInfo* stock) {
        CCutTechAnalysis* pane = KLinePane(page);
        return pane != nullptr && pane->GetStock() != nullptr &&
               IsSameCode(&pane->GetStock()->code, &stock->code) && pane->m_pMainData != nullptr &&
               pane->m_pMainData->GetCount() > 0;
    }
    // A Shanghai share of the demo store other than the default instrument, to type the code of.
    static StockUserInfo* AShanghaiShare() {
        for (const char* code : {"600000", "600001", "600004", "600006", "600008", "600009"})
            if (StockUserInfo* share = FindStockByCode(code, 0x1101, SearchByCode, FALSE))
                return share;
        return nullptr;
    }
    // One copy of what the window shows: 0x00RRGGBB pixels, top row first.
    static std::vector<uint32_t> Shown(CWnd* window, int* width = nullptr) {
        CRect client;
        window->GetClientRect(&client);
        const int w = client.Width(), height = client.Height();
        if (width != nullptr)
            *width = w;
        std::vector<uint32_t> shown;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        HDC dc = ::GetDC(window->m_hWnd);
        HDC copy = CreateCompatibleDC(dc);
        void* bits = nullptr;
        HBITMAP shot = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(copy, shot);
        BitBlt(copy, 0, 0, w, height, dc, 0, 0, SRCCOPY);
        if (bits != nullptr)
            for (size_t i = 0; i < static_cast<size_t>(w) * height; ++i)
                shown.push_back(static_cast<const uint32_t*>(bits)[i] & 0xFFFFFF);
        SelectObject(copy, old);
        DeleteObject(shot);
        DeleteDC(copy);
        ::ReleaseDC(window->m_hWnd, dc);
        return shown;
    }
    // Columns of the page's window that show the colour somewhere.
    static std::set<int> ColumnsShowing(CWnd* page, COLORREF colour) {
        int width = 0;
        const std::vector<uint32_t> pixels = Shown(page, &width);
        const uint32_t wanted = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
        std::set<int> columns;
        for (int x = 0; x < width; ++x)
            for (size_t y = 0; y * width < pixels.size(); y += 2)
                if (pixels[y * width + x] == wanted) {
                    columns.insert(x);
                    break;
                }
        return columns;
    }
    static COLORREF Colour(short id) {
        const ColorProperty* entry = GetPublicData()->GetColorProperty(id);
        return entry != nullptr ? entry->colour : CLR_INVALID;
    }

    // Online over the demo market, until the K-line of the start page's instrument shows its bars;
    // the instrument.
    void StartOnline(StockUserInfo** first) {
        fs::copy_file(RECV_MODULE_PATH, InProgramFolder("Recv.so"));
        demo = std::make_unique<DemoServerProcess>();
        ASSERT_TRUE(demo->Start(TestProgramFolder())) << "the demo market listens";
        // As the program starts with "/StartAutoConnect": the first page frame connects at once.
        sharedServicesStarter = CUOChildFrame::SharedServicesStarter.Fill(&StartConnection);
        SetAutoConnectFlag(TRUE);
        ASSERT_NO_FATAL_FAILURE(Start());
        *first = DefaultStartStock();
        ASSERT_NE(*first, nullptr);
        ASSERT_TRUE(RunUntil([&] { return ShowsBarsOf(QuotePage(), *first); }));
    }
    // Online on the start page's instrument, F5 to the day's trend, until a quote pushed after the
    // day's minutes traded in the newest minute; the previous close of the code table before.
    void StartOnTheDaysTrendOnline(CCutStockTrend** trend, LONG* previousClose = nullptr) {
        StockUserInfo* first = nullptr;
        ASSERT_NO_FATAL_FAILURE(StartOnline(&first));
        if (previousClose != nullptr)
            *previousClose = first->prevClose;
        QuotePage()->SetFocus();
        PressKey(VK_F5);
        const auto shown = [] {
            CViewQuote* page = QuotePage();
            return page != nullptr ? dynamic_cast<CCutStockTrend*>(page->GetCurrentCut()) : nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return shown() != nullptr && shown()->GetDataCount() > 2; }))
            << "the day's minutes came";
        CCutStockTrend* pane = shown();
        const size_t newest = static_cast<size_t>(pane->GetDataCount() - 1);
        const int before = pane->minuteVolume[newest];
        ASSERT_TRUE(RunUntil([&] { return pane->minuteVolume[newest] != before; }))
            << "a pushed quote traded in the newest minute";
        *trend = pane;
    }

    std::unique_ptr<CMarvaneApp> app;
    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<DemoServerProcess> demo;
    ServiceHandle sharedServicesStarter;
};

TEST_F(QuotePageRoadTest, TheStartShowsTheDefaultInstrumentsKLineAndATypedCodeShowsItsOwn) {
    UseFakeClock();
    ASSERT_NO_FATAL_FAILURE(Start());
    StockUserInfo* first = DefaultStartStock();
    ASSERT_NE(first, nullptr);
    CViewQuote* page = QuotePage();
    ASSERT_NE(page, nullptr) << "the technical analysis opens in the quote page";
    EXPECT_EQ(page->GetPageRecord()->type, 105);
    ASSERT_TRUE(RunUntil([&] { return ShowsBarsOf(QuotePage(), first); }))
        << "the store's bars reach the pane";

    const COLORREF rise = Colour(kRiseColour);
    const COLORREF fall = Colour(kFallColour);
    RunUntilIdle();
    const std::set<int> risingBefore = ColumnsShowing(page, rise);
    EXPECT_GT(risingBefore.size(), 20u) << "rising candles";
    EXPECT_GT(ColumnsShowing(page, fall).size(), 20u) << "falling candles";

    // Another instrument, typed as a user types its code.
    StockUserInfo* typed = AShanghaiShare();
    ASSERT_NE(typed, nullptr);
    const std::string code(typed->code.code, 6);
    page->SetFocus();
    TypeText(code.substr(0, 1));
    ASSERT_NE(::GetFocus(), page->m_hWnd) << "the keyboard wizard took the typing";
    TypeText(code.substr(1));
    ASSERT_TRUE(RunUntil([&] { return frame_testing::WizardOffers(code); })) << "the wizard found the code";
    PressKey(VK_RETURN);
    ASSERT_TRUE(RunUntil([&] { return ShowsBarsOf(QuotePage(), typed); })) << "the typed instrument's bars";
    EXPECT_EQ(QuotePage(), page) << "the same page shows it";
    RunUntilIdle();
    const std::set<int> risingAfter = ColumnsShowing(page, rise);
    EXPECT_GT(risingAfter.size(), 20u);
    EXPECT_NE(risingAfter, risingBefore) << "the picture changed with the instrument";
}

TEST_F(QuotePageRoadTest, TheQuotePageShowsItsChartOverTheInstrumentsNewsRowWithNothingUnderIt) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    CViewQuote* inner = QuotePage();
    CWnd* split = inner->GetParent();
    auto* container = dynamic_cast<CViewQuote*>(split != nullptr ? split->GetParent() : nullptr);
    ASSERT_NE(container, nullptr) << "the frame's page is the inner page of its container";
    EXPECT_TRUE(container->IsContainerPage());
    EXPECT_EQ(container->GetUpperView(), inner);
    EXPECT_EQ(container->GetCurrentCut(), nullptr) << "no chart of the container's own under the split";
    EXPECT_EQ(container->GetObjectList()->GetCount(), 0);
    // The news folder lies above the frames: in this program the row holds a plain page.
    CViewCutPage* row = container->GetLowerView();
    ASSERT_NE(row, nullptr);

    CRect whole, upper, lower;
    container->GetClientRect(&whole);
    container->ClientToScreen(&whole);
    inner->GetWindowRect(&upper);
    row->GetWindowRect(&lower);
    EXPECT_EQ(upper.Height(), whole.Height() - CViewQuote::kListRowHeight) << "the news row keeps its height";
    EXPECT_EQ(lower.bottom, whole.bottom);
    EXPECT_EQ(upper.top, whole.top);
    EXPECT_LE(upper.bottom, lower.top) << "the chart ends above the row";

    RunUntilIdle();
    const COLORREF rise = Colour(kRiseColour);
    const COLORREF fall = Colour(kFallColour);
    EXPECT_GT(ColumnsShowing(inner, rise).size(), 20u) << "the candles in the inner page";
    EXPECT_TRUE(ColumnsShowing(row, rise).empty()) << "no candle shows through the news row";
    EXPECT_TRUE(ColumnsShowing(row, fall).empty());
}

TEST_F(QuotePageRoadTest, TheTrendKeySwitchesBetweenTheDaysTrendAndTheKLine) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    CViewQuote* page = QuotePage();
    page->SetFocus();
    PressKey(VK_F5);
    const auto trend = [&] {
        CViewQuote* shown = QuotePage();
        auto* pane = shown != nullptr ? dynamic_cast<CCutStockTrend*>(shown->GetCurrentCut()) : nullptr;
        return pane != nullptr && pane->GetStock() != nullptr &&
               IsSameCode(&pane->GetStock()->code, &first->code) && pane->GetDataCount() > 0;
    };
    ASSERT_TRUE(RunUntil(trend)) << "the day's minutes of the instrument";
    EXPECT_EQ(QuotePage()->GetPageRecord()->type, 96);
    QuotePage()->SetFocus();
    PressKey(VK_F5);
    ASSERT_TRUE(RunUntil([&] { return ShowsBarsOf(QuotePage(), first); })) << "back to the K-line";
}

// The day's trend gets a bar of its own: the K-line's goes out of sight with the K-line and comes
// back with it, along the page's bottom edge.
TEST_F(QuotePageRoadTest, TheKLinesAnalysisBarLeavesWithTheKLineAndComesBackWithIt) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    CZovCoolTab* bar = QuotePage()->GetAnalysisBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    QuotePage()->SetFocus();
    PressKey(VK_F5);
    ASSERT_TRUE(RunUntil([&] { return QuotePage()->GetPageRecord()->type == 96; }));
    RunUntilIdle();
    EXPECT_FALSE(bar->IsWindowVisible()) << "the trend page shows no K-line indicators";
    CZovCoolTab* trendBar = QuotePage()->GetTabBar();
    ASSERT_NE(trendBar, nullptr);
    EXPECT_NE(trendBar, bar);
    QuotePage()->SetFocus();
    PressKey(VK_F5);
    ASSERT_TRUE(RunUntil([&] { return ShowsBarsOf(QuotePage(), first); }));
    RunUntilIdle();
    EXPECT_TRUE(bar->IsWindowVisible());
    CRect page, shown;
    QuotePage()->GetWindowRect(&page);
    bar->GetWindowRect(&shown);
    EXPECT_EQ(shown.bottom, page.bottom);
}

TEST_F(QuotePageRoadTest, OnlineTheNewestBarFollowsThePushedQuotes) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnline(&first));

    // The session logs in, the page asks the server and subscribes; each step of the walk pushes a
    // new price, which the newest bar, the trade date's, takes.
    auto newest = [&]() -> StockDay {
        CCutTechAnalysis* pane = KLinePane(QuotePage());
        if (pane == nullptr || pane->m_pMainData == nullptr || pane->m_pMainData->GetCount() == 0)
            return StockDay{};
        return pane->m_pMainData->GetBars()[pane->m_pMainData->GetCount() - 1];
    };
    std::set<LONG> closes;
    ASSERT_TRUE(RunUntil([&] {
        const StockDay bar = newest();
        if (bar.date == 20261216)
            closes.insert(bar.close);
        return closes.size() >= 2;
    })) << "the newest bar moved with the pushes";
    const StockDay bar = newest();
    EXPECT_LE(bar.low, bar.close);
    EXPECT_GE(bar.high, bar.close);
}

TEST_F(QuotePageRoadTest,
       OnTheKLinePageTheKeysMoveTheCrossHideAndRestoreTheMainIndicatorsAndStepInstruments) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    CViewQuote* page = QuotePage();
    CCutTechAnalysis* pane = KLinePane(page);
    CDrawTechKLine* main = pane->FindFigureByID(CCutTechAnalysis::kMainFigureId);
    ASSERT_NE(main, nullptr);
    const auto groups = [&] {
        CString text;
        KLinePane(QuotePage())->GetIndicatorList(0, &text);
        return std::string(text.GetString());
    };
    page->SetFocus();
    // The main window's caption names the instrument on screen.
    const auto caption = [] {
        CString text;
        if (CMainFrame* mainFrame = GetMainFrameObject())
            mainFrame->GetWindowText(text);
        return std::string(text.GetString());
    };
    const auto nameOf = [](const StockUserInfo* stock) {
        return std::string(stock->name, strnlen(stock->name, sizeof stock->name));
    };
    EXPECT_NE(caption().find(nameOf(first)), std::string::npos) << caption();

    PressKey(VK_LEFT);
    RunUntilIdle();
    EXPECT_EQ(pane->GetCursorMode(), 1) << "the cross is up";
    EXPECT_EQ(pane->m_nCursorIndex, main->GetVisibleEnd() - 1) << "on the last bar shown";
    PressKey(VK_LEFT);
    RunUntilIdle();
    EXPECT_EQ(pane->m_nCursorIndex, main->GetVisibleEnd() - 2);
    PressKey(VK_ESCAPE);
    RunUntilIdle();
    EXPECT_EQ(pane->GetCursorMode(), 0) << "Esc takes the cross down";

    ASSERT_NE(groups().find("KLINE,"), std::string::npos) << groups();
    PressKey(VK_TAB);
    RunUntilIdle();
    EXPECT_EQ(groups().find("KLINE,"), std::string::npos) << "Tab hides the main chart's indicators";
    PressKey(VK_TAB);
    RunUntilIdle();
    EXPECT_NE(groups().find("KLINE,MA"), std::string::npos) << "a second Tab brings them back: " << groups();

    PressKey(VK_NEXT);
    ASSERT_TRUE(RunUntil([&] {
        CCutTechAnalysis* shownPane = KLinePane(QuotePage());
        return shownPane != nullptr && shownPane->GetStock() != nullptr &&
               !IsSameCode(&shownPane->GetStock()->code, &first->code);
    })) << "Page Down shows the next instrument";
    EXPECT_NE(caption().find(nameOf(KLinePane(QuotePage())->GetStock())), std::string::npos) << caption();
    PressKey(VK_PRIOR);
    ASSERT_TRUE(RunUntil([&] { return ShowsBarsOf(QuotePage(), first); })) << "Page Up the one before";
}

// Every road that changes the K-line page's instrument renames the main window: its caption text,
// and the title row of the menu bar that draws it, shows the instrument the chart shows.
TEST_F(QuotePageRoadTest, TheMainWindowsTitleNamesEachInstrumentThePageTurnsTo) {
    // The skin's title band, which the title row needs to draw the caption, in both faces.
    for (const char* face : {"Face\\2\\images\\title_%s白.bmp", "Face\\4\\images\\title_%s黑.bmp"})
        for (const char* part : {"LeftRight", "Mid"}) {
            CString name;
            name.Format(face, part);
            main_frame_testing::WriteProgramBitmap(name, 6, 30, RGB(20, 20, 90));
        }
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    CMainFrame* main = GetMainFrameObject();
    ASSERT_NE(main, nullptr);
    CExtMenuControlBar* titleRow = main->GetMenuControlBar();
    ASSERT_NE(titleRow, nullptr);
    StockUserInfo* typed = AShanghaiShare();
    ASSERT_NE(typed, nullptr);
    const std::string typedCode(typed->code.code, 6);
    const auto wheel = [](short delta) {
        CRect area;
        QuotePage()->GetWindowRect(&area);
        QuotePage()->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)),
                                 MAKELPARAM(area.CenterPoint().x, area.CenterPoint().y));
    };
    const struct Road {
        const char* name;
        std::function<void()> take;
    } roads[] = {
        {"Page Down", [] { PressKey(VK_NEXT); }},
        {"Page Up", [] { PressKey(VK_PRIOR); }},
        {"the wheel turned back", [&] { wheel(-120); }},
        {"the wheel turned forward", [&] { wheel(120); }},
        {"a typed code",
         [&] {
             TypeText(typedCode);
             ASSERT_TRUE(RunUntil([&] { return frame_testing::WizardOffers(typedCode); }));
             PressKey(VK_RETURN);
         }},
    };
    // The full screen and back first: the window's styles change twice on the way.
    for (int i = 0; i < 2; ++i) {
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        main->SendMessage(WM_COMMAND, kFullScreenCommand, 0);
        RunUntilIdle();
    }
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        const CodeInfo before = KLinePane(QuotePage())->GetStock()->code;
        RunUntilIdle();
        const std::vector<uint32_t> titleBefore = Shown(titleRow);
        QuotePage()->SetFocus();
        ASSERT_NO_FATAL_FAILURE(road.take());
        ASSERT_TRUE(RunUntil([&] {
            CCutTechAnalysis* pane = KLinePane(QuotePage());
            return pane != nullptr && pane->GetStock() != nullptr &&
                   !IsSameCode(&pane->GetStock()->code, &before);
        })) << "the page turned to another instrument";
        RunUntilIdle();
        const StockUserInfo* shown = KLinePane(QuotePage())->GetStock();
        CString caption;
        main->GetWindowText(caption);
        const std::string name(shown->name, strnlen(shown->name, sizeof shown->name));
        EXPECT_NE(std::string(caption.GetString()).find("技术分析-" + name), std::string::npos) << caption;
        const std::vector<uint32_t> titleAfter = Shown(titleRow);
        EXPECT_NE(titleAfter, titleBefore) << "the title row drew the new caption";
        titleRow->InvalidateRect(nullptr, FALSE);
        RunUntilIdle();
        EXPECT_EQ(titleAfter, Shown(titleRow)) << "what the title row showed was its current caption";
    }
}

// 分析 > 复权 on the K-line of a share whose bars span one of its ex-rights events: forward adjustment
// moves the bars before the event and keeps the newest as received, backward the other way round,
// and 不复权 shows the received bars again.
TEST_F(QuotePageRoadTest, TheAdjustmentCommandsChangeTheBarsTheKLineShows) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    // The first bar on or after an ex-rights date inside the bars, 0 when none lies there.
    const auto barOfEvent = [](CCutTechAnalysis* pane) {
        const OverlayStockData* bars = pane->m_pMainData;
        if (pane->GetStock() == nullptr || bars == nullptr || bars->GetCount() < 2)
            return 0;
        ExRightsList events;
        CopyExRightsData(&pane->GetStock()->code, &events);
        for (INT_PTR i = 0; i < events.GetSize(); ++i)
            for (int k = 1; k < bars->GetCount(); ++k)
                if (static_cast<DWORD>(events[i]->date) > bars->GetBar(k - 1).date &&
                    static_cast<DWORD>(events[i]->date) <= bars->GetBar(k).date)
                    return k;
        return 0;
    };
    for (int step = 0; step < 40 && barOfEvent(KLinePane(QuotePage())) == 0; ++step) {
        const CodeInfo shown = KLinePane(QuotePage())->GetStock()->code;
        QuotePage()->SetFocus();
        PressKey(VK_NEXT);
        ASSERT_TRUE(RunUntil([&] {
            CCutTechAnalysis* pane = KLinePane(QuotePage());
            return pane != nullptr && pane->GetStock() != nullptr &&
                   !IsSameCode(&pane->GetStock()->code, &shown) && pane->m_pMainData != nullptr &&
                   pane->m_pMainData->GetCount() > 0;
        }));
    }
    CCutTechAnalysis* pane = KLinePane(QuotePage());
    const int k = barOfEvent(pane);
    ASSERT_GT(k, 0) << "a share of the demo market with an ex-rights event in its bars";
    const OverlayStockData& holder = *pane->m_pMainData;
    const auto moved = [&](int i) {
        return std::memcmp(&holder.GetBar(i), holder.GetSourceBars() + i, sizeof(StockDay)) != 0;
    };
    const auto anyMoved = [&] {
        for (int i = 0; i < holder.GetCount(); ++i)
            if (moved(i))
                return true;
        return false;
    };
    const int newest = holder.GetCount() - 1;
    app->m_pMainWnd->SendMessage(WM_COMMAND, kForwardAdjustCommand, 0);
    RunUntilIdle();
    ASSERT_EQ(holder.GetRawCount(), holder.GetCount());
    EXPECT_TRUE(moved(k - 1)) << "前复权 brings the bar before the event down";
    EXPECT_FALSE(moved(newest)) << "and keeps the newest as received";
    app->m_pMainWnd->SendMessage(WM_COMMAND, kBackwardAdjustCommand, 0);
    RunUntilIdle();
    EXPECT_TRUE(moved(newest)) << "后复权 takes the newest up to the old prices";
    app->m_pMainWnd->SendMessage(WM_COMMAND, kNoAdjustCommand, 0);
    RunUntilIdle();
    EXPECT_FALSE(anyMoved()) << "不复权 shows the received bars";
    // F11, the key the menu gives 前复权, pressed on the page and served by the program's own loop,
    // which hands the frames their keys first.
    QuotePage()->SetFocus();
    TapKey(VK_F11);
    MSG queued{};
    while (::PeekMessage(&queued, nullptr, 0, 0, PM_NOREMOVE) && queued.message != WM_QUIT)
        AfxPumpMessage();
    RunUntilIdle();
    EXPECT_TRUE(moved(k - 1)) << "F11 adjusts forward";
    EXPECT_FALSE(moved(newest));
    GetPublicData()->ClearOptionBits(0xC0000, 0);
}

TEST_F(QuotePageRoadTest, AClickOnAnIndicatorTabOfTheAnalysisBarPutsItInTheSubChart) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    CViewQuote* page = QuotePage();
    CZovCoolTab* bar = page->GetAnalysisBar();
    ASSERT_NE(bar, nullptr);
    const int index = bar->FindItemByText("KDJ", 0);
    ASSERT_GE(index, 0);
    const auto groups = [&] {
        CString text;
        KLinePane(QuotePage())->GetIndicatorList(0, &text);
        return std::string(text.GetString());
    };
    ASSERT_EQ(groups().find("KDJ"), std::string::npos) << groups();
    // Where a user clicks: the tab's middle on the screen, found by the window under it.
    POINT at = bar->GetTCItem(index)->rect.CenterPoint();
    ::ClientToScreen(bar->m_hWnd, &at);
    platform::InjectMouse(WM_MOUSEMOVE, at);
    platform::InjectMouse(WM_LBUTTONDOWN, at);
    platform::InjectMouse(WM_LBUTTONUP, at);
    ASSERT_TRUE(RunUntil([&] { return groups().find("KDJ") != std::string::npos; })) << groups();
}

TEST_F(QuotePageRoadTest, TheAnalysisBarStaysWhenThePageOpensAgainOnAnEmptyFormulaList) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    const auto clickSelector = [](CZovCoolTab* bar, int index) {
        const ZovTCItem* item = bar->GetLeadingItem(index);
        ASSERT_NE(item, nullptr);
        POINT at = item->rect.CenterPoint();
        ::ClientToScreen(bar->m_hWnd, &at);
        platform::InjectMouse(WM_MOUSEMOVE, at);
        platform::InjectMouse(WM_LBUTTONDOWN, at);
        platform::InjectMouse(WM_LBUTTONUP, at);
    };
    const auto shown = [](CZovCoolTab* bar) {
        CRect rect;
        bar->GetWindowRect(&rect);
        return bar->IsWindowVisible() && rect.Height() > 0;
    };
    // The templates' list and the strategies' list, remembered by the bar, are empty here.
    for (const int selector : {1, 2}) {
        SCOPED_TRACE(selector);
        CZovCoolTab* bar = QuotePage()->GetAnalysisBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NO_FATAL_FAILURE(clickSelector(bar, selector));
        ASSERT_TRUE(RunUntil([&] { return bar->GetHotLeading() == selector; }));
        // 报价 > 技术分析 on the page that shows it.
        app->m_pMainWnd->PostMessage(WM_COMMAND, 30012, 0);
        RunUntilIdle();
        bar = QuotePage()->GetAnalysisBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(shown(bar));
        ASSERT_NO_FATAL_FAILURE(clickSelector(bar, 0));
        ASSERT_TRUE(RunUntil([&] { return bar->FindItemByText("KDJ", 0) >= 0; }));
        EXPECT_TRUE(shown(bar));
    }
}

} // namespace

namespace {

// A right click on the chart offers the user's blocks; the one chosen takes the chart's stock.
TEST_F(QuotePageRoadTest, TheChartsMenuAddsItsStockToTheBlockTheUserChooses) {
    StockUserInfo* first = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDefaultKLine(&first));
    CPublicData* settings = GetPublicData();
    // A block of the user's own, as the block manager makes one.
    ASSERT_TRUE(settings->UpdateBlock("短线关注", Recreate, nullptr, "自定义板块", FALSE));
    ASSERT_EQ(settings->BlockHasStock("短线关注", first), 0);

    CViewQuote* page = QuotePage();
    CRect client;
    page->GetClientRect(&client);
    const POINT middle = client.CenterPoint();
    const auto rightClick = [&] {
        platform::testing::Click(page->m_hWnd, middle, WM_RBUTTONDOWN);
        RunUntilIdle();
    };
    UINT chosen = 0;
    std::string listed;
    {
        ModalAnswers answers;
        answers.Act(platform::ModalKind::Menu, [&](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            chosen = frame_testing::FindMenuItemIn(menu, "加入到板块", "短线关注", &listed);
        });
        rightClick();
    }
    ASSERT_NE(chosen, 0u) << "the block is listed: " << listed;
    {
        ModalAnswers answers;
        answers.Return(platform::ModalKind::Menu, static_cast<INT_PTR>(chosen));
        rightClick();
    }
    EXPECT_NE(settings->BlockHasStock("短线关注", first), 0) << "the chosen block holds the stock";
}

} // namespace

namespace {

// The day's trend online: the minutes the server answers, the quotes it pushes and the five-day
// volume of its code table count the volume alike, so the pushes that go on after the answer add
// trades to the newest minute, not the day's volume once more in other units: its bar stays one of
// the day's and the volume ratio stays put, near one.
TEST_F(QuotePageRoadTest, OnlineTheDaysMinutesAndThePushedQuotesCountTheVolumeAlike) {
    CCutStockTrend* pane = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDaysTrendOnline(&pane));
    const int newest = pane->GetDataCount() - 1;
    int64_t day = 0;
    for (int i = 0; i < newest; ++i)
        day += pane->minuteVolume[static_cast<size_t>(i)];
    const int64_t mean = day / newest;
    EXPECT_LT(pane->minuteVolume[static_cast<size_t>(newest)], 20 * mean)
        << "the newest minute of " << day << " shares over " << newest << " minutes";
    const int ratioBefore = pane->minuteVolumeRatio[static_cast<size_t>(newest - 1)];
    EXPECT_LT(pane->minuteVolumeRatio[static_cast<size_t>(newest)], 2 * ratioBefore + 1) << "量比";
    // The ratio (in hundredths) of a day that traded as the days before: near one, the five-day
    // volume of the code table counted in shares like the day's.
    EXPECT_GT(ratioBefore, 20);
    EXPECT_LT(ratioBefore, 500);
}

// A share's pushed quote holds its order book where a futures quote holds its base prices: the day's
// trend keeps the instrument's previous close as its middle, and its scale spans the day's prices
// within the price limits.
TEST_F(QuotePageRoadTest, OnlineTheDaysTrendOfAShareStandsOnItsPreviousClose) {
    LONG previousClose = 0;
    CCutStockTrend* pane = nullptr;
    ASSERT_NO_FATAL_FAILURE(StartOnTheDaysTrendOnline(&pane, &previousClose));
    ASSERT_GT(previousClose, 0);
    EXPECT_EQ(pane->GetStock()->prevClose, previousClose);
    const CDrawTStockTrend* prices = pane->trendFigure;
    EXPECT_EQ(prices->reference, previousClose);
    int farthest = 0;
    for (int i = 0; i < pane->GetDataCount(); ++i) {
        const LONG price = pane->minutes[static_cast<size_t>(i)].price;
        farthest = std::max<int>(farthest, std::abs(price - previousClose));
    }
    EXPECT_GE(prices->halfRange, farthest) << "the scale holds the day";
    EXPECT_LE(prices->halfRange, previousClose / 8) << "and no more than its limits";
}

} // namespace
