/*
 * Decodes a packed byte answer: a 20-byte head with the block count at offset 16, then blocks of a
 * 4-byte seat, a 4-byte item count and 12-byte items. Items are handed over as they are read, so
 * those before a bad count have already been visited when the walk stops.
 */
#include "lmr/grid/broker_queue_answer.h"

#include "platform/base/bounded_bytes.h"

#include <cstring>

namespace {

constexpr int kAnswerHead = 20;
constexpr int kBlockCountOffset = 16;
constexpr int kSeatBytes = 4;
constexpr int kItemBytes = 12;

} // namespace

void ForEachBrokerQueueItem(const BYTE* answer, int length,
                            const std::function<void(const std::string& seat, const BrokerQueueItem& item)>& visit) {
    if (answer == nullptr || length < kAnswerHead)
        return;
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    const int32_t blocks = bytes.Field<int32_t>(kBlockCountOffset);
    int at = kAnswerHead;
    for (int32_t block = 0; block < blocks; ++block) {
        if (length - at < kSeatBytes + 4)
            return;
        const std::string seat(reinterpret_cast<const char*>(answer + at), kSeatBytes);
        const int32_t items = bytes.Field<int32_t>(static_cast<size_t>(at + kSeatBytes));
        at += kSeatBytes + 4;
        // Dividing the bytes left avoids the overflow that items * 12 could cause; with 32 bytes
        // left, at most 2 items pass.
        if (items < 0 || items > (length - at) / kItemBytes)
            return;
        for (int32_t i = 0; i < items; ++i, at += kItemBytes) {
            BrokerQueueItem item;
            std::memcpy(&item.code, answer + at, sizeof item.code);
            item.buy = answer[at + 8] != 0;
            // Signed bytes: 0xFF gives -1.
            item.levels = static_cast<signed char>(answer[at + 9]);
            item.entries = static_cast<signed char>(answer[at + 10]);
            visit(seat, item);
        }
    }
}
