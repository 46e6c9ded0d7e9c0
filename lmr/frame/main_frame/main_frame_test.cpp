// The main window as other windows and the libraries meet it: the messages it answers itself, the
// ones it hands unchanged to the active page frame, its hot keys and the chat program's window.
#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/frame/account_record_windows.h"
#include "lmr/frame/child_frame.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/main_window_requests.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_value.h"
#include "common/formula/host_context.h"
#include "common/formula/host_memory.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/coin_ledger_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/hot_keys.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/notify_icon.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;
using namespace main_frame_testing;

namespace {

TEST_F(MainFrameTest, TheMainWindowIsFoundAndItsStyleWordSet) {
    EXPECT_EQ(GetMainFrameObject(), main);
    EXPECT_EQ(main->GetFrameStyle(), CMainFrame::kCreatedFrameStyle);
    EXPECT_EQ(main->CanUpdateMenuCommands(), 1);
    main->DestroyWindow();
    main = nullptr;
    EXPECT_EQ(GetMainFrameObject(), nullptr);
}

// A caption prefix stored by an earlier run leads the caption from the window's creation on; a
// caption text from elsewhere does not take its place, and a new prefix is kept for the next start.
TEST_F(MainFrameTest, TheStoredCaptionPrefixLeadsTheCaptionAndANewOneIsKeptForTheNextStart) {
    const CString settings = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    WriteIniString("CLIENT_TITLE", "PREFIX_TITLE", "[模拟]", settings);
    CloseTestMainWindow(main);
    main = new CMainFrame;
    ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = main;
    const auto caption = [this] { return platform::testing::WindowCaption(main->m_hWnd); };
    const std::string title = static_cast<LPCSTR>(CMainFrame::GetVersionName());
    EXPECT_EQ(caption(), "[模拟]" + title);
    main->SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("别的"));
    EXPECT_EQ(caption(), "[模拟]" + title) << "only the frame's own caption text is taken";

    main->SetPrefixTitle("[实盘]");
    EXPECT_EQ(caption(), "[实盘]" + title);
    EXPECT_EQ(ReadIniText("CLIENT_TITLE", "PREFIX_TITLE", "", settings), CString("[实盘]"));
    main->SetPrefixTitle("");
    EXPECT_EQ(caption(), "[实盘]" + title) << "an empty prefix changes nothing";
}

// The latest-price line a user hid or showed with a chart page's button is as they left it when the
// program starts again; shown until they first touch it.
TEST_F(MainFrameTest, TheChartsLatestPriceLineStartsAsTheUserLeftIt) {
    const CString file = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
    const struct {
        const char* stored;
        BOOL shown;
    } cases[] = {{nullptr, TRUE}, {"0", FALSE}, {"1", TRUE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored != nullptr ? c.stored : "none");
        if (c.stored != nullptr)
            WriteIniString("最新价", "显示隐藏", c.stored, file);
        ShowLatestPriceLine = !c.shown;
        auto started = std::make_unique<CMainFrame>();
        EXPECT_EQ(ShowLatestPriceLine, c.shown);
    }
    ShowLatestPriceLine = TRUE;
}

