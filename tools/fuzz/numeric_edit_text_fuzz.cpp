// Parses an arbitrary text as a numeric field would on a paste or a set text, under settings taken
// from the first bytes, and formats the result.
#include "common/controls/vq_numeric_edit.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    CVqNumericEdit edit;
    edit.SetDecimalPlaces(data[0] % 8);
    edit.SetMaxWholeDigits(static_cast<int>(data[1] % 12) - 1);
    edit.SetWholeDigitMode(data[2] & 1 ? CVqNumericEdit::kPadWholeDigits : CVqNumericEdit::kTrimWholeDigits);
    edit.SetNegativeFormat(data[2] >> 4 & 7);
    const std::string text(reinterpret_cast<const char*>(data + 3), size - 3);
    edit.SetValueText(text.c_str(), false);
    for (int pos = -1; pos <= edit.GetDisplayText().GetLength() + 1; ++pos)
        edit.ValueToDisplayPos(edit.DisplayToValuePos(pos));
    return 0;
}
