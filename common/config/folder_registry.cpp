#include "common/config/folder_registry.h"

#include "platform/base/file_functions.h"

namespace {

// Registrations and lookups happen on the user-interface thread only.
bool& registrySwitch() {
    static bool on = false;
    return on;
}

} // namespace

UserFolderMap& GetFolderRegistry() {
    static UserFolderMap registry;
    return registry;
}

void RegisterUserFolder(UserFolderEntry& entry, DWORD dwFolderId, LPCTSTR lpszName, LPCTSTR lpszPath,
                        UserFolderMap* pMap, LPCTSTR lpszBase) {
    entry.dwFolderId = dwFolderId;
    entry.strName = lpszName ? lpszName : "";
    entry.strPath = lpszPath ? lpszPath : "";
    if (pMap && pMap->count(dwFolderId))
        return;
    if (lpszBase)
        entry.strPath = lpszBase + entry.strPath;
    CreateDirectory(entry.strPath, nullptr);
    entry.strPath += '\\';
    if (pMap)
        (*pMap)[dwFolderId] = entry;
}

CString FindRegisteredFolder(DWORD dwFolderId) {
    const UserFolderMap& registry = GetFolderRegistry();
    auto found = registry.find(dwFolderId);
    return found == registry.end() ? CString() : found->second.strPath;
}

CString GetRegisteredFolder(DWORD dwFolderId) {
    return registrySwitch() ? FindRegisteredFolder(dwFolderId) : CString();
}

void EnableFolderRegistry(BOOL bEnable) {
    registrySwitch() = bEnable != FALSE;
}

void ReleaseFolderRegistry() {}
