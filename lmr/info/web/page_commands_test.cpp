/*
 * Drives page commands from the address to their effect, either by calling HandleAppUrl or by
 * clicking links in a page, and checks which requests, records or texts arrive. The tests range
 * from classifying plain addresses, through a headless web view, to pages run by WebKitGTK on a
 * display. For the main menu tests MenuPageProgramTest builds a small program whose page class
 * notes in static lists what it is asked to show. Posted requests arrive only once messages are
 * pumped, so such tests call RunUntilIdle or Until before they check.
 */
#include "lmr/info/web/page_commands.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/info/web/self_menu_manager.h"
#include "lmr/info/web/web_test_support.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"
#include "platform/backend/gtk_backend.h"
#include "platform/backend/gtk_test_support.h"
#include "platform/base/native_path.h"
#include "platform/base/profile.h"
#include "platform/testing/leftover_check.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"

#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace {

using namespace web_testing;

// The one list of the words by which any page commands the program, in every form a view takes.
TEST(PageCommandWordsTest, EveryFormOfACommandIsKnownAsOneAndOtherAddressesAreNot) {
    std::string hex;
    // The bytes are taken unsigned, since a negative value would index outside the digits. The
    // inner "&" is encoded too, as "26", so the finished address has only two pieces.
    for (unsigned char c : std::string("工具条&29894")) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    const struct {
        const char* address;
        bool command;
    } cases[] = {
        {"x&Fenshi&600000", true},
        {"x&TECH&600000&1101", true},
        {"x&addselfStock&600000", true},
        {"x&report&1101", true},
        {"x&page&日线", true},
        {"x&file&Face\\a.htm", true},
        {"x&工具条&29894", true},
        {"x&urlclose&host", true},
        {"x&y&url&host", true},
        {"x&y&page&a.htm", true},
        {"x&OpenTechSys&tech&MA", true},
        {"x&y&RemoteTech&url&z&k1", true},
        {"x&左边资讯树&1", true},
        {"http://x/&addselfStock&600000", true},
        {"http://127.0.0.1/p?ZovExpressCommandBG", true},
        {"http://127.0.0.1/p?ZovAddUsrCommand=3&user=u", true},
        {"http://127.0.0.1/p?ZovHttpConnectCommandX&y=1", true},
        {"http://127.0.0.1/p?ZovDownIndexCommand5&x=1", true},
        {"http://127.0.0.1/a.htm", false},
        {"http://127.0.0.1/a?b=1&c=2&d=3", false},
        {"x&工具条", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPageCommandAddress(c.address), c.command) << c.address;
    EXPECT_TRUE(IsPageCommandAddress(("x&" + hex).c_str())) << "the panels' hexadecimal form";
    // The text decodes to "ABC", which leaves two pieces, too few for a command word.
    EXPECT_FALSE(IsPageCommandAddress("x&414243")) << "hexadecimal text that names no command";
}

class PageCommandsTest : public WebViewTest {};

TEST_F(PageCommandsTest, ToolBarWordsRunTheirActions) {
    struct Case {
        const char* address;
        int result;
        size_t sets;
        UINT command;
    };
    // 0 and "abc" both read 0 and are not carried out, nor is the unknown -7. -104 without a name
    // is done but sends nothing, and with a name it sends one request.
    const Case cases[] = {
        {"x&工具条&0", 0, 0, 0},         {"x&工具条&abc", 0, 0, 0}, {"x&工具条&-104", 1, 0, 0},
        {"x&工具条&-104&日线", 1, 1, 0}, {"x&工具条&-7", 0, 0, 0},  {"x&工具条&29811", 1, 0, 29811},
    };
    for (const Case& c : cases) {
        // The frame collects requests across the cases, so the count would otherwise include
        // earlier rows.
        frame->pageRequests.clear();
        BOOL cancel = FALSE;
        EXPECT_EQ(HandleAppUrl(nullptr, c.address, &cancel), c.result) << c.address;
        EXPECT_TRUE(cancel) << "three pieces and a frame cancel before the word: " << c.address;
        EXPECT_EQ(frame->pageRequests.size(), c.sets) << c.address;
        // No message pumping is needed before this check, because the named set is sent and not
        // posted.
        if (c.sets != 0) {
            EXPECT_EQ(frame->pageRequests[0].first, kApplyNamedSetRequest);
            EXPECT_STREQ(frame->pageRequests[0].second.name, "日线");
        }
    }
    BOOL cancel = FALSE;
    EXPECT_EQ(HandleAppUrl(nullptr, "x&工具条", &cancel), 0);
    EXPECT_FALSE(cancel) << "two pieces are no command";
}

// A page shows the information tree bar on one of its nodes and keeps it shown when asked again;
// without a node the word toggles the bar as the menu item does.
TEST_F(PageCommandsTest, TheTreeWordWithANodeShowsTheTreeBarOnThatNodeAndWithoutOneTogglesIt) {
    // Looked up afresh on each call, since the bar may not exist until the first command has made
    // it.
    const auto bar = [this] {
        return dynamic_cast<CDlgToolBarInfoTree*>(FindControlBar(main->GetBarMap(), kInfoTreeBarId));
    };
    BOOL cancel = FALSE;
    // The second round is the point: a plain toggle would hide the bar again.
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(HandleAppUrl(nullptr, "x&工具条&28508&1", &cancel), 1);
        RunUntilIdle();
        ASSERT_NE(bar(), nullptr) << "made when the main window has none";
        EXPECT_TRUE(bar()->IsWindowVisible()) << "shown, time " << time;
        EXPECT_EQ(bar()->GetCurrentPage(), bar()->GetInfoTree()) << "on the information node";
    }
    // With only three pieces the number goes to the main window as an ordinary menu command.
    EXPECT_EQ(HandleAppUrl(nullptr, "x&工具条&28508", &cancel), 1);
    RunUntilIdle();
    EXPECT_FALSE(bar()->IsWindowVisible()) << "the plain word toggles";
}

