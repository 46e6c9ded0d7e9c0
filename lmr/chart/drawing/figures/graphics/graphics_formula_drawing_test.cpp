// The pictures of the formula language's drawing functions, drawn at given points on a plot of
// 100 x 100 pixels and read back from the canvas.
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "common/formula/formula_value.h"
#include "common/formula/output_line.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <memory>

namespace {

constexpr COLORREF kDrawingPaper = RGB(255, 255, 255);
constexpr COLORREF kDrawingInk = RGB(0, 0, 0);

// Gives each test a fresh canvas, a drawing object between BeginDraw and EndDraw, and one record
// at a time. A test fills the record through Record, paints it through Draw and then reads pixels
// back. Ink stays on the canvas until a test fills it with paper, so loops over cases clear it
// first.
class FormulaDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrepareChartSettings();
        LayPlainPlot(graphics, 100, 100);
        graphics.BeginDraw(&canvas.dc);
        // The points' lines are drawn with whatever pen the canvas has selected, so the black pen
        // is put in here for all tests.
        canvas.dc.SelectObject(&pen);
    }
    void TearDown() override {
        // The record goes first, while the engine that holds its memory is still there.
        ReleaseRecord();
        graphics.EndDraw();
        platform::BringStatesToRest();
    }
    // The record owns what it was given in host memory, as a value it is attached to would.
    void ReleaseRecord() {
        if (record)
            record->Clear();
        record.reset();
    }
    // Hands out a new record with the given kind and drops the previous one, so a reference kept
    // from an earlier call is dead after the next. Fields a test does not set keep the values of a
    // new record; several tests count on param1 being 0 and the text being absent.
    ValueAttachment& Record(BYTE kind) {
        ReleaseRecord();
        record = std::make_unique<ValueAttachment>();
        record->kind = kind;
        record->extra = 0x7FFFFFFF;
        return *record;
    }
    // Passes no slots and no band, with a close of 50 and a slot width of 10. Kinds that need
    // slots or a band, such as the candle, are drawn by calling DrawFormulaPoint directly.
    int Draw(POINT* p1, POINT* p2, float bodyWidth = 8) {
        return graphics.DrawFormulaPoint(0, style, p1, p2, FormulaValue(50.0), record.get(), &index,
                                         bodyWidth, 10, nullptr, &l, &m, nullptr);
    }
    bool Inked(int x, int y) const { return !canvas.IsPaper(x, y); }
    // The rows holding ink, as runs of consecutive rows: their first rows.
    std::vector<int> InkRuns() const {
        // Stacked text lines show up as separate runs as long as a blank row lies between them.
        // Ink in row 0 starts a run too, because the row before it counts as empty.
        std::vector<int> starts;
        bool previous = false;
        for (int y = 0; y < 100; ++y) {
            bool row = false;
            for (int x = 0; x < 100 && !row; ++x)
                row = Inked(x, y);
            if (row && !previous)
                starts.push_back(y);
            previous = row;
        }
        return starts;
    }

    // Records keep their texts and numbers in the engine's host memory.
    kline_testing::FormulaEngine engine;
    ChartCanvas canvas{100, 100, kDrawingPaper};
    CUOLinear graphics;
    CPen pen{PS_SOLID, 1, kDrawingInk};
    ColorProperty style{kDrawingInk, 1, PS_SOLID};
    // Declared after the engine and therefore destroyed before it, which the record's memory
    // needs.
    std::unique_ptr<ValueAttachment> record;
    // The slot the drawn point belongs to; the tests with slots set up their positions and probes
    // around slot 3.
    int index = 3;
    POINT l{}, m{};
};