TEST_F(MainFrameTest, RelayedMessagesReachTheActivePageUnchanged) {
    const struct {
        const char* name;
        UINT message;
        LRESULT answer; // the page's answer passed on, or 0
    } cases[] = {
        {"ZOV Comm Data", messages::CommDataMessage(), 7},
        {"ZOV WINDOW DATA ROROVOZI", messages::WindowDataRorovoziMessage(), 0},
        {"Compile Drag Data", messages::CompileDragDataMessage(), 7},
        {"DOWNLOAD_UO_MESSAGE", messages::DownloadUoMessage(), 7},
        {"ZOV_GET_ZOVMAIN", messages::GetMainWindowMessage(), 7},
        {"UO_MENU_SELECT_MSG", messages::MenuSelectMessage(), 7},
        {"ZOV_DOWNLOADDATA_MSG", messages::DownloadDataMessage(), 7},
        {"ZOV_DOWNLOADDATA_Other_MSG", messages::DownloadDataOtherMessage(), 0},
        {"ZOV_ZiXun_Data_Request", messages::ZiXunDataRequestMessage(), 0},
        {"ZOV_ALL_MENU_MSG", messages::AllMenuMessage(), 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(main->SendMessage(c.message, 5, 6), 0) << c.name << ": no page, no answer";
    LoggingPageFrame* page = OpenPage();
    for (const auto& c : cases) {
        page->seen.clear();
        EXPECT_EQ(main->SendMessage(c.message, 5, 6), c.answer) << c.name;
        ASSERT_EQ(page->seen.size(), 1u) << c.name;
        EXPECT_EQ(page->seen[0].message, c.message);
        EXPECT_EQ(page->seen[0].wParam, 5u);
        EXPECT_EQ(page->seen[0].lParam, 6);
    }
}

// The account windows as the program puts them in place, noting the ledgers they are handed.
class NotedAccountWindows : public AccountRecordWindows {
public:
    void ShowCoinLedger(CWnd* parent, const BYTE* record) override {
        ledgers.push_back({parent, ReadField<int32_t>(record, kCoinLedgerCountOffset)});
    }
    void ShowCoinNotice(const CString& text) override { notices.emplace_back(text); }
    void ShowCoinError(const CString& text) override { errors.emplace_back(text); }
    std::vector<std::pair<CWnd*, int32_t>> ledgers;
    std::vector<std::string> notices;
    std::vector<std::string> errors;
};

TEST_F(MainFrameTest, EveryCoinRecordIsTheMainWindowsOwnWhileTheAccountWindowsAreInPlace) {
    NotedAccountWindows windows;
    ServiceHandle accountWindows = AccountWindows.Fill(windows);
    std::vector<BYTE> ledger(kCoinNoticeLength, 0);
    WriteField<int32_t>(ledger.data(), kCoinRecordKindOffset, kCoinLedgerKind);
    std::vector<BYTE> balance = ledger;
    WriteField<int32_t>(balance.data(), kCoinRecordKindOffset, kCoinBalanceKind);
    std::memcpy(balance.data() + kCoinNoticeTextOffset, "ok", 2);
    std::vector<BYTE> failure = balance;
    WriteField<int32_t>(failure.data(), kCoinRecordKindOffset, 9);
    const LPARAM ledgerRecord = reinterpret_cast<LPARAM>(ledger.data());
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), CMainFrame::kCoinRecordCode, ledgerRecord), 0)
        << "no page frame, no handling";
    EXPECT_TRUE(windows.ledgers.empty());

    LoggingPageFrame* page = OpenPage();
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), CMainFrame::kCoinRecordCode, ledgerRecord), 1);
    ASSERT_EQ(windows.ledgers.size(), 1u);
    EXPECT_EQ(windows.ledgers[0].first, main);
    EXPECT_TRUE(page->seen.empty()) << "the main window's own";
    for (const std::vector<BYTE>* record : {&balance, &failure})
        EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), CMainFrame::kCoinRecordCode,
                                    reinterpret_cast<LPARAM>(record->data())),
                  1);
    EXPECT_TRUE(page->seen.empty());
    EXPECT_EQ(windows.ledgers.size(), 1u);
    EXPECT_EQ(windows.notices, std::vector<std::string>{"ok"});
    EXPECT_EQ(windows.errors, std::vector<std::string>{"ok"});
    GetPublicData()->m_coinBalance = 0;
    GetPublicData()->m_coinText.Empty();
    accountWindows.Reset();
    EXPECT_EQ(main->SendMessage(messages::CommDataMessage(), CMainFrame::kCoinRecordCode, ledgerRecord), 7)
        << "without the windows in place the page hears it";
}

