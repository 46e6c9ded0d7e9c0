// The trading bar with the real trading program in the test's program folder, signed in to the
// loopback trading service: the program is started inside the bar, greets it, follows its size,
// takes quote tickets, hides the bar from its close button and ends with the main window.
#include "lmr/tools/trading/dlg_tool_bar_info_xia_dan.h"
#include "lmr/tools/trading/trading_bar_test_support.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/processes.h"
#include "platform/base/secret_store.h"
#include "platform/net/extra_authority.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/trading_peer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace trading_testing;
using platform::testing::ServeUntil;

namespace {

namespace fs = std::filesystem;

// The trading window's own buttons: its close button and its trade button.
constexpr UINT kTradingCloseButton = 2045;
constexpr UINT kTradingTradeButton = 2032;
constexpr DWORD kEndWaitMs = 60000; // a bound for a program that never ends, not a measurement

class TradingProgramTest : public TradingBarTest {
protected:
    CMainFrame* MakeMainFrame() override { return new StayingMainFrame; }
    void SetUp() override {
        TradingBarTest::SetUp();
        if (!platform::DemoTrustBuild())
            GTEST_SKIP() << "the program trusts the test's authority only in a demo-trust build";
        // The real bar in place of the adopting one: the earlier registration goes first.
        kind = ControlBarKindRegistration();
        kind = RegisterControlBarKind(kTradingDockBarId, [](CFrameWnd* frame, CView*, WORD) {
            return CDlgToolBarInfoXiaDan::Make(frame, new CDlgToolBarInfoXiaDan);
        });
        ca = std::make_unique<peers::TestCa>(TestProgramFolder());
        setenv("LMR_TRUSTED_CA_FILE", ca->CaFile().c_str(), 1);
        peer = std::make_unique<peers::TradingPeer>(*ca, std::vector<std::string>{"XAUUSD", "EURUSD"});
        const fs::path folder(InProgramFolder("Rorovozi"));
        fs::copy(RORO_RUNTIME_DIR, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::copy_file(RORO_PROGRAM, folder / "Rorovozi", fs::copy_options::overwrite_existing);
        WriteProgramFile(
            kConfigFile,
            "[ServerInfo0]\r\nAddrType=2\r\nName=模拟一\r\nOrderAddress=127.0.0.1\r\nInfoAddress=127.0."
            "0.1\r\nLmrAccount=" +
                platform::ProtectSecret("trader01") +
                "\r\nNickName=小王\r\n[Default]\r\nServerID=0\r\n"
                "[CodeList]\r\n600000=XAUUSD,Gold,0.5\r\n"
                "[高度]\r\n模拟高度=200\r\n");
        WriteProgramFile("Setting/UserSeting/urlconfig.ini",
                         "[exchange]\r\nporta=" + std::to_string(peer->OrderPort()) +
                             "\r\nportb=" + std::to_string(peer->InfoPort()) +
                             "\r\nportc=" + std::to_string(peer->OrderPort()) + "\r\n");
    }
    void TearDown() override {
        if (process != nullptr) {
            if (::WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(process, 0);
            ::WaitForSingleObject(process, INFINITE);
            ::CloseHandle(process);
        }
        unsetenv("LMR_TRUSTED_CA_FILE");
        TradingBarTest::TearDown();
        peer.reset();
    }
    bool Ended() { return ::WaitForSingleObject(process, kEndWaitMs) == WAIT_OBJECT_0; }
    bool FillsTheBar(CDlgToolBarInfoXiaDan* bar) {
        CRect client, window;
        bar->GetClientRect(&client);
        bar->ClientToScreen(&client);
        ::GetWindowRect(bar->GetTradingWindow(), &window);
        return client == window;
    }
    // A shown top-level dialog of the trading program other than its main window.
    bool ShowsADialog(HWND trading) {
        for (HWND found = ::FindWindowEx(nullptr, nullptr, WC_DIALOG, nullptr); found != nullptr;
             found = ::FindWindowEx(nullptr, found, WC_DIALOG, nullptr)) {
            DWORD owner = 0;
            ::GetWindowThreadProcessId(found, &owner);
            if (found != trading && owner == processId && ::IsWindowVisible(found))
                return true;
        }
        return false;
    }

    std::unique_ptr<peers::TestCa> ca;
    std::unique_ptr<peers::TradingPeer> peer;
    HANDLE process = nullptr;
    DWORD processId = 0;
};

TEST_F(TradingProgramTest, TheBarRunsTheTradingProgramInsideItAndEndsItWithTheMainWindow) {
    auto* page = new RecordingPageFrame;
    ASSERT_TRUE(page->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 600, 400), main));
    main->MDIActivate(page);
    auto* bar = dynamic_cast<CDlgToolBarInfoXiaDan*>(
        CreateControlBar(main->GetBarMap(), main, nullptr, kTradingDockBarId));
    ASSERT_NE(bar, nullptr);
    main->ShowControlBar(bar, TRUE, FALSE);
    processId = bar->GetTradingProcessId();
    ASSERT_NE(processId, 0u);
    process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(bar->GetDockedHeight(), 200);

