#pragma once
// The publishing dialogs' message boxes: owned by the given window, or by the dialog when that is
// none, under the dialog's own caption unless another is given.
#include "platform/window/message_box.h"
#include "platform/window/wnd.h"

int InfoMessageBox(CWnd* dialog, CWnd* owner, LPCSTR text, UINT type, LPCSTR caption);
