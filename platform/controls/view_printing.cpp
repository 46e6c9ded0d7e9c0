// Declared in platform/window; built here, beside the controls, because it opens the print dialog.
// The view's print loop: the printer is the PDF printer DC, chosen through the print dialog (whose
// answer tests supply), and every page of the range is drawn by the view into it.
#include <algorithm>

#include "platform/controls/print_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/printer_dc.h"
#include "platform/window/document.h"
#include "platform/window/frame_ids.h"
#include "platform/window/message_box.h"
#include "platform/window/print_info.h"
#include "platform/window/view.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (!pInfo)
        return FALSE;
    PRINTDLG& pd = pInfo->m_pPD->m_pd;
    if (pInfo->m_bPreview) {
        CWinApp* app = AfxGetApp();
        if (app && app->m_nNumPreviewPages)
            pInfo->m_nNumPreviewPages = app->m_nNumPreviewPages;
    }
    if (pInfo->m_bPreview || pInfo->m_bDirect) {
        // No question asked: the default printer, whose pages go to the program folder's file.
        if (!pd.hDC)
            pd.hDC = ::CreateDC("PDF", "PDF", nullptr, nullptr);
        return pd.hDC != nullptr;
    }
    pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    if (pInfo->m_pPD->DoModal() != IDOK)
        return FALSE;
    if (!pd.hDC)
        pInfo->m_pPD->CreatePrinterDC();
    return pd.hDC != nullptr;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

BOOL CView::PrintPages(CPrintInfo* pInfo) {
    CDC dc;
    if (!dc.Attach(pInfo->m_pPD->m_pd.hDC))
        return FALSE;
    pInfo->m_pPD->m_pd.hDC = nullptr;
    OnBeginPrinting(&dc, pInfo);
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    CString output = pInfo->m_pPD->GetPortName();
    DOCINFO info{sizeof(DOCINFO), title, output.IsEmpty() ? nullptr : output.GetString(), nullptr, 0};
    pInfo->m_nJobNumber = dc.StartDoc(&info);
    if (pInfo->m_nJobNumber == SP_ERROR) {
        OnEndPrinting(&dc, pInfo);
        dc.DeleteDC();
        return FALSE;
    }
    UINT first = std::max(pInfo->GetFromPage(), pInfo->GetMinPage());
    UINT last = std::min(pInfo->GetToPage(), pInfo->GetMaxPage());
    for (pInfo->m_nCurPage = first; pInfo->m_nCurPage <= last && pInfo->m_bContinuePrinting;
         ++pInfo->m_nCurPage) {
        if (!PrintOnePage(&dc, pInfo, TRUE))
            break;
    }
    dc.EndDoc();
    OnEndPrinting(&dc, pInfo);
    dc.DeleteDC();
    return TRUE;
}

BOOL CView::PrintOnePage(CDC* pDC, CPrintInfo* pInfo, BOOL bPrinterPage) {
    // A view that does not know its page count stops the loop from OnPrepareDC.
    OnPrepareDC(pDC, pInfo);
    if (!pInfo->m_bContinuePrinting)
        return FALSE;
    if (bPrinterPage)
        pDC->StartPage();
    pInfo->m_rectDraw.SetRect(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    OnPrint(pDC, pInfo);
    if (bPrinterPage)
        pDC->EndPage();
    return TRUE;
}

void CView::OnFilePrint() {
    CPrintInfo info;
    const MSG* current = AfxGetCurrentMessage();
    if (current && current->message == WM_COMMAND && LOWORD(current->wParam) == ID_FILE_PRINT_DIRECT)
        info.m_bDirect = TRUE;
    if (!OnPreparePrinting(&info))
        return;
    if (!PrintPages(&info))
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
}
