#pragma once
// The local bar files (.day, .week, .month, .nmn, ...): a plain sequence of 40-byte StockDay records
// in time order. A file whose size is not a multiple of 40 holds no data.
#include "common/stock/bar_records.h"
#include "platform/base/cstring.h"

#include <vector>

// The file's bars; false (and no bars) when it is missing, unreadable or not whole records.
bool ReadBarFile(const CString& path, std::vector<StockDay>& bars);
// Replaces the file with the bars; false on a file error.
bool WriteBarFile(const CString& path, const StockDay* bars, int count);
