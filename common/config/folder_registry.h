#pragma once
// A registry of extra folders by 32-bit id. Lookups consult it only while its switch is on; the
// switch starts off.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <map>

struct UserFolderEntry {
    DWORD dwFolderId = 0;
    CString strName;
    CString strPath;
};

using UserFolderMap = std::map<DWORD, UserFolderEntry>;

// Fills the entry. When a map is given and already holds the id, that is all; otherwise the entry
// (copied into the map when one is given) gets its path below the base folder when one is given, the
// folder is created (one level) and the path gets its trailing backslash.
void RegisterUserFolder(UserFolderEntry& entry, DWORD dwFolderId, LPCTSTR lpszName, LPCTSTR lpszPath,
                        UserFolderMap* pMap, LPCTSTR lpszBase);
// The stored path of the id, empty when it is not registered.
CString FindRegisteredFolder(DWORD dwFolderId);
// FindRegisteredFolder while the registry switch is on, else empty.
CString GetRegisteredFolder(DWORD dwFolderId);
UserFolderMap& GetFolderRegistry();
// Turns the registry switch on or off.
void EnableFolderRegistry(BOOL bEnable);
// Called at shutdown; the registry stays as it is.
void ReleaseFolderRegistry();
