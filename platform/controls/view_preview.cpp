// Declared in platform/window; built here, beside the preview view and its bar.
// The view's print preview inside its top-level frame: the frame puts its own pane and bars aside,
// the preview view and its bar take their place, and closing gives them back.
#include "platform/controls/preview_view.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_box.h"

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
    CFrameWnd* frame = GetTopLevelFrame();
    if (!frame || !pPrintView || !pPreviewViewClass || !pState)
        return FALSE;
    frame->OnSetPreviewMode(TRUE, pState);
    CCreateContext context;
    context.m_pNewViewClass = pPreviewViewClass;
    context.m_pLastView = this;
    context.m_pCurrentFrame = frame;
    CWnd* made = frame->CreateView(&context, AFX_IDW_PANE_FIRST);
    auto* preview = dynamic_cast<CPreviewView*>(made);
    if (!preview) {
        if (made)
            made->DestroyWindow();
        frame->OnSetPreviewMode(FALSE, pState);
        return FALSE;
    }
    preview->m_pPreviewState = pState;
    if (!preview->m_pToolBar) {
        auto* bar = new CDialogBar;
        if (!bar->Create(frame, nIDResource, WS_VISIBLE | CBRS_TOP, AFX_IDW_PREVIEW_BAR)) {
            if (!bar->m_hWnd)
                delete bar;
            preview->m_pPreviewState = nullptr;
            preview->DestroyWindow();
            frame->OnSetPreviewMode(FALSE, pState);
            return FALSE;
        }
        bar->m_bAutoDelete = TRUE;
        preview->m_pToolBar = bar;
    }
    if (!preview->SetPrintView(pPrintView)) {
        // The preview owns the state now and frees it as it closes.
        preview->OnPreviewClose();
        return TRUE;
    }
    frame->SetActiveView(preview);
    preview->m_pToolBar->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    frame->RecalcLayout();
    frame->UpdateWindow();
    return TRUE;
}

void CView::OnFilePrintPreview() {
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPreviewView), state)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete state;
    }
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView) {
    OnEndPrinting(pDC, pInfo);
    if (!pView)
        return;
    CFrameWnd* frame = pView->GetParentFrame();
    CPrintPreviewState* state = pView->m_pPreviewState;
    pView->m_pPreviewState = nullptr;
    pView->DestroyWindow();
    if (frame)
        frame->OnSetPreviewMode(FALSE, state);
    delete state;
}
