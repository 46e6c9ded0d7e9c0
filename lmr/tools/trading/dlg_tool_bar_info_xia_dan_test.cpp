// The trading bar against a window of the test that plays the trading program: its height and
// traded codes from the shared settings file, the records it takes and refuses, what it sends.
#include "lmr/tools/trading/dlg_tool_bar_info_xia_dan.h"
#include "lmr/tools/trading/trading_bar_test_support.h"

#include "lmr/frame/frame_bar_windows.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

using namespace trading_testing;
using platform::testing::ModalAnswers;

namespace {

// Each case starts from its own settings file, makes a bar, paints it once and reads back what is
// stored. A missing or empty value gives the default 180, and the paint then writes "180". A value
// that is present but not a number reads as 0: "abc" gives height 0, which equals the height last
// read, so the paint leaves "abc" in the file.
TEST_F(TradingBarTest, TheHeightComesFromTheSettingsFileAndIsWrittenOnlyWhenItChanged) {
    struct Case {
        const char* file; // null: no settings file at all
        int height;
        const char* storedAfterPaint; // null: the file does not exist
    };
    const Case cases[] = {
        {nullptr, 180, nullptr},
        {"[Default]\r\nServerID=0\r\n", 180, "180"},
        {"[高度]\r\n模拟高度=\r\n", 180, "180"},
        {"[高度]\r\n模拟高度=0\r\n", 0, "0"},
        {"[高度]\r\n模拟高度=abc\r\n", 0, "abc"},
        {"[高度]\r\n模拟高度=250\r\n", 250, "250"},
    };
    for (const Case& c : cases) {
        // Without this a height stored by the previous case would be read by the next one, and the
        // case without a file would still find one.
        std::filesystem::remove_all(InProgramFolder("Rorovozi"));
        if (c.file != nullptr)
            WriteProgramFile(kConfigFile, c.file);
        AdoptedTradingBar* bar = MakeBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetDockedHeight(), c.height) << (c.file ? c.file : "no file");
        // RDW_UPDATENOW paints inside the call, so a height the paint saves is in the file before
        // the next lines read it.
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        if (c.storedAfterPaint == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(InProgramFolder(kConfigFile))) << "the save makes no file";
        } else {
            // The fallback "-" equals none of the expected texts, so a key that was never written
            // fails the comparison.
            EXPECT_EQ(std::string(ReadIniText("高度", "模拟高度", "-", CDlgToolBarInfoXiaDan::ConfigPath())),
                      c.storedAfterPaint)
                << c.file;
        }
        // The bar is released under its id at the end of each round, so the next case gets a new
        // bar that reads the new file.
        ReleaseControlBar(main->GetBarMap(), kTradingDockBarId, TRUE);
    }
}

// The paint compares the bar's height with the value the bar last read or wrote, not with the
// file. Here 200 equals 200, so nothing is written and the 333 stored meanwhile survives.
TEST_F(TradingBarTest, APaintLeavesTheTradingProgramsOwnHeightAlone) {
    WriteProgramFile(kConfigFile, "[高度]\r\n模拟高度=200\r\n");
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    WriteIniString("高度", "模拟高度", "333", CDlgToolBarInfoXiaDan::ConfigPath());
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(std::string(ReadIniText("高度", "模拟高度", "", CDlgToolBarInfoXiaDan::ConfigPath())), "333");
}

TEST_F(TradingBarTest, TheCodeListHoldsTheKnownInstrumentsWhateverTheLengthOfTheNames) {
    // Names past the first 512 bytes of the section's key names count too, read whole.
    std::string section = "[CodeList]\r\n600000=XAUUSD\r\n999999=GONE\r\n";
    // With a zero byte after each name, the first two names take 14 bytes and these eighty take 10
    // * 9 + 70 * 10 = 790, so 600001 starts at byte 804, well past 512.
    for (int i = 0; i < 80; ++i)
        section += "UNKNOWN" + std::to_string(i) + "=x\r\n";
    section += "600001=EURUSD\r\n";
    WriteProgramFile(kConfigFile, section);
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> codes;
    // Six characters are taken by count, so the comparison does not depend on a zero byte after
    // the code.
    for (const StockUserInfo* stock : bar->GetCodeList())
        codes.emplace_back(stock->code.code, 6);
    // 999999 and the UNKNOWN names match no instrument and are dropped; the others keep the order
    // of the file.
    EXPECT_EQ(codes, (std::vector<std::string>{"600000", "600001"}));
}

