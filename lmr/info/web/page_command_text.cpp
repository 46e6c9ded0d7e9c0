#include "lmr/info/web/page_command_text.h"

#include "common/config/letter_pairs.h"
#include "platform/base/hex_text.h"
#include "platform/base/native_path.h"
#include "platform/base/text_pieces.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <strings.h>

std::vector<std::string> SplitCommandPieces(const std::string& address) {
    return platform::SplitPieces(address, '&');
}

int ParseBrowserCommandUrl(LPCSTR word) {
    static constexpr const char* kWords[] = {"url", "urlie", "txt", "xiadan", "urlnotBar", "urlclose"};
    for (int i = 0; i < 6; ++i)
        if (word != nullptr && strcasecmp(word, kWords[i]) == 0)
            return i + 1;
    return 0;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

CString ExtractCommandTail(LPCSTR address, LPCSTR key, LPCSTR separator) {
    const std::string text = address != nullptr ? address : "";
    const std::string mark = separator != nullptr ? separator : "";
    size_t at = std::string::npos;
    if (mark == "-") {
        at = text.rfind('?');
        if (at == std::string::npos)
            at = text.rfind('/');
    } else if (!mark.empty()) {
        at = text.rfind(mark);
    }
    if (at == std::string::npos)
        return CString();
    const std::string tail = text.substr(at + (mark == "-" ? 1 : mark.size()));
    const std::string wanted = key != nullptr ? key : "";
    if (wanted.empty())
        return CString(tail.c_str());
    return StartsWithNoCase(tail, wanted) ? CString(tail.substr(wanted.size()).c_str()) : CString();
}

CString ExtractQueryHead(LPCSTR address) {
    const std::string text = address != nullptr ? address : "";
    int filled = 0;
    for (const std::string& piece : SplitCommandPieces(text))
        filled += piece.empty() ? 0 : 1;
    if (filled < 2)
        return CString();
    const std::string head = text.substr(0, text.find('&'));
    const size_t query = head.find('?');
    if (query == std::string::npos)
        return CString();
    const size_t next = head.find('?', query + 1);
    std::string part =
        head.substr(query + 1, next == std::string::npos ? std::string::npos : next - query - 1);
    if (!part.empty())
        part.pop_back();
    return CString(part.c_str());
}

CString DecodeCommandToken(LPCSTR key, LPCSTR token) {
    std::string text = token != nullptr ? token : "";
    const std::string prefix = key != nullptr ? key : "";
    if (!prefix.empty() && StartsWithNoCase(text, prefix))
        text.erase(0, prefix.size());
    const int size = static_cast<int>(text.size() / 2);
    std::string decoded(static_cast<size_t>(size) + 1, '\0');
    DecodeLetterPairs(text.c_str(), static_cast<int>(text.size()), reinterpret_cast<BYTE*>(decoded.data()),
                      size);
    return CString(decoded.c_str());
}

long ReadDecimal(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

long ReadHexadecimal(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 16);
}

std::string NormalizeCommandArgument(const std::string& text, bool bars) {
    static const std::string kQuestion = "？";
    static const std::string kAmpersand = "＆";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x81 && i + 1 < text.size()) {
            const std::string pair = text.substr(i, 2);
            out += pair == kQuestion ? "?" : pair == kAmpersand ? "&" : pair;
            i += 2;
            continue;
        }
        out += bars && text[i] == '|' ? '/' : text[i];
        ++i;
    }
    return out;
}

CString DecodeHexText(const CString& text) {
    // A character that is no hexadecimal digit counts as 0.
    const auto digit = [](char c) { return std::max(0, platform::HexDigitValue(c)); };
    std::string bytes;
    const int length = text.GetLength();
    for (int i = 0; i < length; i += 2) {
        const int high = digit(text[i]);
        const int low = i + 1 < length ? digit(text[i + 1]) : 0;
        const char byte = static_cast<char>(high << 4 | low);
        if (byte == '\0')
            break;
        bytes += byte;
    }
    return CString(bytes.c_str());
}

namespace {

std::string WithEscapesRead(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

std::string LocalPathOfAddress(std::string address) {
    if (StartsWithNoCase(address, "file://"))
        address.erase(0, 7);
    else if (StartsWithNoCase(address, "file:"))
        address.erase(0, 5);
    if (address.empty() || address.find("://") != std::string::npos)
        return {};
    if (address.size() > 2 && address[0] == '/' && address[2] == ':')
        address.erase(0, 1);
    return platform::NativePath(address);
}

bool IsSameAddress(const std::string& one, const std::string& other) {
    if (EqualsNoCase(one, other))
        return true;
    const bool oneIsFile = StartsWithNoCase(one, "file:");
    if (oneIsFile == StartsWithNoCase(other, "file:"))
        return false;
    const std::string path = LocalPathOfAddress(oneIsFile ? other : one);
    const std::string file = LocalPathOfAddress(WithEscapesRead(oneIsFile ? one : other));
    return !path.empty() && EqualsNoCase(path, file);
}
