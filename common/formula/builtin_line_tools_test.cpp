/*
 * Runs the line tools over bars whose closes serve as flags, so that conditions such as C=1 pick
 * the bars where a line starts, ends or has its third point. The plain forms are read back as the
 * values of the line, the drawing forms as the attachments that Segments collects. Expected
 * numbers follow from prices that the formulas give at the flagged bars.
 */
#include "common/formula/builtin_bars_fixture.h"
#include "common/formula/builtin_drawing.h"

using namespace formula_testing;

namespace {

// Flags in the closes: 1 marks condition 1, 2 condition 2, 3 condition 3; the prices are formulas of
// BARPOS (1 on the first bar).
class LineToolTest : public SeriesBuiltinTest {
protected:
    // Bars count from 0 and must be below n. Unmarked bars close at 0, which meets none of the
    // conditions, and a bar holds one mark, so a second one for the same bar would replace the
    // first.
    static std::unique_ptr<CUODataSource> Marks(int n, const std::vector<std::pair<int, int>>& marks) {
        std::vector<LONG> closes(static_cast<size_t>(n), 0);
        for (const auto& [bar, mark] : marks)
            closes[static_cast<size_t>(bar)] = mark;
        return Closes(closes);
    }
    struct Segment {
        int bar;
        int distance;
        double number;
        LONG extra;
        // The end value is compared exactly, without a tolerance, so the cases use prices and
        // ratios whose results a double holds exactly.
        bool operator==(const Segment&) const = default;
    };
    // The line attachments of line X: start bar, distance, value at the end, colour.
    static std::vector<Segment> Segments(const char* text, CUODataSource* source,
                                         std::vector<double>* values) {
        auto run = Calc(text, source);
        EXPECT_EQ(run->errors, 0) << text;
        std::vector<Segment> segments;
        for (INT_PTR l = 0; l < run->lines.GetSize(); ++l) {
            const CLineProperty* line = run->lines[l];
            if (line->name != "X")
                continue;
            EXPECT_TRUE(line->TestDrawFlag(CalcDrawResult)) << text;
            for (int i = 0; i < line->count; ++i)
                if (const ValueAttachment* a = line->series[i].attachment) {
                    EXPECT_EQ(a->kind, AttachLine);
                    EXPECT_EQ(a->param3, 8);
                    // The distance is split over two fields, the second counting 256s: 20 is read
                    // from 20 and 0, while 300 would be 44 and 1.
                    segments.push_back({i, a->param1 + 256 * a->param2, a->number, a->extra});
                }
            if (values)
                *values = Values(line->series, line->count);
        }
        return segments;
    }
};

TEST_F(LineToolTest, PlainFormsWriteEachLineUpToTheNextStart) {
    // Bar 30 is a second start with no condition 2 after it, so it ends the first line but gets
    // none of its own.
    auto source = Marks(40, {{10, 1}, {20, 2}, {30, 1}, {35, 3}});
    const std::vector<double> horizontal = Eval("X:HORIZONTALLINE(C=1,BARPOS)", source.get());
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(horizontal[i], i >= 10 && i < 30 ? 11 : M)
            << "bar " << i << ": nothing after the last start";

    // Price 1 is 10 at bar 10, price 2 is 20 at bar 20: slope 1.
    const char* prices = "C=1,IF(C=1,10,0),C=2,IF(C=2,20,0)";
    const std::vector<double> trend = Eval(std::string("X:TRENDLINES(") + prices + ")", source.get());
    EXPECT_EQ(trend[10], 10);
    EXPECT_EQ(trend[25], 25) << "extended past the end point";
    EXPECT_EQ(trend[29], 29);
    EXPECT_EQ(trend[30], M);
    struct RatioCase {
        const char* function;
        const char* ratio;
        double at15;
    };
    // Bar 15 lies halfway between the points. Ratio 0.5 aims the angle line at 15 on bar 20, hence
    // 12.5 here. Ratios are clamped to 0 to 1, so 2 acts as 1 and gives 15, and -1 acts as 0 and
    // stays at 10. The golden line is level: 20 - 10 * 0.618 = 13.82.
    for (const RatioCase& c : std::vector<RatioCase>{{"ANGLELINE", "0.5", 12.5},
                                                     {"ANGLELINE", "2", 15},
                                                     {"ANGLELINE", "-1", 10},
                                                     {"GOLDENLINE", "0.618", 13.82},
                                                     {"GOLDENLINE", "0", 20},
                                                     {"GOLDENLINE", "1", 10}}) {
        const std::string text = std::string("X:") + c.function + "(" + prices + "," + c.ratio + ")";
        const std::vector<double> line = Eval(text, source.get());
        EXPECT_NEAR(line[15], c.at15, 1e-9) << text;
        EXPECT_EQ(line[9], M) << text;
    }
    // A = 10, B = 15, W = 12, ratio 1: 17 from bar 10 up to the next start after the third point.
    auto wave = Marks(12, {{1, 1}, {3, 2}, {5, 3}, {8, 1}});
    const std::vector<double> ruler =
        Eval("X:WAVERULER(C=1,IF(C=1,10,0),C=2,IF(C=2,15,0),C=3,IF(C=3,12,0),1)", wave.get());
    EXPECT_EQ(ruler, (std::vector<double>{M, 17, 17, 17, 17, 17, 17, 17, M, M, M, M}));
}

TEST_F(LineToolTest, DrawingFormsMarkOneSegmentPerLine) {
    auto source = Marks(40, {{10, 1}, {20, 2}, {30, 1}});
    std::vector<double> values;
    // Unlike the plain form, the last start is drawn too: from bar 30 to the last bar, 39, at a
    // distance of 9.
    EXPECT_EQ(Segments("X:DRAWHORIZONTALLINE(C=1,BARPOS,255);", source.get(), &values),
              (std::vector<Segment>{{10, 20, 11, 255}, {30, 9, 31, 255}}));
    EXPECT_EQ(values[10], 11);
    // Only start bars carry a value; the stretch between them exists only in the attachment.
    EXPECT_EQ(values[11], M);

    const char* prices = "C=1,IF(C=1,10,0),C=2,IF(C=2,20,0)";
    // The first segment reaches bar 30 at 10 + 1 * 20 = 30. The attachment is made before the end
    // point is looked for, so the start at bar 30 keeps one with its distance, number and colour
    // unset.
    EXPECT_EQ(Segments((std::string("X:DRAWTRENDLINE(") + prices + ",7);").c_str(), source.get(), nullptr),
              (std::vector<Segment>{{10, 20, 30, 7}, {30, 0, 0, MissingValue}}))
        << "the second start has no end point";
    EXPECT_EQ(
        Segments((std::string("X:DRAWGOLDENLINE(") + prices + ",0.5,7);").c_str(), source.get(), &values),
        (std::vector<Segment>{{10, 20, 15, 7}, {30, 0, 0, MissingValue}}));
    EXPECT_EQ(values[10], 15);
    EXPECT_EQ(values[30], 0) << "no end point: the start holds 0";

    // The last segment: angle and golden lines need condition 2 at the last bar.
    auto open = Marks(10, {{2, 1}, {4, 2}});
    const char* late = "C=1,IF(C=1,10,0),C=2,IF(C=2,20,0)";
    // Condition 2 does not hold at bar 9, so the loop stops before it sets a distance.
    EXPECT_TRUE(Segments((std::string("X:DRAWANGLELINE(") + late + ",1,7);").c_str(), open.get(), nullptr)[0]
                    .distance == 0);
    // A trend line has no such condition: slope (20 - 10) / 2 = 5, and 10 + 5 * 7 = 45 at bar 9.
    EXPECT_EQ(Segments((std::string("X:DRAWTRENDLINE(") + late + ",7);").c_str(), open.get(), nullptr),
              (std::vector<Segment>{{2, 7, 45, 7}}));
    // The mark at bar 9 only permits the last segment. The end point is still bar 4, the first
    // match after the start, so the line rises 2.5 a bar to 27.5.
    auto ending = Marks(10, {{2, 1}, {4, 2}, {9, 2}});
    EXPECT_EQ(Segments((std::string("X:DRAWANGLELINE(") + late + ",0.5,7);").c_str(), ending.get(), nullptr),
              (std::vector<Segment>{{2, 7, 27.5, 7}}));

    auto wave = Marks(12, {{1, 1}, {3, 2}, {5, 3}, {8, 1}});
    // The next start is looked for after the third point at bar 5 and found at bar 8, a distance
    // of 7.
    EXPECT_EQ(Segments("X:DRAWWAVERULER(C=1,IF(C=1,10,0),C=2,IF(C=2,15,0),C=3,IF(C=3,12,0),1,9);", wave.get(),
                       &values),
              (std::vector<Segment>{{1, 7, 17, 9}, {8, 0, 0, MissingValue}}));
    EXPECT_EQ(values[1], 17);

    auto last = Marks(6, {{5, 1}});
    EXPECT_TRUE(Segments("X:DRAWHORIZONTALLINE(C=1,BARPOS,1);", last.get(), nullptr).empty())
        << "the last bar starts nothing";
}

TEST_F(LineToolTest, SingleValuesWhereSeriesBelongGiveNothing) {
    auto source = Marks(5, {{1, 1}});
    // The condition 1 would hold on every bar, but it is a plain number, and the tools refuse the
    // call before any line is written.
    ExpectCases(source.get(), {
                                  {"HORIZONTALLINE(1,C)", {M, M, M, M, M}},
                                  {"TRENDLINES(C=1,C,1,C)", {M, M, M, M, M}},
                              });
}

} // namespace
