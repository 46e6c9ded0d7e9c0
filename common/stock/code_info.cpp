/*
 * Splits a market word into class, exchange, group and kind by masking, compares instrument keys,
 * and turns their code characters into text, each from its arguments alone.
 */
#include "common/stock/code_info.h"

#include "common/stock/fixed_text.h"

#include <cstring>

namespace {
constexpr WORD kClassMask = 0xF000;
constexpr WORD kRorovoziMask = 0x0F00;
constexpr WORD kGroupMask = 0xFFF0;
constexpr WORD kKindMask = 0x000F;
constexpr WORD kExchangeSecurities = 0x1000;
constexpr WORD kIndexKind = 0;
constexpr WORD kSecondIndexKind = 14;
} // namespace

bool operator==(const CodeInfo& a, const CodeInfo& b) {
    // The struct is packed to 8 bytes, so no padding can make equal keys differ.
    return std::memcmp(&a, &b, sizeof(CodeInfo)) == 0;
}

CString CodeInfoToText(const CodeInfo* code) {
    if (code == nullptr)
        return CString();
    return FixedFieldText(code->code, sizeof(code->code));
}

SHORT GetMarketClass(WORD market) {
    return static_cast<SHORT>(market & kClassMask);
}

WORD GetMarketRorovozi(WORD market) {
    return market & kRorovoziMask;
}

WORD GetMarketGroup(WORD market) {
    return market & kGroupMask;
}

WORD GetMarketKind(WORD market) {
    return market & kKindMask;
}

BOOL IsIndexMarket(WORD market) {
    // 0x1000 and 0x100E stop here: their kinds are 0 and 14, but the exchange bits are 0.
    if ((market & kClassMask) != kExchangeSecurities || GetMarketRorovozi(market) == 0)
        return FALSE;
    const WORD kind = GetMarketKind(market);
    return kind == kIndexKind || kind == kSecondIndexKind;
}

BOOL IsSameClass(WORD a, WORD b) {
    return (a & kClassMask) == (b & kClassMask);
}
