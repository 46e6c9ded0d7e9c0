#include "lmr/info/web/key_value_list.h"

#include <strings.h>

KeyValueList::KeyValueList(const std::string& text, char separator) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string::npos && !text.empty() && text.front() == separator)
            break;
        Token token;
        token.text = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const size_t equals = token.text.find('=');
        token.key = token.text.substr(0, equals);
        if (equals != std::string::npos)
            token.value = token.text.substr(equals + 1);
        m_tokens.push_back(std::move(token));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

const KeyValueList::Token* KeyValueList::Find(const char* key) const {
    for (const Token& token : m_tokens)
        if (strcasecmp(token.key.c_str(), key) == 0)
            return &token;
    return nullptr;
}