TEST_F(FormulaDrawingTest, ALineDrawsItsSegmentMarksItsEndsAndExtendsToThePlotsEdges) {
    Record(2).param3 = 3;
    // The two points lie on y = 60 - x. It meets the left edge at (0, 60), and at the right edge
    // it would be at y -40, so that end is brought back to the top at (60, 0).
    POINT p1{10, 50}, p2{20, 40};
    EXPECT_EQ(-1, Draw(&p1, &p2));
    EXPECT_EQ(0, p1.x) << "the left end runs out of the plot's left edge";
    EXPECT_EQ(60, p1.y);
    EXPECT_EQ(60, p2.x) << "the right end leaves through the top";
    EXPECT_EQ(0, p2.y);
    // This pixel lies beyond the segment's end at (20, 40), so the first stroke alone cannot ink
    // it.
    EXPECT_TRUE(Inked(40, 20)) << "on the extension";
    // The line passes x 11 at y 49, so ink two rows lower has to come from the mark around (10,
    // 50).
    EXPECT_TRUE(Inked(11, 51)) << "the end's square";
    EXPECT_FALSE(Inked(80, 80));
}

TEST_F(FormulaDrawingTest, SegmentsThatCannotBeExtendedStayAsTheyAre) {
    struct Case {
        const char* what;
        int mode;
        POINT p1, p2;
        bool drawn;
    };
    // Mode 5 is the level form of the left ray. The level line at y -10 is drawn, but off the
    // canvas, and its extension is dropped because it meets neither edge, so no ink is expected.
    const Case cases[] = {
        {"a level-only mode with a slope draws nothing", 5, {10, 50}, {20, 40}, false},
        {"one x has no slope", 3, {30, 20}, {30, 60}, true},
        {"a level line above the plot meets no edge", 3, {10, -10}, {20, -10}, false},
        {"no extension", 0, {10, 50}, {20, 40}, true},
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
        Record(2).param3 = static_cast<BYTE>(c.mode);
        POINT p1 = c.p1, p2 = c.p2;
        EXPECT_EQ(-1, Draw(&p1, &p2)) << c.what;
        // An extension to the left would move p1 to x 0, and one to the right would change p2's y
        // on a sloped line. Both staying put shows that the points were not written.
        EXPECT_EQ(c.p1.x, p1.x) << c.what;
        EXPECT_EQ(c.p2.y, p2.y) << c.what;
        EXPECT_EQ(c.drawn, !canvas.InkBox().IsRectEmpty()) << c.what;
    }
}

TEST_F(FormulaDrawingTest, ATextBreaksAtBackslashN) {
    // The doubled backslash puts a real backslash and the letter n into the text, the pair at
    // which TextLines cuts.
    Record(3).SetText("a\\nbb");
    POINT p1{50, 20}, p2{50, 20};
    Draw(&p1, &p2);
    // The second line starts one pixel below the first one's height, so the two give two runs of
    // rows.
    EXPECT_EQ(2u, InkRuns().size()) << canvas.Ink(CRect(30, 15, 70, 60));
    // A new record has no text, and the text drawing returns before it touches the canvas.
    Record(3);
    canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
    Draw(&p1, &p2);
    EXPECT_TRUE(canvas.InkBox().IsRectEmpty()) << "no text, nothing";
}

TEST_F(FormulaDrawingTest, APlacedTextStaysInsideThePlot) {
    ValueAttachment& text = Record(23);
    text.SetText("wide text");
    // 500 lies far outside the plot and is first held to its right edge at 100. Centred there,
    // half of the text would stick out, so the start is then moved left by the whole width.
    text.AllocSeries(1)[0] = FormulaValue(500.0);
    text.number = 10;
    // The points stay at zero on purpose: a placed text takes its position from the record.
    POINT p1{}, p2{};
    Draw(&p1, &p2);
    const CRect ink = canvas.InkBox();
    ASSERT_FALSE(ink.IsRectEmpty());
    EXPECT_LE(ink.right, 100) << "kept inside the right edge";
    // Shows that the text went to the right side, as it would have asked for, and did not fall
    // back to the left edge.
    EXPECT_GT(ink.left, 40);
}

