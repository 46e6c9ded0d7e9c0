/*
 * Checks when a page counts a market as near its opening, and that the watch then sends one
 * request for as long as the latch holds. The server clock supplies the time of day that the watch
 * compares, while the fake clock drives the minute polls and the latch's expiry, so the tests set
 * the two separately. Requests are read from the frame's trace. The latch, the server clock and
 * the bourse table outlive a page, so the fixture resets them after each test.
 */
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/views/views_test_support.h"

#include "lmr/chart/framework/server_clock.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"

#include <string>
#include <vector>

using namespace views_testing;
using namespace platform::testing;

namespace {

// The demo markets' trade date is Friday 5 January 2024; Shanghai opens at 9:30.
class MarketOpenWatchTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        page = MakeView<CViewCutPage>();
    }
    void TearDown() override {
        SetServerClock(0);
        FreeAllBourseInfo();
        // A latch left closed would swallow the next test's request, since RequestMarketReinit
        // does nothing until it is open.
        SetReinitLatchOpen(TRUE);
        PageFrameTest::TearDown();
    }
    static time_t At(int month, int day, int hour, int minute) {
        return CTime(2024, month, day, hour, minute, 0).GetTime();
    }
    int ReinitRequests() const {
        int count = 0;
        for (const std::string& line : frame->trace)
            count += line == "command29894";
        return count;
    }
    StockUserInfo* Stock(WORD market, const char* code) {
        CUOBourseInfo* bourse = GetBourseInfo(market);
        int position = bourse->FindCodePosition(code, market, SearchByCode);
        return bourse->GetStockAt(position);
    }

    FakeClock clock;
    CViewCutPage* page = nullptr;
};

TEST_F(MarketOpenWatchTest, OnlyTheTwoMinutesBeforeTheNextTradingDaysOpenAreNear) {
    struct Case {
        time_t now;
        BOOL near;
    };
    // The trade date is a Friday, so three days are added: 5 January 9:30 becomes Monday 8 January
    // 9:30. Less 120 seconds that gives 9:28 to 9:30 with both ends included, so 9:27 and 9:31
    // fall outside.
    const Case cases[] = {
        {At(1, 8, 9, 28), TRUE}, // Monday follows Friday's trade date
        {At(1, 8, 9, 30), TRUE},  {At(1, 8, 9, 27), FALSE},
        {At(1, 8, 9, 31), FALSE}, {At(1, 6, 9, 28), FALSE}, // Saturday
        {At(1, 7, 9, 29), FALSE},                           // Sunday
        {At(1, 5, 9, 29), FALSE},                           // the trade date's own opening is past
    };
    for (const Case& c : cases) {
        SetServerClock(c.now);
        EXPECT_EQ(c.near, page->IsMarketNearOpen(0x1101)) << CTime(c.now).Format("%a %H:%M");
    }
    // The clock goes back inside the window, so the time cannot be what makes the answer FALSE.
    SetServerClock(At(1, 8, 9, 28));
    EXPECT_FALSE(page->IsMarketNearOpen(0x5301)) << "a market without a descriptor";
}

TEST_F(MarketOpenWatchTest, TheWatchedMarketAsksForOneReinitialisationUntilTheLatchReopens) {
    SetServerClock(At(1, 8, 9, 28));
    page->SetWatchMarket(0x1101);
    EXPECT_EQ(1, ReinitRequests());
    EXPECT_FALSE(IsReinitLatchOpen());
    // Every minute's poll finds the market near its opening, but the latch holds for 180 seconds.
    AdvanceClock(clock, 120000);
    page->SetWatchMarket(0x1101);
    EXPECT_EQ(1, ReinitRequests());
    // The latch reopens at 180 seconds, when a poll is due too. With the clock past the opening,
    // that poll cannot send a second request and hide the reopening.
    SetServerClock(At(1, 8, 9, 31));
    AdvanceClock(clock, 60000);
    EXPECT_TRUE(IsReinitLatchOpen());
    EXPECT_EQ(1, ReinitRequests());
    SetServerClock(At(1, 8, 9, 29));
    AdvanceClock(clock, 60000);
    EXPECT_EQ(2, ReinitRequests()) << "the minute poll asks again once the latch is open";
    page->DestroyWindow();
}

TEST_F(MarketOpenWatchTest, AWeekendClockSendsNothing) {
    SetServerClock(At(1, 6, 9, 28));
    page->SetWatchMarket(0x1101);
    const std::vector<StockUserInfo*> stocks{Stock(0x1101, "600000")};
    page->WatchTradingHoursStocks(&stocks);
    AdvanceClock(clock, 180000);
    EXPECT_EQ(0, ReinitRequests());
    EXPECT_TRUE(IsReinitLatchOpen());
    page->DestroyWindow();
}

TEST_F(MarketOpenWatchTest, TheWatchedInstrumentsPollEveryMinuteWithAShorterLatch) {
    SetServerClock(At(1, 8, 9, 20));
    // The null entry is skipped. Masked with 0xFFF0 the markets give 0x1100 and 0x1200, two
    // different groups, so both are watched.
    const std::vector<StockUserInfo*> stocks{nullptr, Stock(0x1101, "600000"), Stock(0x1200, "2A01")};
    page->WatchTradingHoursStocks(&stocks);
    EXPECT_EQ(0, ReinitRequests()) << "ten minutes before the opening";
    SetServerClock(At(1, 8, 9, 29));
    AdvanceClock(clock, 60000);
    EXPECT_EQ(1, ReinitRequests());
    SetServerClock(At(1, 8, 9, 31));
    AdvanceClock(clock, 60000);
    EXPECT_TRUE(IsReinitLatchOpen()) << "the list's latch holds 60 seconds";
    SetServerClock(At(1, 8, 9, 30));
    page->WatchTradingHoursStocks(nullptr);
    AdvanceClock(clock, 60000);
    EXPECT_EQ(2, ReinitRequests()) << "a null list keeps the watched one";
    page->DestroyWindow();
}

} // namespace
