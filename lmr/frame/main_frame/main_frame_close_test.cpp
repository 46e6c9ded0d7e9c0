// Closing the main window as users do: the close request hides the program or counts down to the
// shutdown, and the shutdown ends only the helper programs this program started, keeps what the
// next start reads and ends the process.
#include "lmr/frame/dialogs/dlg_close_note.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/frame/started_processes.h"
#include "lmr/frame/web_popup_hooks.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/close_callbacks.h"
#include "lmr/views/page_request_switch.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/processes.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/notify_icon.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

using namespace platform::testing;
using namespace main_frame_testing;

namespace {

// What the shutdown had done by the time it would have ended the process.
struct ProcessEnd {
    // The members are filled by position in the onEnd hook, so their order must match the list
    // there. Two swapped flags would still compile.
    bool trayIconShown = false;
    bool shuttingDown = false;
    BOOL pagesToldClosing = FALSE;
    int closeCallbacksRun = 0;
};

// A close callback that counts its runs.
struct CountedClose : CCloseBase {
    void OnProgramClose() override { ++runs; }
    int runs = 0;
};

// Creating truncates a file that already exists, and the CFile destructor closes it, so the
// shutdown finds no open handle on it.
void Touch(const CString& path) {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
}

bool Exists(const CString& path) {
    return ::GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

// Modifying an icon fails when the window has none under this id, which makes the call a probe
// that never adds one. Its side effect is that an icon that is there gets the tip "x".
bool TrayIconShown(HWND window) {
    NOTIFYICONDATA icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = window;
    icon.uID = 10111;
    icon.uFlags = NIF_TIP;
    std::strcpy(icon.szTip, "x");
    return Shell_NotifyIcon(NIM_MODIFY, &icon) != FALSE;
}

// A window that keeps the copy-data codes it is sent.
class CopyDataWindow : public CWnd {
public:
    std::vector<ULONG_PTR> codes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COPYDATA) {
            // The code alone is copied, because the structure belongs to the sender and is valid
            // only while the message is handled.
            codes.push_back(reinterpret_cast<const COPYDATASTRUCT*>(lParam)->dwData);
            return TRUE;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class MainFrameCloseTest : public MainFrameTest {
protected:
    // The frame calls onEnd at the point where the process would end, and the hook takes its
    // snapshot there, before the ordinary window close that follows. It captures the frame itself
    // because main is assigned only after this method returns.
    CMainFrame* MakeMainFrame() override {
        auto* frame = new StayingMainFrame;
        frame->onEnd = [this, frame] {
            ends.push_back(
                {TrayIconShown(frame->m_hWnd), IsShuttingDown(), IsProgramClosing(), closing.runs});
        };
        return frame;
    }
    void SetUp() override {
        MainFrameTest::SetUp();
        Started();
    }
    void Started() {
        GetPublicData()->InitDefaults();
        // The handle is remembered apart from main because a completed shutdown destroys the
        // window and leaves main pointing at a frame that is gone. Closed() and TearDown ask the
        // handle instead.
        window = main->m_hWnd;
        // The exit report is replaced by a recorder, so a test can see which page frame OnClose
        // reported, or that it reported none.
        services.Fill(ExitReportSender, [this](CWnd* pageFrame) { reports.push_back(pageFrame); });
    }
    // A program that has shut down is started afresh, as the next run starts.
    void StartAgain() {
        // The old pointers are dropped first, since the frame behind them has been destroyed. The
        // state kept per process and the settings are reset before the new frame is made, and
        // Started() then repeats what SetUp does after creation.
        main = nullptr;
        app.m_pMainWnd = nullptr;
        CloseTestMainWindow(nullptr);
        CUOChildFrame::ResetOncePerProcess();
        ResetPublicData();
        main = MakeMainFrame();
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
        Started();
    }
    void TearDown() override {
        // The base class must not be handed a frame that a shutdown has already destroyed.
        if (!::IsWindow(window))
            main = nullptr;
        MainFrameTest::TearDown();
        // The options the cases set live in the program's settings table.
        ResetPublicData();
    }
    // The chat program's window made and its handle handed to the main window, as the chat program
    // tells it on its start.
    void StartTheChatWindow(CopyDataWindow& chat) {
        ASSERT_TRUE(
            chat.CreateEx(0, AfxRegisterWndClass(0), "chat", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        // The handle travels as decimal text without a closing zero: a handle of 42 is sent as
        // "42" with a length of 2.
        const std::string chatHandle = std::to_string(reinterpret_cast<uintptr_t>(chat.m_hWnd));
        COPYDATASTRUCT told{CMainFrame::kChatWindowCopyCode, static_cast<DWORD>(chatHandle.size()),
                            const_cast<char*>(chatHandle.data())};
        main->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&told));
    }
    // Options are stored as text and the close code reads them with atoi, so "0" is off and "1" is
    // on. A failed assertion here leaves only this helper, not the test that called it.
    void SetOption(int id, const char* value) {
        ZovSettingProperty* option = GetPublicData()->FindSettingProperty(id);
        ASSERT_NE(option, nullptr) << id;
        option->m_value = value;
    }
    bool Closed() const { return !::IsWindow(window); }

    FakeClock clock;
    HWND window = nullptr;
    std::vector<ProcessEnd> ends;
    std::vector<CWnd*> reports;
    ServiceSet services;
    // The callback list is given this member's address, so a test that registers it must remove it
    // again before the fixture is destroyed.
    CountedClose closing;
};

// Stays means a visible window, Hidden a window that exists but is not visible, ShutsDown a window
// that no longer exists.
enum class Outcome { Stays, Hidden, ShutsDown };

// Restores the screen's tray at the end of a test that took it away.
struct WithoutTray {
    WithoutTray() { Headless()->SetTrayPresent(false); }
    ~WithoutTray() { Headless()->SetTrayPresent(true); }
};

TEST_F(MainFrameCloseTest, OnADesktopWithoutATrayHidingMinimisesTheWindowToTheTaskBar) {
    // Until the program is marked ready, OnClose returns at once and neither hides nor counts
    // down.
    SetProgramReady(true);
    SetOption(CDlgCloseNote::kMinimizeToTray, "1");
    SetOption(CDlgCloseNote::kExitProgram, "0");
    ASSERT_TRUE(platform::NotifyIconInTray(main->m_hWnd, CMainFrame::kMainIconId));
    {
        // The scope brings the tray back before the second half, even if an assertion leaves the
        // block early.
        const WithoutTray noTray;
        EXPECT_FALSE(platform::NotifyIconInTray(main->m_hWnd, CMainFrame::kMainIconId));
        main->SendMessage(WM_CLOSE);
        EXPECT_FALSE(Closed());
        EXPECT_TRUE(main->IsWindowVisible());
        EXPECT_TRUE(main->IsIconic());
    }
    // The window is restored so that the second close starts from a visible one. With the tray
    // back, the same option now hides it completely.
    main->ShowWindow(SW_RESTORE);
    main->SendMessage(WM_CLOSE);
    EXPECT_FALSE(main->IsWindowVisible());
    EXPECT_FALSE(platform::NotifyIconInTray(nullptr, CMainFrame::kMainIconId)) << "no such icon";
}

TEST_F(MainFrameCloseTest, TheCloseRequestStaysHidesOrCountsDownAsTheOptionsAndTheUserSay) {
    const struct {
        const char* name;
        bool ready;
        bool direct;
        const char* hideToTray;
        const char* prompt;
        const char* promptNote;
        // The prompt's answer; 0: no prompt may come.
        INT_PTR answer;
        bool chooseTray;
        bool pageFrame;
        Outcome outcome;
    } cases[] = {
        {"before the start has finished", false, false, "0", "0", "1", 0, false, true, Outcome::Stays},
        {"hiding to the tray", true, false, "1", "1", "1", 0, false, true, Outcome::Hidden},
        {"the tray's exit with hiding set", true, true, "1", "1", "1", 0, false, true, Outcome::ShutsDown},
        {"no prompt asked", true, false, "0", "0", "1", 0, false, true, Outcome::ShutsDown},
        {"the prompt confirmed", true, false, "0", "1", "1", IDOK, false, true, Outcome::ShutsDown},
        {"the prompt cancelled", true, false, "0", "1", "1", IDCANCEL, false, true, Outcome::Stays},
        {"the prompt choosing the tray", true, false, "0", "1", "1", IDOK, true, true, Outcome::Hidden},
        {"the prompt not to be asked again", true, false, "0", "1", "0", 0, false, true, Outcome::ShutsDown},
        {"no page frame", true, false, "0", "0", "1", 0, false, false, Outcome::ShutsDown},
    };
    const CString settings = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that shut the program down leaves no window, so the next one starts a new frame.
        // Cases that stayed or hid share the frame with their successor.
        if (Closed()) {
            ASSERT_NO_FATAL_FAILURE(StartAgain());
        }
        main->ShowWindow(SW_SHOWNORMAL);
        // The left edge of 40 is the value looked for in the placement file. The file is deleted
        // beforehand, so -99 means that this case wrote nothing.
        main->MoveWindow(40, 30, 800, 600);
        ::DeleteFile(settings);
        ends.clear();
        reports.clear();
        // The acknowledgement is withdrawn because the previous case left it set.
        SetLogoutAcknowledged(false);
        SetProgramReady(c.ready);
        SetOption(CDlgCloseNote::kMinimizeToTray, c.hideToTray);
        // The two options are set as opposites, like the pair of buttons in the prompt.
        SetOption(CDlgCloseNote::kExitProgram, c.hideToTray[0] == '1' ? "0" : "1");
        SetOption(26211, c.prompt);
        app.WriteProfileString("关闭程序提示设置", "Note", c.promptNote);
        CWnd* page = c.pageFrame ? OpenPage() : nullptr;

        ModalAnswers answers;
        // An answer is queued only where a prompt is expected, so an unexpected prompt shows up
        // among the unanswered ones. To choose the tray, the buttons are set and IDOK is sent:
        // OnClose then reads the hiding option a second time and hides instead of counting down.
        if (c.answer != 0)
            answers.Act(
                platform::ModalKind::Dialog,
                [&](HWND dialog) {
                    if (c.chooseTray) {
                        ::CheckDlgButton(dialog, CDlgCloseNote::kMinimizeToTray, BST_CHECKED);
                        ::CheckDlgButton(dialog, CDlgCloseNote::kExitProgram, BST_UNCHECKED);
                    }
                    ::SendMessage(dialog, WM_COMMAND, c.answer, 0);
                },
                c.answer, CDlgCloseNote::kTemplateId);
        // Direct exit skips both the hiding option and the prompt. It is taken back after the
        // close only if the window survived, since main is otherwise no longer usable.
        main->SetDirectExit(c.direct);
        main->SendMessage(WM_CLOSE);
        if (!Closed())
            main->SetDirectExit(FALSE);
        EXPECT_TRUE(answers.Unanswered().empty()) << "no prompt unless the options ask for one";
        EXPECT_EQ(answers.Requests().size(), c.answer != 0 ? 1u : 0u);
        // The countdown ends at its first tick once the server has taken the exit report.
        SetLogoutAcknowledged(true);
        // Time moves on in the other cases too: a close that stayed or hid must not have left a
        // countdown running.
        AdvanceClock(clock, 100);

        const bool shutDown = c.outcome == Outcome::ShutsDown;
        EXPECT_EQ(Closed(), shutDown);
        EXPECT_EQ(ends.size(), shutDown ? 1u : 0u);
        if (!Closed()) {
            EXPECT_EQ(main->IsWindowVisible() != FALSE, c.outcome == Outcome::Stays);
        }
        EXPECT_EQ(ReadIniIntDefault(CMainFrame::kPlacementSection, "left", -99, settings),
                  shutDown ? 40 : -99)
            << "the placement is kept only by a close that ends the program";
        // The report goes to the active page frame, so the case without a page shuts down and
        // expects an empty list.
        EXPECT_EQ(reports, shutDown && page != nullptr ? std::vector<CWnd*>{page} : std::vector<CWnd*>{});
        // A surviving frame serves the next case, which opens a page of its own if it needs one.
        // After a shutdown there is nothing left to destroy here.
        if (!Closed() && page != nullptr)
            page->DestroyWindow();
    }
}

TEST_F(MainFrameCloseTest, WithoutTheServersAnswerTheShutdownComesAtTheThirtiethTick) {
    SetProgramReady(true);
    SetOption(26211, "0");
    main->SendMessage(WM_CLOSE);
    // The clock moves one timer period at a time. After 29 periods the counter is 29, still below
    // the limit of 30, and the next tick reaches it and shuts down without an acknowledgement.
    for (int tick = 1; tick < 30; ++tick)
        AdvanceClock(clock, 100);
    EXPECT_TRUE(ends.empty()) << "29 ticks of 100 ms";
    AdvanceClock(clock, 100);
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_TRUE(Closed());
    main = nullptr;
}

TEST_F(MainFrameCloseTest, TheShutdownEndsOurHelpersTellsTheOutsideProgramsAndKeepsWhatTheNextStartReads) {
    // The helper is the system's sleep under another name, so it stays alive for 60 seconds unless
    // somebody ends it.
    std::filesystem::create_symlink("/bin/sleep", InProgramFolder("Inkpane"));
    auto start = [] {
        std::string commandLine = "Inkpane.exe 60";
        STARTUPINFO startup{};
        PROCESS_INFORMATION started{};
        EXPECT_TRUE(::CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                    &startup, &started));
        ::CloseHandle(started.hThread);
        return started;
    };
    const PROCESS_INFORMATION ours = start();
    const PROCESS_INFORMATION users = start();
    // Both processes run the same program, but only the first is registered. Ending helpers by
    // name would take the user's copy too, and the check further down would fail.
    RegisterStartedProcess(ours.dwProcessId);

    CopyDataWindow browser;
    // The shutdown looks this window up by its title alone, with no class name, so the title must
    // match exactly.
    ASSERT_TRUE(browser.CreateEx(0, AfxRegisterWndClass(0), "Zunde浏览器", WS_POPUP, CRect(0, 0, 10, 10),
                                 nullptr, 0));
    CopyDataWindow chat;
    ASSERT_NO_FATAL_FAILURE(StartTheChatWindow(chat));

    const CString formulaSources = GetUserPath(46, 0);
    CreateDirectories(formulaSources, TRUE);
    // The folders hold one file of each kind, so the clean-up must go by extension: .tmp among the
    // formula sources and .klg in the program folder.
    const std::vector<CString> gone = {formulaSources + "a.tmp", GetAppPath() + "run.klg"};
    const std::vector<CString> kept = {formulaSources + "a.txt", GetAppPath() + "run.log"};
    for (const CString& file : gone)
        Touch(file);
    for (const CString& file : kept)
        Touch(file);

    const pid_t browserHelper = StartWaitingProgramAt(InProgramFolder("lmrCefBrowser"));
    int popupsDestroyed = 0;
    // The shutdown calls this hook only when it is filled, so a counter stands in for the real
    // pop-up.
    services.Fill(GetWebPopupHooks().destroy, [&] { ++popupsDestroyed; });

    AddCloseCallback(&closing);
    // Calling ShutDown directly leaves out the prompt and the countdown. The callback is taken off
    // the list right afterwards because it lives in the fixture.
    main->ShutDown();
    RemoveCloseCallback(&closing);
    EXPECT_EQ(popupsDestroyed, 1) << "the hidden web pop-up goes";
    int status = 0;
    // The wait blocks until the helper is gone and collects its status, which tells an end by
    // signal from a program that returned by itself.
    ASSERT_EQ(waitpid(browserHelper, &status, 0), browserHelper);
    EXPECT_TRUE(WIFSIGNALED(status)) << "a browser helper started during the run is ended";

    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].trayIconShown) << "the tray icon goes before the process ends";
    EXPECT_TRUE(ends[0].shuttingDown);
    EXPECT_TRUE(ends[0].pagesToldClosing) << "the pages know the program shuts down before it ends";
    EXPECT_EQ(ends[0].closeCallbacksRun, 1) << "the close callbacks ran before the end";
    EXPECT_TRUE(Closed()) << "a process that could not end closes its window the ordinary way";
    main = nullptr;
    // Ending a process is asynchronous: the system reaps it a moment later.
    EXPECT_EQ(::WaitForSingleObject(ours.hProcess, 10000), WAIT_OBJECT_0) << "the helper we started ended";
    DWORD code = 0;
    // The user's copy is looked at only after ours has ended, so a shutdown that ended both would
    // have had time to show it.
    EXPECT_TRUE(::GetExitCodeProcess(users.hProcess, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE)) << "the user's own copy runs on";
    // Comparing whole lists also rules out a second message. The chat window gets its code
    // although this test writes no option, because the option counts as 1 when absent.
    EXPECT_EQ(browser.codes, std::vector<ULONG_PTR>{1});
    EXPECT_EQ(chat.codes, std::vector<ULONG_PTR>{1001});
    for (const CString& file : gone)
        EXPECT_FALSE(Exists(file)) << file.GetString();
    for (const CString& file : kept)
        EXPECT_TRUE(Exists(file)) << file.GetString();
    EXPECT_TRUE(Exists(GetUserPath(kUserPathSettings, 0) + "Mirrow.UIstate"));

    ::TerminateProcess(users.hProcess, 0);
    ::CloseHandle(users.hProcess);
    ::CloseHandle(ours.hProcess);
    // Both windows belong to objects on the stack and are destroyed while those objects still
    // exist.
    browser.DestroyWindow();
    chat.DestroyWindow();
}