TEST_F(MainFrameTest, TheMainWindowAnswersSomeRequestsItself) {
    const UINT compileData = messages::CompileDataMessage();
    EXPECT_NE(main->SendMessage(compileData, 0, 0), 0) << "the formula tables, also without a page";
    EXPECT_EQ(CallMainFrameCompileData(0, 0), main->SendMessage(compileData, 0, 0));

    LoggingPageFrame* page = OpenPage();
    const UINT updateData = messages::CompileUpdateDataMessage();
    EXPECT_EQ(main->SendMessage(updateData, CMainFrame::kFormulaUsedNotice, 0), 0);
    const UINT mainWindow = messages::GetMainWindowMessage();
    EXPECT_EQ(main->SendMessage(mainWindow, mainWindow + CMainFrame::kHotSpotTipOffset, 0), 0);
    EXPECT_EQ(
        main->SendMessage(mainWindow, reinterpret_cast<WPARAM>(main) + CMainFrame::kPreOpenStocksOffset, 0),
        0);
    EXPECT_TRUE(page->seen.empty()) << "none of them is relayed";

    // Any other formula change goes to every other frame window.
    EXPECT_EQ(main->SendMessage(updateData, 3, 4), 7);
    ASSERT_EQ(page->seen.size(), 1u);
    EXPECT_EQ(page->seen[0].message, updateData);
}

// A page frame that keeps the texts the main window hands it, which live only for the call.
class TextNotedPageFrame : public LoggingPageFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::GetMainWindowMessage() && lParam != 0)
            texts.emplace_back(reinterpret_cast<LPCSTR>(lParam));
        return LoggingPageFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> texts;
};

TEST_F(MainFrameTest, AFormulaTheLibraryPickedAsksForItsPageAndTheEditorsEndReleasesCtrlX) {
    auto* page = OpenPage<TextNotedPageFrame>();
    CExpression formula;
    formula.SetName("MACD");
    const UINT updateData = messages::CompileUpdateDataMessage();
    EXPECT_EQ(
        main->SendMessage(updateData, CMainFrame::kFormulaUsedNotice, reinterpret_cast<LPARAM>(&formula)), 0);
    ASSERT_EQ(page->seen.size(), 1u);
    EXPECT_EQ(page->seen[0].wParam, messages::GetMainWindowMessage() + CMainFrame::kFormulaUsedReport);
    EXPECT_EQ(page->texts, (std::vector<std::string>{"MACD&0"}));

    CMainFrame::SetCtrlXBlocked(TRUE);
    EXPECT_EQ(main->SendMessage(updateData, CMainFrame::kFormulaDragEnded, 0), 7)
        << "the page frame's answer";
    EXPECT_FALSE(CtrlXBlocked());
    ASSERT_EQ(page->seen.size(), 2u);
    EXPECT_EQ(page->seen[1].wParam, CMainFrame::kFormulaDragEnded) << "and passed on like any other change";
}

TEST_F(MainFrameTest, TheFormulaLibraryFindsTheFieldNamesAndTheSeriesMemoryAfterTheSharedTables) {
    struct FieldRecord {
        CString name;
    } totalShares{"总股本"};
    CMapWordToPtr shareFields;
    shareFields.SetAt(11151, &totalShares);
    CMapStringToPtr dictionary;
    dictionary.SetAt("股本数据", &shareFields);
    CMainFrame::SetFieldDictionary(&dictionary);

    const CPtrArray* context = HostContextOfAnswer(main->SendMessage(messages::CompileDataMessage(), 0, 0));
    CMainFrame::SetFieldDictionary(nullptr);
    ASSERT_NE(context, nullptr);
    ASSERT_GE(context->GetSize(), 10);
    void* group = nullptr;
    ASSERT_TRUE(static_cast<const CMapStringToPtr*>(context->GetAt(7))->Lookup("股本数据", group));
    void* record = nullptr;
    ASSERT_TRUE(static_cast<CMapWordToPtr*>(group)->Lookup(11151, record));
    EXPECT_EQ(static_cast<FieldRecord*>(record)->name, "总股本");
    EXPECT_EQ(context->GetAt(8), reinterpret_cast<void*>(&HostMemoryAlloc));
    EXPECT_EQ(context->GetAt(9), reinterpret_cast<void*>(&HostMemoryFree));
    // The engine makes its series from the same memory once the frame exists.
    EXPECT_EQ(HostAlloc, &HostMemoryAlloc);
    EXPECT_EQ(HostFree, &HostMemoryFree);
}

