#include "common/config/log_masking.h"

#include <cctype>
#include <string>
#include <string_view>
#include <strings.h>
#include <vector>

namespace {

constexpr const char* kHarmlessFields[] = {"status", "alertCode",         "message", "msg",
                                           "error",  "error_description", "count",   "total"};
constexpr char kMask[] = "******";

bool isHarmless(std::string_view name) {
    for (const char* field : kHarmlessFields)
        if (name.size() == std::char_traits<char>::length(field) &&
            strncasecmp(name.data(), field, name.size()) == 0)
            return true;
    return false;
}

size_t skipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// Form fields separated by "&": names stay, values of other than harmless names go.
std::string maskForm(std::string_view form) {
    std::string out;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(form.find('&', start), form.size());
        const std::string_view field = form.substr(start, end - start);
        const size_t equals = field.find('=');
        if (equals == std::string_view::npos) {
            out += field.empty() ? "" : kMask;
        } else {
            out += field.substr(0, equals + 1);
            out += isHarmless(field.substr(0, equals)) ? field.substr(equals + 1) : kMask;
        }
        if (end == form.size())
            return out;
        out += '&';
        start = end + 1;
    }
}

// The end of the JSON string opening at `open` (just after its closing quote, or the text's end).
size_t stringEnd(const std::string& text, size_t open) {
    size_t at = open + 1;
    while (at < text.size() && text[at] != '"')
        at += text[at] == '\\' ? 2 : 1;
    return std::min(at + 1, text.size());
}

bool isStructural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"' ||
           std::isspace(static_cast<unsigned char>(c));
}

// The end of a number, a literal (true, false, null) or any other run of bytes a broken text holds
// between its punctuation.
size_t literalEnd(const std::string& text, size_t at) {
    while (at < text.size() && !isStructural(text[at]))
        ++at;
    return at;
}

// Walks the JSON tokens, well formed or not: member names and punctuation stay, values go unless
// they stand directly under a harmless name.
std::string maskJson(const std::string& text) {
    std::string out;
    std::vector<char> open; // the containers around the current token
    std::string name;       // the member name the next value of an object belongs to
    for (size_t at = 0; at < text.size();) {
        const char c = text[at];
        const bool inObject = !open.empty() && open.back() == '{';
        if (!isStructural(c) || c == '"') {
            const size_t end = c == '"' ? stringEnd(text, at) : literalEnd(text, at);
            const std::string token = text.substr(at, end - at);
            const size_t next = skipBlanks(text, end);
            if (c == '"' && inObject && next < text.size() && text[next] == ':') {
                name = token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string();
                out += token;
            } else {
                const bool shown = inObject && isHarmless(name);
                out += shown ? token : (c == '"' ? std::string("\"") + kMask + "\"" : std::string(kMask));
            }
            at = end;
            continue;
        }
        if (c == '{' || c == '[')
            open.push_back(c);
        else if ((c == '}' || c == ']') && !open.empty())
            open.pop_back();
        if (c == '{' || c == ',')
            name.clear();
        out += c;
        ++at;
    }
    return out;
}

bool isAddress(std::string_view text) {
    return strncasecmp(text.data(), "http://", 7) == 0 || strncasecmp(text.data(), "https://", 8) == 0;
}

} // namespace

CString MaskForLog(const CString& strText) {
    const std::string text = strText.str();
    const size_t first = skipBlanks(text, 0);
    if (first == text.size())
        return strText;
    if (text[first] == '{' || text[first] == '[')
        return CString(maskJson(text));
    if (isAddress(std::string_view(text).substr(first))) {
        const size_t query = text.find('?');
        return query == std::string::npos
                   ? strText
                   : CString(text.substr(0, query + 1) + maskForm(std::string_view(text).substr(query + 1)));
    }
    if (text.find('=') != std::string::npos)
        return CString(maskForm(text));
    return CString(kMask);
}