TEST_F(TradingBarTest, TheBarIsConnectedOnlyWhileTheWindowOfTheLastWholeHelloLives) {
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsConnected());
    Greet(bar);
    EXPECT_TRUE(bar->IsConnected());
    EXPECT_EQ(bar->GetTradingWindow(), trading->m_hWnd);

    // A restarted program's hello replaces the first; a cut-short one is refused whole.
    StandInTradingWindow second;
    ASSERT_TRUE(second.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 5, 5), bar, 2));
    // The cut hello goes first, while the first window is still the partner, so wrongly taking it
    // would show as a changed handle.
    Copy(bar, kRorovoziHelloTag, HelloOf(second.m_hWnd).substr(0, 19));
    EXPECT_EQ(bar->GetTradingWindow(), trading->m_hWnd);
    Copy(bar, kRorovoziHelloTag, HelloOf(second.m_hWnd));
    EXPECT_EQ(bar->GetTradingWindow(), second.m_hWnd);

    bar->ShowTradingProgram();
    EXPECT_EQ(second.commands, std::vector<UINT>{2035});
    EXPECT_TRUE(trading->commands.empty());
    second.DestroyWindow();
    // No record announces the end of the window; the connection is judged by whether the window
    // named in the hello still exists.
    EXPECT_FALSE(bar->IsConnected());
    bar->ShowTradingProgram();
    bar->SendSelectCodeCommand("600000");
    // This looks at the first window, which is still alive: the bar must not fall back to an
    // earlier partner once the last one has gone.
    EXPECT_TRUE(trading->records.empty()) << "with its partner gone the bar sends nothing";
}

TEST_F(TradingBarTest, RecordsOfAProcessTheBarDidNotStartAreNotTaken) {
    auto* bar = dynamic_cast<CDlgToolBarInfoXiaDan*>(
        CreateControlBar(main->GetBarMap(), main, nullptr, kTradingDockBarId));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTradingProcessId(), 0u) << "no program in the test's folder";
    StandInTradingWindow window;
    ASSERT_TRUE(window.CreateEx(0, "STATIC", "", WS_CHILD, CRect(0, 0, 5, 5), bar, 1));
    // The hello is whole and names a living window, so the only ground for refusing it is that its
    // sender is not the process the bar started, whose id is 0 here.
    Copy(bar, kRorovoziHelloTag, HelloOf(window.m_hWnd));
    EXPECT_FALSE(bar->IsConnected());
}

TEST_F(TradingBarTest, TheTradingWindowFollowsTheBarsSizeOnceConnected) {
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    CRect window;
    trading->GetWindowRect(&window);
    // The hello alone moves nothing; the window keeps its width of 10 until the bar's next size
    // change.
    EXPECT_EQ(window.Width(), 10) << "the program fills the bar itself at its start";
    main->MoveWindow(0, 0, 900, 640);
    RunUntilIdle();
    CRect client;
    bar->GetClientRect(&client);
    // GetWindowRect answers in screen coordinates, so the client area is converted before the two
    // are compared.
    bar->ClientToScreen(&client);
    trading->GetWindowRect(&window);
    EXPECT_EQ(window, client);
    EXPECT_EQ(client.Height(), 180);
}

TEST_F(TradingBarTest, AQuoteTicketOfATradedInstrumentIsForwardedOnceAsItsFirstHundredBytes) {
    // The code is listed twice on purpose: a ticket for it must still go out once.
    WriteProgramFile(kConfigFile, "[CodeList]\r\n600000=XAUUSD\r\n600000=again\r\n");
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    StockUserInfo* listed = FindStockByCode("600000", 0, SearchByCode, FALSE);
    StockUserInfo* unlisted = FindStockByCode("600001", 0, SearchByCode, FALSE);
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(unlisted, nullptr);
    const std::string ticket = QuoteTicketOf(listed, 10.5f);
    const std::string other = QuoteTicketOf(unlisted, 3.f);
    const UINT drag = messages::CompileDragDataMessage();
    // All three messages are answered with 1, so the answer does not tell whether a ticket was
    // passed on. Only the first is: the second names an instrument outside the code list, and the
    // third carries 3345 instead of 3344.
    EXPECT_EQ(bar->SendMessage(drag, 3344, reinterpret_cast<LPARAM>(ticket.data())), 1);
    EXPECT_EQ(bar->SendMessage(drag, 3344, reinterpret_cast<LPARAM>(other.data())), 1);
    EXPECT_EQ(bar->SendMessage(drag, 3345, reinterpret_cast<LPARAM>(ticket.data())), 1);
    ASSERT_EQ(trading->records.size(), 1u);
    EXPECT_EQ(trading->records[0].tag, 106u);
    EXPECT_EQ(trading->records[0].bytes, ticket.substr(0, 100));
    EXPECT_EQ(trading->records[0].sender, bar->m_hWnd);
}

