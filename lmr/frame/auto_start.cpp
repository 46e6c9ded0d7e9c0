#include "lmr/frame/auto_start.h"

#include "platform/base/file_functions.h"
#include "platform/base/registry.h"

#include <cstring>

LONG SetAutoStart(bool on) {
    char path[2048] = {};
    ::GetModuleFileName(nullptr, path, sizeof path);
    HKEY key = nullptr;
    // The run key is always there on the system the program was made for: it is made when missing.
    const LONG opened = ::RegCreateKeyEx(HKEY_CURRENT_USER, kAutoStartKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                         nullptr, &key, nullptr);
    if (opened != ERROR_SUCCESS)
        return opened;
    if (on)
        ::RegSetValueEx(key, kAutoStartValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(path),
                        static_cast<DWORD>(std::strlen(path) + 1));
    else
        ::RegDeleteValue(key, kAutoStartValue);
    return ::RegCloseKey(key);
}
