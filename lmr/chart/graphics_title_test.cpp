/*
 * Draws captions and indicator titles onto a 320 × 100 canvas and checks them by the returned x
 * and by the pixels left in a colour. The fixture opens drawing before each test and closes it
 * afterwards. The plot starts at x 20, so writing starts at 21, and a returned 21 means nothing
 * was written.
 */
#include "lmr/chart/graphics.h"

#include "lmr/chart/graphics_test_support.h"
#include "lmr/chart/kline_figure_test_support.h"
#include "lmr/chart/tech_analysis_obj.h"
#include "lmr/chart/toptext_type.h"

#include "common/formula/formula_value.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kItemColour = RGB(255, 0, 255);

// A coordinate system whose title strip is the 16 rows above a plot at (20, 16)-(300, 100).
class TitleStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        graphics.RemoveStyle(0xFFFFFFFF);
        graphics.CalcAxisMargins(nullptr, 0, nullptr);
        // 280 by 84 units match the size of the rectangle below, one unit to a pixel.
        graphics.SetLogicalRange(0, 0, 280, 84);
        graphics.SetDrawRect(CRect(20, 16, 300, 100));
        graphics.SetTitleStrip(0, 16);
        graphics.BeginDraw(&canvas.dc);
    }
    void TearDown() override { graphics.EndDraw(); }
    // Counts columns, not pixels: the break leaves a column after its first match, so a stroke ten
    // pixels tall and one wide counts 1.
    int InkColumns(COLORREF colour) const {
        int n = 0;
        for (int x = 0; x < 320; ++x)
            for (int y = 0; y < 16; ++y)
                if (canvas.At(x, y) == colour) {
                    ++n;
                    break;
                }
        return n;
    }

    // Declared before graphics, so the canvas is destroyed after it.
    ChartCanvas canvas{320, 100};
    CUOLinear graphics;
};

TEST_F(TitleStripTest, ItemsWriteCaptionsAndValuesWhileTheyFit) {
    CToptextType caption;
    caption.text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    caption.color = kItemColour;
    EXPECT_EQ(graphics.DrawTopTexts({caption}), 21) << "too wide for the strip: nothing written";
    EXPECT_EQ(InkColumns(kItemColour), 0);
    caption.text = "K";
    const int captionOnly = graphics.DrawTopTexts({caption});
    caption.value = -1.5;
    caption.decimals = 2;
    caption.flags = CToptextType::kMarked;
    // Drawn over the earlier caption; the returned x is compared, so the old pixels do not matter.
    const int withValue = graphics.DrawTopTexts({caption});
    EXPECT_GT(withValue, captionOnly + 20) << "a mark and the value follow the caption";
}

TEST_F(TitleStripTest, IndicatorTitlesLeaveOutDefaultDrawingLines) {
    kline_testing::FormulaEngine engine;
    IndicatorLineDef formula;
    formula.name = "T";
    CLineProperty shown;
    shown.name = "A";
    shown.SetDrawFlag(indicator::kDrawn);
    shown.style.colour = kItemColour;
    shown.SetSeriesSize(1, 0);
    shown.series[0] = 12.5;
    CLineProperty hidden;
    hidden.name = "DEFAULTDRAWLINE1";
    // Marked as drawn like the other line, so its name alone keeps it out of the title.
    hidden.SetDrawFlag(indicator::kDrawn);
    hidden.style.colour = RGB(0, 255, 255);
    hidden.SetSeriesSize(1, 0);
    hidden.series[0] = 7;
    CArray<CLineProperty*, CLineProperty*> lines;
    lines.Add(&shown);
    lines.Add(&hidden);
    const int end = graphics.DrawIndicator(nullptr, formula, &lines, 0, 2, 0);
    EXPECT_GT(end, 21);
    EXPECT_GT(InkColumns(kItemColour), 10);
    EXPECT_EQ(InkColumns(RGB(0, 255, 255)), 0);
    lines.RemoveAll();
}

} // namespace
