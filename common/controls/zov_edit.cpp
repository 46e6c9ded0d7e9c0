#include "common/controls/zov_edit.h"

#include "platform/window/message_map.h"

namespace {

constexpr UINT kEditCtlColorFirst = WM_CTLCOLORMSGBOX, kEditCtlColorLast = WM_CTLCOLORSTATIC;

} // namespace

IMPLEMENT_DYNAMIC(CZovEdit, CEdit)

BEGIN_MESSAGE_MAP(CZovEdit, CEdit)
ON_WM_CREATE()
END_MESSAGE_MAP()

int CZovEdit::OnCreate(LPCREATESTRUCT) {
    return Default() == -1 ? -1 : 0;
}

// The reflected colour request is answered with no brush, so the parent's colouring applies.
BOOL CZovEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message >= kEditCtlColorFirst && message <= kEditCtlColorLast)
        return FALSE;
    return CEdit::OnChildNotify(message, wParam, lParam, pResult);
}
