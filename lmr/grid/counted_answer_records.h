#pragma once
// The records of an answer that states their count at one offset and lists them from another, each
// a fixed number of bytes. The packet comes from outside: a short one, or a count that overruns it,
// reads nothing.
#include "platform/base/win_types.h"

#include <cstring>
#include <vector>

// False, and the records untouched, for a null or short packet, a count past its end, or an entry
// size of no bytes or more than a Record holds. The count is a Count; each record takes the first
// recordSize bytes of its entry and leaves the rest zero.
template <typename Count, typename Record>
bool ReadCountedRecords(const BYTE* packet, int length, int countOffset, int recordsOffset,
                        std::vector<Record>& records, int recordSize = static_cast<int>(sizeof(Record))) {
    if (packet == nullptr || length < recordsOffset || recordSize <= 0 ||
        recordSize > static_cast<int>(sizeof(Record)))
        return false;
    Count stated{};
    std::memcpy(&stated, packet + countOffset, sizeof(stated));
    const long long count = stated;
    if (count < 0 || count > (length - recordsOffset) / recordSize)
        return false;
    records.assign(static_cast<size_t>(count), Record{});
    for (size_t i = 0; i < records.size(); ++i)
        std::memcpy(&records[i], packet + recordsOffset + i * static_cast<size_t>(recordSize),
                    static_cast<size_t>(recordSize));
    return true;
}
