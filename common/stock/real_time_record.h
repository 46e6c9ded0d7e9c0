#pragma once
// Sizes of the real-time quote record that follows an instrument in quote lists and position
// snapshots, the lot size read out of that record, and the one walk over a packed list of such
// entries. The record itself stays raw bytes here: only its length and the three unit fields matter
// to the code table.
#include "common/stock/code_info.h"

#include <cstring>

// extra plus the record length of the code's market class: exchange securities 112 (80 for an index),
// Hong Kong 108, futures and outer futures 96, foreign exchange 24. Other classes and null give 0,
// extra included.
int GetRealTimeRecordSize(const CodeInfo* code, int extra);

// Shares (or contract units) per lot of the instrument, from its real-time record, which must hold
// GetRealTimeRecordSize(code, 0) bytes. With either pointer null the market's rule alone decides.
int GetHandSize(const CodeInfo* code, const void* record);

// The head of a quote list entry before its real-time record.
constexpr int kQuoteEntryHeadSize = 32;

// Steps over one quote list entry and answers the entry after it. The entry's body is givenBody
// bytes when that is not 0 (a caller that knows every entry of its list has one size), else the
// code's real-time record; *bodySize receives it. A body of 0 (a market without a record) returns
// the entry itself, so the walk cannot go on; otherwise the head and the body are added to *total
// when given. A null code returns the entry and leaves *bodySize alone.
const BYTE* NextRealTimeRecord(const BYTE* entry, const CodeInfo* code, int* bodySize, int* total,
                               int givenBody);

// How a walk over a packed list ended.
enum class RealTimeWalkEnd {
    kAll,     // every announced entry was visited
    kStopped, // the visitor asked to stop
    kNoStep,  // an entry of a market without a record (and no fallback code that has one)
    kOverrun, // an entry runs past the packet
};

// Walks count entries of the list that starts at byte first of a packet of length bytes. Each entry
// is stepped by NextRealTimeRecord with its own code, and, when that gives no step, with the
// fallback code (the answer's current code) when one is given. visit(index, entry, bodySize) sees
// each entry that lies whole inside the packet and answers whether the walk goes on.
template <typename Visit>
RealTimeWalkEnd WalkRealTimeRecords(const BYTE* packet, int length, int first, long long count, int givenBody,
                                    const CodeInfo* fallback, Visit visit) {
    long long at = first;
    for (long long i = 0; i < count; ++i) {
        if (packet == nullptr || at < 0 || at + static_cast<long long>(sizeof(CodeInfo)) > length)
            return RealTimeWalkEnd::kOverrun;
        CodeInfo code;
        std::memcpy(&code, packet + at, sizeof(code));
        const BYTE* entry = packet + at;
        int body = 0;
        const BYTE* next = NextRealTimeRecord(entry, &code, &body, nullptr, givenBody);
        if (next == entry && fallback != nullptr)
            next = NextRealTimeRecord(entry, fallback, &body, nullptr, givenBody);
        if (next == entry)
            return RealTimeWalkEnd::kNoStep;
        const long long step = next - entry;
        if (at + step > length)
            return RealTimeWalkEnd::kOverrun;
        if (!visit(static_cast<int>(i), entry, body))
            return RealTimeWalkEnd::kStopped;
        at += step;
    }
    return RealTimeWalkEnd::kAll;
}
