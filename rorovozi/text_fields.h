#pragma once
// Reading the numbers of the service's text replies, whose readers cut them into pieces with
// platform::SplitPieces. Replies are outside input: every piece is counted before use, and numbers
// that do not parse read as 0.
#include <string>

// The leading decimal number of a text as atof reads it; 0 when there is none or it is not finite.
double ReadDecimal(const std::string& text);
