/*
 * Shows a blocking warning box; a null owner leaves it unowned.
 */
#include "formix/systest_ui/exch_message.h"

#include "platform/window/message_box.h"

void ExchWarning(CWnd* owner, LPCSTR text) {
    ::MessageBox(owner ? owner->GetSafeHwnd() : nullptr, text, "评测系统提示", MB_OK | MB_ICONWARNING);
}
