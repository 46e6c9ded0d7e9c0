/*
 * Shows or hides a dialog's controls by id; the initializer_list overload wraps its array in a
 * span and forwards to the other.
 */
#include "formix/picking/dialog_items.h"

#include "platform/window/wnd.h"

void ShowDialogItems(CWnd& dialog, std::span<const int> ids, bool show) {
    for (int id : ids)
        if (CWnd* control = dialog.GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void ShowDialogItems(CWnd& dialog, std::initializer_list<int> ids, bool show) {
    ShowDialogItems(dialog, std::span<const int>(ids.begin(), ids.size()), show);
}