TEST_F(FormulaDrawingTest, AStickWidensWithItsWidthUpToTheLimit) {
    struct Case {
        int width;
        int leastColumns;
        int mostColumns;
    };
    // Width 0 is a single line. Width 10 reaches 4 pixels to either side of x 50, 8 columns in
    // all. Width 1000 is held to the limit, reaches 151 pixels to either side and so fills all 100
    // columns of the canvas.
    const Case cases[] = {{0, 1, 1}, {10, 8, 10}, {1000, 100, 100}};
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
        ValueAttachment& stick = Record(5);
        // For 1000 the byte holds 232, which has no effect because the series added below is read
        // first. It must not come out as 255, which would choose the whole body width.
        stick.param1 = static_cast<BYTE>(c.width);
        if (c.width > 255)
            stick.AllocSeries(1)[0] = FormulaValue(static_cast<double>(c.width));
        // The first point is the lower one, so the expected top of 20 also shows that the stick
        // sorts its two heights.
        POINT p1{50, 80}, p2{50, 20};
        Draw(&p1, &p2);
        const CRect ink = canvas.InkBox();
        EXPECT_GE(ink.Width(), c.leastColumns) << c.width;
        EXPECT_LE(ink.Width(), c.mostColumns) << c.width;
        EXPECT_EQ(20, ink.top) << c.width;
    }
}

TEST_F(FormulaDrawingTest, APolylineStepsFromItsFirstPointAndAVerticalLineSpansThePlot) {
    // A param1 other than 0 makes this the start of a polyline.
    Record(4).param1 = 1;
    POINT start{10, 80}, unused{};
    Draw(&start, &unused);
    EXPECT_TRUE(canvas.InkBox().IsRectEmpty()) << "the first point only moves";
    // The new record has param1 0 and draws from where the first call left the canvas's position,
    // (10, 80). Anything that moved the position in between would break the expected step.
    Record(4);
    POINT next{50, 80};
    Draw(&next, &unused);
    EXPECT_TRUE(Inked(30, 80)) << "the step to the next point";
    canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
    Record(17);
    POINT at{70, 40};
    Draw(&at, &unused);
    const CRect ink = canvas.InkBox();
    // The line is one column wide. LineTo leaves its end point out, so the ink ends just above the
    // plot's bottom, which matches the rectangle's exclusive edge.
    EXPECT_EQ(CRect(70, graphics.GetChartRect().top, 71, graphics.GetChartRect().bottom), ink);
}

TEST_F(FormulaDrawingTest, TheAlarmSoundsOnceForThreePaints) {
    platform::testing::WriteTestFile("Setting\\AlarmSound.wav", "RIFF");
    // Counted beforehand because the backend may already hold sounds from elsewhere in the same
    // run; the test then expects exactly one more.
    const size_t before = platform::testing::Headless()->Sounds().size();
    for (int paint = 0; paint < 3; ++paint) {
        // Each paint gets a new record, so what keeps the sound from repeating has to be the
        // drawing object's own flag.
        Record(12);
        POINT p1{50, 50}, p2{50, 50};
        Draw(&p1, &p2);
    }
    const auto sounds = platform::testing::Headless()->Sounds();
    ASSERT_EQ(before + 1, sounds.size());
    EXPECT_NE(std::string::npos, sounds.back().path.find("AlarmSound.wav"));
}

TEST_F(FormulaDrawingTest, PicturesNamedOutsideTheProgramFolderAreRefused) {
    {
        // The list must be there for this part: without it the picture drawing returns before it
        // looks at the name, and the refusal would not be tried. It is confined to the block so
        // that the last case runs without it.
        ScopedChartIcons icons;
        icons.FillNumbered(134);
        // The names cover a leading slash, a drive's colon, two dots at the start and further
        // inside, a control character and the empty name.
        for (const char* name :
             {"/etc/passwd", "C:\\x.bmp", "..\\up.bmp", "pic\\..\\..\\x.bmp", "a\x01.bmp", ""}) {
            Record(1).SetText(name);
            POINT p1{50, 50}, p2{50, 50};
            EXPECT_EQ(-1, Draw(&p1, &p2)) << name;
        }
    }
    // With no text set the record asks for an icon, and now there is no list to take it from.
    Record(1);
    POINT p1{50, 50}, p2{50, 50};
    EXPECT_EQ(-1, Draw(&p1, &p2)) << "an icon without the shared image list";
    // The canvas was not cleared since the start, so this one check covers the refused names as
    // well as the icon.
    EXPECT_TRUE(canvas.InkBox().IsRectEmpty());
}

