#include "platform/base/page_charset.h"

#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kCharsetKey = "charset";

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The characters of a charset's registered name.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':';
}

bool KeyAt(std::string_view text, size_t at) {
    if (text.size() - at < kCharsetKey.size())
        return false;
    for (size_t i = 0; i < kCharsetKey.size(); ++i)
        if (Lower(text[at + i]) != kCharsetKey[i])
            return false;
    return true;
}

// The name after the key at `at`: blanks and an "=" between, then an optional quote. A name that
// runs into the end of the text while the page goes on is cut, and no name.
std::string NameAfterKey(std::string_view text, size_t at, bool pageGoesOn) {
    size_t from = at + kCharsetKey.size();
    while (from < text.size() && IsBlank(text[from]))
        ++from;
    if (from == text.size() || text[from] != '=')
        return {};
    ++from;
    while (from < text.size() && IsBlank(text[from]))
        ++from;
    if (from < text.size() && (text[from] == '"' || text[from] == '\''))
        ++from;
    std::string name;
    for (; from < text.size() && IsNameChar(text[from]); ++from)
        name += Lower(text[from]);
    return from == text.size() && pageGoesOn ? std::string() : name;
}

} // namespace

std::string PageCharset(std::string_view page) {
    const std::string_view head = page.substr(0, kPageCharsetScan);
    for (size_t at = 0; at < head.size(); ++at) {
        if (!KeyAt(head, at))
            continue;
        std::string name = NameAfterKey(head, at, page.size() > head.size());
        if (!name.empty())
            return name;
    }
    return {};
}

} // namespace platform
