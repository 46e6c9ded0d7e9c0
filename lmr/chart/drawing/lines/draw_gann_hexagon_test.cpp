// The Gann hexagon, and the pictures of both Gann tools as the Gann page shows them: positions come
// from the tools' own geometry and text extents; the pictures are written beside the test and kept
// in testdata for review.
#include "lmr/chart/drawing/lines/draw_gann_hexagon.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/lines/draw_gann_square.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"

#include "common/formula/output_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

using right_panel_testing::CountColourIn;

constexpr COLORREF kHexPaper = RGB(0, 0, 0);
constexpr RECT kHexRect{0, 0, 460, 480};

// Stands in for the settings dialog: it records the kind asked for, hands back the prepared answer
// for the hexagon's kind and reports acceptance.
class HexagonSettingsView : public RecordingUOView {
public:
    int EditGannSettings(int kind, void* record) override {
        kinds.push_back(kind);
        if (kind == CDrawGannBase::kHexagonSettingsKind)
            *static_cast<GannHexagonSettings*>(record) = answer;
        return 1;
    }
    std::vector<int> kinds;
    GannHexagonSettings answer{};
};

// Counts exact colour matches in a square of side 2 * reach + 1 around the point, so a reach of 1
// tolerates one pixel of rounding.
int CountNear(const ChartCanvas& canvas, POINT at, int reach, COLORREF colour) {
    int n = 0;
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x)
            n += canvas.At(x, y) == colour;
    return n;
}

class GannHexagonTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        // Both inks are set to a grey that differs from the cross, ray and highlight colours, so
        // pixels counted in those colours do not come from ring lines or spoke labels.
        constexpr COLORREF kGrey = RGB(120, 120, 120);
        ASSERT_NO_FATAL_FAILURE(SetChartInks({{"竖线", kGrey}, {"名称文本", kGrey}}));
        hexagon.SetView(&view);
        // 21 March puts the date's angle at 0, so the cross starts out on the spokes.
        hexagon.SetStartDate(20240321, 93000);
    }
    // Repeats the tool's polar formula, including the cut towards zero after scaling, so that
    // vertices can be compared exactly. Rings count from 0: ring 15 lies at the full radius.
    POINT Vertex(int ring, double degrees) const {
        const double rho = (ring + 1) * hexagon.GetRadius() / 16.0;
        const POINT c = hexagon.GetCentre();
        return POINT{c.x + static_cast<int>(rho * std::cos(degrees * std::numbers::pi / 180)),
                     c.y - static_cast<int>(rho * std::sin(degrees * std::numbers::pi / 180))};
    }

    HexagonSettingsView view;
    CDrawGannHexagon hexagon;
    ChartCanvas canvas{kHexRect.right, kHexRect.bottom, kHexPaper};
};

} // namespace

TEST_F(GannHexagonTest, NumbersWindCounterClockwiseRingByRing) {
    hexagon.Draw(&canvas.dc, kHexRect);
    // Half of the 460 pixel width, the shorter side of the drawing.
    ASSERT_EQ(230, hexagon.GetRadius());
    // Ring 0: 1 to 6 at the vertices from 60 degrees on.
    for (int side = 0; side < 6; ++side) {
        const CDrawGannHexagon::SideParam& s = hexagon.GetSide(0, side);
        ASSERT_EQ(1, s.count);
        EXPECT_EQ(side + 1, s.numbers[0].number);
        EXPECT_EQ(Vertex(0, 60 * (side + 1)).x, s.end.x) << side;
        EXPECT_EQ(Vertex(0, 60 * (side + 1)).y, s.end.y) << side;
    }
    // Ring 1 starts with 7 half-way along its first side.
    const CDrawGannHexagon::SideParam& first = hexagon.GetSide(1, 0);
    ASSERT_EQ(2, first.count);
    EXPECT_EQ(7, first.numbers[0].number);
    EXPECT_EQ(8, first.numbers[1].number);
    const CRect seven = first.numbers[0].textRect;
    const int halfX = (first.start.x + first.end.x) / 2;
    // Seven lies right of the centre, so its text begins at the half-way point. The stored
    // rectangle is one pixel larger on each side, hence the + 1; the tolerance covers the cut to
    // whole pixels.
    EXPECT_LE(std::abs(seven.left + 1 - halfX), 1) << "written right of the half-way point";
    // Ring 15 holds 721 to 816 and is drawn as lines only.
    EXPECT_EQ(721, hexagon.GetSide(15, 0).numbers[0].number);
    EXPECT_EQ(816, hexagon.GetSide(15, 5).numbers[15].number);
    for (int side = 0; side < 6; ++side)
        for (const auto& n : hexagon.GetSide(15, side).numbers)
            EXPECT_TRUE(n.textRect.IsRectEmpty()) << n.number;
    // Ring 14 starts at 1 + 3 * 14 * 15 = 631, below the first unwritten number, so its text must
    // have been placed.
    EXPECT_FALSE(hexagon.GetSide(14, 0).numbers[0].textRect.IsRectEmpty());
}

