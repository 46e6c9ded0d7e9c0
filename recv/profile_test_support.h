#pragma once
// Test support over a profile file as the library leaves it: its section names in file order, so a
// test sees which sections a rewrite kept, moved or dropped.
#include "platform/base/profile.h"

#include <cstring>
#include <string>
#include <vector>

namespace profile_testing {

inline std::vector<std::string> SectionNames(const std::string& path) {
    char buffer[4096] = {};
    GetPrivateProfileSectionNames(buffer, sizeof buffer, path.c_str());
    std::vector<std::string> names;
    for (const char* p = buffer; *p; p += std::strlen(p) + 1)
        names.emplace_back(p);
    return names;
}

} // namespace profile_testing
