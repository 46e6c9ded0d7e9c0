/*
 * Checks the season rules, the season of a date and the session tables against an "InfoTree.ini"
 * written into a test folder. The fixture registers a market of three kinds and writes a full set
 * of keys; single tests then change or remove keys before they read. Records outlive a single
 * read, so TearDown has to clear them along with the market, or a later test would get the tables
 * of an earlier one.
 */
#include "lmr/views/winter_summer.h"

#include "common/config/config_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/market_kind.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The low four bits are zero, so this is the group's word and also the word of its kind 0.
constexpr WORD kGroup = 0x5300;

time_t Midnight(int year, int month, int day) {
    return CTime(year, month, day, 0, 0, 0).GetTime();
}

// The pair that ends the table is kept in the result, so the tests also see where a table stops
// and what closing was stored there.
std::vector<std::pair<SHORT, SHORT>> Sessions(const MarketKindEntry* entry) {
    std::vector<std::pair<SHORT, SHORT>> sessions;
    for (const TradingPeriod& period : entry->periods) {
        sessions.emplace_back(period.open, period.close);
        if (period.open == -1)
            break;
    }
    return sessions;
}

// A foreign market of three kinds whose descriptor trades 9:00 to 15:00, and its "InfoTree.ini".
class WinterSummerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, because the settings path and the keys below belong to the test folder.
        UseTestProgramFolder();
        ::CreateDirectory(GetUserPath(kUserPathSettings, 0), nullptr);
        // 540 to 900 is 9:00 to 15:00. No season table written below has this session, so a table
        // taken from the descriptor by mistake shows up.
        std::vector<DemoKind> kinds = {{0x5300, "外盘指数", {{"US0001", "道琼斯", "DQS"}}, {{540, 900}}},
                                       {0x5301, "外盘期货", {{"CL2501", "原油2501", "YY"}}, {{540, 900}}},
                                       {0x5302, "外盘期权", {{"OP2501", "期权2501", "QQ"}}, {{540, 900}}}};
        ASSERT_TRUE(RegisterBourseInfo(BuildDemoMarket(kGroup, "外盘", kinds)));
        WriteKeys();
    }
    // The records read stay for the run; the next test starts without them.
    void TearDown() override {
        RemoveBourseInfo(kGroup);
        // Runs the callback that empties the record list in winter_summer.cpp.
        platform::BringStatesToRest();
    }
    void WriteKeys() {
        Write("5300", "5300-是否冬夏令时", "1");
        // March, second week, Sunday; the end rule below is November, first week, Sunday. In 2024
        // these are 10 March and 3 November.
        Write("5300", "5300-夏起始", "30201");
        Write("5300", "5300-夏终止", "110101");
        // Kind 0: one night session in summer, two day sessions in winter.
        Write("5300", "5300夏-开盘0", "21:00");
        // The closing is earlier than the opening, as the session runs past midnight; it is stored
        // as plain 150.
        Write("5300", "5300夏-停盘1", "2:30");
        // An hour without minutes is a valid time: 22 * 60 = 1320.
        Write("5300", "5300冬-开盘0", "22");
        Write("5300", "5300冬-停盘1", "3:30");
        Write("5300", "5300冬-开盘2", "9:15");
        Write("5300", "5300冬-停盘3", "11:00");
        // Kind 2 keeps a timetable of its own; kind 1 shares kind 0's.
        Write("5302", "5302-是否不同", "是");
        Write("5302", "5302夏-开盘0", "8:00");
        Write("5302", "5302夏-停盘1", "16:00");
        Write("5302", "5302冬-开盘0", "9:00");
        Write("5302", "5302冬-停盘1", "17:00");
    }
    // A null value removes the key, which is how a test makes one missing.
    void Write(const char* section, const char* key, const char* value) {
        WritePrivateProfileString(section, key, value, GetUserPath(kUserPathSettings, 0) + "InfoTree.ini");
    }
};

TEST(RuleDateTest, RulesNameTheirSundayOfTheMonth) {
    struct Case {
        int month, week, weekday;
        time_t expected;
    };
    const Case cases[] = {
        {3, 2, 1, Midnight(2024, 3, 10)},  // 1 March is a Friday: second Sunday
        {11, 1, 1, Midnight(2024, 11, 3)}, // first Sunday
        {3, 5, 1, Midnight(2024, 3, 31)},  // the month's last day is a Sunday and stays
        {10, 5, 1, Midnight(2024, 10, 27)}, {9, 1, 1, Midnight(2024, 9, 1)}, // day 1 is a Sunday
        {3, 1, 6, Midnight(2024, 3, 1)}, // day 1 falls on the rule's weekday
        {3, 2, 6, Midnight(2024, 3, 8)},
    };
    // The date in June only supplies the year; its month and day have no part in the result.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, GetRuleDate(Midnight(2024, 6, 15), c.month, c.week, c.weekday))
            << c.month << "/" << c.week << "/" << c.weekday;
}

