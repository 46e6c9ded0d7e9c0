#include "common/store/request_batch.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kBatchCountAt = 16;
constexpr int kBatchLengthsAt = 18;

template <typename T> T ValueAt(const BYTE* record, size_t offset) {
    T value;
    std::memcpy(&value, record + offset, sizeof(value));
    return value;
}

} // namespace

bool ForEachRequest(const BYTE* record, int length, const std::function<void(const BYTE*, int)>& visit) {
    if (!record || length < 2)
        return false;
    if (ValueAt<WORD>(record, 0) != kBatchRequestType) {
        visit(record, length);
        return true;
    }
    if (length < kBatchLengthsAt)
        return false;
    const int count = ValueAt<SHORT>(record, kBatchCountAt);
    if (count < 0 || kBatchLengthsAt + 2 * count > length)
        return false;
    std::vector<int> lengths(static_cast<size_t>(count));
    long total = kBatchLengthsAt + 2L * count;
    for (int i = 0; i < count; ++i) {
        lengths[static_cast<size_t>(i)] =
            ValueAt<SHORT>(record, kBatchLengthsAt + 2 * static_cast<size_t>(i));
        if (lengths[static_cast<size_t>(i)] < 0)
            return false;
        total += lengths[static_cast<size_t>(i)];
    }
    if (total > length)
        return false;
    size_t offset = kBatchLengthsAt + 2 * static_cast<size_t>(count);
    for (int memberLength : lengths) {
        visit(record + offset, memberLength);
        offset += static_cast<size_t>(memberLength);
    }
    return true;
}
