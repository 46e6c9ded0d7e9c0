#include "common/config/url_coding.h"

#include <string>

namespace {

bool keptAsIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

bool isHexDigit(char c) {
    const int value = HexValue(c);
    return value >= 0 && value < 16;
}

} // namespace

char HexDigit(int nValue) {
    return "0123456789ABCDEF"[nValue & 0x0F];
}

int HexValue(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 10;
    return -1;
}

namespace {

std::string Encode(const CString& text, bool blankAsPlus) {
    std::string encoded;
    for (char ch : text.str()) {
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            encoded += ch;
        } else if (c == ' ' && blankAsPlus) {
            encoded += '+';
        } else {
            encoded += '%';
            encoded += HexDigit(c >> 4);
            encoded += HexDigit(c);
        }
    }
    return encoded;
}

} // namespace

CString UrlEncode(const CString& strText) {
    return CString(Encode(strText, true));
}

CString UrlEncodePathSegment(const CString& segment) {
    return CString(Encode(segment, false));
}

CString UrlDecode(const CString& strText) {
    const std::string& text = strText.str();
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && isHexDigit(text[i + 1]) &&
                   isHexDigit(text[i + 2])) {
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return CString(decoded);
}
