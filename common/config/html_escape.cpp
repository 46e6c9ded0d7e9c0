/*
 * Copies the text byte by byte and replaces five markup characters with entities.
 */
#include "common/config/html_escape.h"

std::string EscapeHtmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The text is taken as plain, so an ampersand that already starts an entity is escaped once
    // more.
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
