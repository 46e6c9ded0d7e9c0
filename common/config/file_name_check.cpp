#include "common/config/file_name_check.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/gbk.h"

BOOL IsSafeFileName(LPCSTR lpszName) {
    if (!lpszName || !*lpszName)
        return FALSE;
    const std::string_view name(lpszName);
    if (name.find("..") != std::string_view::npos)
        return FALSE;
    for (size_t i = 0; i < name.size(); i += platform::GbkCharLength(name, i)) {
        if (platform::GbkCharLength(name, i) == 2)
            continue;
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ':')
            return FALSE;
    }
    return TRUE;
}

BOOL IsPathBelowFolder(LPCSTR lpszRelative) {
    if (!lpszRelative || !*lpszRelative)
        return FALSE;
    const std::string_view path(lpszRelative);
    if (path.front() == '\\' || path.front() == '/' || path.find(':') != std::string_view::npos)
        return FALSE;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find_first_of("\\/", start), path.size());
        if (path.substr(start, end - start) == "..")
            return FALSE;
        start = end + 1;
    }
    return TRUE;
}

BOOL IsLibraryOrPageName(LPCSTR lpszName) {
    if (!lpszName)
        return FALSE;
    std::string name(lpszName);
    name = name.substr(name.find_last_of("\\/") + 1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const auto endsWith = [&name](std::string_view ending) {
        return name.size() >= ending.size() &&
               name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
    };
    return endsWith(".so") || name.find(".so.") != std::string::npos || endsWith(".htm") || endsWith(".html")
               ? TRUE
               : FALSE;
}
