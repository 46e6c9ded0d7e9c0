#pragma once
// The block files a picking run leaves in the result folder: "条件选股.blk" always, and one named by
// the run when the run has a name that is a plain file name. Each is the integer 888 and the code
// of every picked instrument in the order they were reported.
#include "platform/base/carray.h"
#include "platform/base/cstring.h"

struct StockUserInfo;

constexpr char kPickResultBlock[] = "条件选股";

// A name with no folder separators, no "..", no control characters, at most 64 bytes.
bool IsPlainBlockName(const CString& name);
// Writes the files into the folder (ending in a backslash); a file that cannot be made is skipped.
// The number of files written.
int WritePickResultBlocks(const CString& folder, const CString& runName,
                          const CArray<StockUserInfo*, StockUserInfo*>& picked);
