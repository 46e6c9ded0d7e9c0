/*
 * Checks the written line against a fixed text, and parsed plans against member lists flattened to
 * strings.
 */
#include "lmr/chart/kline/indicator_group_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Puts names, kinds and order into one comparable string, each member closed by a space; figureId
// is not compared.
std::string Plain(const std::vector<IndicatorMember>& members) {
    std::string out;
    for (const IndicatorMember& m : members)
        out += std::string(m.name) + "/" + std::to_string(m.kind) + " ";
    return out;
}

TEST(IndicatorGroupTextTest, MembersCarryTheirKindUnlessItIsZeroAndEveryGroupEndsWithASemicolon) {
    // The empty second group must leave no stray semicolon.
    const IndicatorGroups groups{{{"KLINE", 0, 0}, {"MA", 1, 0}}, {}, {{"VOL", 1, 0}}, {{"MACD", 1, 0}}};
    EXPECT_EQ(std::string("KLINE,MA:1;VOL:1;MACD:1;"), BuildIndicatorGroupText(groups).GetString());
}

TEST(IndicatorGroupTextTest, AStoredTextGivesSubChartsAndWithMoreThanOnePieceMainChartOverlays) {
    // "MACD:2:9" keeps kind 2, ":3" has no name and is dropped, and RSI without a kind gets 1.
    // Leading semicolons do not count as groups, so KLINE after two of them is still the first and
    // gives no sub-chart.
    const struct {
        const char* text;
        std::string subCharts;
        std::string overlays;
    } cases[] = {
        {"KLINE;VOL:1;MACD:1;", "VOL/1 MACD/1 ", ""},
        {"KLINE,MA:1;VOL:1;", "VOL/1 ", "MA/1 "},
        // The piece after the first "," runs into the next group: its leading digits are the kind.
        {"KLINE,MA:1;VOL", "VOL/1 ", "MA/1 "},
        {";;KLINE;;MACD:2:9;", "MACD/2 ", ""},
        {"KLINE;:3;RSI", "RSI/1 ", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const InitialIndicatorPlan plan = ParseInitialIndicators(c.text);
        EXPECT_EQ(c.subCharts, Plain(plan.subCharts)) << c.text;
        EXPECT_EQ(c.overlays, Plain(plan.mainOverlays)) << c.text;
    }
}

} // namespace
