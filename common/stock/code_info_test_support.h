#pragma once
// Test support of instrument keys: the key of a market and a code text, as a test names an
// instrument.
#include "common/stock/code_info.h"

#include <cstring>

namespace stock_testing {

// The key of the market and at most six characters of the text; a shorter text leaves NUL bytes,
// not the blanks of the code tables' shorter codes.
inline CodeInfo Code(WORD market, const char* text) {
    CodeInfo code{};
    code.market = market;
    std::memcpy(code.code, text, strnlen(text, sizeof(code.code)));
    return code;
}

} // namespace stock_testing
