#pragma once
// The key a table-based resource is registered and found under: "#<number>" for an id given with
// MAKEINTRESOURCE, else the name in upper case, as resource names match without regard to case.
#include <cctype>
#include <string>

#include "platform/window/input_api.h"

namespace platform {

inline std::string ResourceKey(LPCSTR name) {
    if (IS_INTRESOURCE(name))
        return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    std::string key(name);
    for (char& c : key)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

} // namespace platform
