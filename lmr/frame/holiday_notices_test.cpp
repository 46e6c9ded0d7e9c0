// The holiday check against a loopback information server that serves the day's calendar.
#include "lmr/frame/holiday_notices.h"

#include "lmr/chart/framework/server_clock.h"
#include "lmr/frame/dialogs/dlg_holiday_tips.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/update/zip_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/net/wininet.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_api.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// The entry name must be the one RunHolidayCheck looks for after unpacking.
std::string CalendarArchive(const std::string& ini) {
    return frame_testing::ZipBytes({{"holiday.ini", ini}});
}

// The text of every holiday notice open, in the order they were made.
std::vector<std::string> OpenNotices() {
    std::vector<std::string> texts;
    // Notices are found among the desktop's children, as top-level windows, and told apart from
    // other windows by their class.
    for (HWND window = ::GetWindow(::GetDesktopWindow(), GW_CHILD); window != nullptr;
         window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (dynamic_cast<CDlgHoliDayTips*>(CWnd::FromHandlePermanent(window)) == nullptr)
            continue;
        char text[512] = {};
        ::GetDlgItemText(window, CDlgHoliDayTips::kMessage, text, sizeof text);
        // The walk starts at the top of the window order, where the newest window lies, so
        // inserting at the front turns the list into creation order.
        texts.insert(texts.begin(), text);
    }
    return texts;
}

void CloseNotices() {
    for (HWND window = ::GetWindow(::GetDesktopWindow(), GW_CHILD); window != nullptr;) {
        // The next window is fetched first, because a destroyed one can no longer lead to its
        // neighbour.
        const HWND next = ::GetWindow(window, GW_HWNDNEXT);
        if (auto* tips = dynamic_cast<CDlgHoliDayTips*>(CWnd::FromHandlePermanent(window)))
            tips->DestroyWindow();
        window = next;
    }
    // Lets work left in the message queue by the destroyed notices finish before the test goes on.
    platform::testing::RunUntilIdle();
}

// Sets up what a check needs from outside: a loopback HTTPS server, its certificate authority as
// the trusted one, two registered markets, and the settings folders. Each test serves its own
// calendar and then runs the check.
class HolidayNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The company-data server speaks verified HTTPS only.
        ca = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        platform::SetTrustedCaFile(ca->CaFile());
        server = std::make_unique<peers::HttpPeer>(peers::HttpPeer::Tls, ca.get());
        // Paths remembered from an earlier test would otherwise still be used.
        ResetUserPathCaches();
        // ClosedMarkets walks the registry, so a market that is not registered here could never
        // appear in a notice, whatever the calendar says.
        for (WORD market : {WORD(0x1100), WORD(0x8100)})
            RegisterBourseInfo(new CUOBourseInfo(market));
        CString host;
        // The port is the server's own, so the address can be written only once the server exists.
        host.Format("127.0.0.1:%u", static_cast<unsigned>(server->Port()));
        CreateDirectoriesForFile(GetUserPath(4, 0) + "F10.cfg", TRUE);
        // Points the first host key that the download tries at the loopback server.
        WriteIniString("IP", "ip", host, GetUserPath(4, 0) + "F10.cfg");
        // The check puts its archive, calendar and settings in this folder, which has to exist
        // beforehand.
        CreateDirectoriesForFile(GetUserPath(50, 0) + "UserSeting.ini", TRUE);
    }
    void TearDown() override {
        // The trusted authority and the registry are shared by the whole process and must not
        // reach the next test.
        platform::SetTrustedCaFile({});
        CloseNotices();
        FreeAllBourseInfo();
        // The notices' fonts are kept for the run.
        platform::BringStatesToRest();
    }
    void ServeCalendar(const std::string& ini) {
        server->Serve("/holiday.zip", peers::HttpReply::Page(CalendarArchive(ini)));
    }
    std::unique_ptr<peers::TestCa> ca;
    std::unique_ptr<peers::HttpPeer> server;
};

