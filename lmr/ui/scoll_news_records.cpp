/*
 * Turns the raw bytes of announcement answers, announcement files and quote answers into
 * fixed-size records, and those records into display texts. An announcement answer is checked,
 * parsed, sorted and cut, and each kept entry becomes one flat record; the file splitter yields
 * the same layout, so the same text readers serve both. Quote answers go another way: the walk
 * hands the caller one zero-filled buffer per record, which goes back in with a context to get
 * texts by column id. No state is kept between calls.
 */
#include "lmr/ui/scoll_news_records.h"

#include "lmr/settings/value_format.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"
#include "common/stock/real_time_record.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Title and link both lie inside the first 1353 bytes, the part copied from the entry, so the head
// bytes appended behind it cannot overlap them.
constexpr size_t kTitleAt = 72;
constexpr size_t kTitleWidth = 64;
constexpr size_t kLinkAt = 1229;
constexpr size_t kLinkWidth = 80;
constexpr WORD kAnnouncementType = 0x0502;
constexpr size_t kAnswerKeyAt = 4;
// The head bytes a record keeps: 8 to 15 and 32 to 287.
constexpr size_t kHeadFirstAt = 8;
constexpr size_t kHeadFirstSize = 8;
constexpr size_t kHeadSecondAt = 32;
constexpr size_t kHeadSecondSize = 256;
// 32 + 256 = 288 bytes, which also covers the first range, so one length check serves both head
// copies.
constexpr size_t kHeadBytesNeeded = kHeadSecondAt + kHeadSecondSize;

constexpr size_t kQuoteCountAt = 16;
constexpr int kQuoteFirstAt = 20;
// With the 32-byte head this fills 144 of the buffer's 145 bytes; the last one stays zero.
constexpr size_t kQuoteBodyCopied = 112;

// The fields of the 145-byte quote buffer.
constexpr size_t kCurrentVolumeAt = 12, kOuterVolumeAt = 16, kInnerVolumeAt = 20;
constexpr size_t kOpenAt = 32, kHighAt = 36, kLowAt = 40, kCurrentAt = 44, kTotalVolumeAt = 48,
                 kAmountAt = 52, kBidsAt = 56, kAsksAt = 96, kHandAt = 136;
constexpr int kLevels = 5;
constexpr int kDefaultHand = 100;

// Stops at the first zero byte or at the width, so a field filled to its end without a terminator
// is still read correctly. The caller must pass a range that lies inside the record.
CString FieldText(const AnnouncementRecord& record, size_t at, size_t width) {
    const auto* text = reinterpret_cast<const char*>(record.data() + at);
    return CString(text, static_cast<int>(strnlen(text, width)));
}

// A value of the record's arithmetic, kept inside what the formatters take.
int Narrow(long long value) {
    // Saturates instead of wrapping: 3000000000 becomes 2147483647, not a negative number.
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A truncated result of the record's floating-point arithmetic; what a peer's bytes make of it
// (not a number, out of range) never reaches an integer conversion.
long long Truncate(double value) {
    if (!std::isfinite(value))
        return 0;
    // The bound is 9e18 and not the integer maximum, because that maximum rounds up to 2^63 as a
    // double and would itself be out of range for the cast.
    return static_cast<long long>(std::clamp(value, -9e18, 9e18));
}

// Joins date and time into one sortable number: 20240106 and 90006 give 20240106090006. A double
// holds that exactly, and the order is right as long as the second key stays below 1000000.
double Key(const InfoIndex& entry) {
    return static_cast<double>(entry.lGroupKey) * 1000000.0 + static_cast<double>(entry.lSecondKey);
}

// The reference decides the sign, not the value: with divisor 100, 1050 against 1000 gives
// "+10.50" and 990 gives "-9.90".
CString Price(long long value, const NewsQuoteContext& context, int reference) {
    return LongValueText(Narrow(value), reference, context.divisor, static_cast<short>(context.decimals));
}

// With reference 0 the sign is the value's own, as differences and percentages need.
CString Long(long long value, int divisor, int decimals) {
    return LongValueText(Narrow(value), 0, divisor, static_cast<short>(decimals));
}

CString Double(double value, int divisor, int decimals) {
    return DoubleValueText(value, 0, divisor, static_cast<short>(decimals));
}

} // namespace

CString AnnouncementTitle(const AnnouncementRecord& record) {
    return FieldText(record, kTitleAt, kTitleWidth);
}

