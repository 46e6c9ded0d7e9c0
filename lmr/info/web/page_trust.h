#pragma once
// Which pages may command the program. A page command opens windows, charts and addresses, changes
// the own-selection block, acts on the main window and sends records to the server, so one rule
// decides for every view that takes commands from its pages (the HTML views and their panels and
// pop-ups, the browser tabs): only the main frame's own page may ask (a link of its document the
// reader followed, or the program itself), and only when that page is the program's own: a local
// page under the program's "Face", "SelfMenu" and "res" folders, an address the program chose
// itself, or a page of an https host an installation lists in "urlconfig.ini" [pagecommands]
// "hosts" (comma separated). Everything else a view shows (notices and texts the servers deliver,
// pages they point to, new windows and sub-frames, scripts, the history) navigates as an ordinary
// page, and none of its addresses reaches a command; those that name one are refused and logged.
#include "platform/base/cstring.h"
#include "platform/window/web_view.h"

bool IsTrustedCommandSource(const platform::WebNavigation& navigation);
// The address as a log may show it: without user name and password, query and fragment.
CString AddressForLog(LPCSTR address);
// The one gate of every view: true when the navigation may command the program. Otherwise (a
// navigation nobody described included) nothing of it may, and a command address
// (IsPageCommandAddress) is cancelled and logged.
bool AdmitPageCommands(const platform::WebNavigation* navigation, LPCSTR address, BOOL* cancel);
