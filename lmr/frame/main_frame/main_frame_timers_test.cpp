// The main window's timed work on a clock the test moves: the advert pop-ups, a second start's show
// request, the tray icon's blink and click, and the hiding behind the outside browser.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/notify_icon.h"
#include "platform/window/win_app.h"

#include <filesystem>
#include <string>
#include <vector>

using namespace platform::testing;
using namespace main_frame_testing;

namespace {

class MainFrameTimersTest : public MainFrameTest {
protected:
    void SetUp() override {
        // The tray icon shows the program's icon from its pictures.
        std::filesystem::create_directories(InProgramFolder("res"));
        std::filesystem::copy_file(LMR_RUNTIME_DIR "/res/10111.ico", InProgramFolder("res/10111.ico"));
        MainFrameTest::SetUp();
        // The frame reads the advert file as it is created: the tests that write it make it again.
        advertFile = GetUserPath(kUserPathUserSettings, 0) + "Adinfo.ini";
        userSettings = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
        CreateDirectories(GetUserPath(kUserPathUserSettings, 0), TRUE);
        services.Fill(CMainFrame::AdvertOpener,
                      [this](CWnd* owner, const CString& address, const CString& key) {
                          EXPECT_EQ(owner, main);
                          adverts.push_back(std::string(address) + "|" + std::string(key));
                      });
    }
    // The frame again, as a start with the advert file written.
    void Recreate() {
        main->DestroyWindow();
        RunUntilIdle();
        TakeQuitMessage();
        main = MakeMainFrame();
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
    }
    // The tray icon as the desktop shows it; null when there is none.
    const platform::NotifyIconState* TrayIcon() {
        icons = platform::testing::Headless()->NotifyIcons();
        for (const auto& icon : icons)
            if (icon.window == main->m_hWnd && icon.id == 10111)
                return &icon;
        return nullptr;
    }

