#pragma once
// The main window of the tests: created in the test's own program folder, the application's main
// window, with page frames that log the registered messages and commands that reach them.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/program_lifetime.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/config/config_test_support.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <spawn.h>
#include <unistd.h>

namespace main_frame_testing {

// A copy of a program that waits, started under the path; its process id.
inline pid_t StartWaitingProgramAt(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::copy_file("/bin/sleep", path, std::filesystem::copy_options::overwrite_existing);
    std::string program = path;
    char seconds[] = "600";
    char* const argv[] = {program.data(), seconds, nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
    return pid;
}

// The user's left button held down while a test hands the title its press; pressed where no window
// is, so no window hears of it.
class LeftButtonHeld {
public:
    LeftButtonHeld() { platform::InjectMouse(WM_LBUTTONDOWN, kNowhere); }
    ~LeftButtonHeld() { platform::InjectMouse(WM_LBUTTONUP, kNowhere); }

private:
    static constexpr POINT kNowhere{-5000, -5000};
};

using namespace platform::testing;

// The first page frame under the program's main window binds the formula library, and a program
// without one ends itself, and the test with it: the test's program folder holds it as the
// program's does.
inline void PutFormulaLibraryInProgramFolder() {
    std::filesystem::copy_file(FORMIX_MODULE_PATH, InProgramFolder("Formix.so"),
                               std::filesystem::copy_options::skip_existing);
}

// Closes a test's main window as the program ends: the loop runs until the notices the program
// posted to itself are taken, the closing window's request to end is taken, and what the program
// binds and opens for its main window (the formula library, the channels) lasts as long as the
// program; the next test starts without any of it.
inline void CloseTestMainWindow(CWnd* main) {
    if (main != nullptr && ::IsWindow(main->m_hWnd))
        main->DestroyWindow();
    RunUntilIdle();
    TakeQuitMessage();
    platform::BringStatesToRest();
}

// A 24-bit picture of one colour, at a native path.
inline void WriteSolidBitmap(const std::filesystem::path& path, int width, int height, COLORREF colour) {
    const int row = (width * 3 + 3) / 4 * 4;
    const uint32_t size = 54 + static_cast<uint32_t>(row * height);
    std::string bytes(size, '\0');
    auto put = [&](size_t at, uint32_t value, int count) {
        for (int i = 0; i < count; ++i)
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = 54 + static_cast<size_t>(y * row + x * 3);
            bytes[at] = static_cast<char>(GetBValue(colour));
            bytes[at + 1] = static_cast<char>(GetGValue(colour));
            bytes[at + 2] = static_cast<char>(GetRValue(colour));
        }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The same in the program folder, named as the program names it ("Face\\2\\images\\x.bmp").
inline void WriteProgramBitmap(const CString& relative, int width, int height, COLORREF colour) {
    WriteSolidBitmap(platform::NativePath(std::string(GetAppPath()) + static_cast<const char*>(relative)),
                     width, height, colour);
}

// The colour template the window style file names as the current one; the settings take it at once.
using ::UseColourTemplate;

// Serves the loop until a message posted by one of the main window's workers has been handled: the
// worker runs on its own, so the loop waits for its message rather than for idle.
inline void RunUntilHandled(UINT message) {
    MSG msg{};
    while (::GetMessage(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        if (msg.message == message)
            break;
    }
    RunUntilIdle();
}

// A window with the outside browser's title, shown, as the main window's hide timer looks for it.
inline bool ShowOutsideBrowser(CWnd& browser) {
    return browser.CreateEx(0, AfxRegisterWndClass(0), CMainFrame::kZundeBrowserTitle, WS_POPUP | WS_VISIBLE,
                            CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
}

// A main window whose process cannot end itself: its shutdown closes it the ordinary way, so the test
// sees the program's end and goes on. onEnd runs where the process would have ended.
class StayingMainFrame : public CMainFrame {
public:
    std::function<void()> onEnd;

protected:
    void EndOwnProcess() override {
        if (onEnd)
            onEnd();
    }
};

// The program has started and the server has taken the exit report: a close request without a
// prompt shuts down at the countdown's first tick.
inline void ReadyToCloseAtOnce() {
    SetProgramReady(true);
    SetLogoutAcknowledged(true);
    // The close prompt's stored answer: do not ask, whatever the options an earlier test loaded say.
    AfxGetApp()->WriteProfileString("关闭程序提示设置", "Note", "0");
}

// The pop-ups of the main menu by their places on the menu bar.
inline constexpr int kSystemPopup = 0;
inline constexpr int kQuotePopup = 1;
inline constexpr int kInfoPopup = 5;
inline constexpr int kCustomPopup = 6;
inline constexpr int kServicePopup = 8;

struct Relayed {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A page frame that logs what reaches it and answers 7.
class LoggingPageFrame : public CUOChildFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= 0xC000) {
            seen.push_back({message, wParam, lParam});
            return 7;
        }
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<Relayed> seen;
    std::vector<UINT> commands;
};

// A test of the program's main window: the test's own program folder with the formula library, page
// frames that start as in a fresh process, and the main window, made by the test, closed as the
// program ends.
class MainWindowTest : public AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        UseTestProgramFolder();
        PutFormulaLibraryInProgramFolder();
        CUOChildFrame::ResetOncePerProcess();
    }
    // The frame made the application's main window, as wide as asked.
    void CreateMainWindow(CMainFrame* frame, int width = 800) {
        main = frame;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, width, 600)));
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        CloseTestMainWindow(main);
        AppWindowTest::TearDown();
    }

    CMainFrame* main = nullptr;
};

class MainFrameTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The formula library is handed the settings' tables once, when it first asks: a fresh start's
        // settings, as the program's own start has.
        ResetPublicData();
        ASSERT_NO_FATAL_FAILURE(CreateMainWindow(MakeMainFrame()));
    }
    // The frame the test runs; a test of the frame's own overrides makes its own kind.
    virtual CMainFrame* MakeMainFrame() { return new CMainFrame; }
    // A page frame of the kind, made the active one.
    template <class Frame = LoggingPageFrame> Frame* OpenPage() {
        auto* page = new Frame;
        EXPECT_TRUE(page->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                 CRect(0, 0, 600, 400), main));
        main->MDIActivate(page);
        page->seen.clear();
        return page;
    }
};

} // namespace main_frame_testing
