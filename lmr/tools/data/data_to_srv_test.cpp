#include "lmr/tools/data/data_to_srv.h"

#include "common/config/site_record.h"
#include "common/messages/registered_messages.h"
#include "lmr/tools/data/login_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

namespace {

CString CurrentQuoteServer() {
    SiteRecord site;
    ClearSiteRecord(site);
    CUOConfigBase().ReadSitePublicInfo(site, GetCommIniPath());
    return CString(site.szCurServer[0], static_cast<int>(strnlen(site.szCurServer[0], 128)));
}

// The owner that receives the result, recording its messages.
struct ResultWindow {
    ResultWindow() {
        platform::testing::RegisterLoggingClass("StationTestOwner");
        platform::testing::MessageLog::Entries().clear();
        hwnd = platform::testing::CreateTestWindow("StationTestOwner");
    }
    ~ResultWindow() { ::DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
};

class DataToSrvTest : public CommLibraryTest {
protected:
    void SetUp() override { CommLibraryTest::SetUp(); }
    CDataToSrv* NewTest() {
        owner.Attach(result.hwnd);
        auto* test = new CDataToSrv(&owner, &slot);
        return test;
    }
    // A station test over the two servers, listed in this order and started with its ten-second limit;
    // null when the list or the start fails.
    CDataToSrv* StartTestOver(const peers::QuoteServer& first, const peers::QuoteServer& second) {
        WriteQuoteServers(
            {{"行情主站一", "127.0.0.1", first.Port()}, {"行情主站二", "127.0.0.1", second.Port()}}, "demo",
            "pw");
        CDataToSrv* test = NewTest();
        const int listed = test->LoadTargets(GetCommIniPath(), "demo", "pw", 0);
        if (listed != 2) {
            ADD_FAILURE() << listed << " servers listed";
            return nullptr;
        }
        const int started = test->StartStationTest(10000);
        if (started != 1) {
            ADD_FAILURE() << "the test started with " << started;
            return nullptr;
        }
        return test;
    }
    void TearDown() override {
        if (slot)
            slot->DestroyWindow();
        owner.Detach();
        CommLibraryTest::TearDown();
    }

