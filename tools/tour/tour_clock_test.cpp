#include "tools/tour/tour_clock.h"

#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <thread>

namespace {

std::atomic<int> g_answered{0};

LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_USER)
        return DefWindowProc(hwnd, message, wParam, lParam);
    ++g_answered;
    return 0;
}

class TourClockTest : public platform::testing::WindowTest {};

// A calculation's worker asks the interface thread once per item, each ask waiting for its answer:
// the program is not quiet until the last ask is answered.
TEST_F(TourClockTest, AWorkerSendingOneAskAfterAnotherIsNotQuiet) {
    WNDCLASS wc{};
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = "TourAsked";
    platform::testing::RegisterTestClass(&wc);
    HWND asked = platform::testing::CreateTestWindow("TourAsked", WS_POPUP, {0, 0, 10, 10});
    constexpr int kAsks = 400;
    g_answered = 0;
    std::thread worker([asked] {
        for (int i = 0; i < kAsks; ++i)
            SendMessage(asked, WM_USER, 0, 0);
    });
    // The worker's first ask is waiting before the loop looks.
    while (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) == 0)
        std::this_thread::yield();
    EXPECT_TRUE(ServeUntilQuiet());
    EXPECT_EQ(g_answered.load(), kAsks) << "every ask answered before the program counted as quiet";
    // Whatever was left is served so that the worker ends.
    while (g_answered.load() < kAsks)
        ServeUntilQuiet();
    worker.join();
}

// The moment a tour or a walk is set to start at: fourteen digits, or the default stays.
TEST(TourMomentTest, OnlyFourteenDigitsSetTheMoment) {
    struct Case {
        const char* text;
        bool read;
        int moment[6];
    };
    const Case cases[] = {
        {"20261216143000", true, {2026, 12, 16, 14, 30, 0}},
        {"20260302093005", true, {2026, 3, 2, 9, 30, 5}},
        {nullptr, false, {1, 2, 3, 4, 5, 6}},
        {"", false, {1, 2, 3, 4, 5, 6}},
        {"2026121614300", false, {1, 2, 3, 4, 5, 6}},
        {"202612161430000", false, {1, 2, 3, 4, 5, 6}},
        {"x0261216143000", false, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(not set)");
        int moment[6] = {1, 2, 3, 4, 5, 6};
        EXPECT_EQ(ReadMoment(c.text, moment), c.read);
        EXPECT_TRUE(std::equal(std::begin(moment), std::end(moment), std::begin(c.moment)));
    }
}

} // namespace