// The sub-menu of the main menu bar that a page shows is brought up to date first, nested
// sub-menus included: a command nobody handles is greyed.
TEST_F(PageCommandsTest, TheMenuWordShowsAMenuOfTheBarWithUnhandledCommandsGreyed) {
    // A command number without a handler, so that updating the menu has something to grey.
    constexpr UINT kUnhandled = 47001;
    CMenu nested;
    nested.CreatePopupMenu();
    nested.AppendMenu(MF_STRING, kUnhandled, "无人处理");
    ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
    CMenu* popup = main->GetMenuBarMenu()->GetSubMenu(0);
    ASSERT_NE(popup, nullptr);
    // Hung under the first sub-menu because the address below asks for position 0. Being one level
    // down, it is greyed only if the update descends into nested menus.
    popup->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(nested.GetSafeHmenu()), "下级");
    UINT nestedState = 0;
    platform::testing::ModalAnswers answers;
    // The menu is modal, so HandleAppUrl does not return while it is open. The state is therefore
    // read from within the answer, at the moment the menu is up.
    answers.Act(
        platform::ModalKind::Menu, [&](HWND) { nestedState = nested.GetMenuState(kUnhandled, MF_BYCOMMAND); },
        0);
    BOOL cancel = FALSE;
    EXPECT_EQ(HandleAppUrl(nullptr, "x&工具条&-103&0", &cancel), 1);
    EXPECT_NE(nestedState & MF_GRAYED, 0u);
    // The nested menu belongs to a local object that ends with this test. RemoveMenu detaches it
    // without destroying it, so the bar is not left with a dead handle.
    popup->RemoveMenu(popup->GetMenuItemCount() - 1, MF_BYPOSITION);
}