// A status window that paints itself in one colour.
class PlainStatusWindow : public CWnd {
public:
    static constexpr COLORREF kColour = RGB(10, 120, 200);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) {
            CPaintDC dc(this);
            CRect client;
            GetClientRect(&client);
            dc.FillSolidRect(&client, kColour);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MainFrameTest, TheStatusBarRunsAlongTheFootBelowThePages) {
    // A new main window, made with the status window's maker installed.
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    ServiceHandle contentMaker = CDlgToolBarStatus::ContentMaker.Fill([](CWnd* bar, CWnd*, CWnd*) {
        auto* content = new PlainStatusWindow;
        content->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 93, 17), bar, 1001);
        return content;
    });
    main = new CMainFrame;
    ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
    app.m_pMainWnd = main;
    contentMaker.Reset();
    RunUntilIdle();

    CDlgToolBarStatus* bar = main->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetContent(), nullptr);
    CRect client, barRect, pagesRect;
    main->GetClientRect(&client);
    bar->GetWindowRect(&barRect);
    main->ScreenToClient(&barRect);
    ::GetWindowRect(main->m_hWndMDIClient, &pagesRect);
    main->ScreenToClient(&pagesRect);
    EXPECT_EQ(barRect,
              CRect(0, client.bottom - CDlgToolBarStatus::kDefaultHeight, client.right, client.bottom));
    EXPECT_EQ(pagesRect.bottom, barRect.top) << "the pages end where the bar begins";

    const struct {
        const char* where;
        int y;
        bool status;
    } rows[] = {
        {"bar's top row", barRect.top, true},
        {"bar's bottom row", barRect.bottom - 1, true},
        {"the pages above it", barRect.top - 2, false},
    };
    for (const auto& row : rows)
        for (int x : {1, client.Width() / 2, client.right - 2})
            EXPECT_EQ(platform::WindowPixel(main->m_hWnd, {x, row.y}) == PlainStatusWindow::kColour,
                      row.status)
                << row.where << " at " << x;
}

TEST_F(MainFrameTest, HotKeysHideAndPinTheMainWindow) {
    main->SendMessage(WM_HOTKEY, CMainFrame::kHotKeyQuickHide, 0);
    EXPECT_FALSE(main->IsWindowVisible());
    main->SendMessage(WM_HOTKEY, CMainFrame::kHotKeyQuickHide, 0);
    EXPECT_TRUE(main->IsWindowVisible());
    EXPECT_EQ(main->GetExStyle() & WS_EX_TOPMOST, 0u) << "shown on top only for the moment";

    main->SendMessage(WM_HOTKEY, CMainFrame::kHotKeyAlwaysOnTop, 0);
    EXPECT_TRUE(CMainFrame::IsAlwaysOnTop());
    EXPECT_NE(main->GetExStyle() & WS_EX_TOPMOST, 0u);
    main->SendMessage(WM_HOTKEY, CMainFrame::kHotKeyAlwaysOnTop, 0);
    EXPECT_FALSE(CMainFrame::IsAlwaysOnTop());
    EXPECT_EQ(main->GetExStyle() & WS_EX_TOPMOST, 0u);

    for (int ignored : {CMainFrame::kHotKeyReservedA, CMainFrame::kHotKeyReservedB})
        main->SendMessage(WM_HOTKEY, static_cast<WPARAM>(ignored), 0);
    EXPECT_TRUE(main->IsWindowVisible());
}

TEST_F(MainFrameTest, TheQuickHideChordIsTheOptionsWithCtrlForABareF11) {
    const struct {
        const char* value; // null: no such option
        UINT modifiers, key;
        UINT otherModifiers, otherKey; // a chord that is not the hot key
    } cases[] = {
        {nullptr, MOD_CONTROL, VK_F11, 0, VK_F11},
        {"122", MOD_CONTROL, VK_F11, 0, VK_F11},
        {"65658", MOD_SHIFT, VK_F11, MOD_CONTROL, VK_F11},
        {"393290", MOD_CONTROL | MOD_ALT, 'J', MOD_CONTROL, 'J'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "no option");
        if (c.value != nullptr) {
            if (GetPublicData()->FindSettingProperty(26228) == nullptr)
                GetPublicData()->InitDefaults();
            ZovSettingProperty* option = GetPublicData()->FindSettingProperty(26228);
            ASSERT_NE(option, nullptr);
            option->m_value = c.value;
        }
        main->RegisterHotKeys();
        EXPECT_FALSE(platform::TakeHotKey(c.otherKey, c.otherModifiers));
        ASSERT_TRUE(platform::TakeHotKey(c.key, c.modifiers));
        RunUntilIdle();
        EXPECT_FALSE(main->IsWindowVisible()) << "the chord hid the main window";
        main->ShowWindow(SW_SHOW);
    }
    EXPECT_TRUE(platform::TakeHotKey(VK_F9, MOD_CONTROL | MOD_ALT | MOD_SHIFT)) << "always on top";
}