    ResultWindow result;
    CWnd owner;
    CZovBaseDialog* slot = nullptr;
};

TEST_F(DataToSrvTest, WaitTimeFollowsTheLoad) {
    const struct {
        LONG cur, max;
        int wait;
    } cases[] = {{30, 100, 0},     {49, 100, 0},          {50, 100, 1000}, {80, 100, 1600},
                 {100, 100, 2000}, {300, 0, 0},           {3000, 0, 1000}, {7000, 0, 2000},
                 {200, 100, 2000}, {2147483647, 1, 2000}, {-5, 100, 0}};
    for (const auto& c : cases) {
        SendToMulitServerInfo info;
        info.load[0] = c.cur;
        info.load[1] = c.max;
        EXPECT_EQ(c.wait, info.GetWaitTime()) << c.cur << "/" << c.max;
    }
    SendToMulitServerInfo info;
    const LONG load[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(info.load, load, sizeof load);
    EXPECT_EQ(CString("Cur:1 Max:2 Delay:3 Err:4 CPU:5 MEM:6"), info.GetStatusText());
}

TEST_F(DataToSrvTest, TargetsAreListedOnceEach) {
    CDataToSrv* test = NewTest();
    EXPECT_EQ(-1, test->LoadTargets("", "demo", "pw", 0));
    WriteQuoteServers({{"行情主站一", "127.0.0.1", 7001}}, "demo", "pw");
    EXPECT_EQ(1, test->LoadTargets(GetCommIniPath(), "demo", "pw", 0)) << "one server: no test";
    WriteQuoteServers({{"行情主站一", "127.0.0.1", 7001}, {"行情主站二", "127.0.0.2", 7001}}, "demo", "pw");
    ASSERT_EQ(2, test->LoadTargets(GetCommIniPath(), "demo", "pw", 0));
    EXPECT_EQ(CString("127.0.0.1"), test->GetRowText(0, 1));
    EXPECT_EQ(CString("7001"), test->GetRowText(0, 2));
    EXPECT_EQ(CString("没有连接"), test->GetRowText(0, 3));
    EXPECT_EQ(CString("127.0.0.2"), test->GetRowText(1, 1));
    // The same server twice is refused, which ends the list.
    WriteQuoteServers({{"行情主站一", "127.0.0.1", 7001}, {"行情主站二", "127.0.0.1", 7001}}, "demo", "pw");
    EXPECT_EQ(1, test->LoadTargets(GetCommIniPath(), "demo", "pw", 0));
}

TEST_F(DataToSrvTest, AServerUnderHalfLoadIsTakenAtOnce) {
    peers::QuoteServer light(peers::QuoteScript().Expect(220).Reply(LoadedLogin(30, 100)).Silence());
    peers::QuoteServer silent(peers::QuoteScript().Expect(220).Silence());
    CDataToSrv* test = StartTestOver(silent, light);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(0, test->StartStationTest(10000)) << "one test at a time";
    ASSERT_TRUE(platform::PumpUntil([] { return !CDataToSrv::IsStationTestRunning(); }, 10000));
    EXPECT_EQ(CDataToSrv::kAllAnswered, test->GetTestState());
    EXPECT_EQ(light.Port(), test->GetSelectedTarget().nPort);
    EXPECT_EQ(CString("行情主站二"), CurrentQuoteServer());
    EXPECT_EQ(30, test->GetTarget(1).load[0]);
    EXPECT_EQ(CString("手动停止"), test->GetRowText(1, 3));
}

TEST_F(DataToSrvTest, ABusyServerWaitsAndALighterOneReplacesIt) {
    peers::QuoteServer busy(peers::QuoteScript().Expect(220).Reply(LoadedLogin(80, 100)).Silence());
    peers::QuoteServer light(
        peers::QuoteScript().Expect(220).Delay(200).Reply(LoadedLogin(30, 100)).Silence());
    CDataToSrv* test = StartTestOver(busy, light);
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(platform::PumpUntil([] { return !CDataToSrv::IsStationTestRunning(); }, 10000));
    EXPECT_EQ(light.Port(), test->GetSelectedTarget().nPort);
    EXPECT_EQ(CString("行情主站二"), CurrentQuoteServer());
    EXPECT_EQ(1600, test->GetTarget(0).GetWaitTime());
}

TEST_F(DataToSrvTest, NoAnswerWithinTheLimitLeavesNoServer) {
    platform::testing::FakeClock clock;
    peers::QuoteServer first(peers::QuoteScript().Expect(220).Silence());
    peers::QuoteServer second(peers::QuoteScript().Expect(220).Silence());
    CDataToSrv* test = StartTestOver(first, second);
    ASSERT_NE(test, nullptr);
    platform::testing::AdvanceClock(clock, 9999);
    EXPECT_TRUE(CDataToSrv::IsStationTestRunning());
    platform::testing::AdvanceClock(clock, 1);
    EXPECT_FALSE(CDataToSrv::IsStationTestRunning());
    EXPECT_EQ(CDataToSrv::kNoServerYet, test->GetTestState());
    EXPECT_EQ(CString("行情主站一"), CurrentQuoteServer());
    int told = 0;
    for (const auto& entry : platform::testing::MessageLog::Entries())
        if (entry.hwnd == result.hwnd && entry.message == messages::HqjyDataMessage()) {
            ++told;
            EXPECT_EQ(messages::HqjyDataMessage() + 110, entry.wParam);
            EXPECT_EQ(reinterpret_cast<LPARAM>(test), entry.lParam);
        }
    EXPECT_EQ(1, told);
}

} // namespace
