/*
 * Ties the editing engine's lifetime to the view's window: it is made once the base class has its
 * web view and dropped before that web view goes.
 */
#include "platform/window/html_edit_view.h"

#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CHtmlEditView, CHtmlView)

BEGIN_MESSAGE_MAP(CHtmlEditView, CHtmlView)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CHtmlEditView::CHtmlEditView() = default;
CHtmlEditView::~CHtmlEditView() = default;

int CHtmlEditView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CHtmlView::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_engine = platform::CreateHtmlEditEngine(GetWebView());
    // No engine is not a failure: the window is still created, and GetEditEngine returns null.
    if (m_engine)
        m_engine->SetEvents(this);
    return 0;
}

void CHtmlEditView::OnDestroy() {
    // The engine reads the page, which goes with the base view.
    m_engine.reset();
    CHtmlView::OnDestroy();
}

HRESULT CHtmlEditView::OnUpdateUI() {
    return S_OK;
}

void CHtmlEditView::OnEditorPaste() {}

void CHtmlEditView::OnEditorKillFocus() {}