TEST_F(GannHexagonTest, TheStartDateTurnsTheCrossAndItsRaysEndOnTheOuterHexagon) {
    const struct {
        int date;
        // Worked from month and day: 0321 gives 0, 0421 one month or 30, 0322 one day, and 0101
        // two months and twenty days back, -80.
        int angle;
    } dates[] = {{20240321, 0}, {20240421, 30}, {20240322, 1}, {20240101, -80}};
    for (const auto& d : dates) {
        hexagon.SetStartDate(d.date, 0);
        // The angle is worked out only while the layout is built, so the flag is cleared before
        // each drawing.
        hexagon.SetLayoutDone(0);
        hexagon.Draw(&canvas.dc, kHexRect);
        EXPECT_EQ(d.angle, hexagon.GetTimeAngle()) << d.date;
    }
    hexagon.SetStartDate(20240321, 0);
    hexagon.SetLayoutDone(0);
    // Starts again from plain paper, so strokes left by the four dates above cannot be counted.
    canvas.dc.FillSolidRect(&kHexRect, kHexPaper);
    hexagon.Draw(&canvas.dc, kHexRect);
    int a = 0;
    int b = 0;
    // Starts as TRUE so that the check below proves CrossLengths wrote it.
    BOOL wide = TRUE;
    hexagon.CrossLengths(&a, &b, &wide);
    EXPECT_FALSE(wide);
    EXPECT_EQ(hexagon.GetRadius(), a) << "the 0 and 180 degree rays reach the vertices";
    // cos(30) * 230 is 199.18, cut to 199.
    EXPECT_EQ(static_cast<int>(std::cos(std::numbers::pi / 6) * hexagon.GetRadius()), b) << "the 90 and 270 degree rays the sides' middles";
    const POINT c = hexagon.GetCentre();
    // Along the spokes, up to the outer hexagon and no farther.
    EXPECT_GT(CountNear(canvas, POINT{c.x + a - 5, c.y}, 1, CDrawGannHexagon::kCrossColour), 0);
    // The window covers 3 to 5 pixels past the end of the ray, leaving room for the two pixel pen.
    EXPECT_EQ(0, CountNear(canvas, POINT{c.x + a + 4, c.y}, 1, CDrawGannHexagon::kCrossColour));
    EXPECT_GT(CountNear(canvas, POINT{c.x, c.y - b + 5}, 1, CDrawGannHexagon::kCrossColour), 0);
    EXPECT_EQ(0, CountNear(canvas, POINT{c.x, c.y - b - 4}, 1, CDrawGannHexagon::kCrossColour));
    EXPECT_GT(CountNear(canvas, POINT{c.x - a + 5, c.y}, 1, CDrawGannHexagon::kCrossColour), 0);
    // The yellow rays at 120 and 240 degrees end at vertices too.
    const POINT ray = Vertex(15, 120);
    // Looked for at nine tenths of the way out, between the ring lines at 14/16 and 15/16 of the
    // radius; the rings are painted after the rays and could cover them there.
    EXPECT_GT(CountNear(canvas, POINT{(ray.x * 9 + c.x) / 10, (ray.y * 9 + c.y) / 10}, 1, CDrawGannHexagon::kRayColour), 0);
}

