// The real Rorovozi program, started as the main program starts it, inside a window of the test
// that plays the trading bar, against the loopback trading service.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/backend/gtk_test_support.h"
#include "platform/base/processes.h"
#include "platform/net/extra_authority.h"
#include "platform/window/window_api.h"
#include "rorovozi/trading_window_test_support.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::ServeUntil;
using rorovozi_test::BarRecords;

constexpr DWORD kEndWaitMs = 60000; // a bound for a program that never ends, not a measurement

// One run of the program: its own folder with the shipped files and the test's settings, the
// service, the window playing the bar, and the process.
class ProgramRun {
public:
    ProgramRun() {
        BarRecords().clear();
        ca_ = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        setenv("LMR_TRUSTED_CA_FILE", ca_->CaFile().c_str(), 1);
        peer_ = std::make_unique<peers::TradingPeer>(*ca_, rorovozi_test::kPeerSymbols);
        folder_ = fs::path(platform::testing::TestProgramFolder()) / "Rorovozi";
        fs::copy(RORO_RUNTIME_DIR, folder_, fs::copy_options::recursive);
        fs::copy_file(RORO_PROGRAM, folder_ / "Rorovozi");
        WriteFile(folder_ / "Setting" / "Config.ini", rorovozi_test::ConfigFixture());
        WriteFile(folder_.parent_path() / "Setting" / "UserSeting" / "urlconfig.ini",
                  rorovozi_test::UrlConfigFixture(peer_->OrderPort(), peer_->InfoPort()));
        WNDCLASS wc{};
        wc.lpfnWndProc = rorovozi_test::barProc;
        wc.lpszClassName = "ProgramTradingBar";
        wc.hbrBackground = CreateSolidBrush(RGB(255, 255, 255));
        RegisterClass(&wc);
        bar_ = CreateWindowEx(0, "ProgramTradingBar", "", WS_POPUP | WS_VISIBLE, 20, 30, 600, 240, nullptr,
                              nullptr, nullptr, nullptr);
    }
    ~ProgramRun() {
        if (process_.hProcess) {
            if (Running())
                TerminateProcess(process_.hProcess, 0);
            WaitForSingleObject(process_.hProcess, INFINITE);
            CloseHandle(process_.hProcess);
        }
        DestroyWindow(bar_);
        peer_.reset();
        unsetenv("LMR_TRUSTED_CA_FILE");
    }
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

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
        return CreateProcess((folder_ / "Rorovozi").c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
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
    // The trading window, once the program has said hello and finished setting up. The hello is
    // sent while the window is still being made, and a command sent back during that send would be
    // taken before the settings are read; the order dialog is made last.
    HWND AwaitHello() {
        if (!ServeUntil([&] { return !Tagged(kRorovoziHelloTag).empty(); }))
            return nullptr;
        RorovoziHello hello;
        std::memcpy(&hello, Tagged(kRorovoziHelloTag)[0].bytes.data(), sizeof hello);
        HWND trading = reinterpret_cast<HWND>(static_cast<uintptr_t>(hello.window));
        if (!ServeUntil([&] { return FindDialog(trading, "") != nullptr; }))
            return nullptr;
        return trading;
    }
    // Whether the trading window covers the bar's client area.
    bool FillsTheBar(HWND trading) const {
        CRect bar, window;
        ::GetClientRect(bar_, &bar);
        ::ClientToScreen(bar_, reinterpret_cast<POINT*>(&bar.left));
        ::ClientToScreen(bar_, reinterpret_cast<POINT*>(&bar.right));
        ::GetWindowRect(trading, &window);
        return bar == window;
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
    LRESULT CopyData(HWND window, ULONG_PTR tag, const std::string& bytes) {
        COPYDATASTRUCT data{tag, static_cast<DWORD>(bytes.size()), const_cast<char*>(bytes.data())};
        return SendMessage(window, WM_COPYDATA, reinterpret_cast<WPARAM>(bar_),
                           reinterpret_cast<LPARAM>(&data));
    }
    // Starts a session and waits for its first poll.
    bool SignIn(HWND trading) {
        SendMessage(trading, WM_COMMAND, kStartTradingSessionCommand, 0);
        return ServeUntil([&] { return peer_->Count("orders:1") >= 1; });
    }
    void RemoveFile(const std::string& relative) { fs::remove(folder_ / relative); }
    peers::TradingPeer& Peer() { return *peer_; }
    HWND Bar() const { return bar_; }
    void ForgetBar() { bar_ = nullptr; }
    DWORD ProcessId() const { return process_.dwProcessId; }

private:
    std::unique_ptr<peers::TestCa> ca_;
    std::unique_ptr<peers::TradingPeer> peer_;
    fs::path folder_;
    HWND bar_ = nullptr;
    PROCESS_INFORMATION process_{};
};

// The program trusts the test's authority through LMR_TRUSTED_CA_FILE, which only a build
// configured with LMR_DEMO_TRUST (as `make test` configures it) honours.
constexpr char kNeedsDemoTrust[] = "the program trusts the test's authority only in a demo-trust build";

class RorovoziProgramTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!platform::DemoTrustBuild())
            GTEST_SKIP() << kNeedsDemoTrust;
        run_ = std::make_unique<ProgramRun>();
    }
    void TearDown() override { run_.reset(); }
    std::unique_ptr<ProgramRun> run_;
};

