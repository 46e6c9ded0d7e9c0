#pragma once
// Builders of commentary packets as the servers push them.
#include "lmr/info/pages/commentary_packet.h"

#include <cstring>
#include <string>
#include <vector>

namespace pages_testing {

struct PushedItem {
    int32_t date;
    int32_t time;
    std::string title;
    WORD more;
    std::string text;
};

inline std::vector<BYTE> CommentaryBytes(WORD kind, const std::vector<PushedItem>& items, SHORT count = -1) {
    std::vector<BYTE> packet(20, 0);
    const WORD type = kCommentaryAnswer;
    std::memcpy(packet.data(), &type, 2);
    std::memcpy(packet.data() + 16, &kind, 2);
    const SHORT stated = count >= 0 ? count : static_cast<SHORT>(items.size());
    std::memcpy(packet.data() + 18, &stated, 2);
    for (const PushedItem& item : items) {
        std::vector<BYTE> bytes(76, 0);
        std::memcpy(bytes.data(), &item.date, 4);
        std::memcpy(bytes.data() + 4, &item.time, 4);
        std::memcpy(bytes.data() + 8, item.title.data(), std::min<size_t>(item.title.size(), 63));
        std::memcpy(bytes.data() + 72, &item.more, 2);
        const WORD length = item.text.empty() ? 0 : static_cast<WORD>(item.text.size() + 1);
        std::memcpy(bytes.data() + 74, &length, 2);
        bytes.insert(bytes.end(), item.text.begin(), item.text.end());
        bytes.push_back(0);
        packet.insert(packet.end(), bytes.begin(), bytes.end());
    }
    return packet;
}

} // namespace pages_testing