TEST_F(FormulaDrawingTest, IconsAreTakenFromTheSharedListByTheirNumber) {
    ScopedChartIcons icons;
    // The images run from 0 to 133 and carry their own number as the red part of their colour,
    // which lets the checks below read from a pixel which image was drawn.
    icons.FillNumbered(134);
    const struct {
        int param1;
        int image; // -1: nothing drawn
    } cases[] = {{1, 133}, {2, 132},  {16, 118},  {17, 118}, {100, 118},
                 {0, 106}, {-1, 107}, {-27, 133}, {-28, -1}};
    for (const auto& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
        // The drawing reads the byte back as signed, so -27 travels as 229 and arrives as -27. It
        // is lowered to -28 and gives 105 + 28 = 133, the last image, while -28 gives 134 and
        // draws nothing.
        Record(1).param1 = static_cast<BYTE>(static_cast<signed char>(c.param1));
        POINT p1{20, 20}, p2{50, 50};
        EXPECT_EQ(-1, Draw(&p1, &p2)) << c.param1;
        if (c.image < 0) {
            EXPECT_TRUE(canvas.InkBox().IsRectEmpty()) << c.param1;
            continue;
        }
        // Five pixels left of the point, its top on the point.
        EXPECT_EQ(CRect(45, 50, 61, 66), canvas.InkBox()) << c.param1;
        // The icon covers x 45 to 60 and y 50 to 65, so this probe is well inside it.
        EXPECT_EQ(RGB(c.image, 0, 0), canvas.At(50, 55)) << c.param1;
    }
    // The icon of an area drawing counts from 107 and sits at P1.
    canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
    // In this kind param3 chooses the icon form and param2 the image: 3 more than 107 is the 110
    // expected as the red value.
    ValueAttachment& area = Record(18);
    area.param3 = 1;
    area.param2 = 3;
    POINT p1{20, 20}, p2{50, 50};
    EXPECT_EQ(-1, Draw(&p1, &p2));
    EXPECT_EQ(CRect(20, 20, 36, 36), canvas.InkBox());
    EXPECT_EQ(RGB(110, 0, 0), canvas.At(25, 25));
}

} // namespace

TEST_F(FormulaDrawingTest, ASlopeLineRunsByItsSlopeMirroredOrBothWays) {
    struct Case {
        BYTE mode;
        bool right;
        bool left;
        bool marked;
    };
    // Mode 7 stands for the values without a meaning of their own, which draw like mode 0 but with
    // both ends marked.
    const Case cases[] = {
        {0, true, false, false}, {1, false, true, true}, {2, true, true, true}, {7, true, false, true}};
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
        ValueAttachment& slope = Record(8);
        slope.number = 1.0;
        slope.param3 = c.mode;
        // The gap mark is set inside x to show that it is taken off: with the bit left in, the
        // line would run far beyond x 60 and its slope would not end at y 60.
        POINT p1{40, 40}, p2{60 | kSpanBeforeGapMark, 40};
        EXPECT_EQ(-1, Draw(&p1, &p2));
        // Holds for the mirrored mode as well, because p2 is worked out before the mode is looked
        // at.
        EXPECT_EQ(60, p2.y) << "one pixel down per pixel right";
        // The line to the right goes from (40, 40) to (60, 60) and the mirrored one to (20, 60),
        // so the probes are the middle of each.
        EXPECT_EQ(c.right, Inked(50, 50)) << int(c.mode);
        EXPECT_EQ(c.left, Inked(30, 50)) << int(c.mode);
        // This pixel is up and to the right of the start, off both lines, so just the square can
        // reach it.
        EXPECT_EQ(c.marked, Inked(41, 39)) << "the start's square, mode " << int(c.mode);
    }
}

