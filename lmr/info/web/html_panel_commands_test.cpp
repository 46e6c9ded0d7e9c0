/*
 * Follows the links of a status panel in a headless web view and judges each by what it leaves
 * behind: the main window's state, the requests recorded in the page frame, message boxes, the run
 * log or a closed window. Follow sends a link in as a navigation of the page and then drains the
 * message queue, while Run calls RunPanelCommand directly when the test needs the returned value.
 * The recorded requests pile up within a test, so a test either counts them or clears them between
 * steps. The fixture at the end uses the program's real page frames instead of a recording one, to
 * see which page finally opens.
 */
#include "lmr/info/web/html_panel_commands.h"

#include "lmr/account/account_login_state.h"
#include "lmr/info/web/html_info_dlg.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/info/web/web_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_control_app.h"

#include "lmr/info/web/service_centre_request.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"

#include "platform/testing/shell_open_recorder.h"
#include "platform/window/input_injection.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

using namespace web_testing;

// Hex digits of the text's bytes.
std::string Hex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: as a negative char it would index before the digit table. High
    // half first, so the byte 0xD6 gives "D6".
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// A lone last digit counts as the high half of its byte, so "414" is 0x41 and 0x40, "A@". The
// expected "中" is the byte pair D6 D0, so the literals of this file have to be compiled in the GBK
// code page.
TEST(DecodeHexTextTest, TwoDigitsMakeAByteAndTheTextEndsAtAZero) {
    struct Case {
        const char* hex;
        const char* text;
    } cases[] = {
        {"414243", "ABC"}, {"616263", "abc"}, {"4a4B", "JK"}, {"41zz42", "A"}, // "zz" is a zero byte
        {"414", "A@"},     {"", ""},          {"D6D0", "中"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(DecodeHexText(c.hex), c.text) << c.hex;
}

class HtmlPanelCommandsTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The page has to be on disk before the panel is constructed, because the panel starts
        // loading it at once. The 1 and 2 of the folder are the two numbers handed to the
        // constructor.
        WriteTestFile("Face\\1\\2\\status_top.htm",
                      "<html><head><title>s</title></head><body>状态</body></html>");
        panel = new CHtmlInfoDlg(main, nullptr, "status_top.htm", 1, 2, CHtmlInfoDlg::kPanelTemplate, 1);
        RunUntilIdle();
        ASSERT_TRUE(panel->IsLoaded());
    }
    void TearDown() override {
        // A test may already have ended the panel's window through a link, so only a live window
        // is closed. The object outlives its window and is deleted here in either case.
        if (panel->m_hWnd != nullptr)
            panel->Close();
        delete panel;
        // The login is shared by the whole process; a user name left in it would show up in the
        // addresses of the next test.
        CurrentAccountLogin() = {};
        platform::BringStatesToRest();
        WebViewTest::TearDown();
    }
    // A link of the panel's page followed as its user follows it.
    void Follow(const std::string& address) {
        // The empty second field makes the panel's current page the source of the link, and the
        // third says that it comes from the main frame. The draining afterwards matters, as the
        // effects of a link may arrive by posted messages.
        platform::AsHeadless(panel->GetView()->GetWebView())->InjectNavigation({address, "", true, false});
        RunUntilIdle();
    }
    // The command's answer to the view: non-zero cancels the navigation.
    LRESULT Run(const std::string& address) { return RunPanelCommand(*panel, address.c_str()); }
    // Owned by the fixture from SetUp to TearDown; its m_hWnd becomes null once the panel has
    // closed, and the tests read that.
    CHtmlInfoDlg* panel = nullptr;
};

TEST_F(HtmlPanelCommandsTest, ToolBarActionsActOnTheMainWindowAlsoInTheirHexForm) {
    // Action -101 toggles between maximised and restored, so the test needs a known normal state
    // to start from.
    main->ShowWindow(SW_SHOWNORMAL);
    Follow("x&工具条&-101");
    EXPECT_TRUE(main->IsZoomed());
    Follow("x&工具条&-101");
    EXPECT_FALSE(main->IsZoomed());
    // The whole remainder is encoded here, separator included: decoded, it gives back the word and
    // its argument as two pieces.
    Follow("x&" + Hex("工具条&-102"));
    EXPECT_TRUE(main->IsIconic());
    main->ShowWindow(SW_RESTORE);
    // Hex text of a single word leaves two pieces: no command, the page goes on.
    EXPECT_EQ(Run("x&" + Hex("工具条")), 0);
    // A number without an action still cancels the navigation, and the main window stays as it
    // was.
    EXPECT_EQ(Run("x&" + Hex("工具条&-1")), 1);
    EXPECT_FALSE(main->IsIconic());
}

