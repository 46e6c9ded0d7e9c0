#pragma once
// The parameter encoding of the trading service, also used for the stored account: Base64 of the
// GBK bytes, reversed, with the case of every ASCII letter swapped.
#include <string>

std::string EncodeRequestText(const std::string& text);
// The inverse; empty when the text does not decode.
std::string DecodeRequestText(const std::string& text);