TEST_F(MainFrameCloseTest, TheChatProgramStaysWhenTheOptionKeepsIt) {
    CopyDataWindow chat;
    ASSERT_NO_FATAL_FAILURE(StartTheChatWindow(chat));
    // The option is written before the call because ApplyExitOptions reads the file at that
    // moment. Running that step alone keeps the main window open, so no new start is needed.
    WriteIniString("QQ选项", "随客户端同步退出", "0", GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg");
    main->ApplyExitOptions();
    EXPECT_TRUE(chat.codes.empty());
    chat.DestroyWindow();
}

TEST_F(MainFrameCloseTest, TheSessionsEndShutsDownAtOnceWithoutPlacementOrReport) {
    // Either message must shut down within the SendMessage call itself: the clock is never
    // advanced, so a countdown would leave the list of ends empty.
    for (UINT message : {WM_ENDSESSION, WM_QUERYENDSESSION}) {
        SCOPED_TRACE(message);
        ends.clear();
        reports.clear();
        const CString userSettings = GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini";
        ::DeleteFile(userSettings);
        // A page is open so that the empty report list means something: OnClose would have
        // reported this page.
        OpenPage();
        EXPECT_EQ(main->SendMessage(message, TRUE, 0), 1);
        EXPECT_EQ(ends.size(), 1u);
        EXPECT_TRUE(reports.empty());
        // OnClose writes "pos" as 0 or 1 before its countdown, so reading the default of -1 shows
        // that its path was not taken.
        EXPECT_EQ(ReadIniIntDefault(CMainFrame::kPlacementSection, "pos", -1, userSettings), -1);
        EXPECT_TRUE(Closed());
        // The second message needs a living window, and after the last pass the new frame is the
        // one that TearDown closes.
        StartAgain();
    }
}

} // namespace
