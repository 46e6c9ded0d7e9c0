// The data tips of the K-line pane's figures, on a day of the demo market: a bar's values on the
// K-line, an indicator line's value, and the date and height labels wherever the pointer rests.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/drag_obj_manager.h"

#include <cstdio>

using namespace kline_demo;

namespace {

class KLineFigureTipTest : public KLineDemoTest {
protected:
    // The pane's figures show the series from its first bar.
    void ShowFromStart() {
        for (CDragObjManager* group : pane->m_arGroups)
            for (int i = 0; i < group->GetCount(); ++i)
                if (auto* figure = dynamic_cast<CDrawTechKLine*>(group->GetObject(i)))
                    figure->SetFirstVisible(&view, 0, TRUE);
    }
    // A point on the body of a bar of the main chart.
    POINT OnBar(int index) const {
        const StockDay& bar = Bar(index);
        return POINT{static_cast<int>(Main()->GetBarX(index)), Main()->ValueToY((bar.open + bar.close) / 2)};
    }
    // A value as the tip aligns it; prices are in thousandths.
    static std::string Number(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%-10.2f", value);
        return text;
    }
    static std::string Price(LONG value) { return Number(value / 1000.0); }
    TextPair tip;
};

TEST_F(KLineFigureTipTest, TheKLineShowsTheValuesOfTheBarUnderThePointer) {
    MakePane();
    ShowFromStart();
    struct Case {
        int index;
        const char* change;
    };
    // The first bar has no change: the house placeholder for zero, after its blank sign column.
    const Case cases[] = {{0, " －"}, {5, nullptr}};
    for (const Case& c : cases) {
        const StockDay& bar = Bar(c.index);
        ASSERT_TRUE(Main()->GetValueText(&tip, c.index, OnBar(c.index), 0)) << c.index;
        const LONG previous = c.index > 0 ? Bar(c.index - 1).close : 0;
        char change[32];
        if (c.change != nullptr)
            std::snprintf(change, sizeof change, "%s", c.change);
        else
            std::snprintf(change, sizeof change, "%+.2f%%", (bar.close - previous) * 100.0 / previous);
        const std::string expected =
            "日   期:" + std::to_string(bar.date) + " \r\n开   盘: " + Price(bar.open) +
            "  \r\n最   高: " + Price(bar.high) + "  \r\n最   低: " + Price(bar.low) +
            "  \r\n收   盘: " + Price(bar.close) + "  \r\n成交量: " + std::to_string(bar.volume) +
            "  \r\n成交额(万): " + Number(bar.amount / 10) + "  \r\n涨跌幅: " + change + "  \r\n换手率:   ";
        EXPECT_EQ(expected, tip.text.GetString()) << c.index;
        EXPECT_EQ("KLINE", std::string(tip.title.GetString()));
        EXPECT_EQ(std::to_string(bar.date), tip.horizontal.GetString());
        EXPECT_FALSE(tip.vertical.IsEmpty()) << "the value at the pointer's height";
    }
}

TEST_F(KLineFigureTipTest, AnIndicatorLineShowsItsNameAndValue) {
    MakePane();
    ShowFromStart();
    CDrawTechKLine* figure = dynamic_cast<CDrawTechKLine*>(pane->m_arGroups[1]->GetFirstObject());
    ASSERT_NE(nullptr, figure);
    const CTechAnalysisObj* indicator = figure->GetIndicator();
    ASSERT_NE(nullptr, indicator);
    const CLineProperty* line = indicator->GetLineProperty(0);
    ASSERT_NE(nullptr, line);
    const int index = 30;
    const POINT at{static_cast<int>(figure->GetBarX(index)),
                   figure->ValueToY(static_cast<int>(line->series[index].value))};
    ASSERT_TRUE(figure->GetValueText(&tip, index, at, 0));
    EXPECT_EQ(std::string(indicator->GetLineDef().name.GetString()) + " 指标", tip.title.GetString());
    char value[64];
    std::snprintf(value, sizeof value, "%s:%-10.*f ", line->name.GetString(), figure->priceDecimals,
                  line->series[index].value);
    EXPECT_EQ(value, std::string(tip.text.GetString()));
    EXPECT_EQ(std::to_string(Bar(index).date), tip.horizontal.GetString());
}

TEST_F(KLineFigureTipTest, AwayFromEveryLineOnlyTheLabelsAreWritten) {
    MakePane();
    ShowFromStart();
    const CRect plot = Main()->GetGraphics()->GetChartRect();
    ASSERT_TRUE(Main()->GetValueText(&tip, 3, POINT{OnBar(3).x, plot.top + 1}, 0));
    EXPECT_TRUE(tip.title.IsEmpty());
    EXPECT_TRUE(tip.text.IsEmpty());
    EXPECT_EQ(std::to_string(Bar(3).date), tip.horizontal.GetString());
    EXPECT_FALSE(tip.vertical.IsEmpty());
    EXPECT_FALSE(Main()->GetValueText(&tip, -1, OnBar(3), 0)) << "a negative index is the figure base's";
}

} // namespace
