// The real Rorovozi program, started as the main program starts it, inside a window of the test
// that plays the trading bar, against the loopback trading service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/base/processes.h"
#include "platform/window/window_api.h"
#include "rorovozi/trading_window_test_support.h"

namespace {

namespace fs = std::filesystem;
using rorovozi_test::BarRecords;
using rorovozi_test::ServeUntil;

constexpr DWORD kEndWaitMs = 60000; // a bound for a program that never ends, not a measurement

class RorovoziProgramTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        BarRecords().clear();
        ca_ = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        setenv("LMR_TRUSTED_CA_FILE", ca_->CaFile().c_str(), 1);
        peer_ = std::make_unique<peers::TradingPeer>(*ca_, rorovozi_test::kPeerSymbols);
        programFolder_ = fs::path(platform::testing::TestProgramFolder()) / "Rorovozi";
        fs::copy(RORO_RUNTIME_DIR, programFolder_, fs::copy_options::recursive);
        fs::copy_file(RORO_PROGRAM, programFolder_ / "Rorovozi");
        WriteFile(programFolder_ / "Setting" / "Config.ini", rorovozi_test::ConfigFixture());
        WriteFile(programFolder_.parent_path() / "Setting" / "UserSeting" / "urlconfig.ini",
                  rorovozi_test::UrlConfigFixture(peer_->OrderPort(), peer_->InfoPort()));
        WNDCLASS wc{};
        wc.lpfnWndProc = rorovozi_test::barProc;
        wc.lpszClassName = "ProgramTradingBar";
        RegisterClass(&wc);
        bar_ = CreateWindowEx(0, "ProgramTradingBar", "", WS_POPUP | WS_VISIBLE, 20, 30, 1100, 240, nullptr, nullptr,
                              nullptr, nullptr);
    }
    void TearDown() override {
        if (process_.hProcess) {
            if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
                TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hProcess);
        }
        DestroyWindow(bar_);
        peer_.reset();
        unsetenv("LMR_TRUSTED_CA_FILE");
    }
    static void WriteFile(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Starts the program as the main program does, or with no arguments at all.
    bool Start(bool embedded) {
        std::string commandLine = "Rorovozi";
        if (embedded)
            commandLine += " /" + std::to_string(reinterpret_cast<uintptr_t>(bar_)) + " /1 /1 /Class:Quote" +
                           std::to_string(GetCurrentProcessId());
        STARTUPINFO startup{};
        return CreateProcess((programFolder_ / "Rorovozi").c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &process_) != 0;
    }
    bool Ended() { return WaitForSingleObject(process_.hProcess, kEndWaitMs) == WAIT_OBJECT_0; }
    bool Running() { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
    std::vector<rorovozi_test::BarRecord> Tagged(ULONG_PTR tag) const {
        std::vector<rorovozi_test::BarRecord> found;
        for (const auto& record : BarRecords())
            if (record.tag == tag)
                found.push_back(record);
        return found;
    }
    // The trading window, once the program has said hello.
    HWND AwaitHello() {
        if (!ServeUntil([&] { return !Tagged(kRorovoziHelloTag).empty(); }))
            return nullptr;
        RorovoziHello hello;
        std::memcpy(&hello, Tagged(kRorovoziHelloTag)[0].bytes.data(), sizeof hello);
        return reinterpret_cast<HWND>(static_cast<uintptr_t>(hello.window));
    }
    // A top-level dialog of the program other than the trading window, with the caption given.
    HWND FindDialog(HWND trading, const char* caption) {
        for (HWND found = FindWindowEx(nullptr, nullptr, WC_DIALOG, caption); found;
             found = FindWindowEx(nullptr, found, WC_DIALOG, caption)) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (found != trading && owner == process_.dwProcessId)
                return found;
        }
        return nullptr;
    }
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam = 0) {
        return SendMessage(window, message, wParam, lParam);
    }
    LRESULT CopyData(HWND window, ULONG_PTR tag, const std::string& bytes) {
        COPYDATASTRUCT data{tag, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
        return SendMessage(window, WM_COPYDATA, reinterpret_cast<WPARAM>(bar_), reinterpret_cast<LPARAM>(&data));
    }
    // Starts a session and waits for its first poll.
    void SignIn(HWND trading) {
        Send(trading, WM_COMMAND, kStartTradingSessionCommand);
        ASSERT_TRUE(ServeUntil([&] { return peer_->Count("orders:1") >= 1; }));
    }

    std::unique_ptr<peers::TestCa> ca_;
    std::unique_ptr<peers::TradingPeer> peer_;
    fs::path programFolder_;
    HWND bar_ = nullptr;
    PROCESS_INFORMATION process_{};
};

