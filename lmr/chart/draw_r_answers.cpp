/*
 * Gets from an answer event to its packet, and from a quote list packet to the record of one
 * instrument. AnswerPacketOf filters the event, then FindQuoteItem walks the records, whose sizes
 * depend on their codes.
 */
#include "lmr/chart/draw_r_answers.h"

#include "common/stock/real_time_record.h"

#include <cstring>

namespace {

constexpr int kQuoteListHeadSize = 20;
constexpr int kQuoteListCountOffset = 16;

} // namespace

const BYTE* AnswerPacketOf(const void* event, int* length) {
    const auto* answer = static_cast<const ChartAnswerEvent*>(event);
    if (answer == nullptr || answer->kind != ChartAnswerEvent::kPacket || answer->packet == nullptr ||
        answer->length <= 0)
        return nullptr;
    *length = answer->length;
    return answer->packet;
}

// Returns the record's place in the list, or -1 when it is absent or the packet is cut short.
// *item points into the packet and is written only on a match.
int FindQuoteItem(const BYTE* packet, int length, const CodeInfo& code, const BYTE** item) {
    if (packet == nullptr || length < kQuoteListHeadSize)
        return -1;
    DWORD count = 0;
    std::memcpy(&count, packet + kQuoteListCountOffset, sizeof(count));
    long offset = kQuoteListHeadSize;
    for (DWORD i = 0; i < count; ++i) {
        if (offset + kQuoteEntryHeadSize > length)
            return -1;
        CodeInfo itemCode{};
        std::memcpy(&itemCode, packet + offset, sizeof(itemCode));
        const int size = GetRealTimeRecordSize(&itemCode, kQuoteEntryHeadSize);
        // A size above the head also guarantees that offset moves on in each round.
        if (size <= kQuoteEntryHeadSize || offset + size > length)
            return -1;
        if (itemCode == code) {
            if (item != nullptr)
                *item = packet + offset;
            return static_cast<int>(i);
        }
        offset += size;
    }
    return -1;
}
