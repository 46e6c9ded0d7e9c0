#pragma once
// Run-time loaded libraries. A name ending in ".dll" (any case) is the library of the same name
// ending in ".so"; a name without a folder is looked for in the program folder only, never along a
// search path; a name with a folder is used as given. "KERNEL32.DLL" and "PSAPI.DLL" are always
// loaded and export the process functions of this layer that the ported code binds by name.
#include "platform/base/win_types.h"

#include <string>
#include <string_view>
#include <vector>

// A generic entry point, cast to its real type by the caller. It returns void (not INT_PTR as on
// Windows) because void(*)() is the one type g++ lets callers cast without a warning.
typedef void(WINAPI* FARPROC)();

#define LOAD_LIBRARY_AS_DATAFILE 0x00000002
#define LOAD_WITH_ALTERED_SEARCH_PATH 0x00000008

// Null with ERROR_MOD_NOT_FOUND when the file is absent, ERROR_BAD_FORMAT when it cannot be
// loaded. Loading a library again gives the same handle and counts one more reference.
HMODULE LoadLibrary(LPCSTR lpLibFileName);
// The flags are accepted and have no effect.
HMODULE LoadLibraryEx(LPCSTR lpLibFileName, HANDLE hFile, DWORD dwFlags);
BOOL FreeLibrary(HMODULE hLibModule);
// Null (ERROR_PROC_NOT_FOUND) for a name the module does not export, or an ordinal.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Null gives the running program; otherwise a library loaded already, found by its file name.
HMODULE GetModuleHandle(LPCSTR lpModuleName);

#define LoadLibraryA LoadLibrary
#define LoadLibraryExA LoadLibraryEx
#define GetModuleHandleA GetModuleHandle

namespace platform {

// The native path of a program or library named as the Windows code names it: windowsSuffix
// (".dll", ".exe"; any case) becomes nativeSuffix (".so", ""), a bare name lies in the program
// folder, a name with a folder goes through NativePath.
std::string ProgramFilePath(std::string_view windowsName, std::string_view windowsSuffix,
                            std::string_view nativeSuffix);
// Whether that path names a regular file.
bool ProgramFileExists(std::string_view windowsName, std::string_view windowsSuffix,
                       std::string_view nativeSuffix);

// Whether a name ends in a suffix such as ".exe", ASCII letters compared without case.
bool EndsWithNoCase(std::string_view text, std::string_view suffix);

// The native path of a loaded module (null: the running program); empty for an unknown handle or
// one of the built-in system modules.
std::string ModulePath(HMODULE module);
// The native paths of the modules LoadLibrary has loaded and FreeLibrary not yet released.
std::vector<std::string> LoadedModulePaths();

// Which loaded library holds an address: its base address, or null for the program itself and for
// addresses outside every library (the stack, the heap), which count as the program's. Libraries
// loaded by the program keep their own application object and resources apart by this.
const void* LibraryOfAddress(const void* address);
// The library whose code the object's class comes from (where its virtual table lies).
const void* LibraryOfObject(const void* polymorphicObject);

} // namespace platform
