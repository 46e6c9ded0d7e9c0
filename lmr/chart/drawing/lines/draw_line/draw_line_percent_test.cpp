// Percentage, wave-band and golden-section levels drawn on the K-line figure: where the level lines
// run, their bands and labels, the level handles and the golden section's guards.
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_percent.h"

using line_testing::LevelToolTest;

namespace {

// Indexed like the percentage ratios: entry 0 belongs to 0.125 and entry 5 to 0.625, the two the
// band test reads.
constexpr COLORREF kPercentColours[6] = {8421504, 2631884, 2673813, 2673704, 9817128, 13407528};

// The wash of the colour at alpha 40 of 255 over the colour beneath.
COLORREF WashOver(COLORREF under, COLORREF colour) {
    // The weights add up to 255, so equal colours stay unchanged; a channel of 128 over 0 gives
    // 5120 / 255 = 20.
    const auto mix = [](int below, int above) { return (above * 40 + below * 215) / 255; };
    return RGB(mix(GetRValue(under), GetRValue(colour)), mix(GetGValue(under), GetGValue(colour)),
               mix(GetBValue(under), GetBValue(colour)));
}

// Allows 3 steps per channel, because each blend rounds and the tested point is blended twice.
bool IsNearColour(COLORREF x, COLORREF y) {
    return std::abs(GetRValue(x) - GetRValue(y)) <= 3 && std::abs(GetGValue(x) - GetGValue(y)) <= 3 &&
           std::abs(GetBValue(x) - GetBValue(y)) <= 3;
}

class PercentToolTest : public LevelToolTest {
protected:
    void SetUp() override {
        LevelToolTest::SetUp();
        a = At(Bar(30), PriceAt(0.2));
        b = At(Bar(60), PriceAt(0.8));
    }
    // Repeats the tool's formula from the anchors' prices, so expected rows do not depend on
    // LevelPrice.
    double LevelPriceAt(double ratio) const { return PriceAt(0.2) + ratio * (PriceAt(0.8) - PriceAt(0.2)); }
    POINT a{}, b{};
};

TEST_F(PercentToolTest, LevelLinesRunFromAsTimeAsTheOpenEndsSay) {
    const CRect chart = host->GetChartRect();
    struct Case {
        const char* ends;
        int left;  // 0 A's x, -1 the chart's left edge
        int right; // 0 B's x, 1 the chart's right edge
    } cases[] = {
        {"", 0, 1},
        {"RightOpen=0\r\n", 0, 0},
        {"LeftOpen=1\r\nRightOpen=0\r\n", -1, 0},
        {"LeftOpen=1\r\n", -1, 1},
    };
    for (const Case& c : cases) {
        // Written before Draw because the constructor reads the defaults; the empty case keeps the
        // built-in right open end.
        UserFile(std::string("[PercentLine]\r\n") + c.ends);
        host->DeleteAllLines();
        CDrawLine* line = Draw(CDrawLPercentLine::kToolId, a, b);
        ASSERT_NE(line, nullptr);
        // Parts 1 and 2 are the guide lines, so 3 + 4 is the level at index 4, ratio 0.5.
        const CMathBreakLine level = line->GetSegment(3 + 4);
        EXPECT_EQ(level.ends.top, RowOf(LevelPriceAt(0.5))) << c.ends;
        EXPECT_EQ(level.ends.top, level.ends.bottom);
        EXPECT_EQ(std::min(level.ends.left, level.ends.right), c.left < 0 ? chart.left : a.x) << c.ends;
        // Left open alone ends the line at A.
        const int right = c.right > 0 ? chart.right : c.left < 0 ? a.x : b.x;
        EXPECT_EQ(std::max(level.ends.left, level.ends.right), right) << c.ends;
    }
}

TEST_F(PercentToolTest, BandsTakeTheColourOfTheLevelClosingThemInTheBufferedPictureOnly) {
    auto* line = static_cast<CDrawLPercentLine*>(Draw(CDrawLPercentLine::kToolId, a, b));
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->fill, 1);
    host->selLine = nullptr;
    Paint(0);
    // Lies right of B, where a band reaches only because the levels are right open, and between
    // the 0.5 and 0.625 levels.
    const POINT inside{b.x + 30, RowOf(LevelPriceAt(0.56))};
    // From B's guide line down to the first level, then from the 0.5 level to the 0.625 level.
    const COLORREF expected = WashOver(WashOver(RGB(0, 0, 0), kPercentColours[0]), kPercentColours[5]);
    EXPECT_TRUE(IsNearColour(canvas.At(inside.x, inside.y), expected))
        << std::hex << canvas.At(inside.x, inside.y);
    const POINT above{b.x + 30, RowOf(LevelPriceAt(1.1))};
    EXPECT_EQ(canvas.At(above.x, above.y), RGB(0, 0, 0)) << "nothing beyond B's guide line";
    Paint(1);
    EXPECT_EQ(canvas.At(inside.x, inside.y), RGB(0, 0, 0)) << "the screen pass has no bands";
}

