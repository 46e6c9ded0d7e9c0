/*
 * Decodes received answer packets into plain structures: bar answers, quote entries found by code,
 * and lists of second records. Each reader first takes the common head, then checks the type, and
 * measures the length before it touches the body; the output is written only once these checks
 * have passed. Bars and records are not copied: the results point into the packet, which must
 * outlive them. WidenSentBars is the step that turns the sent bars into owned ones.
 */
#include "lmr/chart/kline_answer_reader.h"

#include "lmr/chart/ask_records.h"

#include "common/stock/real_time_record.h"
#include "platform/base/byte_fields.h"

#include <cstring>

namespace {

constexpr int kAnswerHeadSize = 16;
constexpr int kCountOffset = 16;
// Fields of an entry's 32-byte head and of the real-time record after it.
constexpr int kEntryMinute = 8;
constexpr int kEntrySeconds = 10;
constexpr int kEntryServerTime = 28;
constexpr int kQuoteFieldsSize = 24;
constexpr int kEntryStaticPart = 8;
constexpr int kSecondRecordsAt = 20;

// Byte offsets from the start of the packet, where -1 means that this type does not carry the
// field. The count is not listed because it stands at the same place in all the layouts.
struct KLineLayout {
    WORD type;
    int newestAt;
    int startAt;
    int periodAt;
    int barsAt;
};

// In a paged answer, for example, the count is at 16, the start offset at 20 and the bars begin at
// 24. A type added here is at once accepted by IsKLineAnswerType and ReadKLineAnswer.
constexpr KLineLayout kLayouts[] = {{kBarAnswerType, -1, -1, -1, 20},
                                    {kLocalBarAnswerType, -1, -1, -1, 20},
                                    {kPagedBarAnswerType, -1, 20, -1, 24},
                                    {kTimedBarAnswerType, 20, 24, 28, 32},
                                    {kKLineAnswerType, 20, 24, 28, 32}};

const KLineLayout* LayoutOf(WORD type) {
    for (const KLineLayout& layout : kLayouts) {
        if (layout.type == type)
            return &layout;
    }
    return nullptr;
}

} // namespace

bool ReadAnswerHead(const BYTE* packet, int length, AnswerHead* out) {
    if (packet == nullptr || length < kAnswerHeadSize)
        return false;
    out->type = ReadField<WORD>(packet, 0);
    out->serial = packet[2];
    out->channel = packet[3];
    out->key = ReadField<DWORD>(packet, 4);
    std::memcpy(&out->code, packet + 8, sizeof(CodeInfo));
    return true;
}

bool IsKLineAnswerType(WORD type) {
    return LayoutOf(type) != nullptr;
}

bool ReadKLineAnswer(const BYTE* packet, int length, KLineAnswer* out) {
    AnswerHead head;
    if (!ReadAnswerHead(packet, length, &head))
        return false;
    const KLineLayout* layout = LayoutOf(head.type);
    if (layout == nullptr || length < layout->barsAt)
        return false;
    const int count = ReadField<int>(packet, kCountOffset);
    // Dividing the remaining length avoids the overflow that count * kSentBarSize could have with
    // a huge count. The length test above keeps the difference from going negative; a packet that
    // ends at barsAt passes only with count 0.
    if (count < 0 || count > (length - layout->barsAt) / kSentBarSize)
        return false;
    *out = KLineAnswer{};
    out->head = head;
    out->count = count;
    if (layout->newestAt >= 0)
        out->newestTime = ReadField<int>(packet, layout->newestAt);
    // The two flags let the caller tell a field that is absent from one sent as 0. newestTime has
    // no such flag and keeps its initial value when the layout lacks it.
    out->hasStartOffset = layout->startAt >= 0;
    if (out->hasStartOffset)
        out->startOffset = ReadField<int>(packet, layout->startAt);
    out->hasPeriod = layout->periodAt >= 0;
    if (out->hasPeriod)
        out->period = ReadField<int>(packet, layout->periodAt);
    out->bars = packet + layout->barsAt;
    return true;
}

