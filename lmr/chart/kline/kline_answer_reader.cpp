/*
 * Decodes bar answers, quote lists and second records from a received packet into plain
 * structures. Each reader first checks the type, then that the counted or walked records fit the
 * packet, and only then fills its output, so a failed call leaves the caller's output as it was.
 * Bars are located through a table of offsets per answer type. The results keep pointers into the
 * packet, so they are valid only as long as its bytes are.
 */
#include "lmr/chart/kline/kline_answer_reader.h"

#include "lmr/chart/framework/ask_records.h"

#include "common/stock/real_time_record.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>

namespace {

constexpr int kCountOffset = 16;
// Fields of an entry's 32-byte head and of the real-time record after it.
constexpr int kEntryMinute = 8;
constexpr int kEntrySeconds = 10;
constexpr int kEntryServerTime = 28;
// Six fields of four bytes each, from the open price at 0 to the fifth field at 20.
constexpr int kQuoteFieldsSize = 24;
constexpr int kEntryStaticPart = 8;
constexpr int kSecondRecordsAt = 20;

// Byte offsets from the start of the packet, with -1 for a field the type does not carry. The
// count stands at the same place in all of them.
struct KLineLayout {
    WORD type;
    int newestAt;
    int startAt;
    int periodAt;
    int barsAt;
};

constexpr KLineLayout kLayouts[] = {{kBarAnswerType, -1, -1, -1, 20},
                                    {kLocalBarAnswerType, -1, -1, -1, 20},
                                    {kPagedBarAnswerType, -1, 20, -1, 24},
                                    {kTimedBarAnswerType, 20, 24, 28, 32},
                                    {kKLineAnswerType, 20, 24, 28, 32}};

// Null means the type is not a bar answer. A type missing from the table is refused by both public
// functions that use this lookup.
const KLineLayout* LayoutOf(WORD type) {
    for (const KLineLayout& layout : kLayouts) {
        if (layout.type == type)
            return &layout;
    }
    return nullptr;
}

} // namespace

bool IsKLineAnswerType(WORD type) {
    return LayoutOf(type) != nullptr;
}

bool ReadKLineAnswer(const AnswerView& received, KLineAnswer* out) {
    const KLineLayout* layout = LayoutOf(received.Type());
    if (layout == nullptr)
        return false;
    // Every field of a layout lies before its bars.
    const std::optional<int> count = received.Read<int>(kCountOffset);
    // Ten bars in the layout whose bars start at 32 need 32 + 10 * 32 = 352 bytes. Passing this
    // also puts the header fields inside the packet, so their fallbacks to 0 below are not
    // expected to act.
    if (!count || !received.Holds(layout->barsAt, *count, kSentBarSize))
        return false;
    *out = KLineAnswer{};
    out->type = received.Type();
    out->code = received.Code();
    out->count = *count;
    if (layout->newestAt >= 0)
        out->newestTime = received.Read<int>(layout->newestAt).value_or(0);
    out->hasStartOffset = layout->startAt >= 0;
    if (out->hasStartOffset)
        out->startOffset = received.Read<int>(layout->startAt).value_or(0);
    out->hasPeriod = layout->periodAt >= 0;
    if (out->hasPeriod)
        out->period = received.Read<int>(layout->periodAt).value_or(0);
    out->bars = received.Data() + layout->barsAt;
    return true;
}

std::vector<StockDay> WidenSentBars(const BYTE* bars, int count, DWORD flag) {
    // A count of 0 or less gives an empty vector. There is no length check here: the caller must
    // know that count * 32 bytes are readable, as after ReadKLineAnswer.
    std::vector<StockDay> wide(count > 0 ? static_cast<size_t>(count) : 0);
    for (size_t i = 0; i < wide.size(); ++i) {
        // Source and target strides differ: bar 3 is read at byte 96 and lands at byte 120 of the
        // 40-byte bars. The tail that is not sent keeps its initial zeros until the flag is set.
        std::memcpy(&wide[i], bars + i * kSentBarSize, kSentBarSize);
        wide[i].markWord = flag;
    }
    return wide;
}

