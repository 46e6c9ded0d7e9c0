/*
 * Converts between CString and fixed-width fields, with the width and not a terminator as the
 * limit.
 */
#include "common/stock/fixed_text.h"

#include <algorithm>
#include <cstring>

CString FixedFieldText(const char* field, size_t width) {
    return CString(field, static_cast<int>(strnlen(field, width)));
}

void SetFixedFieldText(char* field, size_t width, const CString& text) {
    // Clearing the whole field first leaves no tail of a longer earlier text behind a shorter one.
    std::memset(field, 0, width);
    std::memcpy(field, static_cast<LPCSTR>(text), std::min(width, static_cast<size_t>(text.GetLength())));
}
