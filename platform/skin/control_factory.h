#pragma once
// The controls a layout file can name, by element name ("Button", "List", "VerticalLayout"...).
#include "platform/skin/control.h"

namespace DuiLib {

// A new control of the class, or null for a name the kit does not know.
CControlUI* CreateControlByName(LPCSTR name);

} // namespace DuiLib
