#pragma once
// Base64 with the standard alphabet and "=" padding, for the HTTP proxy credentials.
#include "platform/base/win_types.h"

#include <string>
#include <vector>

class CBase64Coding {
public:
    virtual ~CBase64Coding() = default;

    // Skips blanks, tabs, CR and LF; stops at "=" or the end. Any other character outside the
    // alphabet, or a group cut off by the end, gives an empty result.
    virtual bool Decode(const std::string& text, std::vector<BYTE>& out);
    virtual bool Decode(const std::vector<BYTE>& in, std::vector<BYTE>& out);
    // Text form: a CR LF after every 72 characters.
    virtual bool Encode(const std::vector<BYTE>& in, std::string& text);
    // Byte form: the same characters without line breaks, as HTTP headers need them.
    virtual bool Encode(const std::vector<BYTE>& in, std::vector<BYTE>& out);
};
