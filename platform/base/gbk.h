#pragma once
// The one pair of conversions between the GBK text used everywhere inside and the UTF-8 spoken at
// the edges (drawing, input methods, clipboard, web services, file names on disk).
#include <string>
#include <string_view>

namespace platform {

// Invalid or unmappable input bytes become '?', so a conversion never fails.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// A byte 0x81-0xFE starts a two-byte GBK character.
inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes of the character starting at text[pos]: 2 for a complete two-byte character,
// 1 otherwise (including a lead byte at the very end).
inline size_t GbkCharLength(std::string_view text, size_t pos) {
    return (IsGbkLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) ? 2 : 1;
}

} // namespace platform
