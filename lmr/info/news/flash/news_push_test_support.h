#pragma once
// Push frames as the news push server writes them, for the news-flash tests.
#include <cstdint>
#include <string>

namespace news_push_testing {

inline std::string Little(uint64_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i));
    return out;
}

// A frame of the server; `length` replaces the true total length when not 0.
inline std::string Frame(uint16_t type, const std::string& payload, uint32_t length = 0, char direction = 2) {
    std::string head = Little(length != 0 ? length : 16 + payload.size(), 4) + std::string(2, '\0') +
                       direction + '\0' + Little(type, 2) + std::string(6, '\0');
    return head + payload;
}

inline std::string LoginReply(int32_t code) {
    return Frame(0x201, Little(static_cast<uint32_t>(code), 4));
}

} // namespace news_push_testing