CString AnnouncementLink(const AnnouncementRecord& record) {
    return FieldText(record, kLinkAt, kLinkWidth);
}

// A zero first byte is the whole test, the same one AnnouncementsOfAnswer applies to an entry
// before it copies it.
bool HasAnnouncementTitle(const AnnouncementRecord& record) {
    return record[kTitleAt] != 0;
}

std::vector<AnnouncementRecord> SplitAnnouncementFile(std::string_view bytes) {
    std::vector<AnnouncementRecord> records;
    // One byte too many rejects the whole input and not just the tail: 1618 bytes give no record,
    // since nothing tells where the extra byte got in.
    if (bytes.empty() || bytes.size() % kAnnouncementRecordSize != 0)
        return records;
    records.resize(bytes.size() / kAnnouncementRecordSize);
    for (size_t i = 0; i < records.size(); ++i)
        std::memcpy(records[i].data(), bytes.data() + i * kAnnouncementRecordSize, kAnnouncementRecordSize);
    return records;
}

bool IsAnnouncementAnswer(const BYTE* packet, size_t length) {
    const auto type = ReadFieldWithin<WORD>(packet, length, 0);
    const auto key = ReadFieldWithin<DWORD>(packet, length, kAnswerKeyAt);
    // Both reads come back empty when the length does not reach them, so they are tested before
    // they are dereferenced.
    return packet != nullptr && type && key && *type == kAnnouncementType && *key == kAnnouncementType;
}

std::vector<AnnouncementRecord> AnnouncementsOfAnswer(const CommNotifyRecord* record, size_t most) {
    std::vector<AnnouncementRecord> records;
    int length = 0;
    const BYTE* packet = WholePacketOf(record, &length);
    // The length is compared as a signed number first, so a negative one fails here and never
    // reaches the cast to size_t below.
    if (packet == nullptr || length < static_cast<int>(kHeadBytesNeeded) ||
        !IsAnnouncementAnswer(packet, static_cast<size_t>(length)))
        return records;
    InfoIndexArray entries;
    if (ParseInfoIndexAnswer(kInfoPageIntraday, record, &entries, nullptr, FALSE) == 0)
        return records;
    // Only pointers are sorted and cut; the entries stay owned by the array until
    // DeleteInfoRecords.
    std::vector<const InfoIndex*> newest;
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        newest.push_back(entries[i]);
    // Stable, so entries with the same date and time keep the order they had in the packet.
    std::stable_sort(newest.begin(), newest.end(),
                     [](const InfoIndex* a, const InfoIndex* b) { return Key(*a) > Key(*b); });
    // The cut comes before the title check, so an untitled entry uses up a place: with 20 asked
    // and one of those untitled, 19 records come out.
    newest.resize(std::min(newest.size(), most));
    for (const InfoIndex* entry : newest) {
        if (entry->szTitle[0] == 0)
            continue;
        AnnouncementRecord& out = records.emplace_back();
        out.fill(0);
        // The three copies fill the record without a gap: 1353 bytes, then 8 up to 1361, then 256
        // up to 1617.
        std::memcpy(out.data(), entry, kAnnouncementEntrySize);
        std::memcpy(out.data() + kAnnouncementHeadCopyAt, packet + kHeadFirstAt, kHeadFirstSize);
        std::memcpy(out.data() + kAnnouncementDescriptorAt, packet + kHeadSecondAt, kHeadSecondSize);
    }
    // Must follow the loop, because the sorted pointers lead into these entries.
    DeleteInfoRecords(entries);
    return records;
}

void ForEachNewsQuoteRecord(const BYTE* packet, size_t length,
                            const std::function<void(const NewsQuoteBuffer&)>& visit) {
    const auto count = ReadFieldWithin<LONG>(packet, length, kQuoteCountAt);
    // The walk takes its length as an int, so a larger one is refused rather than cut short by the
    // cast.
    if (packet == nullptr || !count || *count <= 0 ||
        length > static_cast<size_t>(std::numeric_limits<int>::max()))
        return;
    WalkRealTimeRecords(packet, static_cast<int>(length), kQuoteFirstAt, *count, 0, nullptr,
                        [&](int, const BYTE* entry, int body) {
                            // A new zeroed buffer for each record: fields beyond a short body read
                            // as 0 and not as the previous record's values.
                            NewsQuoteBuffer buffer{};
                            std::memcpy(buffer.data(), entry,
                                        kQuoteEntryHeadSize +
                                            std::min(static_cast<size_t>(body), kQuoteBodyCopied));
                            visit(buffer);
                            return true;
                        });
}