// Each form of the panels' links runs from the panel's own page, the one the program trusts, and
// from nothing else: a page outside the program's folders, a sub-frame of the panel's page, a page
// the panel was pointed to by a server.
TEST_F(HtmlPanelCommandsTest, EachFormOfThePanelsLinksRunsOnlyFromThePanelsOwnPage) {
    // The title button link carries only the key "k1"; the address itself is looked up in this
    // section of the file.
    WriteIniString("RemoteTech", "k1", "www.example.invalid/remote",
                   GetUserPath(kUserPathSettings, 0) + "TopTitleButton.cfg");
    // Counts the requests of one kind, so that a link carried out twice would fail as well as one
    // not carried out.
    const auto asked = [this](WPARAM kind) {
        return std::count_if(frame->pageRequests.begin(), frame->pageRequests.end(),
                             [kind](const auto& request) { return request.first == kind; });
    };
    const struct {
        const char* label;
        std::string address;
        // Tells whether the link took effect. It is empty for the formula, whose effect is not
        // observed here; for that form the refused attempts are checked by the log and by the
        // unchanged page.
        std::function<bool()> done;
    } forms[] = {
        {"the two-piece hexadecimal form", "x&" + Hex("工具条&-102"),
         [this] { return main->IsIconic() != FALSE; }},
        {"an address word in the third piece", "x&y&url&www.example.invalid/a",
         [&] { return asked(4107) == 1; }},
        {"a remote address of the title buttons", "x&y&RemoteTech&url&z&k1",
         [&] { return asked(4107) == 1; }},
        {"a tool-bar word", "x&工具条&-104&日周期", [&] { return asked(4116) == 1; }},
        {"a formula for the chart", "x&OpenTechSys&tech&MA", nullptr},
    };
    platform::HeadlessWebView* page = platform::AsHeadless(panel->GetView()->GetWebView());
    // Read before the first link: it serves both as the source address of the sub-frame case and
    // as the page that must still be shown after each refusal.
    const std::string own = page->Location();
    const struct {
        const char* label;
        platform::WebNavigation from;
    } strangers[] = {
        {"a page outside the program's folders", {"", "http://127.0.0.1:9/evil.htm", true, false}},
        {"a sub-frame of the panel's page", {"", own, false, false}},
    };
    const std::string log =
        platform::NativePath(std::string(GetUserPath(kUserPathSettings, 0) + "runlog.dat"));
    // For each form the refused sources come first, while nothing has happened yet, and the
    // panel's own page last. In the other order an effect already present could not be told from
    // one caused by a refused link.
    for (const auto& form : forms) {
        SCOPED_TRACE(form.label);
        for (const auto& stranger : strangers) {
            SCOPED_TRACE(stranger.label);
            platform::WebNavigation navigation = stranger.from;
            navigation.url = form.address;
            page->InjectNavigation(navigation);
            RunUntilIdle();
            if (form.done) {
                EXPECT_FALSE(form.done());
            }
            // A refusal leaves a line in the run log with the full link, and the navigation is
            // cancelled too, so the panel keeps its page.
            EXPECT_NE(ReadTestFile(log).find("页面命令已拒绝: " + form.address), std::string::npos);
            EXPECT_EQ(page->Location(), own);
        }
        Follow(form.address);
        if (form.done) {
            EXPECT_TRUE(form.done()) << "from the panel's own page";
        }
        // The first form minimises the main window and two others both expect exactly one request
        // 4107, so the window and the list are put back before the next form.
        main->ShowWindow(SW_RESTORE);
        frame->pageRequests.clear();
    }
}