TEST_F(FormulaDrawingTest, ACandleTakesItsColoursByItsMode) {
    const COLORREF riseFill = RGB(200, 0, 0);
    const COLORREF fallFill = RGB(0, 0, 200);
    // The two fills are set to colours unlike each other and unlike the black ink, so that a
    // body's pixel tells which brush was used.
    FindChartColor("上涨填充(阳线)")->colour = riseFill;
    FindChartColor("下跌填充(阴线)")->colour = fallFill;
    // Slot 3 stands at x 50; open 40, high 80, low 20 on the plot's 0 .. 100.
    SlotPos slots[5] = {{20, 0}, {30, 1}, {40, 2}, {50, 3}, {60, 4}};
    struct Case {
        BYTE mode;
        double close;
        COLORREF shadow;
        COLORREF body;
    };
    // Mode 2 takes the chart's outlines and fills by direction. Mode 0 draws black outlines and
    // fills even the falling bar with the rising colour. Mode 1 is black throughout.
    const Case cases[] = {
        {2, 60, RGB(250, 100, 100), riseFill},
        {2, 30, RGB(100, 250, 100), fallFill},
        {0, 30, kDrawingInk, riseFill},
        {1, 60, kDrawingInk, kDrawingInk},
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
        ValueAttachment& candle = Record(11);
        candle.param1 = c.mode;
        FormulaValue* bar = candle.AllocSeries(3);
        // The record carries open, high and low in this order; the close is passed as the line's
        // value.
        bar[0] = FormulaValue(40.0);
        bar[1] = FormulaValue(80.0);
        bar[2] = FormulaValue(20.0);
        POINT p1{}, p2{};
        EXPECT_EQ(-1, graphics.DrawFormulaPoint(0, style, &p1, &p2, FormulaValue(c.close), record.get(),
                                                &index, 8, 10, slots, &l, &m, nullptr));
        const CRect ink = canvas.InkBox();
        EXPECT_EQ(20, ink.top) << "the high, mode " << int(c.mode);
        EXPECT_EQ(80, ink.bottom) << "the low, the line's end point left out";
        // Row 22 is just below the high at row 20 and above the body, which starts at row 40 at
        // the highest, so this pixel shows the shadow alone.
        EXPECT_EQ(c.shadow, canvas.dc.GetPixel(50, 22)) << "mode " << int(c.mode) << ", close " << c.close;
        // The middle of the body, between the open and the close.
        const int middle = 100 - static_cast<int>((40 + c.close) / 2);
        EXPECT_EQ(c.body, canvas.dc.GetPixel(50, middle)) << "mode " << int(c.mode) << ", close " << c.close;
    }
    ValueAttachment& short3 = Record(11);
    // One number too few: the candle needs three and returns before anything is drawn.
    short3.AllocSeries(2);
    canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
    POINT p1{}, p2{};
    EXPECT_EQ(-1, graphics.DrawFormulaPoint(0, style, &p1, &p2, FormulaValue(60.0), record.get(), &index, 8,
                                            10, slots, &l, &m, nullptr));
    EXPECT_TRUE(canvas.InkBox().IsRectEmpty()) << "without open, high and low nothing";
}

