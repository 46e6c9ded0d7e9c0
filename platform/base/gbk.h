#pragma once
// The one pair of conversions between the GBK text used everywhere inside and the UTF-8 spoken at
// the edges (drawing, input methods, clipboard, web services, file names on disk). The inside text
// is GB18030, of which GBK is the two-byte part: a character GBK lacks ("ö", "ß") keeps its
// four-byte form instead of becoming '?'.
#include <string>
#include <string_view>

namespace platform {

// Invalid or unmappable input bytes become '?', so a conversion never fails.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

// A byte 0x81-0xFE starts a two-byte GBK character.
inline bool IsGbkLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Length in bytes of the character starting at text[pos]: 4 for a complete four-byte character
// (lead, digit, lead, digit), 2 for a complete two-byte character, 1 otherwise (including a lead
// byte at the very end).
inline size_t GbkCharLength(std::string_view text, size_t pos) {
    if (!IsGbkLeadByte(static_cast<unsigned char>(text[pos])) || pos + 1 >= text.size())
        return 1;
    const auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (digit(pos + 1)) {
        const bool four = pos + 3 < text.size() && IsGbkLeadByte(static_cast<unsigned char>(text[pos + 2])) &&
                          digit(pos + 3);
        return four ? 4 : 1;
    }
    return 2;
}

} // namespace platform
