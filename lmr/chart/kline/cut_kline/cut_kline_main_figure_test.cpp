// Indicators laid over a K-line pane's main figure by name, and the finance-indicator chart's bars.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "common/formula/zov_wizard_data.h"

#include <string>

using namespace kline_demo;

namespace {

class KLineMainFigureTest : public KLineDemoTest {
protected:
};

// Groups() ends a group with ";" and parts its members with ",". The empty name is skipped, and
// the second call finds three members in the first group, so MACD is refused.
TEST_F(KLineMainFigureTest, NamedIndicatorsAreLaidOnAMainFigureThatStandsAlone) {
    MakePane();
    Apply({{"KLINE"}, {"VOL"}});
    CStringArray names;
    names.Add("MA");
    names.Add("");
    names.Add("BOLL");
    pane->AddMainOverlays(&names);
    EXPECT_EQ("KLINE,MA,BOLL;VOL;", Groups());
    CStringArray more;
    more.Add("MACD");
    pane->AddMainOverlays(&more);
    EXPECT_EQ("KLINE,MA,BOLL;VOL;", Groups()) << "the main figure has company already";
}

TEST_F(KLineMainFigureTest, AFinanceIndicatorGivesOneBarPerValueWithoutAClose) {
    // CLOSE*0+1000 is 1000 on each bar whatever the prices are, which is the date expected at the
    // end.
    ASSERT_NE(nullptr, engine.Register("REPORTS", "D:CLOSE*0+1000;"));
    MakePane();
    // The finance chart shows the finance indicator alone.
    Apply({{"KLINE"}, {"REPORTS"}});
    ASSERT_EQ(2, pane->DeleteFigure(static_cast<int>(CCutTechAnalysis::kMainFigureId), 2));
    // Taken before the call: the line has one value per bar, so replacing the bars by its values
    // must leave the count as it was.
    const int count = BarCount();
    ASSERT_GT(count, 0);
    pane->BuildFinanceBars();
    ASSERT_EQ(count, BarCount());
    for (int i = 0; i < count; ++i) {
        ASSERT_EQ(0x7FFFFFFF, Bar(i).close) << i;
        ASSERT_EQ(0, Bar(i).open) << i;
    }
    EXPECT_EQ(1000u, Bar(0).date) << "the value is the time";
    EXPECT_EQ(1000u, Bar(count - 1).date);
}

} // namespace
