#pragma once
// Rounding to the nearest whole number with halves away from zero, as the quote panels show ratios
// and the chart figures place values: 2.5 gives 3, -2.5 gives -3.
double RoundHalfAway(double value);
