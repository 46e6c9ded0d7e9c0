/*
 * Draws title captions and indicator headings on an in-memory canvas and judges them by the x
 * position the drawing call returns and by the pixels left behind. The fixture lays out the plot
 * and opens the drawing before a test runs, then closes it afterwards. DrawTopTexts is tried with
 * ready-made captions, DrawIndicator with a formula definition and its lines. Exact positions are
 * built from text widths measured on the same device context, so the expectations follow the
 * installed font.
 */
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "common/formula/formula_value.h"

#include <gtest/gtest.h>

namespace {

// InkColumns compares whole pixel values, so this has to be a colour that no other text in the
// same test is drawn in.
constexpr COLORREF kItemColour = RGB(255, 0, 255);

// An indicator's line of one value, drawn in the colour.
void MakeDrawnLine(CLineProperty* line, const char* name, COLORREF colour) {
    line->name = name;
    line->SetDrawFlag(indicator::kDrawn);
    line->style.colour = colour;
    // Gives the series its single element; the tests write series[0] only after this call.
    line->SetSeriesSize(1, 0);
}

// A coordinate system whose title strip is the 16 rows above a plot at (20, 16)-(300, 100).
class TitleStripTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // The plot size is that of the rectangle: 300 - 20 = 280 wide and 100 - 16 = 84 high.
        LayPlotArea(graphics, 280, 84, CRect(20, 16, 300, 100));
        graphics.SetTitleStrip(0, 16);
        graphics.BeginDraw(&canvas.dc);
    }
    void TearDown() override { graphics.EndDraw(); }
    // Counts the columns of the strip with at least one pixel of exactly this colour. The break
    // makes a column count once however many of its 16 rows match, so the result measures width,
    // not area.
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

    // Declared before graphics and so destroyed after it, because graphics is handed a pointer to
    // this canvas's dc.
    ChartCanvas canvas{320, 100};
    CUOLinear graphics;
};

TEST_F(TitleStripTest, ItemsWriteCaptionsAndValuesWhileTheyFit) {
    CToptextType caption;
    caption.text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    caption.color = kItemColour;
    // With the plot's left edge at 20, 21 is the position before any item: a caption that does not
    // fit leaves it unmoved.
    EXPECT_EQ(graphics.DrawTopTexts({caption}), 21) << "too wide for the strip: nothing written";
    EXPECT_EQ(InkColumns(kItemColour), 0);
    caption.text = "K";
    const int captionOnly = graphics.DrawTopTexts({caption});
    caption.value = -1.5;
    caption.decimals = 2;
    caption.flags = CToptextType::kMarked;
    const int withValue = graphics.DrawTopTexts({caption});
    EXPECT_GT(withValue, captionOnly + 20) << "a mark and the value follow the caption";
}

TEST_F(TitleStripTest, IndicatorTitlesLeaveOutDefaultDrawingLines) {
    kline_testing::FormulaEngine engine;
    IndicatorLineDef formula;
    formula.name = "T";
    CLineProperty shown;
    MakeDrawnLine(&shown, "A", kItemColour);
    shown.series[0] = 12.5;
    CLineProperty hidden;
    // This line has the drawn flag and a value just like the shown one, so its name alone must
    // keep it out.
    MakeDrawnLine(&hidden, "DEFAULTDRAWLINE1", RGB(0, 255, 255));
    hidden.series[0] = 7;
    CArray<CLineProperty*, CLineProperty*> lines;
    lines.Add(&shown);
    lines.Add(&hidden);
    const int end = graphics.DrawIndicator(nullptr, formula, &lines, 0, 2, 0);
    EXPECT_GT(end, 21);
    EXPECT_GT(InkColumns(kItemColour), 10);
    EXPECT_EQ(InkColumns(RGB(0, 255, 255)), 0);
    // Drops the pointers only; the lines are local objects of the test.
    lines.RemoveAll();
}

// Titles in ink that shows on the white canvas.
class IndicatorTitleTest : public TitleStripTest {
protected:
    void SetUp() override {
        TitleStripTest::SetUp();
        FindChartColor("背景")->colour = RGB(10, 20, 30);
    }
    int Width(const CString& text) {
        ScopedFont font(canvas.dc, CGraphics::GetFont(11));
        SIZE size{};
        GetTextExtentPoint32(canvas.dc, text, text.GetLength(), &size);
        return size.cx;
    }
    // Where the first heading part begins: 22 for a plot whose left edge is 20.
    int Start() const { return graphics.GetChartRect().left + 2; }
};

TEST_F(IndicatorTitleTest, FlagsChooseTheNameAndTheDescription) {
    // 0x100 leaves out the name, 0x200 the description, 0x300 both, and 0x800 shows text2 in place
    // of the name. A null shownName stands for no name part.
    const struct {
        WORD flags;
        const char* shownName;
        bool description;
    } cases[] = {
        {0, "T", true},          {0x100, nullptr, true}, {0x200, "T", false},
        {0x300, nullptr, false}, {0x800, "Shown", true},
    };
    for (const auto& c : cases) {
        IndicatorLineDef formula;
        formula.name = "T";
        formula.text2 = "Shown";
        formula.text3 = "(5)";
        formula.SetFlags(c.flags);
        int expected = Start();
        // A part that is written adds its width and a gap of 4, while a part left out adds
        // neither. Flags 0 thus end at Start() + Width("T") + 4 + Width("(5)") + 4.
        if (c.shownName != nullptr)
            expected += Width(c.shownName) + 4;
        if (c.description)
            expected += Width("(5)") + 4;
        EXPECT_EQ(graphics.DrawIndicator(nullptr, formula, nullptr, 0, 2, 0), expected) << c.flags;
    }
}

