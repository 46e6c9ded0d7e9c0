/*
 * Replaces the values of a fixed list of field names by a mask, working on a copy of the text. For
 * each name one pass handles form values and another JSON strings; a JSON number stays as it is.
 */
#include "common/config/secret_fields.h"

#include <cctype>
#include <string>

namespace {

constexpr const char* kSecretFields[] = {"pwd", "code", "client_secret", "access_token", "ticket"};
constexpr const char* kMask = "******";

// name=value, where name starts the text or follows "?" or "&": the value up to the next "&".
void maskFormValues(std::string& text, const std::string& name) {
    const std::string key = name + "=";
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
        // A longer name that ends in this one is skipped: in "zipcode=1", "code=" starts at 3,
        // after a "p".
        if (at > 0 && text[at - 1] != '&' && text[at - 1] != '?')
            continue;
        const size_t start = at + key.size();
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        text.replace(start, end - start, kMask);
    }
}

size_t skipBlanks(const std::string& text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

// "name" : "value": the value's characters, escapes included.
void maskJsonStrings(std::string& text, const std::string& name) {
    const std::string quoted = "\"" + name + "\"";
    for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1)) {
        size_t colon = skipBlanks(text, at + quoted.size());
        if (colon >= text.size() || text[colon] != ':')
            continue;
        const size_t open = skipBlanks(text, colon + 1);
        if (open >= text.size() || text[open] != '"')
            continue;
        size_t close = open + 1;
        // A backslash takes the next character with it, so an escaped quote does not end the
        // value. With a backslash as the last character, close ends one past the text and is
        // brought back below.
        while (close < text.size() && text[close] != '"')
            close += text[close] == '\\' ? 2 : 1;
        close = close < text.size() ? close : text.size();
        text.replace(open + 1, close - open - 1, kMask);
    }
}

} // namespace

CString MaskSecretFields(const CString& strText) {
    std::string text = strText.str();
    for (const char* field : kSecretFields) {
        maskFormValues(text, field);
        maskJsonStrings(text, field);
    }
    return CString(text);
}