TEST_F(FormulaDrawingTest, SignalsBandsAndAreasDrawWhereTheirKindSays) {
    SlotPos slots[5] = {{20, 0}, {30, 1}, {40, 2}, {50, 3}, {60, 4}};
    // Spans columns 40 to 49 over the plot's full height, so the probe at x 45 is inside and the
    // one at x 30 is outside.
    CRect band(40, 0, 50, 100);
    struct Case {
        const char* what;
        BYTE kind;
        int param1;
        int param3;
        std::vector<double> values;
        POINT p1, p2, l, m;
        POINT probe;
        COLORREF expected; // kDrawingPaper: nothing there
    };
    const COLORREF green = RGB(0, 200, 0);
    // The signal kinds are expected in colours of their own although the selected pen is black.
    // Filled areas that name a colour carry it as a number in their first value. The slot segment
    // goes from 20 at slot 2 to 80 at slot 3, so its middle is expected at (45, 50).
    const Case cases[] = {
        {"a rising signal line", 6, 1, 0, {}, {20, 50}, {60, 50}, {}, {}, {40, 50}, RGB(255, 0, 0)},
        {"a level signal line", 6, 0, 0, {}, {20, 50}, {60, 50}, {}, {}, {40, 50}, RGB(0, 0, 255)},
        {"a trade signal not shown", 7, 0, 0, {}, {20, 50}, {60, 50}, {}, {}, {40, 50}, kDrawingPaper},
        {"a trade signal's line", 7, 1, 0, {}, {20, 50}, {60, 50}, {}, {}, {40, 50}, RGB(0xDB, 0xDB, 0)},
        {"a band's upper half", 16, 0, 0, {}, {20, 30}, {20, 70}, {60, 30}, {60, 70}, {40, 35}, kDrawingInk},
        {"a band's left half", 16, 0, 0, {}, {20, 30}, {20, 70}, {60, 30}, {60, 70}, {25, 50}, kDrawingInk},
        {"a hidden band", 16, 3, 0, {}, {20, 30}, {20, 70}, {60, 30}, {60, 70}, {40, 35}, kDrawingPaper},
        {"the area down to the bottom",
         18,
         1,
         2,
         {double(green)},
         {20, 40},
         {60, 40},
         {},
         {},
         {40, 70},
         green},
        {"the area up to the top", 18, 0, 2, {double(green)}, {20, 40}, {60, 40}, {}, {}, {40, 20}, green},
        {"the area between two lines",
         18,
         0,
         3,
         {},
         {20, 30},
         {60, 30},
         {20, 70},
         {60, 70},
         {40, 50},
         kDrawingInk},
        {"a column band", 21, 0, 0, {}, {}, {}, {}, {}, {45, 50}, kDrawingInk},
        {"left of a column band", 21, 0, 0, {}, {}, {}, {}, {}, {30, 50}, kDrawingPaper},
        {"a segment between two slots", 22, 0, 0, {20, 80}, {}, {}, {}, {}, {45, 50}, kDrawingInk},
        {"a slot segment without its start",
         22,
         0,
         0,
         {MissingValue, 80},
         {},
         {},
         {},
         {},
         {45, 50},
         kDrawingPaper},
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
        ValueAttachment& drawing = Record(c.kind);
        drawing.param1 = static_cast<BYTE>(c.param1);
        drawing.param3 = static_cast<BYTE>(c.param3);
        // A case without values leaves the record without a series, which is not the same as a
        // series of zeros.
        if (!c.values.empty()) {
            FormulaValue* values = drawing.AllocSeries(static_cast<int>(c.values.size()));
            for (size_t i = 0; i < c.values.size(); ++i)
                values[i] = FormulaValue(c.values[i]);
        }
        // Copies, because drawing may write through the pointers and the cases are constant.
        POINT p1 = c.p1, p2 = c.p2;
        l = c.l;
        m = c.m;
        EXPECT_EQ(-1, graphics.DrawFormulaPoint(0, style, &p1, &p2, FormulaValue(50.0), record.get(), &index,
                                                8, 10, slots, &l, &m, &band))
            << c.what;
        // The pixel's colour is compared instead of asking for any ink, since several kinds must
        // show a particular colour. Paper as the expected colour means that nothing was drawn
        // there.
        EXPECT_EQ(c.expected, canvas.dc.GetPixel(c.probe.x, c.probe.y)) << c.what;
    }
    Record(21).SetText("..\\up.bmp");
    // Two numbers are added besides the name, so the record has both a picture and values when it
    // is drawn.
    record->AllocSeries(2);
    canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
    POINT p1{}, p2{};
    graphics.DrawFormulaPoint(0, style, &p1, &p2, FormulaValue(50.0), record.get(), &index, 8, 10, slots, &l,
                              &m, &band);
    EXPECT_TRUE(canvas.InkBox().IsRectEmpty()) << "a picture from outside the program folder draws nothing";
}

