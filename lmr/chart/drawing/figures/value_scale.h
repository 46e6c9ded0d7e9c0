#pragma once
// The arithmetic of the value scales: power-of-ten marks and the rounded whole-number scale.
#include "platform/base/cstring.h"

// "x千" for 1000 and so on; "越界" for a divisor without a mark.
CString FormatExponent(int divisor);

struct IntegerScale {
    int step;
    int top;
};
// Whole-number labels from top down to 0 in `labels` steps: the step is top / labels + 1 raised to the
// next even number below 5, else to the next multiple of 5.
IntegerScale CalcIntegerScale(double top, int labels);
