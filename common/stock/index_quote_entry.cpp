/*
 * Turns the bytes of a push into a vector of entries, bounding the loop by both the announced
 * count and the bytes received.
 */
#include "common/stock/index_quote_entry.h"

#include "platform/base/bounded_bytes.h"

#include <algorithm>

std::vector<IndexQuoteEntry> ReadIndexQuoteEntries(const BYTE* packet, int length) {
    std::vector<IndexQuoteEntry> entries;
    if (packet == nullptr || length < kIndexQuoteEntriesAt)
        return entries;
    const BoundedBytes bytes(packet, static_cast<size_t>(length));
    const int announced = bytes.Field<int16_t>(kIndexQuoteCountAt);
    // Integer division drops a cut-off tail: a length of 100 leaves 80 bytes after the head, so 2
    // entries of 36.
    const int whole = (length - kIndexQuoteEntriesAt) / static_cast<int>(sizeof(IndexQuoteEntry));
    for (int i = 0; i < std::min(announced, whole); ++i)
        entries.push_back(bytes.Field<IndexQuoteEntry>(kIndexQuoteEntriesAt + i * sizeof(IndexQuoteEntry)));
    return entries;
}
