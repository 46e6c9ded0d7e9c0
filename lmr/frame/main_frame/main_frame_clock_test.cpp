// The program clock as the main window keeps it: the time server's seconds at the start, then one
// more for every second that passes, whatever the machine's own clock says.
#include "lmr/frame/main_frame/main_frame_test_support.h"

#include "lmr/chart/framework/server_clock.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/poll_until.h"
#include "tools/peers/http_peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace main_frame_testing;

namespace {

constexpr int kUrlSettingsFolder = 50;
constexpr time_t kServedTime = 1700000000;

class MainFrameClockTest : public MainFrameTest {
protected:
    // The time server is named before the main window starts, as a user's settings would.
    CMainFrame* MakeMainFrame() override {
        web = std::make_unique<peers::HttpPeer>();
        web->Serve("/timestamp.txt", peers::HttpReply::Page(std::to_string(kServedTime)));
        const CString folder = GetUserPath(kUrlSettingsFolder, 0);
        CreateDirectories(folder, TRUE);
        WriteIniString("denglu", "timestamp", web->Url("/timestamp.txt").c_str(), folder + "urlconfig.ini");
        return MainFrameTest::MakeMainFrame();
    }
    // The clock's worker runs on its own thread: the test waits for the value it should reach.
    static bool ClockReaches(time_t expected) {
        return platform::testing::PollUntil([&] { return GetServerClock() == expected; });
    }

    platform::testing::FakeClock clock;
    std::unique_ptr<peers::HttpPeer> web;
};

TEST_F(MainFrameClockTest, TheClockStartsAtTheTimeServersAnswerAndCountsTheSeconds) {
    ASSERT_TRUE(ClockReaches(kServedTime)) << GetServerClock();
    ASSERT_EQ(web->Requests().size(), 1u);
    EXPECT_EQ(web->Requests()[0].method, "GET");
    clock.Advance(1000);
    EXPECT_TRUE(ClockReaches(kServedTime + 1)) << GetServerClock();
    // A worker held up catches up with the seconds it missed.
    clock.Advance(3000);
    EXPECT_TRUE(ClockReaches(kServedTime + 4)) << GetServerClock();
}

} // namespace