TEST_F(TradingBarTest, ATradeRequestAsksALoggedOutUserToLogInAndSendsNothing) {
    struct Case {
        const char* mobile;
        const char* nickName;
        bool loggedIn;
    };
    // Either a mobile number or a nickname is enough to count as logged in; only the case with
    // both empty is asked.
    const Case cases[] = {
        {"", "", false}, {"13800000000", "", true}, {"", "小王", true}, {"1", "小王", true}};
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    RecordingPageFrame* page = nullptr;
    for (const Case& c : cases) {
        // The file changes while the same bar lives on, so the login must be read afresh at each
        // request and not remembered from the bar's start.
        WriteProgramFile(kConfigFile, std::string("[ServerInfo0]\r\nMobile=") + c.mobile +
                                          "\r\nNickName=" + c.nickName + "\r\n");
        trading->records.clear();
        ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDNO);
        // Ten characters go in and six are used: "6000001234" is sent as "600000" followed by four
        // zero bytes.
        bar->SendTradeCodeRequest("6000001234");
        if (c.loggedIn) {
            EXPECT_TRUE(answers.Requests().empty()) << c.mobile << "/" << c.nickName;
            ASSERT_EQ(trading->records.size(), 1u);
            EXPECT_EQ(trading->records[0].tag, 105u);
            EXPECT_EQ(trading->records[0].bytes, std::string("600000\0\0\0\0", 10));
        } else {
            ASSERT_EQ(answers.Requests().size(), 1u);
            EXPECT_EQ(answers.Requests()[0].text, "您还未登录账号,是否先行登录");
            EXPECT_EQ(answers.Requests()[0].caption, "提示");
            EXPECT_EQ(answers.Requests()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
            EXPECT_TRUE(trading->records.empty());
        }
    }
    // Yes hands the login over to the page frame; still nothing goes to the program.
    WriteProgramFile(kConfigFile, "[ServerInfo0]\r\nMobile=\r\n");
    page = new RecordingPageFrame;
    ASSERT_TRUE(page->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 600, 400), main));
    main->MDIActivate(page);
    ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDYES);
    trading->records.clear();
    bar->SendTradeCodeRequest("600000");
    EXPECT_TRUE(trading->records.empty());
    // Only the login command is counted, so other commands the page frame may record do not
    // disturb the check.
    EXPECT_EQ(std::count(page->commands.begin(), page->commands.end(), kUserLoginCommand), 1);
}

TEST_F(TradingBarTest, CodeCommandsAreTenBytesOfAtMostSixCharacters) {
    // The nickname makes the user logged in, so the null trade request below is dropped because of
    // its code and not held back by the login question.
    WriteProgramFile(kConfigFile, "[ServerInfo0]\r\nNickName=小王\r\n");
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    bar->SendSelectCodeCommand("600000");
    bar->SendSelectCodeCommand("12");
    bar->SendSelectCodeCommand(nullptr);
    bar->SendTradeCodeRequest(nullptr);
    ASSERT_EQ(trading->records.size(), 2u);
    EXPECT_EQ(trading->records[0].tag, 109u);
    // The length 10 is given explicitly because a string built from the literal alone would end at
    // its first zero byte.
    EXPECT_EQ(trading->records[0].bytes, std::string("600000\0\0\0\0", 10));
    EXPECT_EQ(trading->records[1].bytes, std::string("12\0\0\0\0\0\0\0\0", 10));
}

TEST_F(TradingBarTest, TheProgramsCloseButtonHidesTheBarAndHandsF12ToThePageFrame) {
    auto* page = new RecordingPageFrame;
    ASSERT_TRUE(page->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 600, 400), main));
    main->MDIActivate(page);
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    const CloseBarRequest request;
    const std::string bytes(reinterpret_cast<const char*>(&request), sizeof request);
    // One and the same record works as a toggle: the first copy hides the bar, the second shows it
    // again, and each time the page frame gets the F12 request.
    for (bool shown : {false, true}) {
        Copy(bar, kCloseBarRequestTag, bytes, trading->m_hWnd);
        EXPECT_EQ(bar->IsWindowVisible() != FALSE, shown);
    }
    EXPECT_EQ(page->pageRequests, (std::vector<std::string>{"1 VK_F12", "1 VK_F12"}));

    const OrderDialogNotice notice;
    Copy(bar, kOrderDialogNoticeTag, std::string(reinterpret_cast<const char*>(&notice), sizeof notice));
    // The text joins kUsageReportOffset, 120, and kUsageReportText, "200&200".
    EXPECT_EQ(page->mainRequests, std::vector<std::string>{"120 200&200"});
}

