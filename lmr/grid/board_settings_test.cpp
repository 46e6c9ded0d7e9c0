/*
 * Table-driven tests push board setting texts through two parsers: ParseBoardChart, which fills a
 * chart record or refuses the value, and ParseBoardIndicators, which returns named entries with
 * their parameters. The text of each case is streamed into the failure message, so a failing row
 * names itself.
 */
#include "lmr/grid/board_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(BoardSettingsTest, AChartValueNeedsMarketCodeAndViewFlag) {
    struct Case {
        const char* value;
        bool taken;
        WORD market;
        const char* code;
        int viewFlag;
    };
    // 4353 is 0x1101 and 33024 is 0x8100. Empty fields do not count, so "4353;;600000;;1" reads as
    // three fields, and "60000012" is cut to six characters.
    for (const Case& c :
         {Case{"4353;600000;1;", true, 0x1101, "600000", 1}, Case{"33024;USD;0;", true, 0x8100, "USD", 0},
          Case{"4353;60000012;0", true, 0x1101, "600000", 0},
          Case{"4353;;600000;;1", true, 0x1101, "600000", 1}, Case{"4353;600000;", false, 0, "", 0},
          Case{"", false, 0, "", 0}}) {
        MutiObjectInfo chart;
        EXPECT_EQ(c.taken, ParseBoardChart(c.value, &chart)) << c.value;
        if (!c.taken)
            continue;
        EXPECT_EQ(c.market, chart.code.market) << c.value;
        // The code may fill its six characters without a terminator, so the length is bounded.
        EXPECT_EQ(c.code, std::string(chart.code.code, strnlen(chart.code.code, 6))) << c.value;
        EXPECT_EQ(c.viewFlag, chart.viewFlag) << c.value;
    }
}

TEST(BoardSettingsTest, IndicatorEntriesGiveANameAndItsParametersSkippingBarredOnes) {
    struct Case {
        const char* value;
        std::vector<std::vector<std::string>> indicators;
    };
    // A bar before a name drops that entry: "MA,5,10;|VOL;MACD" leaves MA and MACD.
    for (const Case& c :
         {Case{"KLINE;", {{"KLINE"}}}, Case{"MA,5,10;|VOL;MACD", {{"MA", "5", "10"}, {"MACD"}}},
          Case{";;|x,1;", {}}, Case{"KDJ,9,,3", {{"KDJ", "9", "3"}}}}) {
        std::vector<std::vector<std::string>> read;
        for (const auto& indicator : ParseBoardIndicators(c.value)) {
            std::vector<std::string> entry{static_cast<LPCSTR>(indicator->name)};
            for (INT_PTR i = 0; i < indicator->formulas.GetSize(); ++i)
                entry.emplace_back(static_cast<LPCSTR>(indicator->formulas[i]));
            read.push_back(entry);
        }
        EXPECT_EQ(c.indicators, read) << c.value;
    }
}

} // namespace