TEST_F(GannHexagonTest, ClicksCycleANumbersMarkAndTheHighlightIsRed) {
    // 10 times 10 makes 100 the highlighted number. It lies in ring 5, which holds 91 to 126, so
    // only that ring is searched.
    hexagon.SetStartPrice(10);
    hexagon.SetFactor(10);
    hexagon.Draw(&canvas.dc, kHexRect);
    const CDrawGannHexagon::NumberParam* hundred = nullptr;
    for (int side = 0; side < 6 && hundred == nullptr; ++side)
        for (const auto& n : hexagon.GetSide(5, side).numbers)
            if (n.number == 100)
                hundred = &n;
    // The pointer stays good through the new layout further down, because a side whose count is
    // unchanged keeps its vector.
    ASSERT_NE(nullptr, hundred);
    EXPECT_TRUE(hundred->flags & CDrawGannHexagon::kHighlighted);
    EXPECT_GT(CountColourIn(canvas, hundred->textRect, RGB(255, 0, 0)), 0) << "the highlighted number in red";
    const POINT at = hundred->textRect.CenterPoint();
    // Three clicks go from rise to fall to unmarked, back where the number began.
    const UINT expected[] = {CDrawGannHexagon::kRiseMark, CDrawGannHexagon::kFallMark, 0};
    for (UINT mark : expected) {
        EXPECT_TRUE(hexagon.OnCellClick(at));
        EXPECT_EQ(mark, hundred->flags & (CDrawGannHexagon::kRiseMark | CDrawGannHexagon::kFallMark));
    }
    EXPECT_FALSE(hexagon.OnCellClick(POINT{-50, -50}));
    // A mark survives a new layout.
    hexagon.OnCellClick(at);
    // The fourth click has set the rise mark again; building the layout anew rewrites the numbers
    // and the highlight bit but must leave this one.
    hexagon.SetLayoutDone(0);
    hexagon.Draw(&canvas.dc, kHexRect);
    EXPECT_EQ(CDrawGannHexagon::kRiseMark, hundred->flags & CDrawGannHexagon::kRiseMark);
}

TEST_F(GannHexagonTest, AtZoomOneOrLessTheNumbersUseTheSmallFont) {
    // No step and two steps out stay at 10 tenths or below and take the small font; one step in
    // goes above it.
    const struct {
        int steps;
        bool small;
    } zooms[] = {{0, true}, {-2, true}, {1, false}};
    for (const auto& z : zooms) {
        // Clears the pan and returns to zoom 1.0, so each row counts its steps from the same
        // place.
        hexagon.Pan(POINT{}, TRUE, TRUE);
        for (int i = 0; i < std::abs(z.steps); ++i)
            hexagon.Zoom(z.steps > 0);
        hexagon.Draw(&canvas.dc, kHexRect);
        ASSERT_NE(nullptr, hexagon.GetOwnFont());
        LOGFONT log{};
        hexagon.GetOwnFont()->GetLogFont(&log);
        EXPECT_EQ(z.small, log.lfHeight == 12 && log.lfWidth == 4 && log.lfWeight == 400) << z.steps;
    }
}