// The caller must vouch for count * kSentBarSize readable bytes, as ReadKLineAnswer checks for its
// bars. A count of zero or less gives an empty vector without touching the pointer.
std::vector<StockDay> WidenSentBars(const BYTE* bars, int count, DWORD flag) {
    std::vector<StockDay> wide(count > 0 ? static_cast<size_t>(count) : 0);
    for (size_t i = 0; i < wide.size(); ++i) {
        // Only the leading kSentBarSize bytes come from the packet; the mark is set after the copy
        // so that the copy cannot overwrite it.
        std::memcpy(&wide[i], bars + i * kSentBarSize, kSentBarSize);
        wide[i].markWord = flag;
    }
    return wide;
}

float QuoteEntry::FifthAsFloat() const {
    float value = 0;
    // Copies the bit pattern instead of converting the number: 0x3F800000 gives 1.0. memcpy does
    // this without breaking the aliasing rules.
    std::memcpy(&value, &fifthBits, sizeof(value));
    return value;
}

// Malformed means the packet itself cannot be used, Missing that it is whole but has no entry for
// this code. In both cases out stays unchanged.
QuoteSearch FindQuoteEntry(const BYTE* packet, int length, const CodeInfo& code, QuoteEntry* out) {
    AnswerHead head;
    if (!ReadAnswerHead(packet, length, &head) ||
        (head.type != kQuoteListAnswerType && head.type != kStaticListAnswerType) ||
        !RecordAnswerIsWhole(packet, length))
        return QuoteSearch::Malformed;
    const BYTE* entry = nullptr;
    if (FindCodeInRecordAnswer(packet, length, &entry, code) < 0 || entry == nullptr)
        return QuoteSearch::Missing;
    const BYTE* record = entry + kQuoteEntryHeadSize;
    *out = QuoteEntry{};
    out->code = code;
    out->minute = ReadField<SHORT>(entry, kEntryMinute);
    out->seconds = ReadField<WORD>(entry, kEntrySeconds);
    out->serverTime = ReadField<DWORD>(entry, kEntryServerTime);
    out->recordSize = GetRealTimeRecordSize(&code, 0);
    // The six fields take 24 bytes. An instrument with a shorter record is still reported as
    // Found, with these fields left at their initial values, so the caller should look at
    // recordSize.
    if (out->recordSize >= kQuoteFieldsSize) {
        out->open = ReadField<LONG>(record, 0);
        out->high = ReadField<LONG>(record, 4);
        out->low = ReadField<LONG>(record, 8);
        out->latest = ReadField<LONG>(record, 12);
        out->totalVolume = ReadField<DWORD>(record, 16);
        out->fifthBits = ReadField<DWORD>(record, 20);
    }
    // This starts at the same offset as the minute, so it overlaps the head fields read above.
    out->staticPart = entry + kEntryStaticPart;
    out->record = record;
    return QuoteSearch::Found;
}

bool ReadSecondRecords(const BYTE* packet, int length, std::vector<QuoteEntry>* out) {
    AnswerHead head;
    if (!ReadAnswerHead(packet, length, &head) || head.type != kSecondRecordAnswerType ||
        length < kSecondRecordsAt)
        return false;
    const int count = ReadField<int>(packet, kCountOffset);
    if (count < 0 || count > (length - kSecondRecordsAt) / kSecondRecordSize)
        return false;
    out->assign(static_cast<size_t>(count), QuoteEntry{});
    for (int i = 0; i < count; ++i) {
        const BYTE* record = packet + kSecondRecordsAt + i * kSecondRecordSize;
        QuoteEntry& quote = (*out)[static_cast<size_t>(i)];
        // The records carry no code of their own; each gets the one from the packet's head. Open,
        // high and low are not sent either and keep their initial values.
        quote.code = head.code;
        quote.minute = ReadField<SHORT>(record, 0);
        quote.seconds = ReadField<WORD>(record, 2);
        quote.serverTime = ReadField<DWORD>(record, 4);
        quote.latest = ReadField<LONG>(record, 8);
        quote.totalVolume = ReadField<DWORD>(record, 12);
        quote.fifthBits = ReadField<DWORD>(record, 16);
        quote.record = record;
        quote.recordSize = kSecondRecordSize;
    }
    return true;
}
