#include "formix/tree/tree_drop_target.h"

#include "platform/controls/tree_view.h"
#include "platform/window/win_messages.h"

namespace {

DROPEFFECT EffectOf(DWORD keyState) {
    return (keyState & MK_SHIFT) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

} // namespace

DROPEFFECT CTreeDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint) {
    return EffectOf(dwKeyState);
}

DROPEFFECT CTreeDropTarget::OnDragOver(CWnd* pWnd, COleDataObject*, DWORD dwKeyState, CPoint point) {
    if (auto* tree = dynamic_cast<CTreeCtrl*>(pWnd)) {
        if (HTREEITEM item = tree->HitTest(point)) {
            tree->Expand(item, TVE_EXPAND);
            tree->SelectDropTarget(item);
        }
    }
    return EffectOf(dwKeyState);
}

void CTreeDropTarget::OnDragLeave(CWnd* pWnd) {
    if (auto* tree = dynamic_cast<CTreeCtrl*>(pWnd))
        tree->SelectDropTarget(nullptr);
}
