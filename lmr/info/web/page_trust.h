#pragma once
// Which pages may run page commands. A page command opens windows, changes the own-selection block and
// sends records to the server, so only the program's own pages may ask for one: local pages under
// the program's "Face", "SelfMenu" and "res" folders, navigations the program started itself, and
// pages of the https hosts an installation lists in "urlconfig.ini" [pagecommands] "hosts" (comma
// separated). Everything else a view shows (notices and texts the servers deliver, pages they
// point to, any sub-frame) navigates as an ordinary page, and its command addresses are refused.
#include "platform/base/cstring.h"
#include "platform/window/web_view.h"

bool IsTrustedCommandSource(const platform::WebNavigation& navigation);
// Whether a folder directly under the program folder holds trusted pages (the name compared
// without regard to case).
bool IsTrustedPageFolder(const std::string& name);
// The address as a log may show it: without user name and password, query and fragment.
CString AddressForLog(LPCSTR address);
// A command address from an untrusted navigation (or one nobody described) is cancelled and
// logged; true when it was refused.
bool RefuseUntrustedCommand(const platform::WebNavigation* navigation, LPCSTR address, BOOL* cancel);
