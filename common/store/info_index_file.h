#pragma once
// The information index of one stock: "Memo\<code>\<code>.idx", a plain sequence of 335-byte records
// whose fields belong to the K-line chart pane that reads them.
#include "platform/base/coll_types.h"
#include "platform/base/win_types.h"

struct CodeInfo;

#pragma pack(push, 1)
struct ZovInfoIndex {
    BYTE bytes[335];

    // Zero, with the last byte of the two 31-byte sub-records at 133 and 164 set to 255.
    ZovInfoIndex();
};
#pragma pack(pop)
static_assert(sizeof(ZovInfoIndex) == 335);

using ZovInfoIndexArray = CArray<ZovInfoIndex*, ZovInfoIndex*>;

// Refills the array (its records are owned and freed here) with the whole records of the stock's file
// and returns its size; 0 for an empty or unusable code text.
int LoadInfoIndexFile(const CodeInfo* code, ZovInfoIndexArray& records);