float QuoteEntry::FifthAsFloat() const {
    float value = 0;
    // Copies the bits instead of converting the number: 0x3F800000 gives 1.0, where a cast would
    // give 1065353216.
    std::memcpy(&value, &fifthBits, sizeof(value));
    return value;
}

QuoteSearch FindQuoteEntry(const AnswerView& received, const CodeInfo& code, QuoteEntry* out) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    // The whole list is checked before the search, so damage behind the wanted entry also makes
    // the answer malformed.
    if ((received.Type() != kQuoteListAnswerType && received.Type() != kStaticListAnswerType) ||
        !RecordAnswerIsWhole(packet, length))
        return QuoteSearch::Malformed;
    const BYTE* found = nullptr;
    if (FindCodeInRecordAnswer(packet, length, &found, code) < 0 || found == nullptr)
        return QuoteSearch::Missing;
    *out = QuoteEntry{};
    out->code = code;
    out->recordSize = GetRealTimeRecordSize(&code, 0);
    // The entry is cut to its head plus the record size of the code's market class, and the record
    // is cut from that, so the offsets below count from the entry or the record, not from the
    // packet.
    const BoundedBytes entry = received.Part(static_cast<size_t>(found - packet),
                                             kQuoteEntryHeadSize + static_cast<size_t>(out->recordSize));
    const BoundedBytes record = entry.Part(kQuoteEntryHeadSize, static_cast<size_t>(out->recordSize));
    out->minute = entry.Field<SHORT>(kEntryMinute);
    out->seconds = entry.Field<WORD>(kEntrySeconds);
    out->serverTime = entry.Field<DWORD>(kEntryServerTime);
    // A shorter record has no room for all six fields, so the prices, volume and fifth field stay
    // 0.
    if (out->recordSize >= kQuoteFieldsSize) {
        out->open = record.Field<LONG>(0);
        out->high = record.Field<LONG>(4);
        out->low = record.Field<LONG>(8);
        out->latest = record.Field<LONG>(12);
        out->totalVolume = record.Field<DWORD>(16);
        out->fifthBits = record.Field<DWORD>(20);
    }
    // The static part covers bytes 8 to 31 of the head, the same bytes that hold the minute,
    // seconds and server time read above. Which reading applies depends on the answer type.
    out->staticPart = found + kEntryStaticPart;
    out->record = record.Data();
    return QuoteSearch::Found;
}

bool ReadSecondRecords(const AnswerView& received, std::vector<QuoteEntry>* out) {
    if (received.Type() != kSecondRecordAnswerType)
        return false;
    const std::optional<int> count = received.Read<int>(kCountOffset);
    // Has to come before the cast to size_t below, where a negative count would turn into a huge
    // size.
    if (!count || !received.Holds(kSecondRecordsAt, *count, kSecondRecordSize))
        return false;
    // Replaces whatever the vector held; a count of 0 empties it and still succeeds. Open, high,
    // low and the static part keep their defaults, as a second record has none of them.
    out->assign(static_cast<size_t>(*count), QuoteEntry{});
    for (int i = 0; i < *count; ++i) {
        // Record 2 starts at 20 + 2 * 20 = 60 and ends before byte 80.
        const BoundedBytes record =
            received.Part(kSecondRecordsAt + static_cast<size_t>(i) * kSecondRecordSize, kSecondRecordSize);
        QuoteEntry& quote = (*out)[static_cast<size_t>(i)];
        quote.code = received.Code();
        quote.minute = record.Field<SHORT>(0);
        quote.seconds = record.Field<WORD>(2);
        quote.serverTime = record.Field<DWORD>(4);
        quote.latest = record.Field<LONG>(8);
        quote.totalVolume = record.Field<DWORD>(12);
        quote.fifthBits = record.Field<DWORD>(16);
        quote.record = record.Data();
        quote.recordSize = kSecondRecordSize;
    }
    return true;
}
