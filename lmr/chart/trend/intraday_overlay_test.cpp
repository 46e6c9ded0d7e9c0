// The overlay's days: the answers of earlier days it caches, today's answer that empties the cache,
// the trade date it moves forward once a day is over, and the end of a market's trading day.
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/intraday_test_support.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/code_table_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr WORD kDayMarket = 0x1100;
constexpr WORD kListBMarket = 0x4180;
constexpr WORD kListAMarket = 0x5900;
constexpr LONG kToday = kDemoTradeDate; // 20240105, a Friday

// Splits a yyyymmdd number, so 20240105 becomes 2024, 1 and 5. CTime reads the parts as local
// time, and clock and expected values both go through here so that they agree in any time zone.
time_t At(LONG date, int hour, int minute) {
    return CTime(date / 10000, date / 100 % 100, date % 100, hour, minute, 0).GetTime();
}

// The code 600000 has to match the one in DayAnswer and Overlay, as the answers are meant for this
// instrument.
DemoKind DayKind(WORD market, std::vector<TradingPeriod> periods) {
    DemoKind kind;
    kind.market = market;
    kind.name = "测试";
    kind.stocks = {{"600000", "浦发银行", "PFYH"}};
    kind.periods = std::move(periods);
    return kind;
}

// A history-day answer of the given date for the market's instrument.
std::vector<BYTE> DayAnswer(WORD market, LONG date, LONG prevClose, SHORT points, size_t length = 160) {
    // Zero-filled, so fields not written below read as 0. The values are copied bytewise because
    // their offsets need not be aligned. The date and previous close are written without a look at
    // the length, so it must reach past both.
    std::vector<BYTE> packet(length, 0);
    const WORD type = CDrawTStockTrendAdd::kHistoryDayAnswer;
    std::memcpy(packet.data(), &type, sizeof(type));
    CodeInfo code{};
    code.market = market;
    std::memcpy(code.code, "600000", 6);
    std::memcpy(packet.data() + 8, &code, sizeof(code));
    std::memcpy(packet.data() + CDrawTStockTrendAdd::kDateOffset, &date, sizeof(date));
    std::memcpy(packet.data() + CDrawTStockTrendAdd::kPrevCloseOffset, &prevClose, sizeof(prevClose));
    // The point count is left out of a packet too short to hold it.
    if (length >= 138)
        std::memcpy(packet.data() + CDrawTStockTrendAdd::kPointCountOffset, &points, sizeof(points));
    return packet;
}

// Registers markets with known sessions, gives an overlay a fixed clock and hands it history
// answers built byte by byte. The tests then read its cache, its current day and the market's
// trade date.
class IntradayOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // Sessions are in minutes from midnight: 570 to 690 is 9:30 to 11:30 and 780 to 900 is
        // 13:00 to 15:00. The six sessions also end at 900, so one expected day end serves the
        // three markets.
        const std::vector<TradingPeriod> twoSessions{{570, 690}, {780, 900}};
        const std::vector<TradingPeriod> sixSessions{{540, 570}, {580, 600}, {610, 640},
                                                     {650, 690}, {780, 840}, {850, 900}};
        Register(kDayMarket, {DayKind(kDayMarket, twoSessions)});
        Register(kListBMarket, {DayKind(kListBMarket, twoSessions)});
        Register(kListAMarket, {DayKind(kListAMarket, sixSessions)});
        Register(0x2200, {DayKind(0x2200, {{0, 1440}})});
    }
    // The registry is shared by the whole process and SetUp fills it again, so it is emptied after
    // each test.
    void TearDown() override { FreeAllBourseInfo(); }

    static void Register(WORD key, const std::vector<DemoKind>& kinds) {
        CUOBourseInfo* bourse = BuildDemoMarket(key, "测试市场", kinds);
        ASSERT_TRUE(RegisterBourseInfo(bourse));
    }
    std::unique_ptr<CDrawTStockTrendAdd> Overlay(WORD market, time_t now) {
        auto overlay = std::make_unique<CDrawTStockTrendAdd>(CRect(), CRect(), 0);
        // The clock goes in before the stock, so that whatever the overlay works out from the time
        // already uses the fixed one.
        overlay->SetClock([now] { return now; });
        StockUserInfo stock;
        stock.code.market = market;
        std::memcpy(stock.code.code, "600000", 6);
        overlay->SetOverlayStock(&stock);
        return overlay;
    }
    // Returns what the overlay answers: 1 for a packet it accepts, even if it caches nothing, and
    // 0 for one it refuses. The capacity is the number of earlier days the cache may hold.
    static int Take(CDrawTStockTrendAdd& overlay, const std::vector<BYTE>& packet, int capacity,
                    DWORD kind = kCommDataWholePacket) {
        CommNotifyRecord event{};
        event.dwDataKind = kind;
        event.dwDataLength = static_cast<DWORD>(packet.size());
        event.pData = packet.data();
        return overlay.OnOverlayAnswer(&event, nullptr, capacity);
    }
    // Keeps the order of the cache, so comparing the result checks the sorting as well as the
    // content.
    static std::vector<LONG> CachedDates(const CDrawTStockTrendAdd& overlay) {
        std::vector<LONG> dates;
        for (const auto& record : overlay.dayRecords)
            dates.push_back(record->head.day.date);
        return dates;
    }
};

