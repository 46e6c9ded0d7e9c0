// A SIGTERM as the program meets it: one WM_ENDSESSION to the chosen window, served by the loop.
#include "platform/window/session_end_signal.h"

#include "platform/window/window_test_support.h"

#include <csignal>

using namespace platform::testing;

namespace {

// Two windows of a logging class let the tests tell which one received the message.
class SessionEndSignalTest : public WindowTest {
protected:
    void SetUp() override {
        RegisterLoggingClass("SessionEndProbe");
        first = CreateWindowEx(0, "SessionEndProbe", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
        second = CreateWindowEx(0, "SessionEndProbe", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
        // Creating the windows logs messages too; the tests start from an empty log.
        MessageLog::Entries().clear();
    }
    void TearDown() override {
        // Comes before the windows are destroyed, so the signal no longer points at them; a
        // repeated stop returns at once.
        platform::StopDeliveringTermination();
        DestroyWindow(first);
        DestroyWindow(second);
        MessageLog::Entries().clear();
    }
    std::vector<WPARAM> EndSessions(HWND hwnd) {
        std::vector<WPARAM> seen;
        for (const auto& e : MessageLog::Entries())
            if (e.hwnd == hwnd && e.message == WM_ENDSESSION)
                seen.push_back(e.wParam);
        return seen;
    }
    HWND first = nullptr;
    HWND second = nullptr;
};

TEST_F(SessionEndSignalTest, ATerminationReachesTheLatestWindowOnceThroughTheLoop) {
    ASSERT_TRUE(platform::DeliverTerminationToWindow(first));
    ASSERT_TRUE(platform::DeliverTerminationToWindow(second));
    // raise returns after the handler has run on this thread, so by now the byte is in the pipe
    // but no message has been sent.
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_TRUE(EndSessions(second).empty()) << "nothing runs inside the signal";
    RunUntilIdle();
    EXPECT_TRUE(EndSessions(first).empty());
    EXPECT_EQ(EndSessions(second), std::vector<WPARAM>{TRUE});
    // A byte left unread would wake the watch again, so a second run shows that the pipe was
    // emptied.
    RunUntilIdle();
    EXPECT_EQ(EndSessions(second).size(), 1u);
}

TEST_F(SessionEndSignalTest, AfterStoppingTheSignalsOwnActionIsBack) {
    ASSERT_TRUE(platform::DeliverTerminationToWindow(first));
    platform::StopDeliveringTermination();
    struct sigaction now {};
    // A null new action makes sigaction just report the current one. Expecting SIG_DFL relies on
    // the process having had the default action before the test.
    ASSERT_EQ(sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
