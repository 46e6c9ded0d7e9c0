#pragma once
// Texts cut at a separator byte, as the replies, lists and command addresses that join their fields
// with one character are read.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The pieces between the separators, in order: the empty ones between two separators and the one
// after the last separator included, so "a&&b&" gives "a", "", "b", "" and an empty text one empty
// piece.
std::vector<std::string> SplitPieces(std::string_view text, char separator);

} // namespace platform
