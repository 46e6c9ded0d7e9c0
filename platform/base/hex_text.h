#pragma once
// Bytes as text of hexadecimal pairs: the form binary data takes inside INI values and the
// registry's text files.
#include <string>
#include <string_view>

namespace platform {

// The value of one hexadecimal digit of either letter case, -1 for any other character.
int HexDigitValue(char c);
// Two upper-case hexadecimal digits per byte.
std::string HexEncode(std::string_view bytes);
// Accepts either letter case; false (and `bytes` untouched) on an odd length or a non-hex digit.
bool HexDecode(std::string_view text, std::string& bytes);

} // namespace platform
