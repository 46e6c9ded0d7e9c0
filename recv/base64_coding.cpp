#include "recv/base64_coding.h"

#include <array>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr BYTE kSkip = 0xFE;
constexpr BYTE kInvalid = 0xFF;
constexpr size_t kLineLength = 72;

const std::array<BYTE, 256>& decodingTable() {
    static const std::array<BYTE, 256> table = [] {
        std::array<BYTE, 256> t;
        t.fill(kInvalid);
        for (BYTE i = 0; i < 64; ++i)
            t[static_cast<BYTE>(kAlphabet[i])] = i;
        for (char c : {' ', '\t', '\r', '\n'})
            t[static_cast<BYTE>(c)] = kSkip;
        return t;
    }();
    return table;
}

std::string encode(const BYTE* data, size_t length, bool lineBreaks) {
    std::string text;
    size_t column = 0;
    auto put = [&](char c) {
        if (lineBreaks && column == kLineLength) {
            text += "\r\n";
            column = 0;
        }
        text += c;
        ++column;
    };
    for (size_t i = 0; i < length; i += 3) {
        const size_t n = length - i < 3 ? length - i : 3;
        const DWORD group =
            (DWORD(data[i]) << 16) | (n > 1 ? DWORD(data[i + 1]) << 8 : 0) | (n > 2 ? data[i + 2] : 0);
        put(kAlphabet[(group >> 18) & 63]);
        put(kAlphabet[(group >> 12) & 63]);
        put(n > 1 ? kAlphabet[(group >> 6) & 63] : '=');
        put(n > 2 ? kAlphabet[group & 63] : '=');
    }
    return text;
}

bool decode(const BYTE* data, size_t length, std::vector<BYTE>& out) {
    out.clear();
    const auto& table = decodingTable();
    DWORD group = 0;
    int count = 0;
    bool padded = false;
    for (size_t i = 0; i < length && !padded; ++i) {
        if (data[i] == '=') {
            padded = true;
            break;
        }
        const BYTE value = table[data[i]];
        if (value == kSkip)
            continue;
        if (value == kInvalid) {
            out.clear();
            return true;
        }
        group = (group << 6) | value;
        if (++count == 4) {
            out.push_back(BYTE(group >> 16));
            out.push_back(BYTE(group >> 8));
            out.push_back(BYTE(group));
            group = 0;
            count = 0;
        }
    }
    // A padded tail carries one or two bytes; a tail without padding was cut off.
    if (count == 2 && padded)
        out.push_back(BYTE(group >> 4));
    else if (count == 3 && padded) {
        out.push_back(BYTE(group >> 10));
        out.push_back(BYTE(group >> 2));
    } else if (count != 0)
        out.clear();
    return true;
}

} // namespace

bool CBase64Coding::Decode(const std::string& text, std::vector<BYTE>& out) {
    return decode(reinterpret_cast<const BYTE*>(text.data()), text.size(), out);
}

bool CBase64Coding::Decode(const std::vector<BYTE>& in, std::vector<BYTE>& out) {
    return decode(in.data(), in.size(), out);
}

bool CBase64Coding::Encode(const std::vector<BYTE>& in, std::string& text) {
    text = encode(in.data(), in.size(), true);
    return true;
}

bool CBase64Coding::Encode(const std::vector<BYTE>& in, std::vector<BYTE>& out) {
    const std::string text = encode(in.data(), in.size(), false);
    out.assign(text.begin(), text.end());
    return true;
}
