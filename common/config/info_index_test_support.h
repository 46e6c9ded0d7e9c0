#pragma once
// Builders of information index records and blocks for this folder's tests.
#include <cstring>
#include <string>
#include <vector>

#include "common/config/info_index.h"

inline InfoIndex MakeInfoRecord(int32_t groupKey, int32_t secondKey, const char* title) {
    InfoIndex record{};
    record.lGroupKey = groupKey;
    record.lSecondKey = secondKey;
    strncpy(record.szTitle, title, sizeof(record.szTitle));
    return record;
}

// The records one after another, after a 16-byte header starting with the tag when one is given.
inline std::string MakeInfoBlock(const std::vector<InfoIndex>& records, const std::string& tag = "") {
    std::string block;
    if (!tag.empty()) {
        block = tag;
        block.resize(16, '\0');
    }
    for (const InfoIndex& record : records)
        block.append(reinterpret_cast<const char*>(&record), sizeof(record));
    return block;
}