TEST_F(IntradayOverlayTest, EarlierDaysAreCachedInDateOrderUpToTheCapacity) {
    auto overlay = Overlay(kDayMarket, At(kToday, 10, 0));
    // The 3rd comes first, the 2nd is put before it, and the 4th finds both places taken. It is
    // accepted but not kept, and no cached day makes room for it.
    for (const LONG date : {20240103, 20240102, 20240104})
        ASSERT_EQ(1, Take(*overlay, DayAnswer(kDayMarket, date, 1000, 240), 2));
    EXPECT_EQ((std::vector<LONG>{20240102, 20240103}), CachedDates(*overlay));
    ASSERT_EQ(2u, overlay->dayAnswers.size());
    LONG answerDate = 0;
    // The raw answers are kept in step with the records, so index 0 must be the 2nd in both lists.
    std::memcpy(&answerDate, overlay->dayAnswers[0].data() + CDrawTStockTrendAdd::kDateOffset, sizeof(answerDate));
    EXPECT_EQ(20240102, answerDate);

    // A day already cached: only its head changes.
    ASSERT_EQ(1, Take(*overlay, DayAnswer(kDayMarket, 20240103, 2222, 240, 170), 2));
    EXPECT_EQ((std::vector<LONG>{20240102, 20240103}), CachedDates(*overlay));
    EXPECT_EQ(2222, overlay->dayRecords[1]->head.day.prevClose);
    EXPECT_EQ(160u, overlay->dayAnswers[1].size());

    // Today's answer empties the cache and becomes the current day.
    ASSERT_EQ(1, Take(*overlay, DayAnswer(kDayMarket, kToday, 3333, 120), 2));
    EXPECT_TRUE(overlay->dayRecords.empty());
    EXPECT_TRUE(overlay->dayAnswers.empty());
    EXPECT_EQ(kToday, overlay->currentDay.head.day.date);
    EXPECT_EQ(120, overlay->currentDay.pointCount);
}

TEST_F(IntradayOverlayTest, AnswersThatCannotBeTakenChangeNothing) {
    auto overlay = Overlay(kDayMarket, At(kToday, 10, 0));
    std::vector<BYTE> otherType = DayAnswer(kDayMarket, 20240103, 1000, 240);
    // Changes one byte of the message type and leaves the rest of the packet valid, so the type
    // alone causes the refusal.
    otherType[0] = 0x01;
    EXPECT_EQ(0, Take(*overlay, DayAnswer(kDayMarket, 20240103, 1000, 240, 139), 5));
    EXPECT_EQ(0, Take(*overlay, otherType, 5));
    EXPECT_EQ(0, Take(*overlay, DayAnswer(kDayMarket, 20240103, 1000, 240), 5, kCommDataPartial));
    // With no room, or a negative capacity, the answer still counts as taken, but nothing is
    // stored.
    EXPECT_EQ(1, Take(*overlay, DayAnswer(kDayMarket, 20240103, 1000, 240), 0));
    EXPECT_EQ(1, Take(*overlay, DayAnswer(kDayMarket, 20240102, 1000, 240), -3));
    EXPECT_TRUE(overlay->dayRecords.empty());
}

