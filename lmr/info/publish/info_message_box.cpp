/*
 * Falls back from the given window to the dialog, then to no owner, and returns the pressed
 * button.
 */
#include "lmr/info/publish/info_message_box.h"

#include "platform/window/message_box.h"

int InfoMessageBox(CWnd* dialog, CWnd* owner, LPCSTR text, UINT type, LPCSTR caption) {
    CWnd* parent = owner != nullptr && ::IsWindow(owner->GetSafeHwnd()) ? owner : dialog;
    return ::MessageBox(parent != nullptr ? parent->GetSafeHwnd() : nullptr, text, caption, type);
}
