#pragma once
// Names that Windows compares without regard to letter case (INI sections and keys, registry keys
// and values). Only ASCII letters of single-byte characters fold: the second byte of a GBK
// character may look like an ASCII letter, and folding it would make two different characters equal.
#include "platform/base/gbk.h"

#include <string>
#include <string_view>

namespace platform {

inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline bool NamesEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size();) {
        size_t length = GbkCharLength(a, i);
        if (length == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
        } else if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
        i += length;
    }
    return true;
}

// The form under which a name is looked up: equal for names that NamesEqualNoCase finds equal.
inline std::string FoldNameCase(std::string_view name) {
    std::string folded(name);
    for (size_t i = 0; i < folded.size();) {
        size_t length = GbkCharLength(folded, i);
        if (length == 1)
            folded[i] = AsciiLower(folded[i]);
        i += length;
    }
    return folded;
}

} // namespace platform
