#pragma once
// Reads a number the way row texts and configuration lines are written: optional blanks, an optional
// sign, then decimal digits; whatever follows is ignored. Out-of-range values are clamped to int.
#include <string_view>

int LeadingNumber(std::string_view text);
