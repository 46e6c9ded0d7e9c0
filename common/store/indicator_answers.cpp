/*
 * Unpacks three kinds of received answers into the CDiskIndicateData collection chosen by the
 * requester key at byte 4 of the head. A bar list is filed as a whole, while quote items are
 * spread over zeroed tables and applied to their stock's entry one at a time. Counts and sizes
 * come from the answer itself, so the loops and copies are bounded by answer.length.
 */
#include "common/store/indicator_answers.h"

#include "common/config/period_info.h"
#include "common/store/disk_indicate_data.h"

#include <bit>
#include <cstring>
#include <vector>

namespace {

constexpr int kIndicatorBodyAt = 16;
constexpr int kIndicatorItemSize = 20;
constexpr int kMaskedItemsAt = 28;

CDiskIndicateData* RequesterCollection(const ChartRequest& answer) {
    return GetDiskIndicateData(answer.HeadValue<LONG>(4));
}

// The three tables a quote item fills; the third only receives what the masked items carry.
struct IndicatorTables {
    LONG realTime[kIndicateRealTimeSize / 4] = {};
    LONG supplementary[kIndicateSupplementarySize / 4] = {};
    LONG extra[20] = {};
};

// The extra table is not passed on, so what the masked decoder puts there is dropped with the
// item.
void UpdateIndicatorEntry(const ChartRequest& answer, const CodeInfo& code, const IndicatorTables& tables) {
    IndicateDataItem* item = RequesterCollection(answer)->FindItem(&code, TRUE);
    item->UpdateFromQuote(reinterpret_cast<const BYTE*>(tables.realTime),
                          reinterpret_cast<const BYTE*>(tables.supplementary));
}

} // namespace

void StoreBarList(const ChartRequest& answer) {
    BarRequestBody body{};
    LONG count = 0;
    // A count larger than the bytes can hold rejects the whole list. Dividing the remaining bytes,
    // instead of multiplying the count, keeps a huge count from overflowing.
    if (!answer.Field(kIndicatorBodyAt, &body, sizeof(body)) || !answer.Field(36, &count, sizeof(count)) ||
        count <= 0 || count > (answer.length - 40) / static_cast<int>(sizeof(StockDay)))
        return;
    std::vector<StockDay> bars(static_cast<size_t>(count));
    std::memcpy(bars.data(), answer.bytes + 40, bars.size() * sizeof(StockDay));
    RequesterCollection(answer)->FileBarList(body.code, body, bars.data(), count);
}

void StoreIndicatorItems(const ChartRequest& answer) {
    const LONG count = answer.HeadValue<LONG>(16);
    CodeInfo code{};
    if (count <= 0 || !answer.Field(8, &code, sizeof(code)))
        return;
    // Stops after the last whole item: with length 75 and count 5, items end at 40 and 60, and the
    // third would need 80.
    for (LONG i = 0; i < count && 20 + (i + 1) * kIndicatorItemSize <= answer.length; ++i) {
        const BYTE* item = answer.bytes + 20 + i * kIndicatorItemSize;
        IndicatorTables tables;
        auto* supplementary = reinterpret_cast<BYTE*>(tables.supplementary);
        std::memcpy(supplementary, item, 4);
        std::memcpy(supplementary + 20, item + 4, 4);
        std::memcpy(supplementary + 4, item + 12, 4);
        std::memcpy(&tables.realTime[3], item + 8, 4);
        std::memcpy(&tables.realTime[4], item + 12, 4);
        LONG amount = 0;
        std::memcpy(&amount, item + 16, 4);
        const float amountValue = static_cast<float>(amount);
        // The slot is an integer but holds the bits of a float, so 1000000 is stored as
        // 0x49742400; it has to be read back as a float.
        std::memcpy(&tables.realTime[5], &amountValue, 4);
        UpdateIndicatorEntry(answer, code, tables);
    }
}

void StoreMaskedIndicatorItems(const ChartRequest& answer) {
    const DWORD firstMask = answer.HeadValue<DWORD>(16);
    const DWORD secondMask = answer.HeadValue<DWORD>(20);
    const LONG total = answer.HeadValue<LONG>(24);
    const int itemSize =
        8 + 4 * (std::popcount(firstMask & 0x0FFFFFFF) + std::popcount(secondMask & 0x03FFFFFF));
    if (total <= 0 || answer.length < kMaskedItemsAt)
        return;
    // The total is in bytes. Four counted mask bits make an item of 8 + 16 = 24 bytes, so a total
    // of 240 means 10 items. The size is at least 8, which rules out a division by zero.
    const LONG count = total / itemSize;
    int position = kMaskedItemsAt;
    for (LONG i = 0; i < count && position + 8 <= answer.length; ++i) {
        CodeInfo code{};
        std::memcpy(&code, answer.bytes + position, sizeof(code));
        IndicatorTables tables;
        const int used = DecodeMaskedQuoteEx(
            answer.bytes + position + 8, static_cast<size_t>(answer.length - position - 8), tables.realTime,
            tables.supplementary, code, tables.extra, firstMask, secondMask);
        if (used <= 0)
            break;
        UpdateIndicatorEntry(answer, code, tables);
        // Advances by what the decoder consumed, not by itemSize, so the next code is read where
        // this item really ended.
        position += 8 + used;
    }
}
