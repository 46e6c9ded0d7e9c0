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
// The second byte of a two-byte character: 0x40-0xFE without 0x7F. Any other byte after a lead byte,
// a path separator above all, is a character of its own, so every check sees the byte that the
// conversion to UTF-8 (which turns the lone lead byte into '?') keeps.
inline bool IsGbkTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

// Length in bytes of the character starting at text[pos]: 4 for a complete four-byte character
// (lead, digit, lead, digit), 2 for a lead byte with a valid second byte, 1 otherwise (including a
// lead byte at the very end).
inline size_t GbkCharLength(std::string_view text, size_t pos) {
    if (!IsGbkLeadByte(static_cast<unsigned char>(text[pos])) || pos + 1 >= text.size())
        return 1;
    const auto digit = [&](size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (digit(pos + 1)) {
        const bool four = pos + 3 < text.size() && IsGbkLeadByte(static_cast<unsigned char>(text[pos + 2])) &&
                          digit(pos + 3);
        return four ? 4 : 1;
    }
    return IsGbkTrailByte(static_cast<unsigned char>(text[pos + 1])) ? 2 : 1;
}

} // namespace platform
