/*
 * Turns a test's calls into injected input and runs the message loop until it is empty, so that
 * most effects are visible when a helper returns. Points are converted from client to screen
 * coordinates before injection. Windows to clean up are found in two ways, by a list of created
 * handles and by a set of registered class names, and DestroyTestWindows joins both. The set is
 * guarded by a mutex; the handle list has no lock and is for one thread.
 */
#include "platform/backend/headless_testing.h"

#include "platform/window/foreground_lock.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/thread_queue.h"
#include "platform/window/window_table.h"

#include <chrono>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

namespace {

constexpr char kTestClass[] = "LmrTestWindow";

std::vector<HWND>& testWindows() {
    static std::vector<HWND> windows;
    return windows;
}

std::mutex& testClassesMutex() {
    static std::mutex mutex;
    return mutex;
}

std::set<std::string, CaselessLess>& testClasses() {
    static std::set<std::string, CaselessLess> classes;
    return classes;
}

// The calling thread's top-level windows of the tests' classes.
std::vector<HWND> windowsOfTestClasses() {
    // Copied under the lock, so that the window calls below run without holding it.
    std::set<std::string, CaselessLess> classes;
    {
        std::lock_guard lock(testClassesMutex());
        classes = testClasses();
    }
    std::vector<HWND> windows;
    for (HWND hwnd : TopLevelWindows()) {
        char name[256] = "";
        // Limited to this thread because a window can be destroyed only by the thread that created
        // it.
        if (GetWindowThreadProcessId(hwnd, nullptr) == CurrentThreadId() &&
            GetClassName(hwnd, name, sizeof name) && classes.count(name))
            windows.push_back(hwnd);
    }
    return windows;
}

POINT toScreen(HWND hwnd, POINT client) {
    ClientToScreen(hwnd, &client);
    return client;
}

} // namespace

HeadlessBackend* Headless() {
    return dynamic_cast<HeadlessBackend*>(&CurrentBackend());
}

HWND CreateTestWindow(LPCSTR className, DWORD style, RECT rect, HWND parent) {
    if (!className) {
        WNDCLASS wc{};
        // The default class is registered on first use; later calls find it and leave it alone.
        if (!GetClassInfo(nullptr, kTestClass, &wc)) {
            wc.style = CS_DBLCLKS;
            wc.lpfnWndProc = DefWindowProc;
            wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = kTestClass;
            RegisterClass(&wc);
        }
        className = kTestClass;
    }
    // The rectangle holds edges while the call wants sizes: {200, 0, 300, 100} makes a window 100
    // by 100 at (200, 0).
    HWND hwnd = CreateWindowEx(0, className, "", style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
    if (hwnd)
        testWindows().push_back(hwnd);
    return hwnd;
}

ATOM RegisterTestClass(const WNDCLASS* wc) {
    {
        std::lock_guard lock(testClassesMutex());
        // The name must be a real string, not a class atom, since it is copied into the set.
        testClasses().insert(wc->lpszClassName);
    }
    return RegisterClass(wc);
}

void DestroyTestWindows() {
    std::vector<HWND> windows;
    // The list is emptied first, so a window created while others are being destroyed goes into
    // the new list and does not disturb the loop.
    windows.swap(testWindows());
    for (HWND hwnd : windowsOfTestClasses())
        windows.push_back(hwnd);
    // A handle can be here twice, or may already have died with its parent, so each is tested just
    // before it is destroyed.
    for (HWND hwnd : windows)
        if (IsWindow(hwnd))
            DestroyWindow(hwnd);
}

void RunUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The quit message was removed by the peek and is posted again. The loop must then return,
        // or it would take the same message forever.
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // left for the loop that owns it
            return;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

bool ServeUntil(const std::function<bool()>& done, int boundMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    // Asked before the time limit, so a condition that already holds succeeds without a message
    // being handled, even with a bound of zero.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam)); // left for the loop that owns it
            return done();
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return true;
}

void MoveMouse(HWND hwnd, POINT client) {
    InjectMouse(WM_MOUSEMOVE, toScreen(hwnd, client));
    RunUntilIdle();
}

void Click(HWND hwnd, POINT client, UINT downMessage) {
    // Converted once, before anything is handled, so a window that moves in answer to the press
    // does not shift the release.
    POINT screen = toScreen(hwnd, client);
    InjectMouse(WM_MOUSEMOVE, screen);
    InjectMouse(downMessage, screen);
    // The release message of a button is numbered one above its press, so downMessage must be a
    // button-down message.
    InjectMouse(downMessage + 1, screen);
    RunUntilIdle();
}

void DoubleClick(HWND hwnd, POINT client) {
    POINT screen = toScreen(hwnd, client);
    for (int i = 0; i < 2; ++i) {
        InjectMouse(WM_LBUTTONDOWN, screen);
        InjectMouse(WM_LBUTTONUP, screen);
    }
    RunUntilIdle();
}

void Wheel(HWND hwnd, POINT client, int delta) {
    InjectMouse(WM_MOUSEWHEEL, toScreen(hwnd, client), delta);
    RunUntilIdle();
}

void KeyDown(UINT vk) {
    InjectKey(vk, true);
    RunUntilIdle();
}

void KeyUp(UINT vk) {
    InjectKey(vk, false);
    RunUntilIdle();
}

void PressKey(UINT vk) {
    // The loop runs after the press and again after the release, unlike in TapKey, where both stay
    // queued.
    KeyDown(vk);
    KeyUp(vk);
}

void TapKey(UINT vk) {
    InjectKey(vk, true);
    InjectKey(vk, false);
}

void TypeText(std::string_view gbk) {
    InjectText(gbk);
    RunUntilIdle();
}

void AsAnswerToKeyIn(HWND hwnd, const std::function<void()>& step) {
    MSG key{};
    key.hwnd = hwnd;
    key.message = WM_KEYDOWN;
    // The key is noted before the step and the note ended after it, so it covers the step alone.
    NoteMessageTaken(key);
    step();
    NoteQueueDrained();
}

} // namespace platform::testing
