// A live market's own trading day: its clock starts in a session and moves on with the program
// clock over the midday break to the close; the store, the answers and the walk stand where the day
// has gone, and every quote carries the clock's minute. A market without a day clock keeps the
// whole day, its quotes at the close.
#include "common/store/chart_request.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/fake_clock.h"
#include "tools/demo_market/demo_day_clock.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_store_test_support.h"
#include "tools/demo_market/demo_wire_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

constexpr int kHour = 3600;
constexpr int kMinute = 60;

TEST(DemoDayClockTest, ALiveDayStartsInASessionAndRunsOverTheMiddayBreakToTheClose) {
    // The start: the wall clock's moment in the trading hours of a trading day, else the open.
    struct Start {
        int wall;
        bool tradingDay;
        int day;
    };
    for (const Start& start :
         {Start{10 * kHour + 31 * kMinute, true, 10 * kHour + 31 * kMinute},
          Start{13 * kHour + 5, true, 13 * kHour + 5},
          Start{10 * kHour + 31 * kMinute, false, 9 * kHour + 30 * kMinute},
          Start{5 * kHour, true, 9 * kHour + 30 * kMinute}, Start{12 * kHour, true, 12 * kHour},
          Start{15 * kHour, true, 9 * kHour + 30 * kMinute},
          Start{22 * kHour, true, 9 * kHour + 30 * kMinute}})
        EXPECT_EQ(DemoLiveDayStart(start.wall, start.tradingDay), start.day) << start.wall;

    // The day moves with the program clock's steady time, passes over the break, stops at the close.
    platform::testing::FakeClock clock;
    DemoDayClock day(11 * kHour + 29 * kMinute);
    EXPECT_EQ(day.MinuteOfDay(), 11 * 60 + 29);
    clock.Advance(59 * 1000);
    EXPECT_EQ(day.MinuteOfDay(), 11 * 60 + 29);
    clock.Advance(1000);
    EXPECT_EQ(day.SecondsOfDay(), 13 * kHour) << "the afternoon follows the morning's last minute";
    clock.Advance(61 * 1000);
    EXPECT_EQ(day.MinuteOfDay(), 13 * 60 + 1);
    EXPECT_FALSE(day.Closed());
    clock.Advance((2 * kHour - 62) * 1000);
    EXPECT_EQ(day.SecondsOfDay(), 14 * kHour + 59 * kMinute + 59);
    EXPECT_FALSE(day.Closed());
    clock.Advance(1000);
    EXPECT_TRUE(day.Closed());
    clock.Advance(5 * kHour * 1000);
    EXPECT_EQ(day.SecondsOfDay(), 15 * kHour) << "the day ends at the close";
    // A new trade date starts its day again; a start before the open or in the midday break waits
    // for the next session.
    day.Restart(9 * kHour);
    EXPECT_EQ(day.SecondsOfDay(), 9 * kHour + 30 * kMinute);
    EXPECT_FALSE(day.Closed());
    day.Restart(DemoLiveDayStart(12 * kHour, true));
    EXPECT_EQ(day.SecondsOfDay(), 13 * kHour);
}

// A request for one instrument, its code in the head and again after it.
std::string DemoOneCodeRequest(WORD type, const CodeInfo& code) {
    AskDataHead head{};
    head.type = type;
    head.code = code;
    head.count = 1;
    return std::string(reinterpret_cast<const char*>(&head), sizeof head) +
           std::string(reinterpret_cast<const char*>(&code), sizeof code);
}

// Where a one-entry quote list keeps its entry's minute index and its latest price and volume.
constexpr size_t kQuoteMinuteAt = 20 + 8;
constexpr size_t kQuoteOpenAt = 20 + 32;
constexpr size_t kQuoteLastAt = kQuoteOpenAt + 12;
constexpr size_t kQuoteVolumeAt = kQuoteOpenAt + 16;
// A trend answer's count and its minutes of price and volume.
constexpr size_t kTrendCountAt = 16;
constexpr size_t kTrendMinutesAt = 156;

class DemoLiveDayTest : public DemoStoreTestBase {
protected:
    void SetUp() override {
        DemoStoreTestBase::SetUp();
        model.CutTradeDateAt(day.MinuteOfDay());
        ASSERT_TRUE(PlaceDemoStore(model));
        server = std::make_unique<DemoQuoteServer>(model, 0, &day);
    }
    void TearDown() override {
        server.reset();
        DemoStoreTestBase::TearDown();
    }

    platform::testing::FakeClock clock;
    // The live day at 10:31: the 61st minute after the open, the 62nd point of the day.
    DemoDayClock day{10 * kHour + 31 * kMinute};
    DemoModel model{7, 20261216};
    std::unique_ptr<DemoQuoteServer> server;
    const CodeInfo stock = MakeBlankPaddedCode(0x1101, "600000");
    const int at = model.Find(0x1101, "600000");
};

