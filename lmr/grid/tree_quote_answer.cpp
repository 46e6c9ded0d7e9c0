/*
 * Splits a multi-instrument answer into entries for a visitor, and picks the instrument and quote
 * bytes out of a push. An answer is walked first by class sizes, which only notes positions; when
 * that does not fill the packet, a second walk may try one even size. Visiting starts after a
 * layout is settled, so the visitor gets nothing from a refused one. The body pointers handed out
 * point into the caller's packet and live no longer than it does.
 */
#include "lmr/grid/tree_quote_answer.h"

#include "common/stock/real_time_record.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kEntryCountOffset = 16;
constexpr int kAnswerHead = 20;
constexpr int kPushMinimum = 160;

struct WalkedEntry {
    int at;
    int classSize;
};

CodeInfo CodeAt(const BoundedBytes& packet, int at) {
    return packet.Field<CodeInfo>(static_cast<size_t>(at));
}

int ClassSize(const BoundedBytes& packet, int at) {
    const CodeInfo code = CodeAt(packet, at);
    return GetRealTimeRecordSize(&code, 0);
}

void Visit(const BoundedBytes& packet, const WalkedEntry& entry, const TreeQuoteVisit& visit) {
    // The size passed on is capped, so a 200-byte class record reaches the visitor as its first
    // 112 bytes.
    visit(CodeAt(packet, entry.at), packet.Data() + entry.at + kQuoteEntryHeadSize,
          std::min(entry.classSize, kTreeQuoteBodyMax));
}

} // namespace

int ForEachTreeQuoteEntry(const BYTE* packet, int length, const TreeQuoteVisit& visit) {
    if (packet == nullptr || length < kAnswerHead)
        return 0;
    const BoundedBytes bytes(packet, static_cast<size_t>(length));
    const int count = bytes.Field<int32_t>(kEntryCountOffset);
    if (count <= 0)
        return 0;
    std::vector<WalkedEntry> walked;
    int end = kAnswerHead;
    WalkRealTimeRecords(packet, length, kAnswerHead, count, 0, nullptr,
                        [&](int, const BYTE* entry, int body) {
                            const int at = static_cast<int>(entry - packet);
                            walked.push_back({at, body});
                            // Moves on with each entry, so after the walk end == length means no
                            // bytes are left over.
                            end = at + kQuoteEntryHeadSize + body;
                            return true;
                        });
    const bool filledByClass = static_cast<int>(walked.size()) == count && end == length;
    // A count of 1 would divide any packet evenly and prove nothing. With 2 entries in 220 bytes,
    // each takes 100 bytes, its head included.
    const bool even = count >= 2 && (length - kAnswerHead) % count == 0;
    if (!filledByClass && even) {
        // Entries of one size whatever their class: each is read as far as its class's body goes.
        const int body = (length - kAnswerHead) / count - kQuoteEntryHeadSize;
        std::vector<WalkedEntry> evenEntries;
        const RealTimeWalkEnd walk = WalkRealTimeRecords(packet, length, kAnswerHead, count, body, nullptr,
                                                         [&](int, const BYTE* entry, int) {
                                                             const int at = static_cast<int>(entry - packet);
                                                             const int size = ClassSize(bytes, at);
                                                             // A class record larger than the even body would run
                                                             // into the next entry. One such entry refuses the
                                                             // whole answer: the function returns 0 and visits
                                                             // none.
                                                             if (size <= 0 || size > body)
                                                                 return false;
                                                             evenEntries.push_back({at, size});
                                                             return true;
                                                         });
        if (walk != RealTimeWalkEnd::kAll)
            return 0;
        walked = evenEntries;
    }
    // When neither layout fits, walked still holds the entries found by class size, so the result
    // can be below the packet's count.
    for (const WalkedEntry& entry : walked)
        Visit(bytes, entry, visit);
    return static_cast<int>(walked.size());
}

bool ReadTreeQuotePush(const BYTE* packet, int length, CodeInfo* code, const BYTE** body) {
    // The minimum covers the furthest read, 4 bytes at offset 156, and the body, which ends at 44
    // + 96 = 140.
    if (packet == nullptr || length < kPushMinimum)
        return false;
    const BoundedBytes push(packet, static_cast<size_t>(length));
    if (push.Field<int32_t>(56) == 0 && push.Field<int32_t>(68) == 0 && push.Field<int32_t>(156) == 0)
        return false;
    *code = push.Field<CodeInfo>(8);
    *body = packet + 44;
    return true;
}