TEST_F(TradingBarTest, SessionAndStateRecordsAreKeptOnlyWhole) {
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    SessionInfoRecord info;
    std::strcpy(info.infoHost, "127.0.0.1");
    std::strcpy(info.userId, "trader01");
    const std::string bytes(reinterpret_cast<const char*>(&info), sizeof info);
    Copy(bar, kSessionInfoTag, bytes.substr(0, 267));
    // The block is static and shared by the process, so this check needs a run in which no earlier
    // test has stored a session.
    EXPECT_EQ(CDlgToolBarInfoXiaDan::GetServerBlock().userId[0], '\0');
    Copy(bar, kSessionInfoTag, bytes);
    EXPECT_STREQ(CDlgToolBarInfoXiaDan::GetServerBlock().userId, "trader01");
    // 52 is kStateBlockSize, so the first block is one byte short and the second is whole. The bar
    // offers no way to read the block back.
    Copy(bar, kStateBlockTag, std::string(51, 'x'));
    Copy(bar, kStateBlockTag, std::string(52, 'x'));
    ReleaseControlBar(main->GetBarMap(), kTradingDockBarId, TRUE);
    EXPECT_STREQ(CDlgToolBarInfoXiaDan::GetServerBlock().userId, "trader01") << "kept past the bar";
}

TEST_F(TradingBarTest, ADoubleClickOnTheBarDoesNothing) {
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(bar->IsWindowVisible());
}

// The shutdown runs to its end without ending the test's process.
class TradingBarShutdownTest : public TradingBarTest {
protected:
    CMainFrame* MakeMainFrame() override { return new StayingMainFrame; }
};

TEST_F(TradingBarShutdownTest, TheMainWindowsShutdownAsksTheTradingProgramToClose) {
    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    main->ShutDown();
    main = nullptr; // the closed window freed itself
    // The list belongs to the test's own window object, so it can still be read after the main
    // window has closed. Exactly one command is expected, so a second close request would fail
    // here too.
    EXPECT_EQ(trading->commands, std::vector<UINT>{IDCANCEL});
}

} // namespace

namespace {

TEST_F(TradingBarTest, AtStartABarLastShownIsMadeAgainHidden) {
    const CString options = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
    // The three calls depend on their order: with no stored flag nothing is made, with the flag
    // set a hidden bar is made, and the last call must find that bar and not make another.
    PrepareTradingBarAtStart();
    EXPECT_EQ(FindControlBar(main->GetBarMap(), kTradingDockBarId), nullptr) << "never shown: not made";
    WriteIniInt("选项", "是否显示交易框", 1, options);
    PrepareTradingBarAtStart();
    CControlBar* bar = FindControlBar(main->GetBarMap(), kTradingDockBarId);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->IsWindowVisible());
    PrepareTradingBarAtStart();
    EXPECT_EQ(FindControlBar(main->GetBarMap(), kTradingDockBarId), bar);
}

} // namespace

namespace {

TEST_F(TradingBarTest, ALoginTellsAnExistingBarsProgramOrMakesTheBarAsAtStart) {
    WriteIniInt("选项", "是否显示交易框", 1, GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
    PrepareTradingBarAfterLogin();
    CControlBar* made = FindControlBar(main->GetBarMap(), kTradingDockBarId);
    ASSERT_NE(made, nullptr) << "no bar yet: made as at the start";
    EXPECT_FALSE(made->IsWindowVisible());
    // The bar made by the login has to leave the map first, so that the one that greets below is
    // the only bar under this id.
    ReleaseControlBar(main->GetBarMap(), kTradingDockBarId, TRUE);

    AdoptedTradingBar* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    Greet(bar);
    PrepareTradingBarAfterLogin();
    // With a bar present the login sends its program one command and makes nothing; the stored
    // flag, still 1, does not lead to a second bar.
    EXPECT_EQ(trading->commands, std::vector<UINT>{kStartTradingSessionCommand});
    EXPECT_EQ(FindControlBar(main->GetBarMap(), kTradingDockBarId), bar) << "the existing bar stays";
}

} // namespace
