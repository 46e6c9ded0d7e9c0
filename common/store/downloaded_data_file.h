#pragma once
// The bars a data download brings, written into the instrument's local bar file: a whole file
// replaces what was there, a supplement is merged into it by date. Both replace the file through a
// new file renamed over it, so a reader never meets half a file; a file that holds no whole records
// is moved aside as ".bad" rather than overwritten unseen.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"

#include <string_view>
#include <vector>

// The received bars merged into the existing ones by the date of their first field: existing bars
// before or after the received range stay, those inside it give way to the whole received block,
// which goes before the first existing bar dated at or after its start, or at the end. False (and
// merged untouched) when either set is empty or the received block ends before it starts.
bool MergeStockDays(const std::vector<StockDay>& existing, const std::vector<StockDay>& received,
                    std::vector<StockDay>& merged);

// Whether a download answer's data type names a bar file of the store: day, 5-minute, 1-minute.
bool IsDownloadedBarType(int dataType);

// Replaces the instrument's bar file of the data type (the multiplier picks the period's folder)
// with the data. The path written, or empty when the type is not handled, the data is empty or not
// whole records, the code names no file, or the file cannot be written.
CString WriteDownloadedDataFile(const CodeInfo& code, int dataType, WORD multiplier, std::string_view data);
// Merges the data into the instrument's bar file of the data type, creating it when missing. The
// path, also when the merge cannot be made (the file then stays as it was); empty as above.
CString MergeDownloadedDataFile(const CodeInfo& code, int dataType, std::string_view data);
