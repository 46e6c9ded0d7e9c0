/*
 * Exercises the Gann square without a real dialog or window: numbering, cell prices, the caption,
 * zoom and pan, mouse selection, settings and painted colours. The fixture gives each test a new
 * square attached to a scripted view. Tests either lay the square out directly or let Draw do it
 * on a canvas, and only then read cells, because cell records come from the layout. Most geometry
 * uses a 470 by 490 area, where nine columns and a 20-pixel caption band give cells 52 pixels wide
 * and high. Settings edits travel through the view's callback, which alters the record before the
 * square reads it back.
 */
#include "lmr/chart/drawing/lines/draw_gann_square.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr COLORREF kGannPaper = RGB(0, 0, 0);

// A view whose Gann settings dialog records the record it gets and answers as scripted.
class GannSettingsView : public RecordingUOView {
public:
    // The callback runs before the answer is returned, so with confirm at 0 the square gets back a
    // record that has been altered yet cancelled. The cast holds only for the square kind, hence
    // the check on kind first.
    int EditGannSettings(int kind, void* record) override {
        kinds.push_back(kind);
        if (kind == CDrawGannBase::kSquareSettingsKind && square)
            square(*static_cast<GannSquareSettings*>(record));
        return confirm;
    }
    std::vector<int> kinds;
    std::function<void(GannSquareSettings&)> square;
    int confirm = 1;
};

