#pragma once
// Where the items of the intraday trend answers lie, each answer's item count checked against the
// packet's length before a single item is read. Answers come from outside: a count that passes the
// end of the packet, or one of 65536 and more, drops the answer whole.
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_types.h"

#include <cstddef>

// The items of one answer: the first item's bytes and how many there are.
struct TrendAnswerItems {
    const BYTE* first = nullptr;
    int count = 0;
    int itemSize = 0;

    // The index-th item's bytes; none for an index outside the items.
    BoundedBytes Item(int index) const {
        if (first == nullptr || index < 0 || index >= count)
            return BoundedBytes();
        return BoundedBytes(first + static_cast<size_t>(index) * static_cast<size_t>(itemSize),
                            static_cast<size_t>(itemSize));
    }
    // The field at the byte offset of the index-th item; 0 when it lies outside that item.
    template <typename T> T Field(int index, size_t offset) const { return Item(index).Field<T>(offset); }
};

// The wire layout of a trend answer type: where its count sits, how wide it is, where the items
// start and how long each is. False for a type the trend panes do not read this way.
struct TrendAnswerLayout {
    int countAt;
    int countBytes;
    int itemsAt;
    int itemSize;
};
bool TrendAnswerLayoutOf(WORD type, TrendAnswerLayout* out);

// The items of an answer of the given type. The day trends 0x0301 and 0x0E06 may carry more bytes
// than their count needs: a surplus that is a whole number of items moves the first item by it.
bool ReadTrendAnswerItems(const BYTE* answer, int length, WORD type, TrendAnswerItems* out);
