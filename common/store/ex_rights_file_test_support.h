#pragma once
// Ex-rights files as the vendors' tools write them: a 12-byte head, then per instrument a 16-byte
// head with the code at 2, 20-byte events (the ex-date as seconds at local midnight, then bonus,
// rights, rights price and dividend per share) and a -1 marker; a last -1 ends the file.
#include "common/store/finance_tables.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

struct StoredEvent {
    int year, month, day;
    float bonus, rightsRatio, rightsPrice, dividend;
};

inline std::string ExRightsBlock(const char* code, const std::vector<StoredEvent>& events) {
    std::string block(kExRightsBlockHead, '\0');
    std::memcpy(block.data() + 2, code, std::min<size_t>(6, std::strlen(code)));
    for (const StoredEvent& e : events) {
        const LONG time = static_cast<LONG>(CTime(e.year, e.month, e.day, 0, 0, 0).GetTime());
        const float values[] = {e.bonus, e.rightsRatio, e.rightsPrice, e.dividend};
        block.append(reinterpret_cast<const char*>(&time), 4);
        block.append(reinterpret_cast<const char*>(values), 16);
    }
    return block + std::string("\xFF\xFF\xFF\xFF", 4);
}

// A whole file of the blocks.
inline std::string ExRightsFileOf(const std::vector<std::string>& blocks) {
    std::string file(kExRightsFileHeader, '\0');
    for (const std::string& block : blocks)
        file += block;
    return file + std::string("\xFF\xFF\xFF\xFF", 4);
}