// The leading "ffff" comes from sign extension: 0x8100 is negative as a 16-bit value, while 0x1100
// is not and stays short.
TEST(HolidayNoticeTextTest, MarketWordsAndDaysAsTheCalendarWritesThem) {
    EXPECT_GBK_EQ("ffff8100", HolidayMarketText(0x8100));
    EXPECT_GBK_EQ("1100", HolidayMarketText(0x1100));
    EXPECT_FALSE(IsClosedDay("10,11", 1));
    EXPECT_TRUE(IsClosedDay("01,02", 1));
}

TEST_F(HolidayNoticesTest, TheClosedMarketsAndTheRollsShowOnceADay) {
    // On 15 March market 8100 is closed and 1100 is not, its only closed day being the 1st. The
    // roll list counts two entries but holds just number 2, so the gap at 1 has to be passed over.
    ServeCalendar("[ffff8100-2024]\r\n03=14,15\r\n[1100-2024]\r\n03=01\r\n"
                  "[交易所]\r\nffff8100=外汇市场\r\n1100=上海市场\r\n"
                  "[换月]\r\n个数=2\r\n2024.03.152=IF2403 换月至 IF2404\r\n");
    const CTime today(2024, 3, 15, 10, 0, 0);
    EXPECT_EQ(0, RunHolidayCheck(today));
    const std::vector<std::string> shown = OpenNotices();
    ASSERT_EQ(2u, shown.size());
    // Three spaces follow the name: two are appended to each market and one belongs to the
    // notice's format.
    EXPECT_GBK_EQ("2024.03.15\r\n  外汇市场   节假日休市，节后照常开市。", shown[0]);
    EXPECT_GBK_EQ("2024.03.15\r\n  IF2403 换月至 IF2404\r\n ", shown[1]);
    // The archive is removed once it has been unpacked.
    EXPECT_FALSE(
        std::filesystem::exists(platform::NativePath(std::string(GetUserPath(50, 0) + "holiday.zip"))));
    CloseNotices();

    EXPECT_EQ(0, RunHolidayCheck(today));
    EXPECT_TRUE(OpenNotices().empty()) << "each notice once a day";
    // The stored date is compared for equality only, so an earlier day counts as another day too.
    // The 14th is in the closed list, but no roll key begins with it.
    EXPECT_EQ(0, RunHolidayCheck(CTime(2024, 3, 14, 9, 0, 0)));
    EXPECT_EQ(1u, OpenNotices().size()) << "another day, closed again, no rolls listed for it";
}

// The page frame's start sends it the check; the day checked is the server clock's, which may lie
// on another day than this machine's.
TEST_F(HolidayNoticesTest, ThePageFrameChecksTheDayOfTheServersClock) {
    // Only 15 March 2024 is listed, so a check that used this machine's date on any other day
    // would show nothing.
    ServeCalendar("[ffff8100-2024]\r\n03=15\r\n[交易所]\r\nffff8100=外汇市场\r\n");
    auto* host = new CMDIFrameWnd;
    ASSERT_TRUE(host->Create(nullptr, "主", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* frame = new CUOChildFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), host));
    SetServerClock(CTime(2024, 3, 15, 10, 0, 0).GetTime());
    EXPECT_EQ(0, frame->SendMessage(CUOChildFrame::kHolidayCheckMessage, 0, 0));
    const std::vector<std::string> shown = OpenNotices();
    // The clock is put back and the windows are destroyed before the assertion below, which leaves
    // the test at once when it fails.
    SetServerClock(0);
    host->DestroyWindow();
    ASSERT_EQ(1u, shown.size());
    EXPECT_GBK_EQ("2024.03.15\r\n  外汇市场   节假日休市，节后照常开市。", shown[0]);
}

// The server answers, but with an error status, so no archive is unpacked and the check ends
// before either notice is considered.
TEST_F(HolidayNoticesTest, WithoutACalendarNothingIsShown) {
    server->Serve("/holiday.zip", peers::HttpReply::Status(404, "Not Found"));
    EXPECT_EQ(-4, RunHolidayCheck(CTime(2024, 3, 15, 10, 0, 0)));
    EXPECT_TRUE(OpenNotices().empty());
}

} // namespace
