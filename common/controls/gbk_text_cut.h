#pragma once
// Texts cut to a byte limit never end in half a GBK character.
#include <string>
#include <string_view>

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string CutGbkText(std::string_view text, size_t maxBytes);