TEST_F(RorovoziProgramTest, EmbeddedItGreetsTheBarSignsInTradesAndLogsOutWhenCancelled) {
    ASSERT_TRUE(Start(true));
    HWND trading = AwaitHello();
    ASSERT_NE(trading, nullptr);
    const auto hellos = Tagged(kRorovoziHelloTag);
    ASSERT_EQ(hellos.size(), 1u);
    ASSERT_EQ(hellos[0].bytes.size(), 20u);
    int32_t hello[5];
    std::memcpy(hello, hellos[0].bytes.data(), sizeof hello);
    EXPECT_EQ(hello[0], 1);
    EXPECT_EQ(hello[1], 0);
    EXPECT_EQ(static_cast<DWORD>(hello[3]), process_.dwProcessId);
    EXPECT_EQ(hello[4], 1);
    // The window covers the bar's client area.
    ASSERT_TRUE(ServeUntil([&] {
        CRect bar, window;
        ::GetClientRect(bar_, &bar);
        ::ClientToScreen(bar_, reinterpret_cast<POINT*>(&bar.left));
        ::ClientToScreen(bar_, reinterpret_cast<POINT*>(&bar.right));
        ::GetWindowRect(trading, &window);
        return bar == window;
    }));

    SignIn(trading);
    const auto infos = Tagged(kSessionInfoTag);
    ASSERT_EQ(infos.size(), 1u);
    ASSERT_EQ(infos[0].bytes.size(), 268u);
    EXPECT_EQ(std::string(infos[0].bytes.data() + 8), "127.0.0.1");
    EXPECT_EQ(std::string(infos[0].bytes.data() + 136), "trader01");
    EXPECT_EQ(peer_->Count("login:trader01|trader01"), 1u);

    // A symbol from the bar opens the order dialog, which asks for prices every second.
    const size_t pricesBefore = peer_->Count("prices");
    EXPECT_EQ(CopyData(trading, kTradeCodeRequestTag, MakeCodeCommand("XAUUSD")), 1);
    HWND order = nullptr;
    ASSERT_TRUE(ServeUntil([&] { return (order = FindDialog(trading, "")) && IsWindowVisible(order); }));
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("prices") >= pricesBefore + 2; }));

    // Buying through it places the order; the outcome is shown and the positions asked for again.
    Send(order, WM_COMMAND, 2047);
    HWND box = nullptr;
    ASSERT_TRUE(ServeUntil([&] { return (box = FindDialog(trading, "Rorovozi")) != nullptr; }));
    EXPECT_EQ(peer_->Positions("trader01").size(), 1u);
    const size_t pollsBefore = peer_->Count("orders:1");
    PostMessage(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(ServeUntil([&] { return !IsWindowVisible(order) && peer_->Count("orders:1") > pollsBefore; }));

    // The close button asks the bar to hide; the program runs on.
    Send(trading, WM_COMMAND, CSkinManager::kCloseButton);
    const auto closes = Tagged(kCloseBarRequestTag);
    ASSERT_EQ(closes.size(), 1u);
    const int32_t expected[5] = {2, 0, 0, 0, 0};
    EXPECT_EQ(closes[0].bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_TRUE(Running());

    // Cancelled while signed in, it logs out and ends.
    PostMessage(trading, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Ended());
    EXPECT_EQ(peer_->Count("logout:trader01"), 1u);
}

TEST_F(RorovoziProgramTest, DestroyingTheBarEndsItWithoutALogout) {
    ASSERT_TRUE(Start(true));
    HWND trading = AwaitHello();
    ASSERT_NE(trading, nullptr);
    SignIn(trading);
    DestroyWindow(bar_);
    bar_ = nullptr;
    EXPECT_TRUE(Ended());
    EXPECT_EQ(peer_->Count("logout:trader01"), 0u);
}

TEST_F(RorovoziProgramTest, WithoutArgumentsItRunsOnItsOwnSignedOut) {
    ASSERT_TRUE(Start(false));
    HWND trading = nullptr;
    ASSERT_TRUE(ServeUntil([&] { return (trading = FindDialog(nullptr, "")) && IsWindowVisible(trading); }));
    EXPECT_TRUE(BarRecords().empty());
    PostMessage(trading, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(peer_->Trace().empty());
}

TEST_F(RorovoziProgramTest, WithoutItsBackPictureItSaysSoAndEnds) {
    fs::remove(programFolder_ / "Res" / "Main" / "back.png");
    ASSERT_TRUE(Start(true));
    HWND box = nullptr;
    ASSERT_TRUE(ServeUntil([&] { return (box = FindDialog(nullptr, "Rorovozi")) != nullptr; }));
    PostMessage(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(BarRecords().empty());
}

} // namespace