TEST_F(HtmlPanelCommandsTest, WordsCompareExactlyAndNamedSetsGoToTheActivePageFrame) {
    // "PAGE" is not the word "page", and "x&y" has too few pieces; both answer 0, which lets the
    // navigation go on.
    EXPECT_EQ(Run("x&y&PAGE&a.htm"), 0);
    EXPECT_EQ(Run("x&y"), 0);
    // The third piece, -104, selects the action and the fourth is the name of the set. The request
    // carries 4116 twice, as its kind and as its page id.
    Follow("x&工具条&-104&日周期");
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_EQ(frame->pageRequests[0].first, 4116u);
    EXPECT_EQ(frame->pageRequests[0].second.pageId, 4116);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "日周期");
    EXPECT_EQ(Run("x&左边资讯树&anything"), 1);
    EXPECT_EQ(Run("x&工具条&-104"), 1) << "a missing piece does nothing but still cancels";
    EXPECT_EQ(frame->pageRequests.size(), 1u);
}

TEST_F(HtmlPanelCommandsTest, AddressWordsOpenTheirKindWithThePlainArgumentAndNoPassword) {
    CurrentAccountLogin().userName = "张三";
    // Traced through: the full-width marks turn into "?" and "&", %username% into the user's name,
    // %password% into nothing, and the bar into "/", which leaves "/b" right after "p=".
    Follow("x&y&url&www.example.invalid/a？u=%username%＆p=%password%|b");
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_EQ(frame->pageRequests[0].first, 4107u);
    EXPECT_EQ(frame->pageRequests[0].second.pageId, 1);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "www.example.invalid/a?u=张三&p=/b");
}

TEST_F(HtmlPanelCommandsTest, AnExpressLinkIsDownloadedForThePageFrameToInstallWithTheUsersText) {
    peers::HttpPeer shop;
    shop.Serve("/shop/macd.FUN?user=zs", peers::HttpReply::Page("FORMULAS"));
    CurrentAccountLogin().userName = "zs";
    const CString file = GetUserPath(kUserPathSettings, 0) + "userCheckAddr.cfg";
    CreateDirectoriesForFile(file, TRUE);
    // This text is appended to a matching link after its template is filled in, so the server is
    // asked for "/shop/macd.FUN?user=zs" and serves only that target.
    WriteIniString("UrlKey", "expressUser", "?user=%username%", file);
    const std::string link = shop.Url("/shop/macd.FUN");
    // Counts the messages that hand a finished download to the page frame; other messages the
    // frame has seen are skipped.
    const auto downloads = [&] {
        int count = 0;
        for (const Relayed& seen : frame->seen)
            count += seen.message == messages::DownloadUoMessage() && seen.wParam == 10001 ? 1 : 0;
        return count;
    };

    // Two conditions must hold together, the panel's switch and a key in the file. Each is tried
    // without the other first, and the server must not have been contacted by then.
    panel->SetExpressDownloads(1);
    EXPECT_EQ(0, Run(link)) << "without a key no link is an express link";
    WriteIniString("UrlKey", "expressDownload", ".Fun", file);
    panel->SetExpressDownloads(0);
    EXPECT_EQ(0, Run(link)) << "express downloads off";
    EXPECT_TRUE(shop.Requests().empty());

    panel->SetExpressDownloads(1);
    EXPECT_EQ(1, Run(link)) << "the key matches without regard to case";
    // The command returns 1 before the file has arrived, so the test has to keep serving until the
    // frame gets its message.
    ASSERT_TRUE(platform::testing::ServeUntil([&] { return downloads() == 1; }));
    ASSERT_EQ(1u, shop.Requests().size());
    EXPECT_EQ("/shop/macd.FUN?user=zs", shop.Requests()[0].target);
}

TEST_F(HtmlPanelCommandsTest, TheUrlWordInCapitalsIsAnAddressWordAndNothingGoesToTheDesktop) {
    // Must exist before the command runs, to record an address that would be opened outside the
    // program.
    platform::testing::ShellOpenRecorder shell;
    EXPECT_EQ(Run("x&y&URL&http:||127.0.0.1:9|a"), 1);
    EXPECT_TRUE(shell.Opened().empty());
    ASSERT_EQ(frame->pageRequests.size(), 1u);
    EXPECT_EQ(frame->pageRequests[0].second.pageId, 1);
    EXPECT_STREQ(frame->pageRequests[0].second.name, "http://127.0.0.1:9/a");
}

