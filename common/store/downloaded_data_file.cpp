/*
 * Stores downloaded StockDay bytes in an instrument's local bar file, by replacing its content or
 * by merging on date. Both writers first refuse lengths that are not whole records, then ask
 * DataFilePath for the target, then change the content inside platform::RewriteFileLocked. An
 * empty path at any step means nothing was stored, and it is passed on to the caller.
 * MergeStockDays does the date work purely in memory.
 */
#include "common/store/downloaded_data_file.h"

#include "common/store/local_data_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <algorithm>
#include <cstring>

namespace {

// A download never carries more than this many bytes for one instrument; anything larger is not a
// bar file.
constexpr size_t kMaxDownloadedData = 0x7FFFFFFF;

// Zero needs its own test because 0 % sizeof(StockDay) is 0 and would pass as whole.
bool IsWholeRecords(size_t length) {
    return length > 0 && length % sizeof(StockDay) == 0 && length <= kMaxDownloadedData;
}

std::vector<StockDay> BarsOf(std::string_view bytes) {
    // The division drops a trailing partial record, so callers check the remainder first.
    std::vector<StockDay> bars(bytes.size() / sizeof(StockDay));
    if (!bars.empty())
        std::memcpy(bars.data(), bytes.data(), bars.size() * sizeof(StockDay));
    return bars;
}

// The view borrows the vector's memory, so it must be used before bars is changed or destroyed.
std::string_view BytesOf(const std::vector<StockDay>& bars) {
    return {reinterpret_cast<const char*>(bars.data()), bars.size() * sizeof(StockDay)};
}

// The type is checked before the cast to SHORT, so a large int cannot wrap into an accepted type.
CString DataFilePath(const CodeInfo& code, int dataType, const WORD* multiplier) {
    if (!IsDownloadedBarType(dataType))
        return CString();
    return BuildLocalPath(&code, static_cast<SHORT>(dataType), kPathStore, CString(), multiplier);
}

bool ReplaceFileWith(const CString& path, std::string_view data) {
    return platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                       [&](std::string& content) {
                                           content.assign(data);
                                           return true;
                                       });
}

} // namespace

// Both sets are expected in ascending date order, but only the two ends of received are compared.
bool MergeStockDays(const std::vector<StockDay>& existing, const std::vector<StockDay>& received,
                    std::vector<StockDay>& merged) {
    if (existing.empty() || received.empty() || received.back().date < received.front().date)
        return false;
    const DWORD first = received.front().date;
    const DWORD last = received.back().date;
    std::vector<StockDay> result;
    result.reserve(existing.size() + received.size());
    bool inserted = false;
    // With existing 1 to 5 and received 2, 4: bar 1 is kept, bar 2 triggers the block, bars 2, 3
    // and 4 are dropped (3 has no replacement), and 5 follows.
    for (const StockDay& bar : existing) {
        if (!inserted && bar.date >= first) {
            result.insert(result.end(), received.begin(), received.end());
            inserted = true;
        }
        if (bar.date < first || bar.date > last)
            result.push_back(bar);
    }
    if (!inserted)
        result.insert(result.end(), received.begin(), received.end());
    // Assigning only here lets merged be the same vector as one of the inputs.
    merged = std::move(result);
    return true;
}

bool IsDownloadedBarType(int dataType) {
    return dataType == kPeriodDay || dataType == kPeriodMinute5 || dataType == kPeriodMinute1;
}

CString WriteDownloadedDataFile(const CodeInfo& code, int dataType, WORD multiplier, std::string_view data) {
    if (!IsWholeRecords(data.size()))
        return CString();
    const CString path = DataFilePath(code, dataType, &multiplier);
    if (path.IsEmpty() || !ReplaceFileWith(path, data))
        return CString();
    return path;
}

CString MergeDownloadedDataFile(const CodeInfo& code, int dataType, std::string_view data) {
    if (!IsWholeRecords(data.size()))
        return CString();
    const CString path = DataFilePath(code, dataType, nullptr);
    if (path.IsEmpty())
        return CString();
    const ULONGLONG size = GetLocalFileSize(path);
    if (size % sizeof(StockDay) != 0)
        ::MoveFileEx(path, path + ".bad", MOVEFILE_REPLACE_EXISTING);
    const std::vector<StockDay> received = BarsOf(data);
    const bool opened = platform::RewriteFileLocked(
        platform::NativePath(static_cast<LPCSTR>(path)), [&](std::string& content) {
            if (content.empty()) {
                content.assign(data);
                return true;
            }
            std::vector<StockDay> merged;
            // The remainder is tested again on the bytes actually read, because the move above may
            // have failed and left the damaged file in place.
            if (content.size() % sizeof(StockDay) != 0 || !MergeStockDays(BarsOf(content), received, merged))
                return false;
            content.assign(BytesOf(merged));
            return true;
        });
    return opened ? path : CString();
}
