/*
 * Finds where the items of a trend answer lie without reading any item. The answer type picks a
 * row of a layout table, the row says where the count sits and how wide it is, and the count is
 * then held against the packet's length. The out record is written last, so after a false result
 * it still holds what the caller had in it.
 */
#include "lmr/chart/trend/trend_answer_reader.h"

#include "platform/base/byte_fields.h"

#include <optional>

namespace {

constexpr long long kTrendReaderMostItems = 65536;

// The item count the answer states, as wide as its layout says; none when the packet ends first.
std::optional<long long> StatedCount(const BYTE* answer, size_t size, const TrendAnswerLayout& layout) {
    // Both widths are read signed: a 2-byte count of 0xFFFF arrives as -1 and falls to the
    // reader's test for negative counts.
    if (layout.countBytes == 2) {
        if (const std::optional<SHORT> count = ReadFieldWithin<SHORT>(answer, size, layout.countAt))
            return *count;
        return std::nullopt;
    }
    if (const std::optional<LONG> count = ReadFieldWithin<LONG>(answer, size, layout.countAt))
        return *count;
    return std::nullopt;
}

struct TrendReaderLayoutEntry {
    WORD type;
    TrendAnswerLayout layout;
};

// A row gives the count's offset, its width, the items' offset and the item size: 0x060B has a
// 2-byte count at 16 and 4-byte items from 20.
constexpr TrendReaderLayoutEntry kTrendReaderLayouts[] = {
    {0x0301, {16, 4, 156, 8}}, {0x0E06, {16, 4, 156, 8}}, {0x0302, {16, 4, 156, 8}},
    {0x0304, {136, 4, 140, 20}}, {0x0309, {136, 4, 140, 20}}, {0x0305, {152, 4, 156, 24}},
    {0x0303, {16, 4, 20, 8}},   {0x060B, {16, 2, 20, 4}},    {0x0703, {96, 4, 100, 8}},
    {0x0702, {96, 4, 100, 16}}, {0x0E07, {16, 4, 32, 32}},  {0x0704, {96, 4, 100, 12}},
    {0x0705, {96, 4, 100, 16}}, {0x0706, {96, 4, 100, 16}},
};

} // namespace

bool TrendAnswerLayoutOf(WORD type, TrendAnswerLayout* out) {
    for (const TrendReaderLayoutEntry& entry : kTrendReaderLayouts) {
        if (entry.type == type) {
            *out = entry.layout;
            return true;
        }
    }
    return false;
}

bool ReadTrendAnswerItems(const BYTE* answer, int length, WORD type, TrendAnswerItems* out) {
    TrendAnswerLayout layout{};
    if (answer == nullptr || out == nullptr || length < 0 || !TrendAnswerLayoutOf(type, &layout))
        return false;
    const std::optional<long long> stated = StatedCount(answer, static_cast<size_t>(length), layout);
    if (length < layout.itemsAt || !stated)
        return false;
    const long long count = *stated;
    if (count < 0 || count >= kTrendReaderMostItems)
        return false;
    // With the count below 65536 and held in 64 bits, this product cannot overflow.
    const long long needed = layout.itemsAt + count * layout.itemSize;
    if (needed > length)
        return false;
    long long first = layout.itemsAt;
    const long long surplus = length - needed;
    // Two 8-byte items from 156 need 172 bytes. A packet of 188 has 16 to spare, two whole items,
    // so the first item moves to 172; a surplus of 5 would leave it at 156.
    if ((type == 0x0301 || type == 0x0E06) && surplus > 0 && surplus % layout.itemSize == 0)
        first += surplus;
    out->first = answer + first;
    out->count = static_cast<int>(count);
    out->itemSize = layout.itemSize;
    return true;
}
