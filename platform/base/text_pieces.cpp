/*
 * Cuts a text at a separator byte and strips the blanks from its ends, returning copies that stay
 * valid after the viewed text is gone.
 */
#include "platform/base/text_pieces.h"

namespace platform {

std::vector<std::string> SplitPieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string_view::npos; start = at + 1)
        pieces.emplace_back(text.substr(start, at - start));
    // After a trailing separator start equals the text's size; substr accepts that and gives the
    // empty last piece.
    pieces.emplace_back(text.substr(start));
    return pieces;
}

std::string TrimBlanks(std::string_view text, std::string_view blanks) {
    const size_t first = text.find_first_not_of(blanks);
    // Without this exit the substr below would get npos as its start and throw.
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

} // namespace platform
