#include "platform/window/win_app.h"

#include "platform/testing/test_environment.h"
#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"

#include <chrono>
#include <thread>

using namespace platform::testing;

namespace {

std::vector<LONG> g_idle;
std::vector<std::string> g_events;

class CMainWnd : public CWnd {
public:
    LRESULT OnFinish(WPARAM code, LPARAM) {
        g_events.push_back("finish");
        PostQuitMessage(static_cast<int>(code));
        return 0;
    }
    LRESULT OnIdleUpdate(WPARAM, LPARAM) {
        g_events.push_back("idle update");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
ON_MESSAGE(WM_USER + 5, &CMainWnd::OnFinish)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainWnd::OnIdleUpdate)
END_MESSAGE_MAP()

class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Quote") {}
    CMainWnd wnd;
    BOOL InitInstance() override {
        free(const_cast<char*>(m_pszProfileName));
        m_pszProfileName = strdup("Setting\\Test.ini");
        if (!wnd.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = &wnd;
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override {
        g_idle.push_back(lCount);
        BOOL more = CWinApp::OnIdle(lCount);
        if (!more && g_idle.size() == 2)
            wnd.PostMessage(WM_USER + 6); // nobody handles it, but it ends the idle time
        if (!more && g_idle.size() == 4)
            wnd.PostMessage(WM_USER + 5, 9);
        return more;
    }
    int ExitInstance() override {
        g_events.push_back("exit");
        return CWinApp::ExitInstance();
    }
};

class WinAppTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_idle.clear();
        g_events.clear();
    }
};

TEST_F(WinAppTest, RunIdlesWithItsCountAndEndsWithTheQuitCode) {
    CTestApp app;
    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(AfxGetThread(), &app);
    char arg0[] = "lmr";
    char arg1[] = "-demo";
    char* argv[] = {arg0, arg1};
    EXPECT_EQ(AfxWinMain(2, argv), 9);
    EXPECT_STREQ(app.m_lpCmdLine, "-demo");
    EXPECT_STREQ(app.m_pszAppName, "Quote");
    EXPECT_EQ(AfxGetMainWnd(), &app.wnd);
    // Each idle time runs OnIdle 0 (interface updates) then 1 (clean-up, no more work).
    EXPECT_EQ(g_idle, (std::vector<LONG>{0, 1, 0, 1}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"idle update", "idle update", "finish", "exit"}));
}

// An idle update that repaints its window, as a tool bar repaints the buttons it updated: the paint
// starts no idle work of its own, so the loop then waits for the next message instead of updating and
// painting without end. A thread of the test gives that message, which ends the run.
class CRepaintingApp : public CWinApp {
public:
    CRepaintingApp() : CWinApp("Quote") {}
    CMainWnd wnd;
    int updates = 0;
    BOOL InitInstance() override {
        if (!wnd.CreateEx(0, nullptr, "main", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = &wnd;
        return TRUE;
    }
    BOOL OnIdle(LONG lCount) override {
        if (lCount == 0) {
            wnd.Invalidate();
            // Spinning: the run ends with a code of its own.
            if (++updates == 50)
                wnd.PostMessage(WM_USER + 5, 1);
        }
        return CWinApp::OnIdle(lCount);
    }
};

TEST_F(WinAppTest, APaintStartsNoIdleWorkSoAnUpdateThatRepaintsLetsTheLoopWait) {
    CRepaintingApp app;
    ASSERT_TRUE(app.InitInstance());
    const HWND main = app.wnd.m_hWnd;
    std::thread user([main] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::PostMessage(main, WM_USER + 5, 0, 0);
    });
    EXPECT_EQ(app.Run(), 0) << "the loop spun through idle updates and paints";
    user.join();
    EXPECT_LE(app.updates, 2);
}

TEST_F(WinAppTest, ProfileGoesToTheNamedFile) {
    CTestApp app;
    app.m_pszProfileName = strdup("Setting\\Test.ini");
    WriteTestFile("Setting\\Test.ini", ""); // the folder exists, as in an installed program folder
    EXPECT_TRUE(app.WriteProfileString("Main", "Server", "上海"));
    EXPECT_TRUE(app.WriteProfileInt("Main", "Port", 7709));
    EXPECT_EQ(app.GetProfileInt("main", "port", 0), 7709u);
    EXPECT_EQ(std::string(app.GetProfileString("Main", "Server").GetString()), "上海");
    EXPECT_EQ(std::string(app.GetProfileString("Main", "Missing", "none").GetString()), "none");
    EXPECT_NE(ReadTestFile(InProgramFolder("Setting/Test.ini")).find("Port=7709"), std::string::npos);
}

} // namespace
