#pragma once
// The house style of quote values: a sign column against a reference value, a divisor and a number
// of decimals per field, large amounts in 万 and 亿, and a placeholder for zero.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>

// Room for every text these functions write; longer results are cut to fit.
constexpr size_t kFormattedValueSize = 64;
// Decimals beyond this many are not printed.
constexpr int kMostValueDecimals = 20;

enum ValueFormatFlags : short {
    kFormatNoPlus = 0x01,
    kFormatNoMinus = 0x02,
    kFormatPercent = 0x04,
    kFormatZeroBlank = 0x08,
    kFormatZeroDecimals = 0x10,
    kFormatZeroPercent = 0x20,
    kFormatUnsignedPlus = 0x40,
    kFormatAbsolute = 0x80,
};

CString GetZeroValueText();
// A divisor of 0 counts as 1; out receives at most outSize bytes with the terminator.
void FormatLongValue(int value, int reference, int divisor, short decimals, char* out, short flags,
                     size_t outSize = kFormattedValueSize);
void FormatDoubleValue(double value, int reference, int divisor, short decimals, char* out, short flags,
                       size_t outSize = kFormattedValueSize);
// The same texts as strings, for a cell or a line that takes them whole.
CString LongValueText(int value, int reference, int divisor, short decimals, short flags = 0);
CString DoubleValueText(double value, int reference, int divisor, short decimals, short flags = 0);
void FormatValueText(double value, int reference, int divisor, short decimals, char* out, short flags,
                     size_t outSize = kFormattedValueSize);
void FormatUnsignedValue(unsigned value, int reference, int divisor, short decimals, char* out, short flags,
                         size_t outSize = kFormattedValueSize);