// The service-centre program's window: it keeps the records it is sent and answers as told.
class ServiceCentreWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_COPYDATA)
            return CWnd::WindowProc(message, wParam, lParam);
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        kinds.push_back(data->dwData);
        const auto* bytes = static_cast<const BYTE*>(data->lpData);
        // The bytes are copied because the memory behind a WM_COPYDATA message is valid only while
        // the message is being handled.
        records.emplace_back(bytes, bytes + data->cbData);
        // The sender gets this as the result of its message: 1 passes quietly, and -1 makes the
        // command report a library mismatch.
        return answer;
    }
    std::vector<ULONG_PTR> kinds;
    std::vector<std::vector<BYTE>> records;
    LRESULT answer = 1;
};

TEST_F(HtmlPanelCommandsTest, TheServiceCentreGetsItsRecordOrTheUserHearsItIsNotRunning) {
    platform::testing::ModalAnswers answers;
    // No window of the service centre's class exists yet, so the command ends in a message box,
    // yet it still cancels the navigation.
    EXPECT_EQ(Run("x&工具条&-113&7&查询"), 1);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "服务中心没有启动，请先启动服务中心！");

    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = ::DefWindowProc;
    windowClass.lpszClassName = kServiceCentreWindowClass;
    platform::testing::RegisterTestClass(&windowClass);
    ServiceCentreWindow centre;
    ASSERT_TRUE(
        centre.CreateEx(0, kServiceCentreWindowClass, "服务中心", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // The text is two characters longer than its field, to show that it is cut at 128 and does not
    // run into the numbers behind it.
    EXPECT_EQ(Run("x&工具条&-113&7&" + std::string(130, 'q')), 1);
    ASSERT_EQ(centre.records.size(), 1u);
    EXPECT_EQ(centre.kinds[0], 1033u);
    const std::vector<BYTE>& record = centre.records[0];
    // The layout is 4 bytes of number, 128 of text, 4 of kind at offset 132 and 4 of window handle
    // at offset 136, together 140. A full text field has no closing zero, so it is read by length.
    ASSERT_EQ(record.size(), 140u);
    int32_t number = 0, kind = 0, window = 0;
    std::memcpy(&number, record.data(), 4);
    std::memcpy(&kind, record.data() + 132, 4);
    std::memcpy(&window, record.data() + 136, 4);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 4), 128), std::string(128, 'q'));
    EXPECT_EQ(kind, 15);
    // The record has room for 32 bits of the handle, so the expected value is cut to the same
    // width.
    EXPECT_EQ(window, static_cast<int32_t>(reinterpret_cast<intptr_t>(main->m_hWnd)));

    centre.answer = -1;
    Run("x&工具条&-113&1");
    // The count is 2 and not 3: the record answered with 1 in between raised no message box.
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Requests()[1].text, "通讯库不匹配错误！");
    centre.DestroyWindow();
}

// A panel's section menu (the multi-period menu of a tool-bar link) loads the panel's hover
// regions; from then on the pointer resting over the page in another region opens that region's
// menu, its items from its own section.
TEST_F(HtmlPanelCommandsTest, AfterASectionMenuThePointerRestingInARegionOfThePanelOpensItsMenu) {
    platform::testing::FakeClock clock;
    const CString filterMenu = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
    // The last piece of the link, 1, completes the name of this section; its first field is the
    // caption the test looks for.
    WriteIniString("多周期1", "1", "日线,1,28519", filterMenu);
    WriteIniString("画线工具条甲", "29001", "直线", filterMenu);
    // Declares a hover region named after its menu section: from 100 across and 0 down, 40 wide
    // and 20 high.
    WriteIniString("主工具条菜单设置", "1", "画线工具条甲,100,0,40,20", filterMenu);
    std::vector<std::string> captions;
    platform::testing::ModalAnswers answers;
    // Runs while the menu is still open, the only time its items can be read from the pop-up
    // window. Other modal requests are ignored.
    answers.Otherwise([&](const platform::ModalRequest& request, HWND popup) {
        if (request.kind != platform::ModalKind::Menu)
            return;
        char caption[64] = {};
        ::GetMenuString(reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0)), 0, caption,
                        sizeof caption, MF_BYPOSITION);
        captions.push_back(caption);
    });
    CRect window;
    main->GetWindowRect(&window);
    platform::HeadlessWebView* page = platform::AsHeadless(panel->GetView()->GetWebView());
    Follow("x&工具条&-112&x&10&20&1");
    ASSERT_EQ(captions, std::vector<std::string>{"日线"});
    // The view has to learn that the pointer is over the page before the wait begins. The position
    // set next is 110 across and 10 down from the window's corner, inside the region of 100 to 140
    // by 0 to 20.
    page->MovePointer(true);
    ::SetCursorPos(window.left + 110, window.top + 10);
    // Goes a little past the hover time, so the rest is long enough to count.
    clock.Advance(CSelfMenuManager::kHoverMillis + 50);
    RunUntilIdle();
    EXPECT_EQ(captions, (std::vector<std::string>{"日线", "直线"})) << "the drawing-tool region's menu";
}