TEST_F(DemoLiveDayTest, ALiveMarketServesTheDayUpToItsClockAndPushesOnItsMinute) {
    const StockDay& whole = model.DayBars(at).back();
    const StockDay soFar = DemoTradeDateSoFar(model, at, whole);
    ASSERT_LT(soFar.volume, whole.volume) << "the day so far is not the whole day";

    DemoWireClient client(server->Port());
    client.LogIn();
    // The day trend the intraday chart asks for: the minutes from 9:30 through 10:31, the last at
    // the price and volume the day has come to.
    client.Send(DemoOneCodeRequest(0x0E06, stock));
    const std::string trend = client.Next();
    ASSERT_EQ(ReadField<WORD>(trend.data(), 0), 0x0E06);
    ASSERT_EQ(ReadField<DWORD>(trend.data(), kTrendCountAt), 62u);
    const size_t last = kTrendMinutesAt + 8 * 61;
    ASSERT_GE(trend.size(), last + 8);
    EXPECT_EQ(ReadField<LONG>(trend.data(), last), soFar.close);
    EXPECT_EQ(ReadField<DWORD>(trend.data(), last + 4),
              DemoRecordVolume(DemoClass::ExchangeStock, soFar.volume));
    // The stored minutes and trades the terminal reads from the store stop there too.
    IntradayData intraday;
    ASSERT_TRUE(ReadIntradayData(stock, &intraday));
    EXPECT_EQ(intraday.minutes, 62);

    // The quote stands at 10:31 with the day so far: the walk goes on from there.
    client.Send(DemoRequest(0x0201, {stock}));
    const std::string quote = client.Next();
    EXPECT_EQ(ReadField<WORD>(quote.data(), kQuoteMinuteAt), 61);
    EXPECT_EQ(ReadField<LONG>(quote.data(), kQuoteOpenAt), soFar.open);
    EXPECT_EQ(ReadField<LONG>(quote.data(), kQuoteOpenAt + 4), soFar.high);
    EXPECT_EQ(ReadField<LONG>(quote.data(), kQuoteOpenAt + 8), soFar.low);
    EXPECT_EQ(ReadField<LONG>(quote.data(), kQuoteLastAt), soFar.close);
    EXPECT_EQ(ReadField<DWORD>(quote.data(), kQuoteVolumeAt),
              DemoRecordVolume(DemoClass::ExchangeStock, soFar.volume));

    // Each push of a trade carries the clock's minute: 10:31, and a minute later 10:32.
    client.Send(DemoRequest(0x0A01, {stock}));
    client.Sync();
    client.Collect();
    const auto nextPush = [&] {
        for (int step = 0; step < 20; ++step) {
            server->Step();
            const std::vector<std::string> pushed = client.Collect();
            if (!pushed.empty())
                return pushed.back();
        }
        return std::string();
    };
    const std::string first = nextPush();
    ASSERT_GE(first.size(), kQuoteVolumeAt + 4);
    EXPECT_EQ(ReadField<WORD>(first.data(), 0), 0x0A01);
    EXPECT_EQ(ReadField<WORD>(first.data(), kQuoteMinuteAt), 61);
    EXPECT_GT(ReadField<DWORD>(first.data(), kQuoteVolumeAt),
              DemoRecordVolume(DemoClass::ExchangeStock, soFar.volume))
        << "the walk trades on from the day so far";
    clock.Advance(60 * 1000);
    const std::string later = nextPush();
    ASSERT_GE(later.size(), kQuoteVolumeAt + 4);
    EXPECT_EQ(ReadField<WORD>(later.data(), kQuoteMinuteAt), 62);

    // Three minutes on, a chart opened then gets every minute through 10:35, the walk's after the
    // store's, the last where the latest trade left the day.
    std::string latest = later;
    for (int minute = 0; minute < 3; ++minute) {
        clock.Advance(60 * 1000);
        const std::string pushed = nextPush();
        if (!pushed.empty())
            latest = pushed;
    }
    client.Send(DemoOneCodeRequest(0x0E06, stock));
    const std::string lateTrend = client.Next();
    ASSERT_EQ(ReadField<DWORD>(lateTrend.data(), kTrendCountAt), 66u);
    ASSERT_EQ(lateTrend.size(), kTrendMinutesAt + 8 * 66);
    EXPECT_EQ(lateTrend.substr(kTrendMinutesAt, 8 * 61), trend.substr(kTrendMinutesAt, 8 * 61));
    for (size_t point = 62; point < 66; ++point)
        EXPECT_GE(ReadField<DWORD>(lateTrend.data(), kTrendMinutesAt + 8 * point + 4),
                  ReadField<DWORD>(lateTrend.data(), kTrendMinutesAt + 8 * (point - 1) + 4))
            << point;
    EXPECT_EQ(ReadField<LONG>(lateTrend.data(), kTrendMinutesAt + 8 * 65),
              ReadField<LONG>(latest.data(), kQuoteLastAt));
    EXPECT_EQ(ReadField<DWORD>(lateTrend.data(), kTrendMinutesAt + 8 * 65 + 4),
              ReadField<DWORD>(latest.data(), kQuoteVolumeAt));
}