class GannSquareTest : public ::testing::Test {
protected:
    // Both flags are static and shared by every square, so a value left by one test would leak
    // into the next unless it is reset here.
    void SetUp() override {
        PrepareChartSettings();
        CDrawGannSquare::showNumbers = 0;
        CDrawGannSquare::pricesFit = 1;
        square.SetView(&view);
    }
    // Clears the done flag before asking for the layout, so cells are rebuilt for the new
    // rectangle and for whatever price, factor or arrangement was set just before.
    void Lay(const RECT& rect) {
        square.SetRects(CRect(rect));
        square.SetLayoutDone(0);
        square.RecalcLayout();
    }
    // Needs a finished layout and an existing number, since the result of GetCell is dereferenced
    // unchecked.
    POINT CellCentre(int number) const {
        const CRect r = square.GetCell(number)->rect;
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    // Declared before the square so that it is destroyed after it: the square holds a pointer to
    // this view.
    GannSettingsView view;
    CDrawGannSquare square;
};

TEST_F(GannSquareTest, TheSpiralWindsCounterClockwiseFromTheCentre) {
    // The table starts at the centre (4,4), steps right to 2, up to 3, left to 4 and 5, then down
    // and right again until 9 closes the first ring at (5,5). Rows count downwards, and 10 opens
    // the next ring one column further right.
    Lay(RECT{0, 0, 470, 490});
    ASSERT_EQ(81, square.GetCellCount());
    const struct {
        int column, row, number;
    } spiral[] = {{4, 4, 1}, {5, 4, 2}, {5, 3, 3}, {4, 3, 4}, {3, 3, 5}, {3, 4, 6},
                  {3, 5, 7}, {4, 5, 8}, {5, 5, 9}, {6, 5, 10}, {8, 8, 81}};
    for (const auto& c : spiral)
        EXPECT_EQ(c.number, square.NumberAt(c.column, c.row)) << c.column << "," << c.row;

    square.SetArrangement(1);
    ASSERT_TRUE(square.SetCount(3));
    Lay(RECT{0, 0, 470, 490});
    // Written as seen on screen, row by row, so it is indexed [row][column] while NumberAt takes
    // the column first.
    const int normal[3][3] = {{3, 6, 9}, {2, 5, 8}, {1, 4, 7}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(normal[row][column], square.NumberAt(column, row)) << column << "," << row;
}

TEST_F(GannSquareTest, CellsCarryPricesDegreesAndPercentsOfTheStart) {
    square.SetFactor(0.5f);
    square.SetStartPrice(0);
    Lay(RECT{0, 0, 470, 490});
    // Cell n lies n - 1 steps from the start: cell 81 is 80 × 0.5 = 40.000 and 80 × 0.36 = 28.8
    // degrees. Its percent is the distance over the start price, here 40 / 1 × 100 = 4000.
    const struct {
        int number;
        const char* price;
        float degrees;
        float percent;
    } cells[] = {{1, "0.000", 0, 0}, {2, "0.500", 0.36f, 50}, {81, "40.000", 28.8f, 4000}};
    for (const auto& c : cells) {
        const CDrawGannSquare::CellParam* cell = square.GetCell(c.number);
        ASSERT_NE(nullptr, cell);
        EXPECT_STREQ(c.price, cell->priceText);
        EXPECT_FLOAT_EQ(c.degrees, cell->degrees);
        EXPECT_FLOAT_EQ(c.percent, cell->percent) << "a start of 0 counts as 1";
    }
    // With support set the steps go down: 20 - 0.5 = 19.500, which is -0.5 / 20 = -2.5 percent.
    square.SetStartPrice(20);
    square.SetSupport(1);
    Lay(RECT{0, 0, 470, 490});
    EXPECT_STREQ("19.500", square.GetCell(2)->priceText);
    EXPECT_FLOAT_EQ(-2.5f, square.GetCell(2)->percent);
    // The cell rectangle: (grid width / 9) wide, inset 2 pixels, below the caption band.
    const CRect r = square.GetCell(1)->rect;
    // The centre cell is column 4, row 4, so its left is 4 × 52 + 2 = 210 and its right 5 × 52 =
    // 260; the inset applies to the left and top only.
    EXPECT_EQ(CRect(4 * 52 + 2, 20 + 4 * 52 + 2, 5 * 52, 20 + 5 * 52), r);
}

TEST_F(GannSquareTest, PricesThatDoNotFitShowNumbers) {
    ChartCanvas wide(700, 500, kGannPaper);
    square.SetStartPrice(10);
    square.SetFactor(0.1f);
    square.Draw(&wide.dc, RECT{0, 0, 700, 500});
    EXPECT_EQ(1, CDrawGannSquare::pricesFit);
    EXPECT_NE(-1, square.GetCaption().Find("显示价格"));
    ChartCanvas narrow(150, 150, kGannPaper);
    // The new size needs a new layout, and pricesFit turns to 0 with cells only about 16 pixels
    // wide.
    square.SetLayoutDone(0);
    square.Draw(&narrow.dc, RECT{0, 0, 150, 150});
    EXPECT_EQ(0, CDrawGannSquare::pricesFit);
    const CString caption = square.GetCaption();
    // The four Chinese characters take two bytes each, so text that ends the caption starts 8
    // before its length.
    EXPECT_EQ(caption.GetLength() - 8, caption.Find("显示编号")) << "the caption ends with it";
    EXPECT_NE(-1, caption.Find("起始价格:10.00   变换系数:0.100   格数:9   阻力位   逆时针螺旋排列"));
}

TEST_F(GannSquareTest, ZoomStopsAtItsLimitsAndEndAndHomeReset) {
    Lay(RECT{0, 0, 470, 490});
    // Twenty steps are more than the range needs, so the equality shows that further steps stop at
    // the limit.
    for (int i = 0; i < 20; ++i)
        square.Zoom(TRUE);
    EXPECT_EQ(CDrawGannBase::kZoomMax, square.GetZoom());
    for (int i = 0; i < 20; ++i)
        square.Zoom(FALSE);
    EXPECT_EQ(CDrawGannBase::kZoomMin, square.GetZoom());
    const CRect small = square.GetCell(1)->rect;
    // Pans add up: 7 + 2 = 9 across and -3 + 2 = -1 down. The second argument stands for Home and
    // the third for End.
    square.Pan(POINT{7, -3}, FALSE, FALSE);
    square.Pan(POINT{2, 2}, FALSE, FALSE);
    EXPECT_EQ(9, square.GetPan().x);
    EXPECT_EQ(-1, square.GetPan().y);
    square.Pan(POINT{}, TRUE, FALSE);
    EXPECT_EQ(0, square.GetPan().x);
    EXPECT_EQ(CDrawGannBase::kZoomMin, square.GetZoom()) << "Home clears only the pan";
    EXPECT_EQ(small, square.GetCell(1)->rect);
    square.Pan(POINT{5, 5}, FALSE, FALSE);
    square.Pan(POINT{}, FALSE, TRUE);
    EXPECT_EQ(CDrawGannBase::kZoomNormal, square.GetZoom());
    EXPECT_EQ(5, square.GetPan().x) << "End keeps the pan";
    EXPECT_EQ(CRect(4 * 52 + 2, 20 + 4 * 52 + 2, 5 * 52, 20 + 5 * 52), square.GetCell(1)->rect) << "rebuilt";
}

TEST_F(GannSquareTest, ACaptionDoubleClickOpensTheSettingsAndACellDoubleClickSelects) {
    Lay(RECT{0, 0, 470, 490});
    // A y of 10 falls in the 20-pixel caption band, so the settings open; the later click inside a
    // cell must leave the count of dialogs at one.
    square.OnLButtonDblClk(0, 100, 10, &view);
    ASSERT_EQ(std::vector<int>{CDrawGannBase::kSquareSettingsKind}, view.kinds);
    const POINT at = CellCentre(9);
    square.OnLButtonDblClk(0, at.x, at.y, &view);
    EXPECT_EQ(1u, view.kinds.size());
    EXPECT_EQ(9, square.GetSelected());
    GannTip tip;
    ASSERT_TRUE(square.GetTipText(&tip, at));
    EXPECT_EQ(CString("江恩工具"), tip.title);
    // Cell 9 is eight steps of 0.1 from a start of 0, giving 0.800, 8 × 0.36 = 2.88 degrees and 80
    // percent of the substitute start of 1.
    EXPECT_EQ(CString("编号：9\r\n数据：0.800\r\n度数：2.88\r\n百分比：80.00%"), tip.text);
    EXPECT_FALSE(square.GetTipText(&tip, POINT{1000, 1000}));
}

TEST_F(GannSquareTest, SettingsComeBackFromTheDialogAndABadCountIsRefused) {
    Lay(RECT{0, 0, 470, 490});
    GannSquareSettings seen{};
    view.square = [&seen](GannSquareSettings& s) {
        seen = s;
        s.startPrice = 12.5;
        s.factor = 0.25;
        s.count = 5;
        s.arrangement = 1;
        s.support = 1;
        s.showNumbers = 1;
    };
    EXPECT_TRUE(square.EditSettings());
    EXPECT_EQ(9, seen.count);
    EXPECT_EQ(0, seen.arrangement);
    EXPECT_FLOAT_EQ(12.5f, square.GetStartPrice());
    EXPECT_FLOAT_EQ(0.25f, square.GetFactor());
    EXPECT_EQ(5, square.GetCount());
    EXPECT_EQ(1, CDrawGannSquare::showNumbers);
    // Accepting settings only marks the layout as stale; the cells follow the new count of 5 after
    // RecalcLayout.
    EXPECT_EQ(0, square.IsLayoutDone());
    square.RecalcLayout();
    EXPECT_EQ(25, square.GetCellCount());
    EXPECT_EQ(1, square.NumberAt(0, 4)) << "normal arrangement from the bottom-left";
    EXPECT_STREQ("12.250", square.GetCell(2)->priceText);

    // A count the number table cannot hold is refused, the old one kept.
    for (int bad : {0, 4, 27, -3}) {
        view.square = [bad](GannSquareSettings& s) { s.count = bad; };
        EXPECT_FALSE(square.EditSettings()) << bad;
        EXPECT_EQ(5, square.GetCount()) << bad;
    }
    view.square = [](GannSquareSettings& s) { s.factor = 9; };
    view.confirm = 0;
    EXPECT_FALSE(square.EditSettings()) << "a cancelled dialog changes nothing";
    EXPECT_FLOAT_EQ(0.25f, square.GetFactor());
}

TEST_F(GannSquareTest, TheSquaresPictureColoursItsCentreLinesDiagonalsAndSelection) {
    ChartCanvas canvas(470, 490, kGannPaper);
    square.SetStartPrice(10);
    square.SetFactor(0.1f);
    // The first Draw creates the cells that CellCentre reads; the second paints the selection made
    // between them.
    square.Draw(&canvas.dc, RECT{0, 0, 470, 490});
    // Cell 20 sits at column 2, row 5, off the centre lines and both diagonals, so no other colour
    // competes with the selected one.
    const POINT at = CellCentre(20);
    square.OnCellClick(at);
    square.Draw(&canvas.dc, RECT{0, 0, 470, 490});
    // A pixel inside each cell's corner, clear of its text.
    const auto corner = [&](int column, int row) {
        const CRect r = square.GetCell(square.NumberAt(column, row))->rect;
        return canvas.At(r.left + 3, r.top + 3);
    };
    EXPECT_EQ(CDrawGannBase::kCentreColour, corner(4, 4));
    EXPECT_EQ(CDrawGannBase::kCentreLineColour, corner(4, 0));
    EXPECT_EQ(CDrawGannBase::kCentreLineColour, corner(8, 4));
    EXPECT_EQ(CDrawGannBase::kDiagonalColour, corner(0, 0));
    EXPECT_EQ(CDrawGannBase::kDiagonalColour, corner(6, 2));
    EXPECT_EQ(kGannPaper, corner(1, 0));
    const CRect selected = square.GetCell(20)->rect;
    EXPECT_EQ(CDrawGannBase::kSelectedColour, canvas.At(selected.left + 3, selected.top + 3));
}

} // namespace
