#pragma once
// The kit's resource folder ("skin" under the program folder unless the program names another) and
// the one way a layout or picture name becomes a file: relative to that folder, never outside it.
// A name with a ".." part is refused, and so is an absolute one unless it lies inside the folder
// (the program hands back paths it made from the folder, such as its avatar cache).
#include <string>

#include "platform/base/cstring.h"

namespace DuiLib {

// The folder as the program writes it (GBK, backslashes or slashes), with a trailing separator.
CString SkinResourcePath();
// An empty path restores the default.
void SetSkinResourcePath(LPCSTR path);

// The native path of a file named relative to the resource folder; empty (and one log line) when
// the name is refused.
std::string ResolveSkinFile(LPCSTR name);

// The whole file, or false when it is refused, missing or larger than maxBytes.
bool ReadSkinFile(LPCSTR name, size_t maxBytes, std::string& out);

} // namespace DuiLib
