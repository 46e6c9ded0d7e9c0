/*
 * Opens a path under HKEY_LOCAL_MACHINE level by level and reads, writes or deletes string values
 * at its end. Reading and writing share the same opening code, which creates whatever level is
 * missing, so even a read can leave new empty keys behind. The two Open functions hand their key
 * to the caller, who must close it; the value functions close their own.
 */
#include "lmr/frame/company_registry.h"

#include <cstring>
#include <vector>

namespace {

constexpr REGSAM kCompanyRights = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;

// One level below the parent, made when missing; null on failure.
HKEY OpenOrCreate(HKEY parent, LPCTSTR name) {
    // A null company, product or section ends up here and makes the whole path fail.
    if (parent == nullptr || name == nullptr)
        return nullptr;
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (::RegCreateKeyEx(parent, name, 0, nullptr, 0, kCompanyRights, nullptr, &key, &disposition) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Each level of the path made in turn; every key but the last is closed again.
HKEY OpenLevels(std::initializer_list<LPCTSTR> levels) {
    HKEY key = HKEY_LOCAL_MACHINE;
    for (LPCTSTR level : levels) {
        HKEY next = OpenOrCreate(key, level);
        // The parent is closed only after its child is open, and the predefined root is never
        // closed.
        if (key != HKEY_LOCAL_MACHINE)
            ::RegCloseKey(key);
        if (next == nullptr)
            return nullptr;
        key = next;
    }
    return key;
}

} // namespace

HKEY OpenCompanyKey(LPCTSTR company, LPCTSTR product) {
    return OpenLevels({"software", company, product});
}

HKEY OpenCompanySubKey(LPCTSTR company, LPCTSTR product, LPCTSTR section) {
    return OpenLevels({"software", company, product, section});
}

BOOL WriteCompanyValue(LPCTSTR company, LPCTSTR product, LPCTSTR section, LPCTSTR name, LPCTSTR data) {
    if (name == nullptr) {
        HKEY productKey = OpenCompanyKey(company, product);
        if (productKey == nullptr)
            return FALSE;
        // Windows refuses to delete a key that still has sub-keys, so such a section stays and the
        // result is FALSE.
        const LONG result = ::RegDeleteKey(productKey, section);
        ::RegCloseKey(productKey);
        return result == ERROR_SUCCESS;
    }
    HKEY key = OpenCompanySubKey(company, product, section);
    if (key == nullptr)
        return FALSE;
    // The stored size includes the closing zero byte: "abc" is written as 4 bytes.
    const LONG result = data == nullptr
                            ? ::RegDeleteValue(key, name)
                            : ::RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data),
                                              static_cast<DWORD>(std::strlen(data) + 1));
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

CString ReadCompanyValue(LPCTSTR company, LPCTSTR product, LPCTSTR section, LPCTSTR name,
                         LPCTSTR defaultValue) {
    CString value = defaultValue != nullptr ? defaultValue : "";
    HKEY key = OpenCompanySubKey(company, product, section);
    if (key == nullptr)
        return value;
    DWORD type = 0;
    DWORD size = 0;
    // The first query fetches only type and size; a value of another type leaves the default
    // standing.
    if (::RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
        size > 0) {
        // The extra zero byte ends the text even when the stored value lacks its own terminator.
        std::vector<BYTE> bytes(size + 1, 0);
        if (::RegQueryValueEx(key, name, nullptr, &type, bytes.data(), &size) == ERROR_SUCCESS)
            value = reinterpret_cast<const char*>(bytes.data());
    }
    ::RegCloseKey(key);
    return value;
}
