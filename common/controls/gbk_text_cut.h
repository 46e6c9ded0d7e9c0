#pragma once
// Texts cut to a byte limit never end in half a GBK character.
#include "platform/base/cstring.h"

#include <string>
#include <string_view>

// The longest prefix of at most maxBytes bytes that ends on a character boundary.
std::string CutGbkText(std::string_view text, size_t maxBytes);
// A button caption over 10 bytes as its first 8 bytes, cut where a character ends, and "..".
CString ShortButtonCaption(const CString& caption);
