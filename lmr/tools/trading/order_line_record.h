#pragma once
// The order-line record an order-entry line fills and its instrument's ".rorovozi" file keeps, one
// record after another without a header. Little-endian; bytes not named are zero.
#include "platform/base/win_types.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct OrderLineRecord {
    BYTE instrumentHead[4];
    // The instrument record as the chart holds it, from its key on.
    WORD market;
    char code[6];
    BYTE instrumentRest[88];
    float price;
    int32_t kind;
    int32_t lineNumber;
    BYTE gap1[121];
    int32_t trailingCount;
    BYTE gap2[8];
    int32_t closeFlags;
    BYTE gap3[208];
    // "%hx.%s": the market word in hexadecimal, a point, the trading code.
    char key[256];
    int32_t direction;
    float stopLoss;
    float takeProfit;
    float trailingDrawback;
    int32_t closeBeforeTime;
    int32_t openFlags;
    BYTE openGap[132];
    int32_t openQuantity;
    BYTE openRest[2875];
    int32_t closeBlockFlags;
    BYTE closeGap[132];
    int32_t closeQuantity;
    BYTE closeRest[12054];
    char orderWindow[80];
    BYTE gap4[426];
    BYTE account[544];
    BYTE geometry[48];
    BYTE timeStamp[8];
    int32_t placed;
    char status[512];
};
#pragma pack(pop)
static_assert(sizeof(OrderLineRecord) == 17564);
static_assert(offsetof(OrderLineRecord, market) == 4 && offsetof(OrderLineRecord, price) == 100);
static_assert(offsetof(OrderLineRecord, trailingCount) == 233 &&
              offsetof(OrderLineRecord, closeFlags) == 245);
static_assert(offsetof(OrderLineRecord, key) == 457 && offsetof(OrderLineRecord, direction) == 713);
static_assert(offsetof(OrderLineRecord, closeBeforeTime) == 729 &&
              offsetof(OrderLineRecord, openQuantity) == 869);
static_assert(offsetof(OrderLineRecord, closeBlockFlags) == 3748 &&
              offsetof(OrderLineRecord, closeQuantity) == 3884);
static_assert(offsetof(OrderLineRecord, orderWindow) == 15942 && offsetof(OrderLineRecord, account) == 16448);
static_assert(offsetof(OrderLineRecord, placed) == 17048 && offsetof(OrderLineRecord, status) == 17052);

namespace order_line {
inline constexpr int32_t kOpenKind = 201;
inline constexpr int32_t kCloseKind = 202;
inline constexpr int32_t kOpenOrderFlag = 0x410000;
inline constexpr int32_t kCloseOrderFlag = 0x420000;
inline constexpr int32_t kCloseFlag = 0x80;
} // namespace order_line