    FakeClock clock;
    CString advertFile;
    CString userSettings;
    std::vector<std::string> adverts;
    std::vector<platform::NotifyIconState> icons;
    ServiceSet services;
};

TEST_F(MainFrameTimersTest, TheAdvertComesAfterItsDelayAndTheFixedLinksOneAMinuteLaterUpToTwo) {
    const struct {
        const char* name;
        const char* count;
        const char* first;
        const char* second;
        std::vector<std::string> shown;
    } cases[] = {
        {"an advert and two links",
         "1",
         "https://a.example/1",
         "http://b.example/2",
         {"|", "https://a.example/1|地址1", "http://b.example/2|地址2"}},
        {"no advert count", "", "https://a.example/1", "", {"https://a.example/1|地址1"}},
        {"addresses that are no web pages", "1", "calc.exe", "file:///etc/passwd", {"|"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ::DeleteFile(advertFile);
        WriteIniString("弹窗连接", "时间", "180", advertFile);
        WriteIniString("弹窗连接", "个数", c.count, advertFile);
        WriteIniString("固定链接", "时间", "1", advertFile);
        WriteIniString("固定链接", "地址1", c.first, advertFile);
        WriteIniString("固定链接", "地址2", c.second, advertFile);
        WriteIniString("固定链接", "地址3", "https://c.example/3", advertFile);
        Recreate();
        adverts.clear();
        AdvanceClock(clock, 179000);
        EXPECT_TRUE(adverts.empty()) << "not before its 180 seconds";
        AdvanceClock(clock, 1000);
        for (int minute = 0; minute < 4; ++minute)
            AdvanceClock(clock, 60000);
        EXPECT_EQ(adverts, c.shown) << "a third link never shows";
    }
}

TEST_F(MainFrameTimersTest, ASecondStartsShowRequestBringsTheWindowBackAndIsReset) {
    const struct {
        const char* value;
        bool shown;
        const char* left;
    } cases[] = {
        {"1", true, "0"},
        {"2", true, "0"},
        {"0", false, "0"},
        {"abc", false, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        main->ShowWindow(SW_MINIMIZE);
        main->ShowWindow(SW_HIDE);
        WriteIniString("lmrshow", "show", c.value, userSettings);
        AdvanceClock(clock, 1000);
        EXPECT_EQ(main->IsWindowVisible() != FALSE, c.shown);
        if (c.shown) {
            EXPECT_FALSE(main->IsIconic()) << "a minimised window is restored";
        }
        EXPECT_EQ(ReadIniStringDefault("lmrshow", "show", "", userSettings), c.left);
    }
}

TEST_F(MainFrameTimersTest, ADoubleClickOnTheBlinkingTrayIconRestoresTheWindowAndStopsTheBlinkAndTheSound) {
    ASSERT_NE(TrayIcon(), nullptr);
    main->SetTrayBlink(TRUE);
    AdvanceClock(clock, 300);
    ASSERT_NE(TrayIcon(), nullptr);
    const HICON lit = TrayIcon()->icon;
    AdvanceClock(clock, 300);
    EXPECT_NE(TrayIcon()->icon, lit) << "the icon blinks every 300 ms";

    main->ShowWindow(SW_MINIMIZE);
    const size_t sounds = platform::testing::Headless()->Sounds().size();
    ASSERT_TRUE(platform::testing::Headless()->ClickNotifyIcon(main->m_hWnd, 10111, WM_LBUTTONDBLCLK));
    RunUntilIdle();
    EXPECT_FALSE(main->IsIconic());
    EXPECT_TRUE(main->IsWindowVisible());
    EXPECT_GT(platform::testing::Headless()->Sounds().size(), sounds) << "the sound playing stops";
    const HICON steady = TrayIcon()->icon;
    EXPECT_NE(steady, nullptr) << "the program's icon is back";
    AdvanceClock(clock, 300);
    AdvanceClock(clock, 300);
    EXPECT_EQ(TrayIcon()->icon, steady) << "and stays";
}

TEST_F(MainFrameTimersTest, TheMainWindowHidesOnceTheOutsideBrowserShows) {
    main->SetTimer(CMainFrame::kHideBehindBrowserTimer, 1000, nullptr);
    AdvanceClock(clock, 1000);
    EXPECT_TRUE(main->IsWindowVisible()) << "no browser yet";
    CWnd browser;
    ASSERT_TRUE(ShowOutsideBrowser(browser));
    AdvanceClock(clock, 1000);
    EXPECT_FALSE(main->IsWindowVisible());
    main->ShowWindow(SW_SHOW);
    AdvanceClock(clock, 1000);
    EXPECT_TRUE(main->IsWindowVisible()) << "once: the timer is gone";
    browser.DestroyWindow();
}

TEST_F(MainFrameTimersTest, AHotSpotNumberOpensItsWebPageAndNothingElse) {
    WriteIniString("热点", "7", "https://hot.example/7", advertFile);
    WriteIniString("热点", "8", "", advertFile);
    WriteIniString("热点", "9", "cmd.exe", advertFile);
    for (LPARAM number : {7, 8, 9, 10})
        EXPECT_EQ(main->SendMessage(CMainFrame::kShowHotSpotMessage, 0, number), 1) << number;
    EXPECT_EQ(adverts, std::vector<std::string>{"https://hot.example/7|7"});
}

TEST_F(MainFrameTimersTest, MinimisingLeavesTheShownMiniWindowOnScreen) {
    CWnd* mini = nullptr;
    main->ShowMiniWindow([&](CWnd* owner) {
        mini = new CWnd;
        EXPECT_TRUE(
            mini->CreateEx(0, AfxRegisterWndClass(0), "迷你", WS_POPUP, CRect(0, 0, 100, 60), owner, 0));
        return mini;
    });
    ASSERT_NE(mini, nullptr);
    mini->ShowWindow(SW_HIDE);
    main->ShowWindow(SW_MINIMIZE);
    RunUntilIdle();
    EXPECT_TRUE(mini->IsWindowVisible());
    mini->DestroyWindow();
    delete mini;
}

} // namespace

TEST_F(MainFrameTimersTest, AHotSpotDueFiveSecondsAfterTheStartOpensThenAndAnOlderOneNever) {
    const int64_t start = clock.NowMicros() / 1000000;
    CString due, older;
    due.Format("%lld", static_cast<long long>(start + 5));
    older.Format("%lld", static_cast<long long>(start - 1));
    WriteIniString("热点", due, "https://hot.example/due", advertFile);
    WriteIniString("热点", older, "https://hot.example/older", advertFile);
    Recreate();
    adverts.clear();
    clock.Advance(5000);
    // The worker looks at every second up to now and asks the window to show the due one.
    RunUntilHandled(CMainFrame::kShowHotSpotMessage);
    EXPECT_EQ(adverts, std::vector<std::string>{"https://hot.example/due|" + std::string(due)});
}
