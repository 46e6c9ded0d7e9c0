#include "common/controls/uo_property_sheet_base.h"

#include "common/controls/caption_help.h"
#include "platform/window/message_map.h"
#include "platform/window/non_client.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kSheetButtonIds[] = {IDOK, IDCANCEL, ID_APPLY_NOW, 9};

} // namespace

IMPLEMENT_DYNAMIC(CUOPropertySheetBase, CPropertySheet)

BEGIN_MESSAGE_MAP(CUOPropertySheetBase, CPropertySheet)
ON_WM_DESTROY()
ON_WM_NCLBUTTONDOWN()
END_MESSAGE_MAP()

CUOPropertySheetBase::CUOPropertySheetBase() = default;

CUOPropertySheetBase::CUOPropertySheetBase(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage) {}

CUOPropertySheetBase::CUOPropertySheetBase(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

BOOL CUOPropertySheetBase::OnInitDialog() {
    m_ctrlManager.AttachChildren(m_hWnd);
    ModifyStyleEx(0, WS_EX_CONTEXTHELP);
    // Tabs that are not stacked are laid out on one scrolling line by the sheet itself.
    BOOL result = CPropertySheet::OnInitDialog();
    bool wizard = (m_psh.dwFlags & (PSH_WIZARD | PSH_WIZARD97 | PSH_WIZARD_LITE)) != 0;
    if (!m_bRunningModal && !wizard) {
        HWND ok = ::GetDlgItem(m_hWnd, IDOK);
        if (ok) {
            // The sheet ends where its buttons began.
            RECT okRect, window;
            ::GetWindowRect(ok, &okRect);
            GetWindowRect(&window);
            SetWindowPos(nullptr, 0, 0, window.right - window.left, okRect.top - window.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        for (int id : kSheetButtonIds)
            if (HWND button = ::GetDlgItem(m_hWnd, id)) {
                ::ShowWindow(button, SW_HIDE);
                ::EnableWindow(button, FALSE);
            }
    }
    if (!(GetStyle() & WS_CHILD))
        CenterWindow();
    return result;
}

INT_PTR CUOPropertySheetBase::DoModal() {
    m_bRunningModal = true;
    INT_PTR result = CPropertySheet::DoModal();
    m_bRunningModal = false;
    return result;
}

CString CUOPropertySheetBase::HelpKey() const {
    CString sheet, page, key;
    GetWindowText(sheet);
    CPropertyPage* active = GetActivePage();
    if (active && active->m_hWnd) {
        active->GetWindowText(page);
        key.Format("[%s-%s]", static_cast<LPCTSTR>(sheet), static_cast<LPCTSTR>(page));
    } else {
        key.Format("[%s]", static_cast<LPCTSTR>(sheet));
    }
    return key;
}

void CUOPropertySheetBase::OnDestroy() {
    m_ctrlManager.DetachChildren(m_hWnd);
    Default();
}

void CUOPropertySheetBase::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (nHitTest != HTHELP && InCaptionHelpColumn(m_hWnd, point.x, point.y))
        nHitTest = HTHELP;
    if (nHitTest != HTHELP) {
        Default();
        return;
    }
    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty())
        return;
    CString key = HelpKey();
    ShowCaptionHelp(key, key, point.x, point.y);
}
