/*
 * Splits a request record into the requests it carries and passes them to a callback in order. The
 * pointers handed out point into the caller's record, so they are valid only as long as it is.
 */
#include "common/store/request_batch.h"

#include "platform/base/bounded_bytes.h"

#include <vector>

namespace {

constexpr int kBatchCountAt = 16;
constexpr int kBatchLengthsAt = 18;

} // namespace

bool ForEachRequest(const BYTE* record, int length, const std::function<void(const BYTE*, int)>& visit) {
    if (!record || length < 2)
        return false;
    const BoundedBytes bytes(record, static_cast<size_t>(length));
    if (bytes.Field<WORD>(0) != kBatchRequestType) {
        visit(record, length);
        return true;
    }
    if (length < kBatchLengthsAt)
        return false;
    const int count = bytes.Field<SHORT>(kBatchCountAt);
    if (count < 0 || kBatchLengthsAt + 2 * count > length)
        return false;
    std::vector<int> lengths(static_cast<size_t>(count));
    // Two members of 10 and 6 bytes give 18 + 4 + 16 = 38; bytes beyond the total are ignored.
    long total = kBatchLengthsAt + 2L * count;
    for (int i = 0; i < count; ++i) {
        lengths[static_cast<size_t>(i)] = bytes.Field<SHORT>(kBatchLengthsAt + 2 * static_cast<size_t>(i));
        if (lengths[static_cast<size_t>(i)] < 0)
            return false;
        total += lengths[static_cast<size_t>(i)];
    }
    // Checked before the first visit, so a bad batch is never half processed.
    if (total > length)
        return false;
    size_t offset = kBatchLengthsAt + 2 * static_cast<size_t>(count);
    for (int memberLength : lengths) {
        visit(record + offset, memberLength);
        offset += static_cast<size_t>(memberLength);
    }
    return true;
}