TEST_F(PageCommandsTest, WithAMenuManagerTheMenuWordClosesTheMenuItOpenedWhenAskedAgainInPlace) {
    ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
    CRect window;
    main->GetWindowRect(&window);
    ::WritePrivateProfileString("主菜单位置设置", "1", "0,0,0,60,20", FilterMenuPath());
    CSelfMenuManager manager;
    manager.Init(main, "主菜单位置设置", CSelfMenuManager::kMenuBarRegions);
    platform::testing::ModalAnswers answers;
    // The answer does nothing itself; the requests are only counted.
    answers.Otherwise([](const platform::ModalRequest&, HWND) {});
    ::SetCursorPos(window.left + 10, window.top + 10);
    BOOL cancel = FALSE;
    EXPECT_EQ(HandleAppUrl(&manager, "x&工具条&-103&0", &cancel), 1);
    // Each menu that opens adds one request, so a command that merely closes the menu leaves the
    // count as it was.
    EXPECT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(HandleAppUrl(&manager, "x&工具条&-103&0", &cancel), 1);
    EXPECT_EQ(answers.Requests().size(), 1u) << "the second request closes";
    // Closing must also leave the manager ready for more: the third command opens the menu again
    // and the count becomes 2.
    EXPECT_EQ(HandleAppUrl(&manager, "x&工具条&-103&0", &cancel), 1);
    EXPECT_EQ(answers.Requests().size(), 2u);
}

TEST_F(PageCommandsTest, TheFileWordOpensAPathOfTheProgramFolder) {
    BOOL cancel = FALSE;
    // The full-width ampersand does not cut the address, so the file name stays one piece; only
    // afterwards do the marks become the "?" and "&" expected below.
    EXPECT_EQ(HandleAppUrl(nullptr, "x&file&Face\\a？b＆c.htm", &cancel), 1);
    // The file request is posted, so the frame has it only after the messages have run.
    RunUntilIdle();
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_EQ(frame->pageRequests[0].second.pageId, 1);
    EXPECT_STREQ(frame->pageRequests[0].second.name, GetAppPath() + "Face\\a?b&c.htm");
    // Four ways to leave the folder: climbing at once, an absolute path, a drive letter, and
    // climbing after a folder that lies inside.
    for (const char* outside : {"x&file&..\\..\\etc\\passwd", "x&file&/etc/passwd", "x&file&C:\\x.htm",
                                "x&file&Face\\..\\..\\x.htm"}) {
        frame->pageRequests.clear();
        // A refused path still reports 1, so only the absence of a request shows the refusal.
        EXPECT_EQ(HandleAppUrl(nullptr, outside, &cancel), 1) << outside;
        RunUntilIdle();
        EXPECT_TRUE(frame->pageRequests.empty()) << "nothing outside the program folder opens: " << outside;
    }
}

} // namespace

namespace {

using platform::testing::RunUntilIdle;

// A static list, because the page that fills it is created by the frame through its runtime class
// and the test holds no pointer to it.
std::vector<StockLinkParam>& ShownRecords() {
    static std::vector<StockLinkParam> records;
    return records;
}

// Shared by all report windows for the same reason. OpenProgram does not clear it, so a test that
// counts its entries must do so.
std::vector<std::pair<StockLinkParam, std::string>>& ReportTexts() {
    static std::vector<std::pair<StockLinkParam, std::string>> texts;
    return texts;
}

// The report window of the page, writing down the texts a page gives its tabs.
class TextKeepingReportHost : public QuietTableHost<CPageLinkedWnd> {
public:
    int ShowRecord(const StockLinkParam*) override { return 1; }
    int ApplyReportText(const StockLinkParam* record, const CString& text) override {
        // The record is copied, since the caller's one is a local of OpenReport and gone after the
        // command.
        ReportTexts().emplace_back(*record, static_cast<LPCSTR>(text));
        return 1;
    }
};

// The page the page frames open, writing down the records it is asked to show, with a report window.
class RecordShowingPage : public CViewCutPage {
    // Lets the page template create the page from its runtime class, without naming this type.
    DECLARE_DYNCREATE(RecordShowingPage)
public:
    RecordShowingPage() { AttachLinkedWindow(&host); }
    // The link points at the member below, which is destroyed before the base class part, so it
    // must be undone here.
    ~RecordShowingPage() override { DetachLinkedWindow(); }
    // Notes a copy and does not call the base class, so a record is all that a chart or report
    // command leaves behind in the page.
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        ShownRecords().push_back(*record);
        return 0;
    }
    TextKeepingReportHost host;
};
IMPLEMENT_DYNCREATE(RecordShowingPage, CViewCutPage)

