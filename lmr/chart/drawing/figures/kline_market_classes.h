#pragma once
// The market classes (market word & 0xF000) whose bars and quotes the K-line pane treats apart.
#include "platform/base/win_types.h"

namespace kline_markets {

inline constexpr WORD kExchangeClass = 0x1000;
inline constexpr WORD kFuturesClass = 0x4000;
inline constexpr WORD kOuterClass = 0x5000;
inline constexpr WORD kForexClass = 0x8000;

inline WORD MarketClass(WORD market) {
    return static_cast<WORD>(market & 0xF000);
}

// A Shanghai or Shenzhen index: an exchange's kind 0 or 14.
inline bool IsStockIndexLike(WORD market) {
    const WORD kind = market & 0x0F;
    return MarketClass(market) == kExchangeClass && (market & 0x0F00) != 0 && (kind == 0 || kind == 14);
}

} // namespace kline_markets