TEST_F(IndicatorTitleTest, ARefusedPeriodShowsOnlyTheNameAndTheRefusal) {
    kline_testing::FormulaEngine engine;
    IndicatorLineDef formula;
    formula.name = "T";
    formula.SetFlags(0x2000);
    CLineProperty line;
    MakeDrawnLine(&line, "A", kItemColour);
    // A real value, so that missing ink comes from the 0x2000 flag and not from an empty series.
    line.series[0] = 12.5;
    CArray<CLineProperty*, CLineProperty*> lines;
    lines.Add(&line);
    EXPECT_EQ(graphics.DrawIndicator(nullptr, formula, &lines, 0, 2, 0), Start() + Width("T") + 4);
    EXPECT_EQ(InkColumns(kItemColour), 0) << "no line values";
    // Rows 40 to 99 lie in the plot, well below the title strip that ends at row 16, so the
    // heading itself cannot satisfy this search.
    bool refusal = false;
    for (int x = 0; x < 320 && !refusal; ++x)
        for (int y = 40; y < 100 && !refusal; ++y)
            refusal = !canvas.IsPaper(x, y);
    EXPECT_TRUE(refusal) << "the refusal is written in the plot";
    lines.RemoveAll();
}

TEST_F(IndicatorTitleTest, TheKLinePeriodIsHighlighted) {
    constexpr COLORREF kHighlight = RGB(0, 105, 255);
    FindChartColor("日线周期高亮")->colour = kHighlight;
    IndicatorLineDef formula;
    formula.name = "KLINE";
    formula.text3 = "浦发银行 【日线】";
    // Contains 0x100, so the name KLINE takes up no width in the expected end.
    formula.SetFlags(0x500);
    const int end = graphics.DrawIndicator(nullptr, formula, nullptr, 0, 2, 0);
    // The two pieces are measured apart because they are written in different colours, yet only
    // one gap of 4 follows them.
    EXPECT_EQ(end, Start() + Width("浦发银行") + Width("【日线】") + 4)
        << "the blank before the bracket goes";
    EXPECT_GT(InkColumns(kHighlight), 5);
    EXPECT_GT(InkColumns(InverseColor(ChartColor("背景"))), 5);
}

TEST_F(IndicatorTitleTest, GroupMembersWriteInTheirIndicatorsColour) {
    TestGraphicsOwner owner;
    owner.objectStyle = 0x40000;
    graphics.SetOwnerFigure(&owner);
    IndicatorLineDef formula;
    formula.name = "T";
    formula.text3 = "⊕ABC";
    formula.style.colour = kItemColour;
    formula.SetFlags(0x100);
    // The leading sign of text3 adds no width: only ABC is counted.
    EXPECT_EQ(graphics.DrawIndicator(nullptr, formula, nullptr, 0, 2, 0), Start() + Width("ABC") + 4);
    EXPECT_GT(InkColumns(kItemColour), 5);
    // The owner is local to this test while graphics lives on until after TearDown, so the pointer
    // must be taken back here.
    graphics.SetOwnerFigure(nullptr);
}

TEST_F(IndicatorTitleTest, LabelsShowParameterValuesAndShortenAtTheEdge) {
    kline_testing::FormulaEngine engine;
    ASSERT_NE(engine.Register("AVG", "EMAN:CLOSE;", {{"N", 5}}), nullptr) << engine.lastError;
    IndicatorLineDef formula;
    formula.name = "AVG";
    // 0x300 suppresses both name and description, which puts the line's label right at Start().
    formula.SetFlags(FormulaKindIndicator | 0x300);
    CLineProperty line;
    MakeDrawnLine(&line, "", kItemColour);
    CArray<CLineProperty*, CLineProperty*> lines;
    lines.Add(&line);
    const auto endWith = [&](const char* name) {
        line.name = name;
        return graphics.DrawIndicator(nullptr, formula, &lines, 0, 2, 0);
    };
    EXPECT_EQ(endWith("EMAN"), endWith("EMA5")) << "the parameter's name becomes its value";
    // The label is written with a colon and followed by 8 columns. Nothing is counted for a value,
    // which this test does not set.
    EXPECT_EQ(endWith("EMA5"), Start() + Width("EMA5:") + 8);

    CLineProperty next;
    MakeDrawnLine(&next, "B", RGB(0, 255, 255));
    lines.Add(&next);
    const int end = endWith("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    EXPECT_LE(end, graphics.GetTitleRect().right);
    // The plot is 280 columns wide, so more than 200 inked columns means that the label was cut to
    // fit and not dropped, unlike the oversized caption of DrawTopTexts.
    EXPECT_GT(InkColumns(kItemColour), 200) << "the shortened label fills the strip";
    EXPECT_EQ(InkColumns(RGB(0, 255, 255)), 0) << "and the lines after it are left out";
    lines.RemoveAll();
}

} // namespace
