/*
 * Puts one question in front of each WM_PASTE: OnPaste asks the virtual QueryAcceptData, and the
 * control's own paste runs only when the answer isn't a failure. The view and its document find
 * each other through checked casts, so a partner of another type comes back as null.
 */
#include "platform/controls/rich_edit_view.h"

#include "platform/window/clipboard_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CRichEditDoc, CDocument)
IMPLEMENT_DYNCREATE(CRichEditView, CCtrlView)

BEGIN_MESSAGE_MAP(CRichEditView, CCtrlView)
ON_MESSAGE(WM_PASTE, &CRichEditView::OnPaste)
END_MESSAGE_MAP()

CRichEditView* CRichEditDoc::GetView() const {
    for (POSITION pos = GetFirstViewPosition(); pos;)
        if (auto* view = dynamic_cast<CRichEditView*>(GetNextView(pos)))
            return view;
    return nullptr;
}

CRichEditView::CRichEditView()
    : CCtrlView(RICHEDIT_CLASS, WS_BORDER | WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL |
                                    ES_MULTILINE | ES_NOHIDESEL) {}

CRichEditCtrl& CRichEditView::GetRichEditCtrl() const {
    // Refreshed on each call, because the handle changes when the view's window is created or
    // destroyed.
    m_richEditFace.m_hWnd = m_hWnd;
    return m_richEditFace;
}

CRichEditDoc* CRichEditView::GetDocument() const {
    return dynamic_cast<CRichEditDoc*>(m_pDocument);
}

HRESULT CRichEditView::QueryAcceptData(LPDATAOBJECT, CLIPFORMAT*, DWORD, BOOL, HGLOBAL) {
    return S_OK;
}

LRESULT CRichEditView::OnPaste(WPARAM, LPARAM) {
    CLIPFORMAT format = CF_TEXT;
    // FAILED is false for S_FALSE too, so an override must return an error code to refuse.
    if (FAILED(QueryAcceptData(nullptr, &format, RECO_PASTE, TRUE, nullptr)))
        return 0;
    return Default();
}