TEST_F(PercentToolTest, DraggingALevelHandleSetsItsRatio) {
    auto* line = static_cast<CDrawLPercentLine*>(Draw(CDrawLPercentLine::kToolId, a, b));
    ASSERT_NE(line, nullptr);
    Paint();
    POINT handle{};
    // Level handles start at 4 for this tool, so the 0.5 level at index 4 has handle 8.
    line->GetHandlePoint(&handle, 4 + 4);
    EXPECT_NEAR(handle.y, RowOf(LevelPriceAt(0.5)), 1) << "the 0.5 handle lies on the diagonal at its level";
    host->selLine = nullptr;
    ASSERT_EQ(Press(handle), DrawLineHost::kTaken);
    ASSERT_EQ(host->selHandle, 8);
    // A quarter of the way from A's row to B's, so the ratio should become 0.25; the x position
    // plays no part.
    const POINT quarter{handle.x, a.y + (b.y - a.y) / 4};
    DragTo(quarter);
    Release(quarter);
    EXPECT_NEAR(line->levels.ratios[4], 0.25, 0.01);
    EXPECT_EQ(line->anchors.first.x, BarTime(Bar(30))) << "the anchors stay";
    // Selects the handle again after the release, so the next drag is aimed at the same level.
    host->selHandle = 8;
    // B is the upper anchor, so 20 rows above it is outside the range MoveHandle accepts.
    DragTo(POINT{handle.x, b.y - 20});
    EXPECT_NEAR(line->levels.ratios[4], 0.25, 0.01) << "outside the band between A and B nothing changes";
}

TEST_F(PercentToolTest, TheGoldenSectionLabelsItsLevelsAndKeepsItsHandlesFixed) {
    auto* line = static_cast<CDrawLGoldenLine*>(Draw(CDrawLGoldenLine::kToolId, a, b));
    ASSERT_NE(line, nullptr);
    // This call also stores the level's price, which the label check below depends on.
    ASSERT_FALSE(line->GetSegment(3 + 3).IsEmpty());
    EXPECT_EQ(line->LevelLabel(3), CString("0.618 \\ ") + line->FormatLevelValue(LevelPriceAt(0.618)));
    Paint();
    const int row = RowOf(LevelPriceAt(0.618));
    // Samples to the right of B, beyond the diagonal and its dotted guide.
    EXPECT_TRUE(RowHas(row, b.x + 10, b.x + 40, RGB(255, 0, 0))) << "golden levels are red";

    POINT handle{};
    line->GetHandlePoint(&handle, 3 + 3);
    // An x of -1 would mean no crossing, and the press below would then prove nothing about
    // grabbing.
    ASSERT_NE(handle.x, -1);
    host->selLine = nullptr;
    Press(handle);
    EXPECT_LE(host->selHandle, 0) << "a level handle is not grabbed";
    Release(handle);

    // Once out of view the levels wait for the diagonal to be on the chart again.
    host->selLine = nullptr;
    line->inView = 0;
    EXPECT_TRUE(line->GetSegment(3 + 3).IsEmpty());
    // This paint leaves the levels out but ends with the diagonal, which puts the line back in
    // view for the second paint.
    Paint();
    EXPECT_FALSE(RowHas(row, b.x + 10, b.x + 40, RGB(255, 0, 0)));
    Paint();
    EXPECT_TRUE(RowHas(row, b.x + 10, b.x + 40, RGB(255, 0, 0)));

    auto* percent = static_cast<CDrawLPercentLine*>(Draw(CDrawLPercentLine::kToolId, a, b));
    percent->inView = 0;
    // Building the segment does not consult the cleared inView here, because levelsNeedDiagonal
    // keeps its default of false.
    EXPECT_FALSE(percent->GetSegment(3 + 4).IsEmpty()) << "the percentage levels have no such guard";
}

} // namespace
