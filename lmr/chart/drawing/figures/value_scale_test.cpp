/*
 * Checks the marks and the rounded scale against fixed values, including a divisor without a mark
 * and a label count of zero.
 */
#include "lmr/chart/drawing/figures/value_scale.h"

#include <gtest/gtest.h>

TEST(ValueScaleTest, ExponentMarks) {
    EXPECT_EQ(CString("x千"), FormatExponent(1000));
    EXPECT_EQ(CString("x10亿"), FormatExponent(1000000000));
    EXPECT_EQ(CString("越界"), FormatExponent(1));
}

TEST(ValueScaleTest, IntegerScaleRoundsTheStep) {
    // For {10, 4}, 10 / 4 floors to 2, plus 1 is 3, and the next even number gives step 4 and top
    // 16.
    struct Case {
        double top;
        int labels;
        int step;
        int axisTop;
    } cases[] = {{1234, 4, 310, 1240}, {10, 4, 4, 16}, {6, 4, 2, 8},
                 {19, 4, 5, 20},       {0, 4, 2, 8},   {5, 0, 0, 0}};
    for (const Case& c : cases) {
        const IntegerScale scale = CalcIntegerScale(c.top, c.labels);
        EXPECT_EQ(c.step, scale.step) << c.top;
        EXPECT_EQ(c.axisTop, scale.top) << c.top;
    }
    // Labels from the top: 1240, 930, 620, 310, 0.
    const IntegerScale scale = CalcIntegerScale(1234, 4);
    EXPECT_EQ(0, scale.top - 4 * scale.step);
}