TEST_F(WinterSummerTest, DatesFallInSummerAfterItsFirstDayUntilItsLastInclusive) {
    // Loads through kind 1 and asks through kind 2, since one record serves the whole group.
    LoadWinterSummerRecord(0x5301);
    ASSERT_TRUE(IsWinterSummerLoaded(0x5302));
    // Both rule days are tested with the day after: 10 March is still winter and 3 November still
    // summer.
    const std::pair<LONG, int> cases[] = {
        {20240310, kSeasonWinter}, {20240311, kSeasonSummer}, {20241103, kSeasonSummer},
        {20241104, kSeasonWinter}, {20240105, kSeasonWinter}, {0, kSeasonNone},
    };
    for (const auto& [date, season] : cases)
        EXPECT_EQ(season, GetSeason(0x5301, date)) << date;
    EXPECT_EQ(kSeasonNone, GetSeason(0x1101, 20240701)) << "a group without a record";
}

TEST_F(WinterSummerTest, EachKindTakesItsSeasonsSessionsOrThoseOfTheFirstKind) {
    LoadWinterSummerRecord(kGroup);
    using Table = std::vector<std::pair<SHORT, SHORT>>;
    EXPECT_EQ(Table({{1260, 150}, {-1, -1}}), Sessions(GetSeasonKindEntry(0x5300, 20240701)));
    EXPECT_EQ(Table({{1320, 210}, {555, 660}, {-1, -1}}), Sessions(GetSeasonKindEntry(0x5300, 20240105)));
    // Kind 1 has no key that marks it as different, so it shows the tables of kind 0.
    EXPECT_EQ(Table({{1260, 150}, {-1, -1}}), Sessions(GetSeasonKindEntry(0x5301, 20240701)));
    EXPECT_EQ(Table({{1320, 210}, {555, 660}, {-1, -1}}), Sessions(GetSeasonKindEntry(0x5301, 20240105)));
    EXPECT_EQ(Table({{480, 960}, {-1, -1}}), Sessions(GetSeasonKindEntry(0x5302, 20240701)));
    EXPECT_EQ(Table({{540, 1020}, {-1, -1}}), Sessions(GetSeasonKindEntry(0x5302, 20240105)));
    // The rest of the entry is the descriptor's.
    const MarketKindEntry* summer = GetSeasonKindEntry(0x5301, 20240701);
    EXPECT_EQ(0x5301, summer->market);
    EXPECT_STREQ("外盘期货", summer->name);
    // Compares addresses: without a season the descriptor's own entry comes back, not a copy.
    EXPECT_EQ(GetMarketTypeEntry(0x5301), GetSeasonKindEntry(0x5301, 0)) << "no date, no season";
}

TEST_F(WinterSummerTest, AGroupWithoutReadableKeysKeepsItsDescriptorsTimetable) {
    struct Case {
        const char* key;
        const char* value;
    };
    // In turn: a missing flag, a missing start rule, month 13, weekday 0, weekday 8, a letter
    // among the digits, and two texts longer than six characters.
    const Case cases[] = {
        {"5300-是否冬夏令时", nullptr}, {"5300-夏起始", nullptr},   {"5300-夏终止", "130101"},
        {"5300-夏起始", "30200"},       {"5300-夏起始", "30208"},   {"5300-夏起始", "3x0201"},
        {"5300-夏终止", "-110101"},     {"5300-夏终止", "1101011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value != nullptr ? c.value : "(missing)"));
        // Writes the full set again, so that only the key of this case is wrong.
        WriteKeys();
        Write("5300", c.key, c.value);
        EXPECT_EQ(nullptr, ReadWinterSummer(kGroup));
        LoadWinterSummerRecord(kGroup);
        EXPECT_FALSE(IsWinterSummerLoaded(kGroup));
        EXPECT_EQ(GetMarketTypeEntry(0x5301), GetSeasonKindEntry(0x5301, 20240701));
    }
    WriteKeys();
    // The failed reads above appended nothing, so this call reads the file instead of stopping at
    // an old record.
    LoadWinterSummerRecord(kGroup);
    EXPECT_TRUE(IsWinterSummerLoaded(kGroup)) << "read again once the keys are there";
}

TEST_F(WinterSummerTest, ASessionKeyWithoutAClockTimeEndsItsSeasonsTable) {
    // Minute 75 is out of range, so this opening reads as -1 and ends the summer table after its
    // first session.
    Write("5300", "5300夏-开盘2", "23:75");
    Write("5300", "5300夏-停盘3", "23:59");
    EXPECT_EQ(-1, ReadSessionMinute(kGroup, kSessionOpening, 2, kSeasonSummer));
    EXPECT_EQ(1439, ReadSessionMinute(kGroup, kSessionClosing, 3, kSeasonSummer));
    EXPECT_EQ(1260, ReadSessionMinute(kGroup, kSessionOpening, 0, kSeasonSummer));
    EXPECT_EQ(-1, ReadSessionMinute(kGroup, kSessionOpening, 4, kSeasonWinter)) << "missing";
    // Reads directly, so the test owns the record and the shared list stays empty.
    auto record = ReadWinterSummer(kGroup);
    ASSERT_NE(nullptr, record);
    // The closing is stored before the opening is tested, hence 1439 beside the -1.
    EXPECT_EQ((std::vector<std::pair<SHORT, SHORT>>{{1260, 150}, {-1, 1439}}),
              Sessions(&record->summerKinds[0]));
}

} // namespace
