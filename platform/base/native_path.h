#pragma once
// Paths as the Windows code writes them ("Setting\HqAlarm.Dat", "D:\data\1.txt") turned into the
// paths the system uses.
#include <string>
#include <string_view>

namespace platform {

// Backslashes become '/', a drive letter ("C:") is dropped so the path starts at the root, GBK
// becomes UTF-8, and when the exact name does not exist each component is matched without regard
// to letter case, as on Windows. A component that matches nothing keeps the name as given, so a new
// file is created with exactly that name.
std::string NativePath(std::string_view windowsPath);

// The reverse for names read from the disk (directory listings): UTF-8 back to GBK, '/' kept.
std::string GbkNameFromNative(std::string_view nativeName);

} // namespace platform