// The program around the main menu page: a main window with a page template behind the default and
// the report page ids, and the active page frame the menu page lives in.
template <typename WindowFixture> class MenuPageProgramTest : public WindowFixture {
protected:
    // The test program folder comes first, because the formula library is put into it. Then the
    // state kept per process and the records of an earlier test are dropped, and only after that
    // are windows made.
    void OpenProgram(const CRect& mainRect, const CRect& frameRect) {
        UseTestProgramFolder();
        main_frame_testing::PutFormulaLibraryInProgramFolder();
        CUOChildFrame::ResetOncePerProcess();
        ShownRecords().clear();
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, mainRect));
        app.m_pMainWnd = main;
        // The frames that chart and report commands open come from this template, which is how
        // their records reach RecordShowingPage.
        frame_testing::AddPageTemplate(app, 26201, RUNTIME_CLASS(CUOChildFrame),
                                       RUNTIME_CLASS(RecordShowingPage));
        menuFrame = new CUOChildFrame;
        ASSERT_TRUE(menuFrame->Create(nullptr, "主菜单", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                      frameRect, main));
        // HandleAppUrl does nothing without an active child frame, so the menu's frame must be the
        // active one before a link is clicked.
        main->MDIActivate(menuFrame);
    }
    void CloseProgram() {
        // Cleared first, so that the application does not point at a main window that is being
        // destroyed.
        app.m_pMainWnd = nullptr;
        main_frame_testing::CloseTestMainWindow(main);
    }

    CUOControlApp app;
    CMDIFrameWnd* main = nullptr;
    CUOChildFrame* menuFrame = nullptr;
};

// The program's own main menu page in an HTML view of that page frame.
class MainMenuPageTest : public MenuPageProgramTest<platform::testing::WindowTest> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A failed ASSERT only leaves the function it stands in; this wrapper makes SetUp stop as
        // well instead of going on without windows.
        ASSERT_NO_FATAL_FAILURE(OpenProgram(CRect(0, 0, 800, 600), CRect(0, 0, 600, 400)));
        // The shipped page is copied into the test's program folder before the view exists, as the
        // view loads it from there.
        std::filesystem::create_directories(platform::testing::InProgramFolder("SelfMenu"));
        std::filesystem::copy_file(std::filesystem::path(LMR_RUNTIME_DIR) / "SelfMenu" / "webmenu.htm",
                                   platform::testing::InProgramFolder("SelfMenu/webmenu.htm"));
        view = new CUOHtmlView;
        ASSERT_TRUE(
            view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), menuFrame, 0xE900));
        // No home address is set, so the view goes to the main menu page; the idle run after it
        // lets the page finish loading.
        view->OnInitialUpdate();
        RunUntilIdle();
    }
    void TearDown() override {
        CloseProgram();
        WindowTest::TearDown();
    }
    // Gives the headless form of the web view, on which a test can click a link by its text.
    platform::HeadlessWebView* Page() { return platform::AsHeadless(view->GetWebView()); }

    CUOHtmlView* view = nullptr;
};

