#pragma once
// Writing a block back in the order a report table shows it.
#include "platform/base/cstring.h"
#include "platform/base/carray.h"

#include <vector>

struct StockUserInfo;

// The block in the list's order. A table lists only instruments the code tables know, so codes of
// markets not loaded now stay in the file, after the listed ones; the removed instruments go. One
// write through a temporary file, so the block is never left empty half-way.
void RewriteBlockInListOrder(const CString& name, const CArray<StockUserInfo*, StockUserInfo*>& list,
                             const std::vector<const StockUserInfo*>& removed = {});
