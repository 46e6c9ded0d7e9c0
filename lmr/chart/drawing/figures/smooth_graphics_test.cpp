/*
 * Runs the whole set of drawing calls on a target from each constructor and checks that the
 * answers stay null or 0.
 */
#include "lmr/chart/drawing/figures/smooth_graphics.h"

#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

TEST(SmoothGraphics, EveryOperationAnswersNothingWhateverIsSelected) {
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 255, 0));
    // The calls without a result are covered just by returning. Each target is made with new and
    // deleted at the end of its round.
    for (CSmoothGraphics* sink : {new CSmoothGraphics, new CSmoothGraphics(&pen)}) {
        EXPECT_EQ(sink->SelectPen(&pen), nullptr);
        EXPECT_EQ(sink->SelectBrush(&brush), nullptr);
        // A second selection still finds no earlier pen or brush: the sink keeps nothing.
        EXPECT_EQ(sink->SelectPen(&pen), nullptr);
        EXPECT_EQ(sink->SelectBrush(nullptr), nullptr);
        sink->MoveTo(1, 2);
        EXPECT_EQ(sink->LineTo(30, 40, 0), 0);
        EXPECT_EQ(sink->LineTo(50, 60, 1), 0);
        sink->EndPolyline();
        sink->DrawLine(0, 0, 10, 10);
        delete sink;
    }
}