TEST_F(MainMenuPageTest, TheShippedMenuPageOpensChartsAndReportsOfItsLinks) {
    ASSERT_EQ(Page()->Title(), "主菜单");
    // Kept to show that a command is cancelled as a navigation: after each click the view must
    // still be at this address.
    const std::string menu = Page()->Location();
    struct Case {
        const char* link;
        LONG type;
        LONG flags;
        WORD market;
        const char* code;
        const char* name;
    };
    // Chart rows have a code and no name, while report rows have a name and no code. The named
    // reports carry 0x8300 instead of the plain 0x8100.
    const Case cases[] = {
        {"浦发银行 600000 日K线", 105, 6, 0x1101, "600000", ""},
        {"浦发银行 600000 分时走势", 96, 48, 0x1101, "600000", ""},
        {"平安银行 000001 日K线", 105, 6, 0x1201, "000001", ""},
        {"上证A股 报价", 130, 0x8300, 0x1101, "", "上证A股"},
        {"自选商品", 130, 0x8300, 0x6000, "", "自选商品"},
    };
    for (const Case& c : cases) {
        ShownRecords().clear();
        ASSERT_TRUE(Page()->ClickLink(c.link)) << c.link;
        RunUntilIdle();
        ASSERT_EQ(ShownRecords().size(), 1u) << c.link;
        const StockLinkParam& record = ShownRecords()[0];
        EXPECT_EQ(record.type, c.type) << c.link;
        EXPECT_EQ(record.flags, c.flags) << c.link;
        EXPECT_EQ(record.code.market, c.market) << c.link;
        // Six characters fill the code without a terminating zero, so the length is bounded to 6.
        EXPECT_EQ(std::string(record.code.code, strnlen(record.code.code, 6)), c.code) << c.link;
        EXPECT_STREQ(record.GetName(), c.name) << c.link;
        EXPECT_EQ(Page()->Location(), menu) << "the menu page stays: " << c.link;
    }
}

TEST_F(MainMenuPageTest, TheOwnSelectionLinkAddsTheInstrumentAndTakesItOutAgain) {
    // The instruments must be known first, as the command looks its code up and ignores one it
    // cannot find.
    RegisterDemoMarkets();
    // The own selection of a fresh installation: its block, empty.
    StockInfoArray none;
    GetPublicData()->UpdateBlock("自选商品", Recreate, &none, "", FALSE);
    CodeInfo pufa{0x1101, {'6', '0', '0', '0', '0', '0'}};
    // Asks the stored block each time, so the checks show what was saved and not just what is held
    // in memory.
    const auto inBlock = [&] {
        return GetPublicData()->ReadBlockStocks(nullptr, "自选商品", 1, &pufa, nullptr, nullptr) != 0;
    };
    ASSERT_FALSE(inBlock());
    ASSERT_TRUE(Page()->ClickLink("600000 加入/删除自选"));
    EXPECT_TRUE(inBlock()) << "read back from the block file";
    // The same link serves both ways: the first click adds the instrument, the second takes it
    // out.
    ASSERT_TRUE(Page()->ClickLink("600000 加入/删除自选"));
    EXPECT_FALSE(inBlock());
    BOOL cancel = FALSE;
    EXPECT_EQ(HandleAppUrl(nullptr, "x&addselfStock&999999", &cancel), 1)
        << "an unknown code changes nothing";
    EXPECT_FALSE(inBlock());
    // Undoes RegisterDemoMarkets, so that later tests in the process do not find these
    // instruments.
    FreeAllBourseInfo();
}

