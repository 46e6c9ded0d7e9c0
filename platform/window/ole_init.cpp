/*
 * Ties a drop target to one window handle and refuses drags by default; Register must succeed
 * before a target has a window, and Revoke frees it for another.
 */
#include "platform/window/ole_init.h"

IMPLEMENT_DYNAMIC(COleDropTarget, CCmdTarget)

BOOL AfxOleInit() {
    return TRUE;
}

COleDropTarget::~COleDropTarget() {
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd) {
    // The null test comes before the pointer is read.
    if (m_hWnd || !pWnd || !::IsWindow(pWnd->m_hWnd))
        return FALSE;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}
