#pragma once
// The test's own message box: caption "评测系统提示", warning icon, one OK button.
#include "platform/window/wnd.h"

void ExchWarning(CWnd* owner, LPCSTR text);
