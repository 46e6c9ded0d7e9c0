// Parallel lines and price channels drawn with three presses on the K-line figure: where the
// parallel and the mirror fall, how keys and handles move them and what their sheet edits.
#include "lmr/chart/drawing/lines/draw_line/draw_line_channel.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_level_test_support.h"

#include "lmr/tables/command_ids.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/input_api.h"

#include <cstring>

using line_testing::LevelToolTest;

namespace {

using ChannelToolTest = LevelToolTest;

// C lies halfway between AB and the mirror, so the shift expected of part 4 is twice that of part
// 3. The level pair checks the vertical shift and the upright pair the sideways one, which
// GetSegment computes in separate branches.
TEST_F(ChannelToolTest, TheParallelRunsThroughCAndTheMirrorAsFarBeyondIt) {
    struct Case {
        const char* what;
        POINT a, b, c;
        // Part 3 and part 4 as a shift of AB.
        int dx3, dy3, dx4, dy4;
    } cases[] = {
        {"level AB, C 30 below", At(Bar(30), PriceAt(0.6)), At(Bar(60), PriceAt(0.6)),
         POINT{At(Bar(45), 0).x, At(Bar(30), PriceAt(0.6)).y + 30}, 0, 30, 0, 60},
        {"upright AB, C 30 right", At(Bar(40), PriceAt(0.3)), At(Bar(40), PriceAt(0.6)),
         At(Bar(46), PriceAt(0.5)), 30, 0, 60, 0},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        host->DeleteAllLines();
        CDrawLine* line = DrawThree(CDrawLParallelChanneLine::kToolId, t.a, t.b, t.c);
        ASSERT_NE(line, nullptr);
        // Three presses must leave a single line and not one for each press.
        ASSERT_EQ(host->lines.size(), 1u);
        const CMathBreakLine ab = line->GetSegment(1), through = line->GetSegment(3),
                             mirror = line->GetSegment(4);
        ASSERT_FALSE(through.IsEmpty());
        ASSERT_FALSE(mirror.IsEmpty());
        // Each end is compared with AB's own end plus the shift, with one pixel allowed for
        // rounding.
        for (const auto& [piece, dx, dy] :
             {std::tuple{through, t.dx3, t.dy3}, std::tuple{mirror, t.dx4, t.dy4}}) {
            EXPECT_NEAR(piece.ends.left, ab.ends.left + dx, 1);
            EXPECT_NEAR(piece.ends.top, ab.ends.top + dy, 1);
            EXPECT_NEAR(piece.ends.right, ab.ends.right + dx, 1);
            EXPECT_NEAR(piece.ends.bottom, ab.ends.bottom + dy, 1);
        }
        host->selLine = nullptr;
        Paint();
        // Samples the middle of the mirror, so the line has to be painted as well as computed.
        EXPECT_TRUE(ColourNear(
            POINT{(mirror.ends.left + mirror.ends.right) / 2, (mirror.ends.top + mirror.ends.bottom) / 2},
            RGB(255, 0, 0)));
    }
}

// Covers two ways of moving the points. The key moves B and C by one bar, from 60 to 61 and from
// 45 to 46, and leaves A alone, while a handle drag that leaves the data area is refused.
TEST_F(ChannelToolTest, CtrlRightMovesBAndCWhileHandlesStayInsideTheData) {
    const POINT a = At(Bar(30), PriceAt(0.6)), b = At(Bar(60), PriceAt(0.7)), c = At(Bar(45), PriceAt(0.4));
    CDrawLine* line = DrawThree(CDrawLParallelLine::kToolId, a, b, c);
    ASSERT_NE(line, nullptr);
    Paint();
    const DrawLineAnchors before = line->anchors;
    const CDoublePoint third = line->thirdPoint;
    EXPECT_EQ(WithCtrlHeld([&] { return host->OnKeyDown(VK_RIGHT, 1, 0, &lineView); }), 1);
    EXPECT_EQ(line->anchors.first.x, before.first.x) << "A stays";
    EXPECT_EQ(line->anchors.second.x, BarTime(Bar(61)));
    EXPECT_EQ(line->thirdPoint.x, BarTime(Bar(46)));
    // C moves in time only. Its price may differ by at most a hundredth of the figure's value
    // range.
    EXPECT_NEAR(line->thirdPoint.y, third.y, (figure.valueMax - figure.valueMin) / 100);

    Paint();
    // The reference is taken again here because the key has already moved the anchors.
    const DrawLineAnchors placed = line->anchors;
    const POINT first = At(Bar(30), line->anchors.first.y);
    ASSERT_EQ(Press(first), DrawLineHost::kTaken);
    // Without this check the test could pass for the wrong reason, since a press that missed A's
    // handle would leave A unmoved too.
    ASSERT_EQ(host->selHandle, 1);
    // Fifteen pixels right of the chart on A's own row, so only the horizontal position puts the
    // pointer outside.
    const POINT outside{host->GetChartRect().right + 15, first.y};
    DragTo(outside);
    Release(outside);
    EXPECT_EQ(line->anchors.first.x, placed.first.x) << "a handle dragged off the data does nothing";
    EXPECT_EQ(line->anchors.first.y, placed.first.y);
}

TEST_F(ChannelToolTest, SavingKeepsCsOwnPriceRatherThanThePriceOfItsPixel) {
    CDrawLine* line = DrawThree(CDrawLParallelChanneLine::kToolId, At(Bar(30), PriceAt(0.6)),
                                At(Bar(60), PriceAt(0.7)), At(Bar(45), PriceAt(0.4)));
    ASSERT_NE(line, nullptr);
    // A price midway between two neighbouring rows belongs to no pixel. If saving converted C to
    // the screen and back, the price of a row would be stored instead.
    const double between = (PriceOfRow(200) + PriceOfRow(201)) / 2;
    line->thirdPoint.y = between;
    Paint();
    line->SaveLines();
    host->DeleteAllLines();
    // This call brings the saved lines back after the delete, as the count of one below confirms.
    host->GetDrawLineFileName(nullptr, 0);
    ASSERT_EQ(host->lines.size(), 1u);
    // The comparison is exact, so the saved form must keep the full precision of the double.
    EXPECT_EQ(host->lines[0]->thirdPoint.y, between);
}

TEST_F(ChannelToolTest, TheSheetOffersTheOpenEndsAndClosedEndsKeepABBetweenItsAnchors) {
    const POINT a = At(Bar(30), PriceAt(0.6)), b = At(Bar(60), PriceAt(0.7)), c = At(Bar(45), PriceAt(0.4));
    CDrawLine* line = DrawThree(CDrawLParallelLine::kToolId, a, b, c);
    ASSERT_NE(line, nullptr);
    // Starting at -1 shows whether the sheet was opened at all, because real offers are 0 or 1.
    int offeredLeft = -1, offeredRight = -1;
    CString key;
    // Plays the user's part in the sheet: it records what was offered, clears both ends through
    // the pointers and returns the one result on which EditProperties applies them.
    lineView.levelSheet = [&](int* left, int* right, const LinePropertyTags& tags) {
        offeredLeft = *left;
        offeredRight = *right;
        for (const LinePropertyTag& tag : tags)
            if (tag.tag == LinePropertyTag::kTypeKey)
                key = static_cast<const char*>(tag.data);
        *left = 0;
        *right = 0;
        return kLineSheetOk;
    };
    // Earlier commands are dropped so that the check below sees only those sent by the edit,
    // exactly one save.
    frameWindow.commands.clear();
    line->EditProperties(0, &lineView);
    EXPECT_EQ(offeredLeft, 1);
    EXPECT_EQ(offeredRight, 1);
    EXPECT_EQ(key, "prline");
    EXPECT_EQ(frameWindow.commands, std::vector<UINT>{kSaveLinesCommand});
    const CMathBreakLine ab = line->GetSegment(1), through = line->GetSegment(3);
    // With closed ends AB stops at the columns of its anchors. The smaller and the larger x are
    // taken so that the order of the ends does not matter.
    EXPECT_EQ(std::min(ab.ends.left, ab.ends.right), a.x);
    EXPECT_EQ(std::max(ab.ends.left, ab.ends.right), b.x);
    // AB is sloped here, and for such a line ParallelThrough opens both ends whatever the style
    // says, so the parallel still reaches both chart edges.
    const CRect chart = host->GetChartRect();
    EXPECT_EQ(std::min(through.ends.left, through.ends.right), chart.left)
        << "the parallel still crosses the chart";
    EXPECT_EQ(std::max(through.ends.left, through.ends.right), chart.right);
}

} // namespace