std::vector<std::pair<UINT, CString>> NewsQuoteFieldTexts(const NewsQuoteBuffer& quote,
                                                          const NewsQuoteContext& context) {
    const BoundedBytes bytes(quote.data(), quote.size());
    // Fields are widened to 64 bits so that the sums over the levels and the products by 100 or
    // 10000 do not overflow.
    const auto field = [&](size_t at) { return static_cast<long long>(bytes.Field<LONG>(at)); };
    // Total and current volume are read unsigned, so counts above 2147483647 do not turn negative.
    const auto unsignedField = [&](size_t at) { return static_cast<long long>(bytes.Field<DWORD>(at)); };
    const long long prevClose = context.prevClose;
    const int reference = context.prevClose;
    const long long current = field(kCurrentAt);
    const long long total = unsignedField(kTotalVolumeAt);
    const float stored = bytes.Field<float>(kAmountAt);
    const double amount = std::isfinite(stored) ? static_cast<double>(stored) : 0.0;
    // The hand divides the volumes, so a 0 in the record must be replaced before it is used.
    const int hand = bytes.Field<LONG>(kHandAt) != 0 ? bytes.Field<LONG>(kHandAt) : kDefaultHand;
    long long bids = 0, asks = 0;
    for (int level = 0; level < kLevels; ++level) {
        // Each level takes 8 bytes, the price first and the volume 4 bytes on: bid volumes lie at
        // 60, 68, 76, 84 and 92.
        bids += field(kBidsAt + 8 * static_cast<size_t>(level) + 4);
        asks += field(kAsksAt + 8 * static_cast<size_t>(level) + 4);
    }
    const auto volume = [&](long long value) { return Double(static_cast<double>(value), hand, 0); };
    const auto price = [&](long long value) { return Price(value, context, reference); };
    // A current price of 0 counts as no change; otherwise a close of 1000 would show as a fall of
    // the full 100 percent.
    const long long change = current != 0 ? current - prevClose : 0;
    // Percentages come from scaling before the division: a change of 50 on a close of 1000 is 5000
    // / 1000, or 5.00. The average price 10069 and the order balance 10071 fall back to 0 when
    // their divisor would be 0. For the balance, bids of 1500 and asks of 500 give 1000 x 10000 /
    // 2000 = 5000, shown over 100 as 50.00.
    std::vector<std::pair<UINT, CString>> texts = {
        {10048, price(field(kOpenAt))},
        {10049, price(current)},
        {10050, Long(change, context.divisor, context.decimals)},
        {10051, volume(total)},
        {10052, volume(unsignedField(kCurrentVolumeAt))},
        {10053, price(field(kHighAt))},
        {10054, price(field(kLowAt))},
        {10055, price(field(kBidsAt))},
        {10056, price(field(kAsksAt))},
        {10057, Long(change * 100, reference, context.decimals)},
        {10059, price(prevClose)},
        {10061, price(field(kBidsAt))},
        {10062, volume(field(kBidsAt + 4))},
        {10063, price(field(kAsksAt))},
        {10064, volume(field(kAsksAt + 4))},
        {10065, volume(field(kInnerVolumeAt))},
        {10066, volume(field(kOuterVolumeAt))},
        {10067, Double(amount * 100.0, 10000, 2)},
        {10069, price(total != 0 ? Truncate(amount * context.divisor / static_cast<double>(total)) : 0)},
        {10070, Long((field(kHighAt) - field(kLowAt)) * 100, reference, 2)},
        {10071, Long(bids + asks != 0 && bids != asks ? (bids - asks) * 10000 / (bids + asks) : 0, 100, 2)},
        {10072, Long(bids - asks, hand, 2)},
    };
    // Both factors of the divisor must be above 0. When the ratio is left out, the caller's item
    // keeps the text it already had for 10060.
    if (context.averageVolume > 0 && context.elapsedMinutes > 0) {
        const double ratio = static_cast<double>(total) * 100.0 * context.trendPoints /
                             (static_cast<double>(context.elapsedMinutes) * context.averageVolume);
        texts.emplace_back(10060, Long(Truncate(ratio), 100, 2));
    }
    return texts;
}
