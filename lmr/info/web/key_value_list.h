#pragma once
// A parameter text of a page address split at one separator into tokens, each with its whole text,
// its key (before the first "=") and its value (after it; none without "="). Keys are looked up
// without regard to letter case and the first match wins. A text that starts with the separator
// keeps no token after its last separator, as the program has always split such texts.
#include <optional>
#include <string>
#include <vector>

class KeyValueList {
public:
    struct Token {
        std::string text;
        std::string key;
        std::optional<std::string> value;
    };

    KeyValueList(const std::string& text, char separator);

    const std::vector<Token>& Tokens() const { return m_tokens; }
    size_t Count() const { return m_tokens.size(); }
    // The first token of the key, or null.
    const Token* Find(const char* key) const;

private:
    std::vector<Token> m_tokens;
};
