#pragma once
// String tables without a resource compiler: the code that owns a set of string ids registers its
// table of (id, text) pairs at start-up, and LoadString finds the texts there.
#include "platform/base/win_types.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// Adds the entries to the process-wide table; an id registered again takes the newer text.
void RegisterStringTable(std::initializer_list<std::pair<UINT, const char*>> entries);

// The text registered under id, if any.
std::optional<std::string> FindRegisteredString(UINT id);

// Registers a table when a static object of this type is constructed:
//   static platform::StringTableRegistrar s_strings{{IDS_HELLO, "你好"}, {IDS_BYE, "再见"}};
struct StringTableRegistrar {
    StringTableRegistrar(std::initializer_list<std::pair<UINT, const char*>> entries) {
        RegisterStringTable(entries);
    }
};

} // namespace platform

// Copies the text of id into buffer (at most bufferMax - 1 bytes, always terminated) and returns the
// number of bytes copied; 0 when the id is unknown or the buffer is unusable.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();