TEST_F(GannHexagonTest, TheSettingsDialogSetsPriceFactorAndDate) {
    hexagon.SetStartPrice(10);
    hexagon.Draw(&canvas.dc, kHexRect);
    view.answer = GannHexagonSettings{12.5, 0.5, 20240421};
    // Goes in through the double click instead of calling EditSettings, so the base's routing to
    // the dialog is covered as well.
    hexagon.OnLButtonDblClk(0, 50, 5, &view);
    EXPECT_EQ(std::vector<int>{CDrawGannBase::kHexagonSettingsKind}, view.kinds);
    EXPECT_FLOAT_EQ(12.5f, hexagon.GetStartPrice());
    int date = 0;
    int time = 0;
    hexagon.GetStartDate(date, time);
    EXPECT_EQ(20240421, date);
    EXPECT_EQ(-1, time);
    // Accepting new values only clears the flag; the angle is checked after the drawing that
    // follows.
    EXPECT_EQ(0, hexagon.IsLayoutDone());
    hexagon.Draw(&canvas.dc, kHexRect);
    EXPECT_EQ(30, hexagon.GetTimeAngle());
    EXPECT_NE(-1, hexagon.GetCaption().Find("起始时间:20240421   起始价格:12.50   变换系数:0.500"));
    // The view accepts again with the same answer, so FALSE here comes from the comparison of
    // values, not from a cancelled dialog.
    EXPECT_FALSE(hexagon.EditSettings()) << "the same values again change nothing";
}

TEST_F(GannHexagonTest, ThePicturesOfTheGannPage) {
    // The square: 9 x 9, the centre, its row and column, the diagonals and a selected cell.
    CDrawGannSquare::showNumbers = 0;
    CDrawGannSquare square;
    square.SetView(&view);
    square.SetStartPrice(10);
    square.SetFactor(0.1f);
    ChartCanvas squarePicture(kHexRect.right, kHexRect.bottom, kHexPaper);
    square.Draw(&squarePicture.dc, kHexRect);
    // Cells exist only after a drawing has built the layout, so the click follows the first one
    // and a second shows the selection. Cell 20 lies two columns left of and one row below the
    // centre, off the centre lines and the diagonals, so no other rule colours it.
    square.OnCellClick(square.GetCell(20)->rect.CenterPoint());
    square.Draw(&squarePicture.dc, kHexRect);
    const auto cellColour = [&](int number) {
        const CRect r = square.GetCell(number)->rect;
        // Three pixels in from the corner is past the frame and well away from the centred text.
        return squarePicture.At(r.left + 3, r.top + 3);
    };
    EXPECT_EQ(CDrawGannBase::kCentreColour, cellColour(1));
    EXPECT_EQ(CDrawGannBase::kCentreLineColour, cellColour(2));
    EXPECT_EQ(CDrawGannBase::kCentreLineColour, cellColour(4));
    EXPECT_EQ(CDrawGannBase::kDiagonalColour, cellColour(3));
    // In the spiral 2 is right of the centre, 3 on the diagonal above it and 4 over the centre; 81
    // ends in the bottom-right corner, on a diagonal too.
    EXPECT_EQ(CDrawGannBase::kDiagonalColour, cellColour(81));
    EXPECT_EQ(CDrawGannBase::kSelectedColour, cellColour(20));
    // Each cell's price is written inside its cell, centred.
    const CRect one = square.GetCell(1)->rect;
    EXPECT_GT(CountColourIn(squarePicture, RECT{one.left + 2, one.top + 2, one.right - 2, one.bottom - 2},
                            ChartColor("固定文本")),
              0);
    squarePicture.KeepPicture("gann_square.png", LMR_CHART_TESTDATA);

    // The hexagon with its highlighted number in red.
    hexagon.SetStartPrice(10);
    hexagon.SetFactor(10);
    hexagon.Draw(&canvas.dc, kHexRect);
    int red = 0;
    for (int side = 0; side < 6; ++side)
        for (const auto& n : hexagon.GetSide(5, side).numbers)
            if (n.number == 100)
                red = CountColourIn(canvas, n.textRect, RGB(255, 0, 0));
    EXPECT_GT(red, 0);
    // The count inside the number's own rectangle equals the count over the whole canvas, so no
    // red lies outside it.
    EXPECT_EQ(red, canvas.CountColour(RGB(255, 0, 0))) << "only the highlighted number is red";
    canvas.KeepPicture("gann_hexagon.png", LMR_CHART_TESTDATA);
}
