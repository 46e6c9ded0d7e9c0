#pragma once
// Shared pieces of the window tests: a per-test runtime folder, a recording window class and the
// steps that read a window's texts back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

namespace platform::testing {

// Plain colours the painting tests fill with and read back.
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

// Takes the quit request that a closing main window posts, so that the next test does not meet it;
// says whether there was one.
inline bool TakeQuitMessage() {
    MSG msg;
    return PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// Translates and dispatches every message waiting in this thread's queue.
inline void PumpWaitingMessages() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// Destroys those of a test's windows that are still there (some die with their parent or in the test).
inline void DestroyWindowsLeft(const std::vector<HWND>& windows) {
    for (HWND h : windows)
        if (IsWindow(h))
            DestroyWindow(h);
}

// The tests of windows. The test program keeps one runtime folder (registered messages, handle
// blocks) for its whole run, as a program does, apart from the user's own.
class WindowTest : public ::testing::Test {};

// The tests of windows that need the program object (its profile, its main window, its name).
class AppWindowTest : public WindowTest {
protected:
    CWinApp app{"测试"};
};

// A window's caption (a dialog's title, a button's or a static's text), whole; empty for no window.
inline std::string WindowCaption(HWND window) {
    std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The text of the dialog's item id (an edit's contents, a label's text).
inline std::string DialogItemText(HWND dialog, int id) {
    return WindowCaption(GetDlgItem(dialog, id));
}

// A window of class Base that keeps the keys it is sent (WM_KEYDOWN), in order.
template <class Base> class KeyKeepingWindow : public Base {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN)
            keys.push_back(static_cast<UINT>(wParam));
        return Base::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> keys;
};

// A window of class Base that keeps the commands it is sent (WM_COMMAND's ids), in order, and then
// handles them as Base does.
template <class Base> class CommandKeepingWindow : public Base {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return Base::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> commands;
};

// A window of class Base that keeps the commands it is sent (WM_COMMAND's ids), in order, and takes
// them: Base never sees one.
template <class Base> class CommandTakingWindow : public Base {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    std::vector<UINT> commands;
};

// A window of class Base that counts the times it is sent one message (a system one or a registered
// one), for a test that asks whether a notice reached it.
template <class Base> class MessageCountingWindow : public Base {
public:
    explicit MessageCountingWindow(UINT counted) : m_counted(counted) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == m_counted)
            ++count;
        return Base::WindowProc(message, wParam, lParam);
    }
    int count = 0;

private:
    UINT m_counted;
};

// Runs fn in a forked child process and returns its result (plain bytes, through a pipe). The child
// sees the parent's state as it was at the fork, so it must work on names the parent has not used.
template <typename T, typename Fn> T FromChildProcess(Fn fn) {
    int fds[2];
    T result{};
    if (pipe(fds) != 0)
        return result;
    pid_t child = fork();
    if (child == 0) {
        T value = fn();
        _exit(write(fds[1], &value, sizeof value) == static_cast<ssize_t>(sizeof value) ? 0 : 1);
    }
    if (child > 0) {
        EXPECT_EQ(read(fds[0], &result, sizeof result), static_cast<ssize_t>(sizeof result));
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
    }
    close(fds[0]);
    close(fds[1]);
    return result;
}

// Records every message its windows receive (after WM_NCCREATE) in order, and answers through a
// per-test function when one is set.
struct MessageLog {
    struct Entry {
        HWND hwnd;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    static std::vector<Entry>& Entries() {
        static thread_local std::vector<Entry> entries;
        return entries;
    }
    static std::vector<UINT> Messages(HWND hwnd, std::initializer_list<UINT> only = {}) {
        std::vector<UINT> out;
        for (auto& e : Entries())
            if ((!hwnd || e.hwnd == hwnd) &&
                (only.size() == 0 || std::find(only.begin(), only.end(), e.message) != only.end()))
                out.push_back(e.message);
        return out;
    }
    // The characters a window was given (WM_CHAR), in order.
    static std::string TypedInto(HWND hwnd) {
        std::string text;
        for (const auto& e : Entries())
            if (e.hwnd == hwnd && e.message == WM_CHAR)
                text += static_cast<char>(e.wParam);
        return text;
    }
};

inline LRESULT CALLBACK LoggingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageLog::Entries().push_back({hwnd, message, wParam, lParam});
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Plays the next step of a test's script for a menu loop that went idle (WM_ENTERIDLE with MSGF_MENU).
// With no step left the loop would wait for input that never comes: the menu is ended instead, and
// the test fails.
inline void PlayMenuStep(std::deque<std::function<void(HWND popup)>>& steps, HWND popup) {
    if (steps.empty()) {
        ADD_FAILURE() << "the menu waits for input after the script's last step";
        EndMenu();
        return;
    }
    auto step = std::move(steps.front());
    steps.pop_front();
    step(popup);
}

// A test's class replaces one of the same name that an earlier test of the program registered with
// another procedure or style.
inline void RegisterLoggingClass(const char* name, UINT style = 0, WNDPROC proc = LoggingProc) {
    UnregisterClass(name, nullptr);
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = name;
    RegisterTestClass(&wc);
}

// A hidden 10×10 top-level window of a test's own class (registered afresh with the procedure), for a
// test that needs a window to post to or to own something.
inline HWND CreateHiddenLoggingWindow(const char* className, WNDPROC proc = LoggingProc) {
    RegisterLoggingClass(className, 0, proc);
    return CreateWindowEx(0, className, "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

// A window of a test's own class (registered on the first call) that carries owner under the class's
// name, where the class's procedure finds it again with TestWindowOwner.
inline HWND CreateOwnedTestWindow(void* owner, const char* className, WNDPROC proc, DWORD style, RECT rect,
                                  UINT classStyle = 0, const char* title = "") {
    WNDCLASS wc{};
    if (!GetClassInfo(nullptr, className, &wc)) {
        wc.style = classStyle;
        wc.lpfnWndProc = proc;
        wc.lpszClassName = className;
        RegisterClass(&wc);
    }
    HWND hwnd = CreateWindowEx(0, className, title, style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
    SetProp(hwnd, className, reinterpret_cast<HANDLE>(owner));
    return hwnd;
}

template <class Owner> Owner* TestWindowOwner(HWND hwnd, const char* className) {
    return reinterpret_cast<Owner*>(GetProp(hwnd, className));
}

} // namespace platform::testing
