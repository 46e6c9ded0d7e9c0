#pragma once
// Splitting and reading the service's text replies. Replies are outside input: every piece is
// counted before use, and numbers that do not parse read as 0.
#include <string>
#include <vector>

// The pieces between separators, empty ones and the one after the last separator included.
std::vector<std::string> SplitFields(const std::string& text, char separator);
// The leading decimal number of a text as atof reads it; 0 when there is none or it is not finite.
double ReadDecimal(const std::string& text);
