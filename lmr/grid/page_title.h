#pragma once
// What a detail list shows in the title bar of the page it sits on.
#include "platform/base/cstring.h"

class CWnd;
struct CodeInfo;

// The title and its instrument in the page's title bar, redrawn; nothing when the window is no page
// or the page has no title bar.
void ShowInPageTitle(CWnd* page, const CString& title, const CodeInfo& code);
