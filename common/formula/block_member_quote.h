#pragma once
// The members of one block as the block report hands them to the block statistics: the latest
// quote figures of each member, and the list that arrives as the payload of the call's first node.
#include "common/formula/expression_node.h"
#include "common/formula/host_records.h"
#include "platform/base/carray.h"

// The quote figures of one member the block statistics read, in record order.
struct BlockMemberQuote {
    CodeInfo code;
    // Prices in price units.
    LONG preClose;
    // 0 or less when the member has not traded.
    LONG lastPrice;
    DWORD volume;
    float amount;
    // Above 0 when volume is already in hands; otherwise it counts shares.
    LONG volumeUnitFlag;
};

// Pointers to the members' records, not owned; an entry may be null.
struct BlockMemberList : NodePayload {
    CArray<BlockMemberQuote*, BlockMemberQuote*> members;
};