TEST_F(MainMenuPageTest, AReportKeepsTheFirst32BytesOfItsName) {
    const std::string name(40, 'n');
    BOOL cancel = FALSE;
    EXPECT_EQ(HandleAppUrl(nullptr, ("x&report&zz&" + name).c_str(), &cancel), 1);
    // The closing ampersand makes a fourth piece that is empty, which must count as no name.
    EXPECT_EQ(HandleAppUrl(nullptr, "x&report&1102&", &cancel), 1);
    ASSERT_EQ(ShownRecords().size(), 2u);
    // Built with an explicit length, because a name of 32 bytes fills the field; the other 8 of
    // the 40 are cut off.
    EXPECT_EQ(std::string(ShownRecords()[0].name, StockLinkParam::kNameSize), name.substr(0, 32));
    EXPECT_EQ(ShownRecords()[0].flags, 0x8300);
    EXPECT_EQ(ShownRecords()[0].code.market, 0) << "a market word that is not hexadecimal reads 0";
    EXPECT_EQ(ShownRecords()[1].flags, 0x8100) << "an empty name keeps the plain report flags";
    EXPECT_EQ(ShownRecords()[1].code.market, 0x1102);
}

// The report word's text goes to the tabs of the report window that shows the report.
TEST_F(MainMenuPageTest, AReportsTextGoesToTheTabsOfItsReportWindow) {
    ReportTexts().clear();
    BOOL cancel = FALSE;
    // Four pieces give market and name only, and the tabs are addressed from the fifth piece on.
    EXPECT_EQ(HandleAppUrl(nullptr, "x&report&6000&自选商品", &cancel), 1);
    EXPECT_TRUE(ReportTexts().empty()) << "no text, nothing for the tabs";
    EXPECT_EQ(HandleAppUrl(nullptr, "x&report&6000&自选商品&6000", &cancel), 1);
    ASSERT_EQ(ReportTexts().size(), 1u);
    EXPECT_EQ(ReportTexts()[0].second, "6000");
    EXPECT_EQ(ReportTexts()[0].first.type, 130);
    EXPECT_STREQ(ReportTexts()[0].first.GetName(), "自选商品");
    EXPECT_EQ(ShownRecords().size(), 2u) << "both reports shown";
}

TEST_F(MainMenuPageTest, TheChartWordsReadTheirDefaultsAndOnlyTheLowWordOfTheFlags) {
    // The first row leaves market and flags to their defaults, 0 and 48. In the second the code is
    // cut to six characters and 65543 keeps its low word, 7. In the third "abc" is present but no
    // number, so the flags are 0 and not the default 6.
    const std::pair<const char*, StockLinkParam> cases[] = {
        {"x&Fenshi&600000", {96, 48, {0, {'6', '0', '0', '0', '0', '0'}}, {}, {}}},
        {"x&Tech&6000001234&1101&65543", {105, 7, {0x1101, {'6', '0', '0', '0', '0', '0'}}, {}, {}}},
        {"x&tech&60&zz&abc", {105, 0, {0, {'6', '0'}}, {}, {}}},
    };
    for (const auto& [address, expected] : cases) {
        ShownRecords().clear();
        BOOL cancel = FALSE;
        EXPECT_EQ(HandleAppUrl(nullptr, address, &cancel), 1) << address;
        ASSERT_EQ(ShownRecords().size(), 1u) << address;
        EXPECT_EQ(ShownRecords()[0].type, expected.type) << address;
        EXPECT_EQ(ShownRecords()[0].flags, expected.flags) << address;
        EXPECT_EQ(ShownRecords()[0].code.market, expected.code.market) << address;
        // Compares all six bytes, so the zeros after the short code "60" are checked as well.
        EXPECT_EQ(std::memcmp(ShownRecords()[0].code.code, expected.code.code, 6), 0) << address;
    }
}

} // namespace