TEST_F(HtmlPanelCommandsTest, HideAndCloseEndsThePanelAfterItsDelay) {
    platform::testing::FakeClock clock;
    Follow("x&工具条&-109");
    EXPECT_FALSE(panel->IsWindowVisible());
    // The panel is hidden at once but its window lives for 200 milliseconds more: at 199 it still
    // exists, and one more ends it.
    AdvanceClock(clock, 199);
    EXPECT_NE(panel->m_hWnd, nullptr);
    AdvanceClock(clock, 1);
    EXPECT_EQ(panel->m_hWnd, nullptr);
}

TEST_F(HtmlPanelCommandsTest, AStatusPagesSettingsAndConnectionLinksOpenThemOnlyWhereTheProgramSaysHow) {
    EXPECT_EQ(Run("x&工具条&-107"), 1) << "nothing installed: the link does nothing";
    EXPECT_EQ(Run("x&工具条&-108"), 1);
    int settings = 0;
    std::vector<POINT> menus;
    // Declared after the counter and the list its functions refer to, so it is destroyed before
    // them.
    ServiceSet links;
    links.Fill(GetStatusBarLinks().indexSettings, [&settings] { ++settings; });
    links.Fill(GetStatusBarLinks().connectionMenu, [&menus](POINT at) { menus.push_back(at); });
    Follow("x&工具条&-107");
    EXPECT_EQ(settings, 1);
    EXPECT_TRUE(menus.empty());
    // The link carries no position, so the cursor is put at a known point first; the opener must
    // receive exactly that point.
    platform::InjectMouse(WM_MOUSEMOVE, POINT{123, 45});
    Follow("x&工具条&-108");
    ASSERT_EQ(menus.size(), 1u) << "the connection menu opens at the cursor";
    EXPECT_EQ(menus[0].x, 123);
    EXPECT_EQ(menus[0].y, 45);
    EXPECT_EQ(settings, 1);
    EXPECT_FALSE(main->IsIconic());
}

TEST_F(HtmlPanelCommandsTest, TheAlarmPopupOpensItsInstrumentThenItsPeriod) {
    WriteTestFile("Face\\1\\5\\PopupMsg.htm",
                  "<html><head><title>t</title></head><body><td valign=bottom></td></body></html>");
    AlartTextData alarm;
    alarm.text = "预警";
    alarm.code.market = 0x1101;
    // Copies the six digits without a closing zero, which is why the code is compared by length
    // further down.
    std::memcpy(alarm.code.code, "600000", 6);
    alarm.period = 5;
    ShowAlarmTextPopup(alarm, 5);
    RunUntilIdle();
    CHtmlInfoDlg* popup = GetAlarmTextPopup();
    ASSERT_NE(popup, nullptr);
    auto* web = platform::AsHeadless(popup->GetView()->GetWebView());
    web->InjectNavigation({"x&工具条&-110", "", true, false});
    RunUntilIdle();
    // The order matters: the first request, 4096, opens the instrument, and the second, 4119, then
    // sets the period on it.
    ASSERT_EQ(frame->pageRequests.size(), 2u);
    EXPECT_EQ(frame->pageRequests[0].first, 4096u);
    EXPECT_EQ(std::string(frame->pageRequests[0].second.code.code, 6), "600000");
    EXPECT_EQ(frame->pageRequests[1].first, 4119u);
    LONG period = 0;
    // The period travels as the raw bytes of a LONG at the start of the name field, not as digits,
    // so it has to be copied out.
    std::memcpy(&period, frame->pageRequests[1].second.name, sizeof period);
    EXPECT_EQ(period, 5);

    // The message pop-up has no alarm to open.
    frame->pageRequests.clear();
    Follow("x&工具条&-110");
    EXPECT_TRUE(frame->pageRequests.empty());
}

