/*
 * Finds one instrument's entry in a quote list by walking the records and comparing the code at
 * the start of each.
 */
#include "lmr/chart/tables/draw_r_answers.h"

#include "common/stock/real_time_record.h"

#include <cstring>

namespace {

constexpr int kQuoteListHeadSize = 20;
constexpr int kQuoteListCountOffset = 16;

} // namespace

int FindQuoteItem(const BYTE* packet, int length, const CodeInfo& code, const BYTE** item) {
    // The count ends at byte 19, so a shorter packet is refused before it is read.
    if (packet == nullptr || length < kQuoteListHeadSize)
        return -1;
    DWORD count = 0;
    std::memcpy(&count, packet + kQuoteListCountOffset, sizeof(count));
    int found = -1;
    WalkRealTimeRecords(packet, length, kQuoteListHeadSize, count, 0, nullptr,
                        [&](int i, const BYTE* entry, int) {
                            CodeInfo itemCode{};
                            std::memcpy(&itemCode, entry, sizeof(itemCode));
                            if (!(itemCode == code))
                                return true;
                            found = i;
                            // Set only on a match; otherwise the caller's pointer keeps its old
                            // value.
                            if (item != nullptr)
                                *item = entry;
                            // Ends the walk, so the first match wins.
                            return false;
                        });
    return found;
}
