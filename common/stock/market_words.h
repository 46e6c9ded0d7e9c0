#pragma once
// Tests on the 16-bit market word of an instrument: bits 12-15 the class, 8-11 the exchange,
// 4-7 the group within it, 0-3 the kind.
#include "platform/base/win_types.h"

inline constexpr WORD MarketClassOf(WORD market) {
    return market & 0xF000;
}
inline constexpr WORD MarketOf(WORD market) {
    return market & 0xFFF0;
}
inline constexpr WORD MarketGroupOf(WORD market) {
    return market & 0xFF00;
}
inline constexpr WORD MarketBourseBits(WORD market) {
    return market & 0x0F00;
}
inline constexpr WORD MarketKindOf(WORD market) {
    return market & 0x000F;
}
// An exchange's kind 0 or 14 of class 0x1000: the kinds whose charts the pages show as an index's.
inline constexpr bool IsStockIndexCode(WORD market) {
    return MarketClassOf(market) == 0x1000 && MarketBourseBits(market) != 0 &&
           (MarketKindOf(market) == 0 || MarketKindOf(market) == 14);
}
// The stock kinds the simulated-trading program trades: an exchange's A shares or its kind 14.
inline constexpr bool IsRorovoziStockKind(WORD market) {
    return IsStockIndexCode(market);
}
