#pragma once
// What tests need to drive windows headless: windows to work with, input as a user gives it, the
// loop run until nothing is left to do, and the clock moved on.
#include <functional>
#include <string_view>

#include "platform/backend/headless_backend.h"
#include "platform/window/input_api.h"
#include "platform/window/window_api.h"

namespace platform::testing {

// The headless backend in use (null when a display backend was chosen).
HeadlessBackend* Headless();

// A window of the given class (default: a plain class with CS_DBLCLKS) at a screen or parent-client
// rectangle; shown unless the style says otherwise. It belongs to the test: DestroyTestWindows, which
// the test main calls when a test ends, destroys it unless the test did.
HWND CreateTestWindow(LPCSTR className = nullptr, DWORD style = WS_POPUP | WS_VISIBLE,
                      RECT rect = {0, 0, 400, 300}, HWND parent = nullptr);
// Registers a class for a test's own windows, as RegisterClass does. Its top-level windows on the
// test's thread belong to the test as CreateTestWindow's do, however the test made them. A window of
// the layer's own classes that outlives its test is still the layer's fault, and the test main names
// it.
ATOM RegisterTestClass(const WNDCLASS* wc);
void DestroyTestWindows();

// Handles every message, due timer and watched descriptor of the calling thread until none is left.
void RunUntilIdle();
// Runs the loop until done holds, for at most boundMs of real time (a bound for a peer that never
// answers, not a measurement), and says whether it holds. done is asked after every message, so a
// passing state is seen, and every millisecond while nothing comes: it may wait on another thread
// (the bytes a peer received), whose progress wakes nothing here.
bool ServeUntil(const std::function<bool()>& done, int boundMs = 60000);

// Moves a fake clock (anything with Advance(ms)) and runs the loop, so due timers fire.
template <typename FakeClockType> void AdvanceClock(FakeClockType& clock, uint64_t ms) {
    clock.Advance(ms);
    RunUntilIdle();
}

// Input at a point in the window's client coordinates, then RunUntilIdle.
void MoveMouse(HWND hwnd, POINT client);
void Click(HWND hwnd, POINT client, UINT downMessage = WM_LBUTTONDOWN);
void DoubleClick(HWND hwnd, POINT client);
void Wheel(HWND hwnd, POINT client, int delta);
// A key pressed and released (with TranslateMessage making its character).
void PressKey(UINT vk);
void KeyDown(UINT vk);
void KeyUp(UINT vk);
// A key pressed and released into the queue without running the loop, for steps played from
// inside a modal loop (a menu being tracked).
void TapKey(UINT vk);
// Text typed through an input method (GBK, as our literals are); arrives as WM_CHAR bytes.
void TypeText(std::string_view gbk);
// Runs step as the program's answer to a key the user pressed in hwnd, as if the key had just been
// taken from the queue: what the step activates or focuses is the user's doing, not held back by the
// foreground lock. For a test that calls the code a key handler would run.
void AsAnswerToKeyIn(HWND hwnd, const std::function<void()>& step);

} // namespace platform::testing
