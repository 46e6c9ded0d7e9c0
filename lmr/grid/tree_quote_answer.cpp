#include "lmr/grid/tree_quote_answer.h"

#include "common/stock/real_time_record.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kAnswerHead = 20;
constexpr int kPushMinimum = 160;

struct WalkedEntry {
    int at;
    int classSize;
};

CodeInfo CodeAt(const BYTE* packet, int at) {
    return ReadField<CodeInfo>(packet, static_cast<size_t>(at));
}

int ClassSize(const BYTE* packet, int at) {
    const CodeInfo code = CodeAt(packet, at);
    return GetRealTimeRecordSize(&code, 0);
}

void Visit(const BYTE* packet, const WalkedEntry& entry, const TreeQuoteVisit& visit) {
    visit(CodeAt(packet, entry.at), packet + entry.at + kQuoteEntryHeadSize,
          std::min(entry.classSize, kTreeQuoteBodyMax));
}

} // namespace

int ForEachTreeQuoteEntry(const BYTE* packet, int length, const TreeQuoteVisit& visit) {
    if (packet == nullptr || length < kAnswerHead)
        return 0;
    const int count = ReadField<int32_t>(packet, 16);
    if (count <= 0)
        return 0;
    std::vector<WalkedEntry> walked;
    int at = kAnswerHead;
    for (int i = 0; i < count && at + kQuoteEntryHeadSize <= length; ++i) {
        const int size = ClassSize(packet, at);
        if (size <= 0 || size > length - at - kQuoteEntryHeadSize)
            break;
        walked.push_back({at, size});
        at += kQuoteEntryHeadSize + size;
    }
    const bool filledByClass = static_cast<int>(walked.size()) == count && at == length;
    const bool even = count >= 2 && (length - kAnswerHead) % count == 0;
    if (!filledByClass && even) {
        const int step = (length - kAnswerHead) / count;
        const int body = step - kQuoteEntryHeadSize;
        std::vector<WalkedEntry> evenEntries;
        for (int i = 0; i < count && body > 0; ++i) {
            const int entryAt = kAnswerHead + i * step;
            const int size = ClassSize(packet, entryAt);
            if (size <= 0 || size > body)
                return 0;
            evenEntries.push_back({entryAt, size});
        }
        walked = evenEntries;
    }
    for (const WalkedEntry& entry : walked)
        Visit(packet, entry, visit);
    return static_cast<int>(walked.size());
}

bool ReadTreeQuotePush(const BYTE* packet, int length, CodeInfo* code, const BYTE** body) {
    if (packet == nullptr || length < kPushMinimum)
        return false;
    if (ReadField<int32_t>(packet, 56) == 0 && ReadField<int32_t>(packet, 68) == 0 &&
        ReadField<int32_t>(packet, 156) == 0)
        return false;
    *code = ReadField<CodeInfo>(packet, 8);
    *body = packet + 44;
    return true;
}
