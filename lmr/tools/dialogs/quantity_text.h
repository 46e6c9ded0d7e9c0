#pragma once
// Volumes and amounts as the statistics show them: in 亿 and 万 (and 千亿 for amounts), the value
// given at a scale of 1 or, once a sum has been kept in thousands, 1000. The shown number, rounded
// to its two decimals and taken back to base units, goes to *rounded when asked for: sums of shown
// figures add those rather than the exact values.
#include "platform/base/cstring.h"

enum class QuantityStyle { Volume, Amount };
CString FormatQuantity(long long value, int scale, QuantityStyle style, double* rounded = nullptr);
// One number printed by a printf format.
CString PrintedNumber(const char* format, double value);