// Once the day is over by the clock (a day later for the night markets), a later date moves the
// market's trade date forward, in the descriptor and in its saved code table; never to a date that
// is not a real one.
TEST_F(IntradayOverlayTest, AFinishedDayMovesTheTradeDateForward) {
    const struct {
        const char* name;
        WORD market;
        time_t now;
        LONG date;
        LONG expected;
    } cases[] = {
        {"day over", kDayMarket, At(kToday, 16, 0), 20240108, 20240108},
        {"day running", kDayMarket, At(kToday, 14, 0), 20240108, kToday},
        {"not a date", kDayMarket, At(kToday, 16, 0), 20241399, kToday},
        {"list B is a day ahead", kListBMarket, At(kToday, 14, 0), 20240108, 20240108},
        {"list A of six sessions is a day ahead", kListAMarket, At(kToday, 14, 0), 20240108, 20240108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The registry outlives the loop passes. Without this reset the second case would start
        // from the 20240108 that the first one set. It has to come before the overlay is made,
        // which takes its day from the market.
        GetBourseInfo(c.market)->tradeDate = kToday;
        auto overlay = Overlay(c.market, c.now);
        // The answer is accepted in all five cases, also for month 13 and day 99; what differs is
        // whether the trade date follows. At 14:00 the two list markets already count as finished,
        // while the ordinary one still runs until 15:00.
        ASSERT_EQ(1, Take(*overlay, DayAnswer(c.market, c.date, 1000, 240), 3));
        const LONG tradeDate = GetBourseInfo(c.market)->tradeDate;
        EXPECT_EQ(c.expected, tradeDate);
        if (c.expected != kToday) {
            // A fresh descriptor filled from the stored table proves that the date was saved,
            // which the registered one could not show.
            CUOBourseInfo saved(c.market);
            ASSERT_EQ(1, LoadBourseCodeTable(&saved));
            const LONG savedDate = saved.tradeDate;
            EXPECT_EQ(c.expected, savedDate);
            // The day end moves along with the trade date: the last minute before the 15:00 close,
            // now on the 8th.
            EXPECT_EQ(At(c.expected, 14, 59), overlay->dayEnd);
        }
    }
}

TEST_F(IntradayOverlayTest, AWholeDayMarketEndsAtItsLastSecond) {
    auto overlay = Overlay(0x2200, At(kToday, 10, 0));
    // The minutes and the day end are there as soon as the stock is set, before any answer. Minute
    // 1440 would be midnight of the next date, so the end is held at 23:59:59.
    EXPECT_EQ(1440, overlay->minutesPerDay);
    const CTime end(overlay->dayEnd);
    EXPECT_EQ(23, end.GetHour());
    EXPECT_EQ(59, end.GetMinute());
    EXPECT_EQ(59, end.GetSecond());
    EXPECT_FALSE(overlay->IsDayOver(0));
    // Exactly the last second, which still belongs to the day; one second later, at midnight, the
    // day is over.
    overlay->SetClock([] { return At(kToday, 23, 59) + 59; });
    EXPECT_FALSE(overlay->IsDayOver(0));
    overlay->SetClock([] { return At(kToday + 1, 0, 0); });
    EXPECT_TRUE(overlay->IsDayOver(0));
}

// The selection is static and shared by the overlays. Removing one clears it when its number is
// the selected one, so it survives the first removal and becomes -1 with the second.
TEST_F(IntradayOverlayTest, RemovingTheSelectedOverlayLeavesNoSelection) {
    auto first = Overlay(kDayMarket, 0);
    auto second = Overlay(kDayMarket, 0);
    second->overlayNumber = 1;
    CDrawTStockTrendAdd::SetSelected(1);
    first.reset();
    EXPECT_EQ(1, CDrawTStockTrendAdd::GetSelected());
    second.reset();
    EXPECT_EQ(-1, CDrawTStockTrendAdd::GetSelected());
}

} // namespace