TEST_F(FormulaDrawingTest, WholeLinePicturesDrawOnceAndTellTheWalkWhetherToStop) {
    SlotPos slots[6] = {{10, 0}, {20, 1}, {30, 2}, {40, 3}, {50, 4}, {60, 5}};
    struct Case {
        const char* what;
        BYTE kind;
        std::vector<double> line; // the line's values; the last element (or each, for bars) has the record
        double number;
        int param1;
        std::vector<double> series; // the record's own numbers
        // What DrawFormulaSeries returns. Several cases draw nothing and still answer 1, so the
        // answer and the probe are checked separately.
        int answer;
        POINT probe;
        COLORREF expected;
    };
    // Order bars: the plot's left half in thirds, the first bar 10 px wide a third in (x 16), a
    // third of the plot high for 10 against the largest 30 (its top at y 68).
    const COLORREF barColour = RGB(0, 0, 250);
    // The rays start from the first value, 50 at slot 0, which is pixel (10, 50). With a slope of
    // 1 the ray goes down 30 rows over 30 columns and passes (40, 80); without a slope it stays on
    // row 50. The order bars need six values here: with five they answer 0 and leave the canvas as
    // it was.
    const Case cases[] = {
        {"a row profile from the left", 9, {50, 50}, 10, 0, {10, 5}, 1, {20, 0}, kDrawingInk},
        {"a row profile's second row is half as long",
         9,
         {50, 50},
         10,
         0,
         {10, 5},
         1,
         {20, 1},
         kDrawingPaper},
        {"a row profile from the right", 9, {50, 50}, 10, 1, {10, 5}, 1, {90, 0}, kDrawingInk},
        {"a row profile without a maximum", 9, {50, 50}, 0, 0, {10, 5}, 1, {5, 0}, kDrawingPaper},
        {"a level ray", 10, {50, 50}, 0, 0, {}, 1, {80, 50}, kDrawingInk},
        {"a falling ray stops at the bottom", 10, {50, 50}, 1, 0, {}, 1, {40, 80}, kDrawingInk},
        {"no first value", 10, {MissingValue, 50}, 0, 0, {}, 1, {80, 50}, kDrawingPaper},
        {"a background",
         14,
         {50, 50},
         0,
         0,
         {double(RGB(0, 200, 0)), double(RGB(0, 200, 0)), 0},
         1,
         {50, 50},
         RGB(0, 200, 0)},
        {"a background with two numbers", 14, {50, 50}, 0, 0, {1, 2}, 0, {50, 50}, kDrawingPaper},
        {"order bars with five values",
         19,
         {10, 30, 0, 0, 20},
         double(barColour),
         0,
         {},
         0,
         {20, 70},
         kDrawingPaper},
        {"the small orders' first bar",
         19,
         {10, 30, 0, 0, 20, 20},
         double(barColour),
         0,
         {},
         1,
         {20, 70},
         barColour},
    };
    for (const Case& c : cases) {
        canvas.dc.FillSolidRect(0, 0, 100, 100, kDrawingPaper);
        std::vector<FormulaValue> line(c.line.begin(), c.line.end());
        for (size_t i = 0; i < line.size(); ++i) {
            // For every kind but the order bars the record goes on the last value alone: with two
            // values the first is skipped and the second gets it. The order bars have one on each
            // value.
            if (c.kind != 19 && i + 1 < line.size())
                continue;
            ValueAttachment* drawing = line[i].Attach(nullptr, TRUE);
            ASSERT_NE(nullptr, drawing);
            drawing->kind = c.kind;
            drawing->number = c.number;
            drawing->param1 = static_cast<BYTE>(c.param1);
            if (!c.series.empty()) {
                FormulaValue* numbers = drawing->AllocSeries(static_cast<int>(c.series.size()));
                for (size_t k = 0; k < c.series.size(); ++k)
                    numbers[k] = FormulaValue(c.series[k]);
            }
        }
        // The drawing starts at the line's last value, the one that has a record in all cases.
        int at = static_cast<int>(line.size()) - 1;
        EXPECT_EQ(c.answer, graphics.DrawFormulaSeries(0, style, slots, line.data(),
                                                       static_cast<int>(line.size()), &at, 8, nullptr))
            << c.what;
        EXPECT_EQ(c.expected, canvas.dc.GetPixel(c.probe.x, c.probe.y)) << c.what;
    }
}
