#include "common/controls/list_ctrl_ex.h"

IMPLEMENT_DYNAMIC(CListCtrlEx, CListCtrl)

CListCtrlEx::CListCtrlEx() {
    m_pList = this;
}

CListCtrlEx::~CListCtrlEx() {
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

void CListCtrlEx::AttachScrollBar() {
    if (GetSafeHwnd() != nullptr && m_scrollBar.GetSafeHwnd() == nullptr)
        m_scrollBar.AttachToHost(this, SB_VERT);
}

LRESULT CListCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (OnListMessage(message, wParam, lParam, result))
        return result;
    return CListCtrl::WindowProc(message, wParam, lParam);
}

BOOL CListCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (!OnReflectedMessage(message, wParam, lParam, result))
        return CListCtrl::OnChildNotify(message, wParam, lParam, pResult);
    if (message == WM_DRAWITEM)
        m_scrollBar.UpdatePosition();
    if (pResult != nullptr)
        *pResult = result;
    return TRUE;
}
