// The pre-open check as the running program meets it, offline over the demo market's store: the quote
// report a user opens hands its instruments to the main window, whose minute timer then has the
// page frame re-initialise the data shortly before those markets open on the next trading day.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/framework/server_clock.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/test_environment.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using frame_testing::RunProgramUntil;

constexpr int kIntradayFilesKind = 18;

// The seconds of a local time of the day after the demo store's trading day.
time_t NextTradingDayAt(int hour, int minute, int second) {
    return CTime(2026, 12, 17, hour, minute, second).GetTime();
}

class PreOpenRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The re-initialisation connects anew, through the communication library.
    void BeforeStart() override {
        std::filesystem::copy_file(RECV_MODULE_PATH, platform::testing::InProgramFolder("Recv.so"));
    }
    void TearDown() override {
        DemoProgramRoadTest::TearDown();
        SetServerClock(0);
    }
    // The clock stands on the demo store's trading day, a Wednesday, until the test moves it.
    platform::testing::FakeClock clock{2026, 12, 16, 10, 0, 0};
};

TEST_F(PreOpenRoadTest, AFilledQuoteReportHasTheFrameReinitialiseTheDataJustBeforeItsMarketsOpen) {
    Command(kStockQuotesCommand);
    auto* report = dynamic_cast<CViewReport*>(runners_testing::ShownPage());
    ASSERT_NE(report, nullptr) << "沪深报价 shows the quote report";
    auto* grid = dynamic_cast<CUOGridCtrl*>(report->GetLinkedTableWnd());
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(RunProgramUntil([&] { return grid->GetTotalRows() > 0; })) << "the report filled";
    // The re-initialisation starts with the received intraday files gone.
    const std::string received = static_cast<LPCSTR>(GetUserPath(kIntradayFilesKind, 0) + "marker");
    const auto reinitialised = [&received] {
        return !std::filesystem::exists(platform::NativePath(received));
    };
    ::CreateDirectory(GetUserPath(kIntradayFilesKind, 0), nullptr);
    std::ofstream(platform::NativePath(received)) << "x";
    ASSERT_FALSE(reinitialised());

    // The main window's own clock moves on by itself; each setting leaves a minute's room for it.
    SetServerClock(NextTradingDayAt(9, 20, 30));
    platform::testing::AdvanceClock(clock, 60000);
    EXPECT_FALSE(reinitialised()) << "not yet: the window opens eight minutes before 09:30";
    SetServerClock(NextTradingDayAt(9, 22, 30));
    platform::testing::AdvanceClock(clock, 60000);
    EXPECT_TRUE(reinitialised()) << "the list the report handed over names the markets";
}

} // namespace