TEST_F(MainFrameTest, ANewTurningPeriodRestartsATurningPageAndLeavesAStillOneStill) {
    GetPublicData()->InitDefaults();
    ZovSettingProperty* period = GetPublicData()->FindSettingProperty(CViewCutPage::kAutoPageChangeOption);
    ASSERT_NE(period, nullptr);
    LoggingPageFrame* pageFrame = OpenPage();
    auto* page = new CViewCutPage;
    ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), pageFrame,
                             0xE900, nullptr));
    pageFrame->SetPageView(page);
    ASSERT_EQ(pageFrame->GetCurrentPage(), page);
    views_testing::Trace trace;
    views_testing::StubPane pane(CRect(0, 0, 10, 10), "page", &trace);
    pane.AddFlag(1);
    page->AddObject(&pane);
    page->SetCurrentCut(&pane);
    FakeClock clock;

    period->m_value = "2";
    main->RegisterHotKeys();
    EXPECT_FALSE(page->IsAutoPageChanging()) << "the period alone turns no page";
    AdvanceClock(clock, 2000);
    EXPECT_TRUE(trace.empty());

    period->m_value = "1";
    page->SetAutoPageChange(1);
    period->m_value = "2";
    main->RegisterHotKeys();
    AdvanceClock(clock, 1000);
    EXPECT_TRUE(trace.empty()) << "the old period of one second is gone";
    AdvanceClock(clock, 1000);
    EXPECT_EQ(trace, views_testing::Trace{"page:key34"});
    page->DestroyWindow();
}

TEST_F(MainFrameTest, ThePlacementKeptIsWhereTheNextStartPutsTheWindow) {
    const CString settings = GetUserPath(50, 0) + "UserSeting.ini";
    auto read = [&](const char* key) {
        return ReadIniIntDefault(CMainFrame::kPlacementSection, key, -99, settings);
    };
    main->ShowWindow(SW_SHOWMAXIMIZED);
    main->SaveWindowPlacement();
    EXPECT_EQ(read("pos"), 0);
    EXPECT_EQ(read("left"), -99) << "a maximized window keeps no edges";

    main->ShowWindow(SW_SHOWNORMAL);
    main->MoveWindow(40, 30, 800, 600);
    main->SaveWindowPlacement();
    const MainWindowPlacement next =
        ComputeMainWindowPlacement(read("pos"), read("left"), read("top"), read("right"), read("bottom"));
    EXPECT_FALSE(next.maximized);
    EXPECT_EQ(next.rect, CRect(40, 30, 840, 630));
}

TEST_F(MainFrameTest, TheTrayIconComesAndGoesWithTheMainWindow) {
    NOTIFYICONDATA icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = main->m_hWnd;
    icon.uID = 10111;
    icon.uFlags = NIF_TIP;
    std::strcpy(icon.szTip, "x");
    EXPECT_TRUE(Shell_NotifyIcon(NIM_MODIFY, &icon)) << "the icon is there";
    app.m_pMainWnd = nullptr;
    main->DestroyWindow();
    main = nullptr;
    EXPECT_FALSE(Shell_NotifyIcon(NIM_MODIFY, &icon)) << "and gone with the window";
}

TEST_F(MainFrameTest, TheChatProgramTellsItsWindowAsText) {
    const std::string self = std::to_string(reinterpret_cast<uintptr_t>(main->m_hWnd));
    const struct {
        std::string text;
        BOOL answer;
        HWND kept;
    } cases[] = {
        {self, TRUE, main->m_hWnd},
        {"0", FALSE, nullptr},
        {"123456789", FALSE, nullptr},
        {self.substr(0, self.size() - 1) + "x", FALSE, nullptr},
    };
    for (const auto& c : cases) {
        // The text comes without its terminating zero: only the bytes sent are read.
        COPYDATASTRUCT data{CMainFrame::kChatWindowCopyCode, static_cast<DWORD>(c.text.size()),
                            const_cast<char*>(c.text.data())};
        EXPECT_EQ(main->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), c.answer) << c.text;
        EXPECT_EQ(CMainFrame::GetChatWindow(), c.kept) << c.text;
    }
}

