#include "platform/window/form_view.h"

#include "platform/base/modules.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/window/dialog_template.h"
#include "platform/window/dialog_wnd.h"
#include "platform/window/document.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CFormView::CFormView(UINT nIDTemplate)
    : m_nIDTemplate(nIDTemplate), m_lpszTemplateName(MAKEINTRESOURCE(nIDTemplate)) {}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                       CCreateContext* pContext) {
    const platform::DialogTemplate* found = platform::FindDialogTemplate(m_nIDTemplate, platform::LibraryOfObject(this));
    if (!found || !pParentWnd || !pParentWnd->m_hWnd)
        return FALSE;
    platform::DialogTemplate table = *found;
    table.style = (table.style & (DS_SETFONT | DS_CONTROL)) | WS_CHILD | WS_CLIPSIBLINGS | dwStyle;
    table.caption.clear();
    if (!platform::CreateDialogWindowOf(*this, table, pParentWnd->m_hWnd))
        return FALSE;
    // The form's controls exist; the view joins its document as any view does when it is made.
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    SetDlgCtrlID(static_cast<int>(nID));
    CRect form;
    GetWindowRect(&form);
    SetScrollSizes(MM_TEXT, form.Size());
    MoveWindow(&rect, FALSE);
    return TRUE;
}

void CFormView::OnDraw(CDC*) {}