namespace {

// The same page on the display, under WebKitGTK: the page's own script clicks the K-line link.
class MainMenuPageOwnProcess : public MenuPageProgramTest<platform::testing::GtkWindowTest> {
protected:
    void SetUp() override {
        GtkWindowTest::SetUp();
        // A skip in the base class only ends the base SetUp, so it has to be asked for here before
        // windows are made.
        if (IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenProgram(CRect(0, 0, 640, 480), CRect(0, 0, 600, 420)));
    }
    void TearDown() override {
        // After a skip there is no main window to close, but the base class still has to be torn
        // down.
        if (!IsSkipped()) {
            // The engine's threads serve every web view of the process until it ends.
            platform::testing::AcceptThreadsForTheProcess();
            CloseProgram();
        }
        GtkWindowTest::TearDown();
    }
};

TEST_F(MainMenuPageOwnProcess, AScriptedClickOnTheKLineLinkOpensTheChartOverAPaintedPage) {
    std::string page = platform::testing::ReadTestFile(
        (std::filesystem::path(LMR_RUNTIME_DIR) / "SelfMenu" / "webmenu.htm").string());
    // The script goes into the test's copy of the page, just before the closing body tag, and
    // waits 200 ms before it clicks.
    page.insert(
        page.rfind("</body>"),
        "<script>setTimeout(function(){document.getElementById('kline600000').click();},200)</script>");
    // Written under the shipped page's own name, so the view finds it as the main menu page
    // without a home address.
    const std::string path = WriteTestFile("SelfMenu\\webmenu.htm", page);
    auto* view = new CUOHtmlView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), menuFrame, 0xE900));
    view->OnInitialUpdate();
    // The engine works outside this call, so the test pumps messages until the record arrives
    // instead of checking once.
    ASSERT_TRUE(Until([] { return !ShownRecords().empty(); })) << "the click reached the program";
    EXPECT_EQ(ShownRecords()[0].type, 105);
    EXPECT_EQ(ShownRecords()[0].code.market, 0x1101);
    CPoint inside(40, 200);
    // The pixel is read from the screen, so the point in the view is converted to screen
    // coordinates first.
    view->ClientToScreen(&inside);
    EXPECT_TRUE(Until([&] {
        return platform::testing::ScreenPixel(inside.x, inside.y) == RGB(0x10, 0x18, 0x20);
    })) << "the menu page is painted over the view";
    view->DestroyWindow();
}