TEST_F(MainFrameTest, RequestBuildingGoesToTheActivePage) {
    int count = 5;
    std::vector<StockUserInfo*> stocks;
    AskPacketList packets;
    std::vector<int> lengths;
    EXPECT_EQ(main->MakeRequestPacket(nullptr, 1, &count, 0, &stocks, &packets, &lengths), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(main->CollectRequests(&stocks, 1, &packets, &lengths), 0);
    stocks.resize(3);
    EXPECT_EQ(main->CountRequestStocks(&stocks), 3);
    EXPECT_EQ(main->ReleaseRequestHook(9), 0);

    // A page frame without a page builds nothing either, but is asked.
    OpenPage();
    count = 5;
    EXPECT_EQ(main->MakeRequestPacket(nullptr, 1, &count, 0, &stocks, &packets, &lengths), nullptr);
    EXPECT_EQ(count, 0);
}

// A page frame that logs the instruments it is asked to open.
class StockOpeningFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            const auto* record = reinterpret_cast<const PageOpenParam*>(lParam);
            opened.push_back(std::to_string(wParam) + " " + std::string(record->code.code, 6));
            return 0;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> opened;
};

TEST_F(MainFrameTest, AnOutsideProgramOpensAnInstrumentByItsCodeNumber) {
    RegisterDemoMarkets();
    auto* page = new StockOpeningFrame;
    ASSERT_TRUE(page->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 600, 400), main));
    main->MDIActivate(page);
    EXPECT_EQ(main->SendMessage(WM_USER + 6, 0x1, 0), 0);
    EXPECT_EQ(main->SendMessage(messages::UserPlus6Message(), 0x600000, 0), 0);
    EXPECT_EQ(main->SendMessage(WM_USER + 6, 0x999999, 0), 0) << "a code no market knows opens nothing";
    EXPECT_EQ(page->opened, (std::vector<std::string>{"4096 000001", "4096 600000"}));
    FreeAllBourseInfo();
}

TEST(ChildFrameDefaults, TheViewClassOrItsNearestBasePicksThePage) {
    const struct {
        std::vector<CString> chain;
        int pageId, menuId, toolBarId;
        bool container, remembered;
    } cases[] = {
        {{"CViewSuperStock", "CViewNewSplit"}, 28495, 26018, 26031, false, true},
        {{"CViewNewSplit", "CViewCutPage"}, 28497, 26018, 26031, false, true},
        {{"CViewLevel2Quote", "CViewQuote"}, 29902, 26018, 26031, true, true},
        {{"CViewQuote", "CViewCutPage"}, -1, 26018, 26031, true, true},
        {{"CViewRavoSmall"}, -1, 26018, 26031, false, true},
        {{"CUOHtmlView"}, 30241, 24101, 26021, false, true},
        {{"CFLHomeView"}, 26043, 26022, 26013, false, false},
        {{"CInfoTreeDisp"}, 28496, 26022, 26013, false, false},
        {{"CMyOwnPage", "CUOSplitViewBase", "CViewCutPage"}, 26043, 26043, 26043, false, true},
    };
    for (const auto& c : cases) {
        const ChildFrameDefaults* found = FindChildFrameDefaults(c.chain);
        ASSERT_NE(found, nullptr) << c.chain.front();
        EXPECT_EQ(found->pageId, c.pageId) << c.chain.front();
        EXPECT_EQ(found->menuId, c.menuId) << c.chain.front();
        EXPECT_EQ(found->toolBarId, c.toolBarId) << c.chain.front();
        EXPECT_EQ(found->containerPage, c.container) << c.chain.front();
        EXPECT_EQ(found->rememberAsLastPage, c.remembered) << c.chain.front();
    }
    EXPECT_EQ(FindChildFrameDefaults({"CViewCutPage", "CUOBaseView"}), nullptr);
}

} // namespace
