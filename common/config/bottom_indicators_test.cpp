/*
 * Checks which entry list GetBottomIndicatorNames picks from a label file for an instrument's
 * market word, and separately the ranking that BottomIndicatorMatchLevel gives. Names makes an
 * instrument with just its market set, runs the lookup and returns the list as strings, so that
 * whole lists can be compared. The well-formed keys end in a hex market word after a minus sign,
 * and the cases vary how closely that word fits the instrument.
 */
#include "common/config/bottom_indicators.h"

#include "common/stock/stock_user_info.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(WORD market, const std::string& file) {
    StockUserInfo stock;
    stock.code.market = market;
    CStringArray names;
    const int count = GetBottomIndicatorNames(&stock, names, file.c_str());
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        out.emplace_back(names[i].GetString());
    // Checked here so that each lookup made through the helper also holds the returned count to
    // the list's size.
    EXPECT_EQ(static_cast<int>(out.size()), count);
    return out;
}

TEST(BottomIndicatorsTest, TheBestMatchingKeyGivesTheEntriesAndTheLastOnALevelWins) {
    const std::string file =
        platform::testing::WriteTestFile("AdvanceFile.cfg", "[底部指标列表标签]\r\n"
                                                            "上海个股指标-1100=MACD;KDJ-随机指标;\r\n"
                                                            "深圳个股指标-1201=VOL;\r\n"
                                                            "坏键=RSI;\r\n"
                                                            "两个-减号-1101=RSI;\r\n"
                                                            "空的-1102=\r\n"
                                                            "上海A股-1101=BOLL;\r\n"
                                                            "又一个-1100=WR;\r\n");
    struct Case {
        WORD market;
        std::vector<std::string> names;
    };
    // The lists found end in an empty name because the text after the last ";" counts as an entry:
    // "BOLL;" gives BOLL and "".
    const Case cases[] = {
        // The exact key, though others match by class.
        {0x1101, {"BOLL", ""}},
        {0x1201, {"VOL", ""}},
        // Class and kind, 1201 and 1101 for 0x1301: the later key.
        {0x1301, {"BOLL", ""}},
        // Market and bourse: of 1100, 1101 and 1100 again, the last.
        {0x1105, {"WR", ""}},
        // Nothing of class 0x4000.
        {0x4101, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.names, Names(c.market, file)) << std::hex << c.market;
}

TEST(BottomIndicatorsTest, NoInstrumentOrNoFileGivesNothing) {
    CStringArray names;
    names.Add("held");
    EXPECT_EQ(0, GetBottomIndicatorNames(nullptr, names, "x"));
    EXPECT_EQ(std::vector<std::string>{}, Names(0x1101, platform::testing::InProgramFolder("none.cfg")));
}

TEST(BottomIndicatorsTest, LevelsGoFromTheSameWordToTheSameClass) {
    struct Case {
        WORD instrument;
        WORD category;
        int level;
    };
    // A smaller level is a closer match and 0 is none. Against 0x1101, 0x1201 shares the top digit
    // and the low byte (2), 0x1100 the whole high byte (3), 0x1202 the top digit alone (4). 0x4101
    // has the same low byte, but another top digit rules it out.
    const Case cases[] = {{0x1101, 0x1101, 1},
                          {0x1101, 0x1201, 2},
                          {0x1101, 0x1100, 3},
                          {0x1101, 0x1202, 4},
                          {0x1101, 0x4101, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.level, BottomIndicatorMatchLevel(c.instrument, c.category)) << std::hex << c.category;
}

} // namespace
