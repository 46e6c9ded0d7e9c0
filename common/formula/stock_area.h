#pragma once
// One entry of a picking range: the name the user sees and the market word or block it stands for.
// The range lists of the control library hand these to the picking runs.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct StockArea {
    CString name;
    // A market word such as 0x1101, or what the range dialog stores.
    LONG code = 0;
};