// A Hong Kong trend's minutes carry each minute's own volume, as its terminal reads them: the
// stored minutes and the walk's add up to the day's volume so far.
TEST_F(DemoLiveDayTest, AHongKongTrendCarriesEachMinutesOwnVolume) {
    DemoWireClient client(server->Port());
    client.LogIn();
    const auto dayVolume = [&](const CodeInfo& code) {
        client.Send(DemoOneCodeRequest(0x0E06, code));
        const std::string trend = client.Next();
        const DWORD count = ReadField<DWORD>(trend.data(), kTrendCountAt);
        EXPECT_EQ(trend.size(), kTrendMinutesAt + 8 * size_t{count});
        uint64_t sum = 0;
        for (size_t point = 0; point < count && kTrendMinutesAt + 8 * point + 8 <= trend.size(); ++point)
            sum += ReadField<DWORD>(trend.data(), kTrendMinutesAt + 8 * point + 4);
        return sum;
    };
    for (const auto& [market, code, cls] : {std::tuple{WORD{0x2300}, "HKI", DemoClass::HongKongIndex},
                                            std::tuple{WORD{0x2100}, "00001", DemoClass::HongKongStock}}) {
        const int hk = model.Find(market, code);
        ASSERT_GE(hk, 0) << code;
        const StockDay soFar = DemoTradeDateSoFar(model, hk, model.DayBars(hk).back());
        EXPECT_EQ(dayVolume(MakeBlankPaddedCode(market, code)), DemoRecordVolume(cls, soFar.volume)) << code;
    }
    // The share trades on: the walk's minutes add their own volumes to the stored ones.
    const CodeInfo share = MakeBlankPaddedCode(0x2100, "00001");
    const uint64_t stored = dayVolume(share);
    client.Send(DemoRequest(0x0A01, {share}));
    client.Sync();
    for (int minute = 0; minute < 3; ++minute) {
        clock.Advance(60 * 1000);
        for (int step = 0; step < 20; ++step)
            server->Step();
        client.Collect();
    }
    client.Send(DemoRequest(0x0201, {share}));
    const std::string quote = client.Next();
    const uint64_t walked = dayVolume(share);
    EXPECT_GT(walked, stored) << "the walk traded on";
    EXPECT_EQ(walked, ReadField<DWORD>(quote.data(), kQuoteVolumeAt));
}

TEST_F(DemoLiveDayTest, AStoreCutShortAndAWholeDaysAreEachWrittenAgainForTheOther) {
    EXPECT_TRUE(IsDemoStoreCurrent(model));
    DemoModel whole(7, 20261216);
    EXPECT_FALSE(IsDemoStoreCurrent(whole)) << "a still market does not open a live day's store";
    DemoModel later(7, 20261216);
    later.CutTradeDateAt(day.MinuteOfDay() + 1);
    EXPECT_FALSE(IsDemoStoreCurrent(later));
    Forget();
    ASSERT_TRUE(PlaceDemoStore(whole));
    EXPECT_TRUE(IsDemoStoreCurrent(whole));
    EXPECT_FALSE(IsDemoStoreCurrent(model));
    IntradayData intraday;
    ASSERT_TRUE(ReadIntradayData(stock, &intraday));
    EXPECT_EQ(intraday.minutes, kDemoDayPoints);
}

TEST(DemoStillDayTest, AMarketWithoutADayClockQuotesAtTheClose) {
    const DemoModel model(7, 20261216);
    DemoQuoteServer server(model);
    DemoWireClient client(server.Port());
    client.LogIn();
    const CodeInfo stock = MakeBlankPaddedCode(0x1101, "600000");
    client.Send(DemoRequest(0x0201, {stock}));
    const std::string quote = client.Next();
    EXPECT_EQ(ReadField<WORD>(quote.data(), kQuoteMinuteAt), kDemoDayPoints - 1);
    EXPECT_EQ(ReadField<LONG>(quote.data(), kQuoteLastAt),
              model.DayBars(model.Find(0x1101, "600000")).back().close);
}

} // namespace
