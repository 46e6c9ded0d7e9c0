#include "common/stock/index_quote_entry.h"

#include "platform/base/byte_fields.h"

#include <algorithm>

std::vector<IndexQuoteEntry> ReadIndexQuoteEntries(const BYTE* packet, int length) {
    std::vector<IndexQuoteEntry> entries;
    if (packet == nullptr || length < kIndexQuoteEntriesAt)
        return entries;
    const int announced = ReadField<int16_t>(packet, kIndexQuoteCountAt);
    const int whole = (length - kIndexQuoteEntriesAt) / static_cast<int>(sizeof(IndexQuoteEntry));
    for (int i = 0; i < std::min(announced, whole); ++i)
        entries.push_back(
            ReadField<IndexQuoteEntry>(packet, kIndexQuoteEntriesAt + i * sizeof(IndexQuoteEntry)));
    return entries;
}