TEST_F(RorovoziProgramTest, EmbeddedItGreetsTheBarSignsInTradesAndLogsOutWhenCancelled) {
    ProgramRun& run = *run_;
    ASSERT_TRUE(run.Start(true));
    HWND trading = run.AwaitHello();
    ASSERT_NE(trading, nullptr);
    const auto hellos = run.Tagged(kRorovoziHelloTag);
    ASSERT_EQ(hellos.size(), 1u);
    ASSERT_EQ(hellos[0].bytes.size(), 20u);
    int32_t hello[5];
    std::memcpy(hello, hellos[0].bytes.data(), sizeof hello);
    EXPECT_EQ(hello[0], 1);
    EXPECT_EQ(hello[1], 0);
    EXPECT_EQ(static_cast<DWORD>(hello[3]), run.ProcessId());
    EXPECT_EQ(hello[4], 1);
    ASSERT_TRUE(ServeUntil([&] { return run.FillsTheBar(trading); }));

    ASSERT_TRUE(run.SignIn(trading));
    // One record per session start; a machine slow enough to miss the first keep-alive starts again.
    const auto infos = run.Tagged(kSessionInfoTag);
    ASSERT_GE(infos.size(), 1u);
    ASSERT_EQ(infos[0].bytes.size(), 268u);
    EXPECT_EQ(std::string(infos[0].bytes.data() + 8), "127.0.0.1");
    EXPECT_EQ(std::string(infos[0].bytes.data() + 136), "trader01");
    EXPECT_EQ(run.Peer().Count("login:trader01|trader01"), infos.size());

    // A symbol from the bar opens the order dialog, which asks for prices every second.
    const size_t pricesBefore = run.Peer().Count("prices");
    EXPECT_EQ(run.CopyData(trading, kTradeCodeRequestTag, MakeCodeCommand("XAUUSD")), 1);
    HWND order = nullptr;
    ASSERT_TRUE(ServeUntil([&] { return (order = run.FindDialog(trading, "")) && IsWindowVisible(order); }));
    ASSERT_TRUE(ServeUntil([&] { return run.Peer().Count("prices") >= pricesBefore + 2; }));

    // Buying through it places the order; the outcome is shown and the positions asked for again.
    SendMessage(order, WM_COMMAND, COrderDlg::kBuyButton, 0);
    HWND box = nullptr;
    ASSERT_TRUE(ServeUntil([&] { return (box = run.FindDialog(trading, "Rorovozi")) != nullptr; }));
    EXPECT_EQ(run.Peer().Positions("trader01").size(), 1u);
    const size_t pollsBefore = run.Peer().Count("orders:1");
    PostMessage(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(
        ServeUntil([&] { return !IsWindowVisible(order) && run.Peer().Count("orders:1") > pollsBefore; }));

    // The close button asks the bar to hide; the program runs on.
    SendMessage(trading, WM_COMMAND, CSkinManager::kCloseButton, 0);
    const auto closes = run.Tagged(kCloseBarRequestTag);
    ASSERT_EQ(closes.size(), 1u);
    const int32_t expected[5] = {2, 0, 0, 0, 0};
    EXPECT_EQ(closes[0].bytes, std::string(reinterpret_cast<const char*>(expected), sizeof expected));
    EXPECT_TRUE(run.Running());

    // Cancelled while signed in, it logs out and ends; the logout reaches the peer on the order port
    // the settings give (portc), a free port of the test's.
    PostMessage(trading, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(run.Ended());
    EXPECT_EQ(run.Peer().Count("logout:trader01"), 1u);
}

TEST_F(RorovoziProgramTest, DestroyingTheBarEndsItWithoutALogout) {
    ProgramRun& run = *run_;
    ASSERT_TRUE(run.Start(true));
    HWND trading = run.AwaitHello();
    ASSERT_NE(trading, nullptr);
    ASSERT_TRUE(run.SignIn(trading));
    DestroyWindow(run.Bar());
    run.ForgetBar();
    EXPECT_TRUE(run.Ended());
    EXPECT_EQ(run.Peer().Count("logout:trader01"), 0u);
}

TEST_F(RorovoziProgramTest, WithoutArgumentsItRunsOnItsOwnSignedOut) {
    ProgramRun& run = *run_;
    ASSERT_TRUE(run.Start(false));
    HWND trading = nullptr;
    ASSERT_TRUE(
        ServeUntil([&] { return (trading = run.FindDialog(nullptr, "")) && IsWindowVisible(trading); }));
    EXPECT_TRUE(BarRecords().empty());
    PostMessage(trading, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(run.Ended());
    EXPECT_TRUE(run.Peer().Trace().empty());
}

TEST_F(RorovoziProgramTest, WithoutItsBackPictureItSaysSoAndEnds) {
    ProgramRun& run = *run_;
    run.RemoveFile("Res/Main/back.png");
    ASSERT_TRUE(run.Start(true));
    HWND box = nullptr;
    ASSERT_TRUE(ServeUntil([&] { return (box = run.FindDialog(nullptr, "Rorovozi")) != nullptr; }));
    PostMessage(box, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(run.Ended());
    EXPECT_TRUE(BarRecords().empty());
}

// The same program on a real display: its window is shown over the bar and drawn there.
class RorovoziOnDisplayTest : public platform::testing::GtkWindowTest {
protected:
    void SetUp() override {
        GtkWindowTest::SetUp();
        if (IsSkipped())
            return;
        if (!platform::DemoTrustBuild())
            GTEST_SKIP() << kNeedsDemoTrust;
        run_ = std::make_unique<ProgramRun>();
    }
    void TearDown() override { run_.reset(); }
    std::unique_ptr<ProgramRun> run_;
};

TEST_F(RorovoziOnDisplayTest, EmbeddedItIsDrawnOverTheBarAndSignsIn) {
    ProgramRun& run = *run_;
    ASSERT_TRUE(run.Start(true));
    HWND trading = run.AwaitHello();
    ASSERT_NE(trading, nullptr);
    ASSERT_TRUE(Until([&] { return run.FillsTheBar(trading); }));
    CRect bar;
    ::GetClientRect(run.Bar(), &bar);
    POINT inside{bar.Width() / 2, bar.Height() - 10};
    ::ClientToScreen(run.Bar(), &inside);
    // The bar is white; the trading window's dark back picture covers it.
    ASSERT_TRUE(Until([&] {
        const COLORREF pixel = platform::testing::ScreenPixel(inside.x, inside.y);
        return GetRValue(pixel) < 64 && GetGValue(pixel) < 64 && GetBValue(pixel) < 64;
    }));
    ASSERT_TRUE(run.SignIn(trading));
    PostMessage(trading, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(run.Ended());
    EXPECT_EQ(run.Peer().Count("logout:trader01"), 1u);
}

} // namespace
