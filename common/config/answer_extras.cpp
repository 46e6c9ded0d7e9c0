#include "common/config/answer_extras.h"

#include "common/config/comm_notify_record.h"

#include <cstring>

namespace {

constexpr size_t kAnswerFlagsOffset = 10;
constexpr size_t kAnswerLengthOffset = 20;
constexpr size_t kAnswerBlocksOffset = 24;
// The counted head of an answer: the blocks' room is the notified length less this and N.
constexpr long long kAnswerCountedHead = 25;

} // namespace

const WORD* ReadAnswerExtras(const BYTE* answer, const CommNotifyRecord* notify, BYTE* out78, BYTE* out24,
                             BYTE* out14) {
    if (out78)
        std::memset(out78, 0, 78);
    if (out24)
        std::memset(out24, 0, 24);
    if (out14) {
        std::memset(out14, 0, 14);
        const LONG absent = -1;
        std::memcpy(out14 + 4, &absent, sizeof(absent));
    }
    if (!answer || !notify)
        return nullptr;
    const long long length = notify->dwDataLength;
    if (length < static_cast<long long>(kAnswerBlocksOffset))
        return length >= static_cast<long long>(kAnswerFlagsOffset + sizeof(WORD))
                   ? reinterpret_cast<const WORD*>(answer + kAnswerFlagsOffset)
                   : nullptr;
    WORD flags = 0;
    LONG n = 0;
    std::memcpy(&flags, answer + kAnswerFlagsOffset, sizeof(flags));
    std::memcpy(&n, answer + kAnswerLengthOffset, sizeof(n));
    const auto* flagWord = reinterpret_cast<const WORD*>(answer + kAnswerFlagsOffset);
    if (n < 0)
        return flagWord;
    // Counted with sign: a packet shorter than its announced length has no room at all.
    long long remaining = length - kAnswerCountedHead - n;
    if (remaining < 0)
        remaining = 0;
    const BYTE* cursor = answer + kAnswerBlocksOffset + n;
    const struct {
        WORD flag;
        BYTE* out;
        long long size;
    } blocks[] = {{kAnswerExtra78, out78, 78}, {kAnswerExtra24, out24, 24}, {kAnswerExtra14, out14, 14}};
    for (const auto& block : blocks) {
        if (!(flags & block.flag) || remaining < block.size)
            continue;
        if (block.out)
            std::memcpy(block.out, cursor, static_cast<size_t>(block.size));
        cursor += block.size;
        remaining -= block.size;
    }
    return flagWord;
}

void StockDayMarkArray::Clear() {
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

StockDayMark* AddDayMark(StockDayMarkArray& marks) {
    auto* head = new StockDayMark;
    StockDayMark* node = head;
    for (int i = 0; i < 3; ++i) {
        node->next = new StockDayMark;
        node = node->next;
    }
    marks.Add(head);
    return head;
}

StockDayMark* GetDayMarkNode(StockDayMark* head, int k) {
    if (!head || k < 0)
        return nullptr;
    StockDayMark* node = head->next;
    for (int i = 0; i < k && node; ++i)
        node = node->next;
    return node;
}

CString PadRight(const CString& text, int length) {
    CString padded = text;
    while (padded.GetLength() < length)
        padded += ' ';
    return padded;
}