// The commands of pages under WebKitGTK: a page that is not the program's own gains no trust by
// asking for a new window, by a link in a sub-frame of the program's own page, or by navigating
// after the program went back in its history; the program's own page still commands it.
TEST_F(MainMenuPageOwnProcess, NewWindowsSubFramesAndTheHistoryGiveAPageNoCommandsButTheOwnPageKeepsThem) {
    // Written with "&amp;" because it goes into HTML attributes, where the engine turns it back
    // into "&". The history page below has the address in script text, which is not decoded, and
    // so uses the plain form.
    const char* kChart = "x&amp;Tech&amp;600000&amp;1101";
    const auto scriptedClick = [](const char* id) {
        return std::string("<script>setTimeout(function(){document.getElementById('") + id +
               "').click();},200)</script>";
    };
    // The reader clicks the new window's link: a page's own script may open no window.
    const std::string outside =
        WriteTestFile("SelfTemp\\window.htm", "<html><body style='margin:0'><a target='_blank' href='" +
                                                  std::string(kChart) +
                                                  "' "
                                                  "style='position:absolute;left:0;top:0;width:120px;height:"
                                                  "60px;display:block'>w</a></body></html>");
    // The pages whose commands must be refused lie in SelfTemp and the program's own in SelfMenu.
    // This one is shown inside framed.htm, so an own page around it must not lend it any commands.
    WriteTestFile("SelfTemp\\inner.htm", "<html><body><a id='f' href='" + std::string(kChart) + "'>f</a>" +
                                             scriptedClick("f") + "</body></html>");
    const std::string framed = WriteTestFile(
        "SelfMenu\\framed.htm", "<html><body><iframe src='../SelfTemp/inner.htm'></iframe></body></html>");
    // The script adds a history entry of its own; going back over it fires onpopstate, and only
    // then does the page issue its command.
    const std::string history =
        WriteTestFile("SelfTemp\\history.htm",
                      "<html><body><script>history.pushState({},'','#pushed');window.onpopstate=function(){"
                      "location.href='x&Tech&600000&1101';};</script></body></html>");
    const std::string own =
        WriteTestFile("SelfMenu\\own.htm", "<html><body><a id='k' href='" + std::string(kChart) + "'>k</a>" +
                                               scriptedClick("k") + "</body></html>");
    auto* view = new CUOHtmlView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), menuFrame, 0xE900));
    // Has to be set before OnInitialUpdate, which loads it in place of the main menu page.
    view->m_homeAddress = outside.c_str();
    view->OnInitialUpdate();
    const std::string log =
        platform::NativePath(std::string(GetUserPath(kUserPathSettings, 0) + "runlog.dat"));
    // Refusals are counted in the run log and not merely looked for, so that each later step can
    // ask for one more than before it.
    const auto refusals = [&] {
        const std::string text = platform::testing::ReadTestFile(log);
        size_t count = 0;
        for (size_t at = text.find("页面命令已拒绝"); at != std::string::npos;
             at = text.find("页面命令已拒绝", at + 1))
            ++count;
        return count;
    };
    ASSERT_TRUE(Until([&] { return view->GetLocationURL().Find("window.htm") >= 0; }));
    // The link covers 120 by 60 pixels from the page's corner, so this point lies well within it.
    CPoint link(20, 20);
    view->ClientToScreen(&link);
    CRect top;
    main->GetWindowRect(&top);
    GdkWindow* window = gtk_widget_get_window(
        static_cast<platform::GtkBackend&>(platform::CurrentBackend()).WidgetOf(main->m_hWnd));
    // A click before the engine has laid the link out falls on the bare page, so the reader clicks
    // again until the link takes it.
    const auto clickTheLink = [&] {
        // The event goes to the main window's GDK window, so the main window's corner is taken off
        // the screen position.
        for (GdkEventType type : {GDK_BUTTON_PRESS, GDK_BUTTON_RELEASE})
            gdk_test_simulate_button(window, link.x - top.left, link.y - top.top, 1,
                                     static_cast<GdkModifierType>(0), type);
        // Waits up to a second for the refusal; a false result makes the surrounding Until click
        // again.
        return platform::PumpUntil([&] { return refusals() >= 1; }, 1000);
    };
    ASSERT_TRUE(Until(clickTheLink)) << "the new window's command came and was refused";
    // Taken as a fresh base, since repeated clicks may have led to more than one refusal.
    const size_t afterTheNewWindow = refusals();
    view->Navigate2(framed.c_str());
    ASSERT_TRUE(Until([&] { return refusals() > afterTheNewWindow; }))
        << "the sub-frame's command came and was refused";
    const size_t afterTheSubFrame = refusals();
    // The page's own history entry is the only one to go back over: a view that showed the page
    // first (back skips entries a page's script made over earlier pages).
    auto* fresh = new CUOHtmlView;
    ASSERT_TRUE(
        fresh->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), menuFrame, 0xE901));
    fresh->m_pOwner = nullptr;
    fresh->Navigate2(history.c_str());
    // Going back makes sense only once the page's script has added its entry, which the address
    // shows.
    ASSERT_TRUE(Until([&] { return fresh->GetLocationURL().Find("pushed") >= 0; }));
    fresh->GoBack();
    ASSERT_TRUE(Until([&] { return refusals() > afterTheSubFrame; }))
        << "the command after going back came and was refused";
    fresh->DestroyWindow();
    // Checked before the own page is loaded, as that page does open a chart.
    EXPECT_TRUE(ShownRecords().empty()) << "no page but the program's own opened a chart";
    view->Navigate2(own.c_str());
    ASSERT_TRUE(Until([] { return !ShownRecords().empty(); })) << "the program's own page still commands it";
    // Shows that the earlier refusals in the same view do not keep the program's own page from
    // commanding it afterwards.
    EXPECT_EQ(ShownRecords()[0].type, 105);
    view->DestroyWindow();
}

} // namespace
