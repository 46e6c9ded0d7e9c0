#pragma once
// Texts cut at a separator byte and pieces cut of their blanks, as the replies, lists and command
// addresses that join their fields with one character are read.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The pieces between the separators, in order: the empty ones between two separators and the one
// after the last separator included, so "a&&b&" gives "a", "", "b", "" and an empty text one empty
// piece.
std::vector<std::string> SplitPieces(std::string_view text, char separator);
// The text without the bytes of `blanks` at its two ends; empty when it holds nothing else.
std::string TrimBlanks(std::string_view text, std::string_view blanks);

} // namespace platform
