/*
 * Converts between raw bytes and hexadecimal text, one byte to two digits, high half first.
 */
#include "platform/base/hex_text.h"

namespace platform {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::string HexEncode(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    // Unsigned, so a byte such as 0xA7 gives the indexes 10 and 7 and not a negative one.
    for (unsigned char b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0F];
    }
    return text;
}

bool HexDecode(std::string_view text, std::string& bytes) {
    if (text.size() % 2 != 0)
        return false;
    // Collected apart from the output, so a bad digit late in the text leaves bytes untouched.
    std::string decoded;
    decoded.reserve(text.size() / 2);
    for (size_t i = 0; i < text.size(); i += 2) {
        int high = HexDigitValue(text[i]);
        int low = HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        decoded += static_cast<char>(high << 4 | low);
    }
    bytes = std::move(decoded);
    return true;
}

} // namespace platform
