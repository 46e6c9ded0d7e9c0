/*
 * Pins down the defaults of a fresh drawing state, the mapping from colour numbers to colour and
 * pen mode, and the clamping of widths and zoom factors. Each test builds its own state, so they
 * do not depend on their order.
 */
#include "inkpane/drawing_state.h"

#include <gtest/gtest.h>

namespace inkpane {
namespace {

TEST(InkpaneDrawingState, StartsWithPenRedMarkerAndNoSelection) {
    DrawingState state;
    EXPECT_EQ(state.Modus, kStift);
    EXPECT_EQ(state.Sdicke, 13);
    EXPECT_EQ(state.Scol, 0x0000FFu);
    EXPECT_EQ(state.Smode, PenMode::Mask);
    EXPECT_FLOAT_EQ(state.ZoomFak, 2);
    EXPECT_FALSE(state.AuswahlbereichAktiv());
}

TEST(InkpaneDrawingState, ColourNumbersSetColourAndPenMode) {
    const struct {
        int number;
        COLORREF colour;
        PenMode mode;
    } cases[] = {
        {2, 0x00FFFF, PenMode::Mask},  {4, 0xFF0000, PenMode::Mask},  {11, 0x0000FF, PenMode::Copy},
        {16, 0x000000, PenMode::Copy}, {21, 0x8080FF, PenMode::Copy}, {30, 0x333333, PenMode::Copy},
    };
    // A fresh state for each case keeps a value left by the case before from hiding a missed
    // assignment.
    for (const auto& c : cases) {
        DrawingState state;
        ASSERT_TRUE(state.FarbeWaehlen(c.number)) << c.number;
        EXPECT_EQ(state.Scol, c.colour) << c.number;
        EXPECT_EQ(state.Smode, c.mode) << c.number;
        EXPECT_EQ(state.FarbMode, c.number);
    }
    DrawingState picked;
    picked.FarbeWaehlen(0, 0x123456);
    EXPECT_EQ(picked.Scol, 0x123456u);
    EXPECT_EQ(picked.Smode, PenMode::Copy);
    // 5 and 31 lie just past a valid range; the colour number must still be 0 from the accepted
    // call above.
    EXPECT_FALSE(picked.FarbeWaehlen(5));
    EXPECT_FALSE(picked.FarbeWaehlen(31));
    EXPECT_EQ(picked.FarbMode, 0);
}

TEST(InkpaneDrawingState, WidthsZoomFactorsAndTextSizes) {
    DrawingState state;
    const int widths[] = {3, 7, 13, 21};
    // Width 3 gives 5.54, rounded to 6, plus 3 is 9; width 21 gives 38.77, so 39.
    const int textSizes[] = {9, 16, 24, 39};
    for (int n = 1; n <= 4; ++n) {
        state.DickeWaehlen(n);
        EXPECT_EQ(state.Sdicke, widths[n - 1]);
        EXPECT_EQ(TextGroesse(state.Sdicke), textSizes[n - 1]);
    }
    // 9 is pulled down to the last width, and below, zoom index 0 is pulled up to 1.
    state.DickeWaehlen(9);
    EXPECT_EQ(state.StiftdickeMode, 4);
    state.ZoomfaktorSetzen(7);
    EXPECT_FLOAT_EQ(state.ZoomFak, 8);
    state.ZoomfaktorSetzen(0);
    EXPECT_FLOAT_EQ(state.ZoomFak, 1);
}

} // namespace
} // namespace inkpane
