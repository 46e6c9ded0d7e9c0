#include "common/config/file_name_check.h"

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