TEST_F(HtmlPanelCommandsTest, ExpandingTemplatesPutsTheUserNameInAndThePasswordNever) {
    CurrentAccountLogin().userName = "lee";
    // The placeholder in capitals stays in the text as it is, since only the lower-case spelling
    // is replaced.
    EXPECT_STREQ(ExpandUserTemplate("a=%username%&b=%password%&c=%USERNAME%"), "a=lee&b=&c=%USERNAME%");
    EXPECT_STREQ(ExpandUserTemplate("%password%%password%"), "");
}

} // namespace

namespace {

// The program's own page frames behind a panel: the page word opens the hypertext page on a page of
// the "SelfMenu" folder.
class PanelPageWordTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        main_frame_testing::PutFormulaLibraryInProgramFolder();
        // Clears what earlier tests in the same process left in the page frame class, before the
        // first frame of this test is made.
        CUOChildFrame::ResetOncePerProcess();
        ResetPublicData();
        main = new CMainFrame;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
        // Ties page 30241 to its frame and view classes; the page word needs this template to have
        // something to open.
        frame_testing::AddPageTemplate(app, 30241, CRuntimeClass::FromName("CChildFrame"),
                                       CRuntimeClass::FromName("CUOHtmlView"));
    }
    void TearDown() override {
        // States come to rest while the main window still exists, and the application drops its
        // pointer before that window is closed.
        platform::BringStatesToRest();
        app.m_pMainWnd = nullptr;
        main_frame_testing::CloseTestMainWindow(main);
    }
    CUOControlApp app;
    CMainFrame* main = nullptr;
};

TEST_F(PanelPageWordTest, ThePageWordOpensTheHypertextPageOnTheSelfMenuPage) {
    WriteTestFile("SelfMenu\\webmenu.htm", "<html><head><title>主菜单</title></head><body></body></html>");
    // Two pages lie in the folder, so ending on this one shows that the link's argument made the
    // choice.
    WriteTestFile("SelfMenu\\a.htm", "<html><head><title>甲页</title></head><body></body></html>");
    WriteTestFile("Face\\1\\2\\status_top.htm", "<html><head><title>s</title></head><body></body></html>");
    CHtmlInfoDlg panel(main, nullptr, "status_top.htm", 1, 2, CHtmlInfoDlg::kPanelTemplate, 1);
    RunUntilIdle();
    EXPECT_EQ(RunPanelCommand(panel, "x&y&page&a.htm"), 1);
    RunUntilIdle();
    CUOChildFrame* frame = OpenPageFrame(30241, 0);
    ASSERT_NE(frame, nullptr);
    // The cast also checks that the page opened with the hypertext view and not with another kind
    // of view.
    auto* view = dynamic_cast<CUOHtmlView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetLocationURL(), GetUserPath(6, 0) + "a.htm");
    // The panel lives on the stack, so its window is closed before the object goes out of scope.
    panel.Close();
}

TEST_F(PanelPageWordTest, APageNameThatLeavesTheSelfMenuFolderOpensNothing) {
    // Lies one folder above "SelfMenu", so the first command below names a file that really
    // exists.
    WriteTestFile("secret.htm", "<html><head><title>s</title></head><body></body></html>");
    WriteTestFile("Face\\1\\2\\status_top.htm", "<html><head><title>s</title></head><body></body></html>");
    CHtmlInfoDlg panel(main, nullptr, "status_top.htm", 1, 2, CHtmlInfoDlg::kPanelTemplate, 1);
    RunUntilIdle();
    // Three ways out of the folder: a step to the parent, a path from the root and a path with a
    // drive letter. Each still cancels the navigation.
    for (const char* command :
         {"x&y&page&..\\secret.htm", "x&y&page&/tmp/secret.htm", "x&y&page&C:\\secret.htm"}) {
        EXPECT_EQ(RunPanelCommand(panel, command), 1) << command;
        RunUntilIdle();
        CUOChildFrame* frame = OpenPageFrame(30241, 0);
        // Both outcomes pass, no frame at all or a frame on some other page; what counts is that
        // the named file is not shown.
        auto* view = frame != nullptr ? dynamic_cast<CUOHtmlView*>(frame->GetActiveView()) : nullptr;
        if (view != nullptr) {
            EXPECT_EQ(CString(view->GetLocationURL()).Find("secret"), -1) << command;
        }
    }
    panel.Close();
}

} // namespace
