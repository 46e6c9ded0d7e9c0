#pragma once
// The registry functions over our own store: one text file per hive in the registry folder, read
// through a cache and rewritten atomically under a lock like the INI files (locked_rewrite.h).
//
// Key names match without regard to letter case. Subkeys are enumerated in alphabetical order
// (ignoring case), values in the order they were first set. A REG_SZ or REG_EXPAND_SZ value is kept
// as the text up to its first NUL and always read back with one terminating NUL. Key handles are
// small numbers checked against a table: a closed or unknown handle gives ERROR_INVALID_HANDLE, a
// handle whose key has been deleted ERROR_KEY_DELETED. Access masks and options are accepted and
// not enforced.
#include "platform/base/last_error.h"
#include "platform/base/win_types.h"

#include <string>

struct FILETIME;

typedef DWORD REGSAM;
typedef LONG LSTATUS;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003u)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_EXECUTE 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0
#define REG_OPTION_VOLATILE 1
#define REG_CREATED_NEW_KEY 1
#define REG_OPENED_EXISTING_KEY 2

LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
// Creates the key and any missing keys above it. lpSecurityAttributes is accepted and ignored.
LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                    REGSAM samDesired, LPVOID lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition);
LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
// With lpData null the size is returned in *lpcbData; with a buffer too small, ERROR_MORE_DATA and
// the size needed in *lpcbData.
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                   DWORD cbData);
LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName);
// Fails with ERROR_ACCESS_DENIED while the key has subkeys.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);
// *lpcchName holds the buffer size in characters and receives the name length without its NUL.
// The class is always empty and the last write time is not kept (lpftLastWriteTime is left alone).
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                  LPSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime);
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LONG RegCloseKey(HKEY hKey);

namespace platform {

// The folder of the hive files and the per-user secret key (native, with a trailing '/'):
// $LMR_REGISTRY_DIR, else $XDG_CONFIG_HOME/lmr/registry, else ~/.config/lmr/registry.
std::string RegistryFolder();
// Creates the registry folder (and the folders above it) when missing; new folders get mode 0700.
bool MakeRegistryFolder();

} // namespace platform