    // The program takes the bar's handle from its command line, moves in and greets the bar.
    ASSERT_TRUE(ServeUntil([&] { return bar->IsConnected(); }));
    HWND trading = bar->GetTradingWindow();
    ASSERT_TRUE(ServeUntil([&] { return FillsTheBar(bar); }));
    main->MoveWindow(0, 0, 960, 700);
    ASSERT_TRUE(ServeUntil([&] { return FillsTheBar(bar); }));

    // Shown again through F12 the program starts its session; a ticket of a traded instrument
    // then opens the program's order ticket.
    bar->ShowTradingProgram();
    ASSERT_TRUE(ServeUntil([&] { return peer->Count("orders:1") >= 1; }));
    const std::string ticket = QuoteTicketOf(FindStockByCode("600000", 0, SearchByCode, FALSE), 2000.f);
    EXPECT_EQ(
        bar->SendMessage(messages::CompileDragDataMessage(), 3344, reinterpret_cast<LPARAM>(ticket.data())),
        1);
    ASSERT_TRUE(ServeUntil([&] { return ShowsADialog(trading); }));

    // Its trade button reports the use; its close button hides the bar and hands F12 to the frame.
    ::SendMessage(trading, WM_COMMAND, kTradingTradeButton, 0);
    ASSERT_TRUE(ServeUntil([&] { return !page->mainRequests.empty(); }));
    EXPECT_EQ(page->mainRequests[0], "120 200&200");
    ::SendMessage(trading, WM_COMMAND, kTradingCloseButton, 0);
    ASSERT_TRUE(ServeUntil([&] { return !bar->IsWindowVisible(); }));
    EXPECT_EQ(page->pageRequests, std::vector<std::string>{"1 VK_F12"});
    EXPECT_EQ(::WaitForSingleObject(process, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "hiding ends nothing";

    main->ShutDown();
    main = nullptr; // the closed window freed itself
    EXPECT_TRUE(Ended());
}

TEST_F(TradingProgramTest, DestroyingTheBarLeavesTheProgramToItsOwnEnd) {
    auto* bar = dynamic_cast<CDlgToolBarInfoXiaDan*>(
        CreateControlBar(main->GetBarMap(), main, nullptr, kTradingDockBarId));
    ASSERT_NE(bar, nullptr);
    processId = bar->GetTradingProcessId();
    process = ::OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
    ASSERT_NE(process, nullptr);
    ASSERT_TRUE(ServeUntil([&] { return bar->IsConnected(); }));
    bar->ShowTradingProgram();
    ASSERT_TRUE(ServeUntil([&] { return peer->Count("orders:1") >= 1; }));
    ReleaseControlBar(main->GetBarMap(), kTradingDockBarId, TRUE);
    // The program sees the window it lives in go and ends by itself; the bar asked it nothing, so
    // it did not log out.
    EXPECT_TRUE(Ended());
    EXPECT_EQ(peer->Count("logout:trader01"), 0u);
}

} // namespace
