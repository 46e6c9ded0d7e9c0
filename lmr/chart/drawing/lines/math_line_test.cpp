#include "lmr/chart/drawing/lines/math_line.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(MathLine, PointsSlopesAndCrossings) {
    const CMathLine half(0, 0, 10, 5);
    EXPECT_DOUBLE_EQ(half.slope, 0.5);
    int v = 0;
    ASSERT_TRUE(half.YAt(3, &v));
    EXPECT_EQ(v, 1) << "1.5 truncated";
    ASSERT_TRUE(half.XAt(5, &v));
    EXPECT_EQ(v, 10);

    const CMathLine upright(7, 0, 7, 9);
    EXPECT_EQ(upright.vertical, 1);
    EXPECT_FALSE(upright.YAt(3, &v));
    ASSERT_TRUE(upright.XAt(-400, &v));
    EXPECT_EQ(v, 7);
    EXPECT_FALSE(CMathLine(0, 4, 10, 4).XAt(1, &v)) << "a level line has no x for a y";

    POINT cross{};
    ASSERT_TRUE(upright.Intersect(half, &cross));
    EXPECT_EQ(cross.x, 7);
    EXPECT_EQ(cross.y, 3) << "3.5 truncated";
    EXPECT_FALSE(half.Intersect(CMathLine(0, 3, 10, 8), &cross)) << "parallel";
    EXPECT_FALSE(upright.Intersect(CMathLine(9, 0, 9, 1), &cross)) << "both vertical";
    EXPECT_EQ(CMathLine(0, 0, 0.5, TRUE).slope, 0.5);
}

TEST(MathLine, DistanceAndNearness) {
    struct Case {
        CMathLine line;
        POINT point;
        int distance;
        bool near;
    } cases[] = {
        {CMathLine(0, 4, 10, 4), {0, 10}, 6, false},
        {CMathLine(0, 4, 10, 4), {0, 9}, 5, true},
        {CMathLine(0, 4, 10, 4), {3, -1}, -5, true},
        {CMathLine(0, 0, 10, 10), {10, 0}, 7, false},
        {CMathLine(0, 0, 10, 10), {0, 10}, -7, false},
        {CMathLine(5, 0, 5, 10), {0, 3}, -5, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.line.Distance(c.point), c.distance) << c.point.x << "," << c.point.y;
        EXPECT_EQ(c.line.IsNear(c.point) != 0, c.near) << c.point.x << "," << c.point.y;
    }
}

TEST(MathLine, SpansAndClipsAcrossARectangle) {
    const RECT box{0, 0, 100, 100};
    CMathBreakLine piece;
    EXPECT_EQ(CMathLine(10, 10, 20, 60).ExtendToRect(box, &piece), 2);
    EXPECT_EQ(piece.ends.left, 0);
    EXPECT_EQ(piece.ends.top, -40) << "a steep line leaves the rectangle's top";
    EXPECT_EQ(piece.ends.bottom, 460);
    EXPECT_EQ(CMathLine(0, 200, 10, 200).ExtendToRect(box, &piece), 0) << "level line below the box";
    EXPECT_EQ(CMathLine(50, 0, 50, 10).ExtendToRect(box, &piece), 2);
    EXPECT_EQ(piece.ends.top, 0);
    EXPECT_EQ(piece.ends.bottom, 100);

    ASSERT_EQ(CMathLine(0, 0, 100, 100).ClipToRect(box, &piece), 2);
    EXPECT_EQ(piece.ends.left, 0);
    EXPECT_EQ(piece.ends.top, 0);
    EXPECT_EQ(piece.ends.right, 100);
    EXPECT_EQ(piece.ends.bottom, 100);
    EXPECT_EQ(CMathLine(0, 300, 10, 310).ClipToRect(box, &piece), 0);
}

TEST(MathLine, PiecesAreHitNearTheirLineInsideOneOfTheirRanges) {
    const CMathBreakLine piece(0, 0, 100, 0);
    struct Case {
        POINT point;
        bool hit;
    } cases[] = {{{50, 5}, true}, {{50, 6}, false}, {{150, 0}, true}, {{150, 3}, false}, {{-1, 2}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(piece.HitTest(c.point) != 0, c.hit) << c.point.x << "," << c.point.y;
    const CMathBreakLine upright(10, 0, 10, 50);
    EXPECT_TRUE(upright.HitTest(POINT{12, 20}));
    EXPECT_FALSE(upright.HitTest(POINT{10, 60})) << "on the line but past the piece's end";
    EXPECT_TRUE(CMathBreakLine().IsEmpty());
    EXPECT_FALSE(piece.IsEmpty());
}

TEST(MathLine, IntersectLinesRoundsAndTakesTheMidpointForParallels) {
    POINT p = IntersectLines({0, 0}, {10, 10}, {0, 10}, {10, 0});
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
    p = IntersectLines({0, 0}, {10, 0}, {20, 5}, {30, 5});
    EXPECT_EQ(p.x, 15) << "midpoint of B (10, 0) and C (20, 5)";
    EXPECT_EQ(p.y, 3) << "2.5 rounded away from zero";
    p = IntersectLines({0, 0}, {3, 1}, {0, 1}, {3, 0});
    EXPECT_EQ(p.x, 2) << "1.5 rounded away from zero";
    EXPECT_EQ(p.y, 1);
}

// Anchors far outside the chart (a line scrolled thousands of bars away) give sound values at the
// bounds instead of wrapped ones.
TEST(MathLine, FarAwayPointsSaturateInsteadOfWrapping) {
    const CMathLine steep(0, 0, 1, 2000000000);
    int y = 0;
    ASSERT_TRUE(steep.YAt(1000000, &y));
    EXPECT_EQ(y, INT_MAX);
    ASSERT_TRUE(steep.YAt(-1000000, &y));
    EXPECT_EQ(y, INT_MIN);
    const CMathLine diagonal(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_GT(diagonal.Distance(POINT{2000000000, -2000000000}), 2000000000) << "no 32-bit overflow of the squares";
    CMathBreakLine span;
    ASSERT_EQ(CMathLine(0, 0, 1, 1500000000).ExtendToRect(RECT{-10, 0, 10, 100}, &span), 2);
    EXPECT_EQ(span.ends.top, INT_MIN);
    EXPECT_EQ(span.ends.bottom, INT_MAX);
    EXPECT_EQ(SaturateToInt(0.0 / 0.0), 0);
}

} // namespace
