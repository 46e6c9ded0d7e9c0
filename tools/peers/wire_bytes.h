#pragma once
// Integers at byte offsets of the peers' binary frames, both byte orders. Callers check that the
// offset and width lie inside the bytes first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace peers {

inline uint32_t ReadLittle(std::string_view bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

inline void WriteLittle(std::string& out, size_t at, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i)
        out[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

inline uint32_t ReadBig32(std::string_view bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

inline void WriteBig32(std::string& out, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>(value >> (8 * (3 - i)) & 0xFF);
}

} // namespace peers
