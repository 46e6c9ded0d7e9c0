#include "lmr/info/web/login_pane_ctrl.h"

CLoginPaneCtrl::~CLoginPaneCtrl() {
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        DestroyWindow();
}

void CLoginPaneCtrl::SetClickCode(int nCode, const CString& strTag) {
    SetOption(nCode);
    SetReportText(strTag);
}

void CLoginPaneCtrl::Navigate(const CString& strAddress) {
    Navigate2(strAddress);
}

CLoginPaneView* MakeLoginPane(CWnd* pParent, const CRect& place) {
    auto* pane = new CLoginPaneCtrl;
    if (!pane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, place, pParent, CLoginPaneCtrl::kPaneId)) {
        delete pane;
        return nullptr;
    }
    return pane;
}
