/*
 * Checks the monitor queries against the headless default and then against a side-by-side layout
 * of two, using real test windows to find the monitor each lies on.
 */
#include "platform/window/monitors.h"

#include <gtest/gtest.h>

#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/window_api.h"

namespace {

// Stores each handle with its rectangle through the pointer in data; TRUE keeps the enumeration
// going.
BOOL CALLBACK collectMonitor(HMONITOR monitor, HDC, LPRECT rect, LPARAM data) {
    auto* seen = reinterpret_cast<std::vector<std::pair<HMONITOR, RECT>>*>(data);
    seen->push_back({monitor, *rect});
    return TRUE;
}

TEST(Monitors, HeadlessThereIsOneAsLargeAsTheScreen) {
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
    HWND window = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {100, 100, 300, 200});
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info));
    EXPECT_EQ(info.rcMonitor.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(info.dwFlags, DWORD(MONITORINFOF_PRIMARY));
    DestroyWindow(window);
}

TEST(Monitors, ATestLayoutIsEnumeratedAndAWindowFindsItsMonitor) {
    platform::SetMonitorLayout({{0, 0, 960, 1080}, {960, 0, 1920, 1080}});
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
    std::vector<std::pair<HMONITOR, RECT>> seen;
    EnumDisplayMonitors(nullptr, nullptr, collectMonitor, reinterpret_cast<LPARAM>(&seen));
    // An assertion, because seen[1] is read next.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].second.left, 960);
    // From x 900 to 1100, 60 pixels lie on the first monitor and 140 on the second.
    HWND window = platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, {900, 10, 1100, 50});
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), seen[1].first) << "most of it is on the second";
    ::MoveWindow(window, 3000, 10, 100, 40, FALSE);
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), nullptr);
    // The window now starts at x 3000, 2040 from the first monitor and 1080 from the second.
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), seen[1].first);
    EXPECT_EQ(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), seen[0].first);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfo(seen[1].first, &info));
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_FALSE(GetMonitorInfo(reinterpret_cast<HMONITOR>(7), &info));
    DestroyWindow(window);
    // The layout is shared by the whole process, so it must be emptied before other tests run.
    platform::SetMonitorLayout({});
    EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
}

} // namespace
